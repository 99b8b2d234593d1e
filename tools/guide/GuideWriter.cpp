/*
 * Turns the help topics into a PDF guide. build fills a QTextDocument with a cover, a numbered
 * contents list and one section per topic, each starting a new page. write lays the document out
 * on the PDF writer in pages the size of the A4 printable area minus a footer band, then paints it
 * one page at a time and adds a page-number footer to every page but the cover. copiesTopic,
 * importTopic and failureLogTopic return topics built in code with the same title and paragraphs
 * shape.
 */
#include "GuideWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace Guide {

namespace {

// Used on the cover, in the PDF title and in every footer.
const QString kTitle = QStringLiteral("Guida all'utilizzo del software");
// Used by all text formats and by the footer font.
const QString kFamily = QStringLiteral("Liberation Sans");
const QColor kHeadingColour(0xDC, 0x14, 0x3C); // the crimson of the help window's topic titles
const QColor kTextColour(0x20, 0x20, 0x20);
// The bottom margin is reduced by half the footer height: 20 - 10 / 2 = 15 mm. The footer band
// itself is then taken from the printable area.
constexpr double kMarginMm = 20;
constexpr double kFooterMm = 10;

// Builds a character format in the guide's single font family; only size, weight and colour vary.
QTextCharFormat font(double points, bool bold, const QColor &colour)
{
    QTextCharFormat f;
    f.setFontFamilies({kFamily});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(colour);
    return f;
}

// With first set, the document's initial empty block is reused instead of inserting a new one, so
// the cover does not start with an empty paragraph. Only the cover title passes true.
void addBlock(QTextCursor &cursor, const QString &text, const QTextBlockFormat &block,
              const QTextCharFormat &chars, bool first = false)
{
    if (first) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(chars);
    } else {
        cursor.insertBlock(block, chars);
    }
    cursor.insertText(text, chars);
}

// Blocks are appended in reading order: cover title, subtitle, contents, then each topic's heading
// followed by its paragraphs.
void build(QTextDocument &doc, const QList<HelpTopic> &topics)
{
    QTextCursor cursor(&doc);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The large top margin pushes the cover title down the first page.
    centred.setTopMargin(180);
    addBlock(cursor, QStringLiteral("Corvalla"), centred, font(36, true, kHeadingColour), true);
    // The same format is reused for the subtitle with a smaller gap below the title.
    centred.setTopMargin(12);
    addBlock(cursor, kTitle, centred, font(20, false, kTextColour));

    QTextBlockFormat contentsHeading;
    contentsHeading.setTopMargin(60);
    contentsHeading.setBottomMargin(8);
    contentsHeading.setHeadingLevel(1);
    addBlock(cursor, QStringLiteral("Indice degli argomenti"), contentsHeading, font(14, true, kTextColour));
    QTextBlockFormat entry;
    entry.setLeftMargin(20);
    entry.setBottomMargin(4);
    // Entries are numbered from 1 in list order, which is also the order of the sections; they
    // carry no page numbers.
    for (qsizetype i = 0; i < topics.size(); ++i)
        addBlock(cursor, QStringLiteral("%1. %2").arg(i + 1).arg(topics[i].title), entry,
                 font(12, false, kTextColour));

    QTextBlockFormat heading;
    // Each topic heading starts a new page, so the cover and contents share the first page unless
    // the contents overflow it.
    heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    heading.setBottomMargin(14);
    heading.setHeadingLevel(1);
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignJustify);
    paragraph.setBottomMargin(8);
    paragraph.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    for (const HelpTopic &topic : topics) {
        addBlock(cursor, topic.title, heading, font(18, true, kHeadingColour));
        for (const QString &p : topic.paragraphs)
            addBlock(cursor, p, paragraph, font(11, false, kTextColour));
    }
}

} // namespace

// Builds the guide at path and returns a failure carrying a reason when there are no topics or
// when the file cannot be painted or ends up missing or empty.
Result<> write(const QString &path, const QList<HelpTopic> &topics)
{
    const auto failed = [](const QString &reason) { return Failure::of(reason); };
    // Checked before a writer exists, so an empty list creates no file.
    if (topics.isEmpty())
        return failed(QStringLiteral("no help topics"));

    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Corvalla - ") + kTitle);
    writer.setCreator(QStringLiteral("Corvalla"));
    // Every pixel size computed below is at this resolution.
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm - kFooterMm / 2),
                                     QPageLayout::Millimeter));

    // A4 minus the margins leaves 170 × 262 mm, about 2008 × 3094 pixels at 300 dpi.
    const QRectF area = writer.pageLayout().paintRectPixels(writer.resolution());
    // 10 / 25.4 × 300 gives about 118 pixels for the footer band.
    const double footer = kFooterMm / 25.4 * writer.resolution();
    // The text area per page is about 2008 × 2976 pixels, with the footer band below it.
    const QSizeF body(area.width(), area.height() - footer);

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer); // measure the text as it will be printed
    doc.setDocumentMargin(0);
    // Setting a page size makes the document paginate into pages of exactly the body size, and
    // pageCount() counts those pages.
    doc.setPageSize(body);
    build(doc, topics);

    QPainter painter;
    if (!painter.begin(&writer))
        return failed(QStringLiteral("cannot write %1").arg(path));
    // Read after build and after the paint device is set, so the count matches the sheets to be
    // printed.
    const int pages = doc.pageCount();
    QFont footerFont(kFamily);
    footerFont.setPointSizeF(9);
    for (int page = 0; page < pages; ++page) {
        // The writer already opens on its first sheet, so a new sheet is added only before later
        // pages.
        if (page > 0)
            writer.newPage();
        painter.save();
        // Shifts the document up by one body height per page and draws only that page's band. For
        // index 2 this is the band from about 5952 to 8928 pixels, which then lands at the top of
        // the sheet. save/restore keeps the footer unshifted.
        painter.translate(0, -page * body.height());
        doc.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
        painter.restore();
        // The cover (index 0) has no footer, but it still counts toward the total: the third sheet
        // reads "pagina 3 di N".
        if (page > 0) {
            painter.setFont(footerFont);
            painter.setPen(kTextColour);
            painter.drawText(
                QRectF(0, body.height(), body.width(), footer), Qt::AlignCenter,
                QStringLiteral("Corvalla - %1 - pagina %2 di %3").arg(kTitle).arg(page + 1).arg(pages));
        }
    }
    if (!painter.end())
        return failed(QStringLiteral("cannot write %1").arg(path));
    // After end(), a missing or empty file is treated as failure, even when the painter reported
    // no error.
    QFile written(path);
    if (!written.exists() || written.size() == 0)
        return failed(QStringLiteral("cannot write %1").arg(path));
    return {};
}

// The automatic backups topic: where copies go, how many are kept and how to restore one.
HelpTopic copiesTopic()
{
    return {QStringLiteral("Copie di sicurezza automatiche"),
            {QStringLiteral(
                 "Ogni volta che si apre il programma, alla prima comparsa del menu principale Corvalla "
                 "copia i dati, se sono cambiati dall'ultima copia, nella cartella \"Copie di "
                 "sicurezza\" dentro la cartella del programma: una cartella per ogni copia, con la "
                 "data e l'ora nel nome (AAAA-MM-GG_hh-mm-ss). Sono conservate le dieci copie più "
                 "recenti e l'ultima copia di ciascuno degli ultimi dodici mesi."),
             QStringLiteral(
                 "Per rimettere i dati di una copia, per esempio dopo un salvataggio sbagliato: chiudere "
                 "il programma, aprire la cartella della copia scelta e copiarne tutti i file e le "
                 "cartelle nella cartella del programma, sostituendo quelli presenti. Alla riapertura "
                 "il programma mostrerà i dati della copia.")}};
}

// The spreadsheet import topic: supported files, column mapping, flagged rows and the
// all-or-nothing insert.
HelpTopic importTopic()
{
    return {
        QStringLiteral("Importare iscritti da un foglio di lavoro"),
        {QStringLiteral(
             "Un elenco di iscritti tenuto in un foglio di lavoro si porta in archivio senza ricopiarlo a "
             "mano: nell'Archivio Iscritti premere Importa (Alt+I), poi Sfoglia... e scegliere il file. Si "
             "possono importare i file di Microsoft Excel (.xlsx e .xls), di OpenDocument (.ods), i file di "
             "testo con i valori separati (.csv e .txt) e il file esportato da Corvalla stesso. Se il file "
             "ha "
             "più fogli, si sceglie quello da importare nell'elenco Foglio."),
         QStringLiteral(
             "Sopra ogni colonna dell'anteprima un elenco indica il campo della scheda che la colonna "
             "riempie: Corvalla lo propone leggendo le intestazioni della prima riga (per esempio Cognome, "
             "Nome, Codice fiscale, Data di nascita, Città, CAP, E-mail, Tessera, Quota, Scadenza "
             "certificato), senza badare a maiuscole e accenti; le colonne Cognome e Nome formano insieme il "
             "campo Cognome e nome. Per non importare una colonna scegliere \"(non importare)\". Le date "
             "vengono scritte nella forma gg/mm/aaaa e le quote come 25,00; un testo più lungo del suo campo "
             "viene accorciato, e la riga lo segnala."),
         QStringLiteral(
             "La prima colonna dell'anteprima dice che cosa succede a ogni riga. Una riga è incompleta "
             "quando "
             "le manca un dato obbligatorio della scheda, ha un codice fiscale errato o una data o una quota "
             "che non si riesce a leggere; è ripetuta quando ha lo stesso codice fiscale, o lo stesso nome e "
             "la stessa data di nascita, di un iscritto già in archivio o di una riga precedente. Per "
             "ciascuno dei due casi si sceglie se importare o saltare le righe; le righe ripetute sono "
             "saltate, se non si sceglie altrimenti."),
         QStringLiteral(
             "Premendo Importa, Corvalla fa prima una copia di sicurezza dei dati nella cartella \"Copie di "
             "sicurezza\", come all'avvio, poi inserisce tutte le righe scelte in un solo passo: se qualcosa "
             "non riesce (il disco pieno, per esempio) nessuna riga viene inserita, l'archivio resta "
             "com'era e un messaggio ne spiega la causa. Alla fine la scheda mostra il primo iscritto "
             "importato. Annulla chiude la finestra senza toccare l'archivio.")}};
}

// The error log topic: what is recorded, where the file lives and how it rotates past 1 MB.
HelpTopic failureLogTopic()
{
    return {
        QStringLiteral("Registro degli errori"),
        {QStringLiteral("Quando un'operazione non riesce (un salvataggio, una stampa, un'esportazione, la "
                        "copia di un documento allegato), oltre al messaggio mostrato sullo schermo Corvalla "
                        "ne annota la data e l'ora, la finestra, l'operazione, il file o la cartella "
                        "interessati e la causa nel file di testo "
                        "Corvalla.log, nella cartella del programma. Se la cartella del programma non "
                        "permette di scrivere, l'annotazione va nel file Corvalla.log della cartella "
                        ".local/share/Corvalla dentro la cartella personale dell'utente."),
         QStringLiteral(
             "Il file si apre con qualsiasi editor di testo e può essere inviato a chi assiste "
             "l'associazione, per capire che cosa è successo. Quando supera 1 MB, il file viene "
             "rinominato in Corvalla.log.1 (sostituendo quello precedente) e se ne inizia uno nuovo; "
             "entrambi si possono cancellare in qualsiasi momento, a programma chiuso.")}};
}

} // namespace Guide
