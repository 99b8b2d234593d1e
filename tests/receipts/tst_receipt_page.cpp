// The receipt page: the two copies of the design, what fills them, where the texts land on the
// printed sheet.
#include "TestSupport.h"

#include "receipts/AmountInWords.h"
#include "receipts/ReceiptLogo.h"
#include "receipts/ReceiptPage.h"
#include "reports/PdfText.h"
#include "storage/ProgramFolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Reports;
using Receipt::Field;

namespace {

// Builds a picture of one flat colour, so any pixel sampled from wherever it ends up reads that
// colour back. For example, the 297 x 184 red logo in bothCopiesGetTheReceiptTexts is sampled at
// pixel (5, 5).
QImage solid(int w, int h, const QColor &c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// A receipt whose every field is a distinct text with blanks around it.
Receipt::Record distinctReceipt()
{
    // Each field i gets the text "  V<i>  ", with two blanks on each side, so an expected "V11"
    // shows that the field was trimmed.
    Receipt::Record r;
    for (int i = 0; i < Receipt::FieldCount; ++i)
        r[i] = QStringLiteral("  V%1  ").arg(i);
    // The amount fields are then overwritten. The words " CENTOVENTI " and the cents words "50 "
    // carry blanks of their own, so the expected "CENTOVENTI/50" shows that both are trimmed
    // before they are joined.
    r[Receipt::Importo] = QStringLiteral(" 120 ");
    r[Receipt::Cents] = QStringLiteral("50");
    r[Receipt::ImpLettere] = QStringLiteral(" CENTOVENTI ");
    r[Receipt::CentLettere] = QStringLiteral("50 ");
    return r;
}

// Turns an object's left, top, width and height into one rectangle, so its position and size
// compare in a single QCOMPARE.
QRectF boxOf(const ObjectDesign &o)
{
    return QRectF(o.left, o.top, o.width, o.height);
}

} // namespace

class TestReceiptPage : public QObject
{
    Q_OBJECT

private:
    // Serves as the program folder for the whole test case, so it must outlive every test
    // function.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        corvallaTestInit();
        QVERIFY(m_dir.isValid());
        // Points the program folder at the fresh, empty temporary directory, so anything the
        // receipt code reads there comes from this directory.
        setProgramFolder(m_dir.path());
    }

    // The receiver's copy is the payer's moved down by 155 mm, except the amount-in-words row
    // (156 mm), the figures and the stamp texts, and the few objects with a left, height, name or
    // text of their own; its light blue boxes
    // are snow white. The scissors and the cut line are on the sheet once.
    void lowerCopyIsTheUpperMovedDown()
    {
        const PageDesign &d = ReceiptPage::design();
        QCOMPARE(d.name, QStringLiteral("repDocumento"));
        QCOMPARE(d.orientation, QPageLayout::Portrait);
        QCOMPARE(d.margins, QMarginsF());
        // The page object table lists 52 objects, two of which appear on the sheet only once. Each
        // of the other 50 has a twin in the receiver's copy, and twins is checked against that 50
        // at the end.
        QCOMPARE(int(d.objects.size()), 52 + 50);

        // Renamed twins, as the receiver's copy names them.
        const QHash<QString, QString> renamed = {
            {"lineTop", "Line1"},        {"lineLeft", "Line2"},      {"lineRight", "Line3"},
            {"Shape4", "Shape5"},        {"Memo13", "Memo15"},       {"shpNumFatt", "Shape6"},
            {"Shape12", "Shape13"},      {"shpContratto", "Shape7"}, {"Memo5", "Memo27"},
            {"Memo3", "Memo30"},         {"Memo2", "Memo31"},        {"Memo19", "Memo35"},
            {"Memo16", "Memo33"},        {"Picture2", "Picture7"},   {"Shape1", "Shape11"},
            {"titUfficioTer", "Memo23"}, {"Memo6", "Memo28"},        {"Memo17", "Memo37"},
            {"Memo4", "Memo38"},         {"Memo21", "Memo40"},       {"icoBollo", "Shape8"},
            {"titBollo", "Memo18"},      {"Memo11", "Memo22"},       {"Memo7", "Memo8"},
            {"Picture4", "Picture5"},    {"Shape2", "Shape9"},       {"Picture1", "Picture6"},
            {"Shape3", "Shape10"},       {"Memo10", "Memo9"},        {"lineFirma", "Line4"},
            {"Memo12", "Memo14"},
        };
        // Most twins sit 155 mm below their upper object, and the twins listed here use their own
        // offset. For example, an upper object at top 20 gives a twin at 175, but txtImporto_B
        // lands at 175.2.
        const QHash<QString, double> shift = {
            {"Picture7", 156}, {"Shape11", 156},  {"txtImpLettere_B", 156}, {"Memo23", 156},
            {"Memo18", 155.4}, {"Memo22", 155.4}, {"txtImporto_B", 155.2},  {"txtCents_B", 155.2}};
        // Holds the absolute left edge of each twin whose left differs from its upper object. It
        // is not an offset.
        const QHash<QString, double> left = {
            {"txtImpLettere_B", 26}, {"Memo18", 15.5}, {"Memo22", 15.5}, {"Picture5", 119.5}};
        // txtData_B is 6 mm tall whatever the height of txtData.
        const QHash<QString, double> height = {{"txtData_B", 6}};
        // These two objects have no twin. Memo1 is the cut line, checked below as 100 dashes.
        const QStringList sheetOnly = {QStringLiteral("Picture3"), QStringLiteral("Memo1")};

        // The Report gives access to the design's objects by name, for both the upper and the
        // lower copy.
        Report report(d);
        int twins = 0;
        // Each table entry must match its design object box for box, so the table and the design
        // cannot drift apart.
        for (const ReceiptPage::PageObject &p : ReceiptPage::objects()) {
            const QString name = QString::fromLatin1(p.name);
            const ObjectDesign *upper = report.object(name);
            QVERIFY2(upper, qPrintable(name));
            QCOMPARE(boxOf(*upper), QRectF(p.left, p.top, p.width, p.height));
            if (sheetOnly.contains(name)) {
                // A sheet-only entry carries no lower name.
                QVERIFY(!p.lowerName);
                continue;
            }
            // A twin is named either from the renamed table or by adding "_B". For example,
            // txtPagatore pairs with txtPagatore_B, while Memo13 pairs with Memo15.
            const QString twinName = renamed.value(name, name + QStringLiteral("_B"));
            const ObjectDesign *twin = report.object(twinName);
            QVERIFY2(twin, qPrintable(twinName));
            ++twins;
            QCOMPARE(twin->kind, upper->kind);
            QCOMPARE(twin->top, upper->top + shift.value(twinName, 155));
            QCOMPARE(twin->left, left.value(twinName, upper->left));
            QCOMPARE(twin->width, upper->width);
            QCOMPARE(twin->height, height.value(twinName, upper->height));
            QCOMPARE(twin->font.pointSize, upper->font.pointSize);
            QCOMPARE(twin->font.bold, upper->font.bold);
            QCOMPARE(twin->font.italic, upper->font.italic);
            QCOMPARE(twin->alignment, upper->alignment);
            // Only the light blue fill changes, to snow white. Every other fill is copied as it
            // is.
            QCOMPARE(twin->fill, upper->fill == Colour::AliceBlue ? Colour::Snow : upper->fill);
            // Memo15 and Memo18 are the two twins with a text of their own: the receiver's heading
            // and the stamp caption. Every other twin repeats its upper object's text.
            if (twinName == QLatin1String("Memo15"))
                QCOMPARE(twin->text, QStringLiteral("COPIA PER IL RICEVENTE"));
            else if (twinName == QLatin1String("Memo18"))
                QCOMPARE(twin->text, QStringLiteral("BOLLO APPOSTO SULL'ORIGINALE"));
            else
                QCOMPARE(twin->text, upper->text);
        }
        QCOMPARE(twins, 50);
        QCOMPARE(report.object(QStringLiteral("Memo1"))->text, QString(100, QLatin1Char('-')));
        // Captions are bold italic; filled texts are not.
        QVERIFY(report.object(QStringLiteral("Memo27"))->font.italic);
        QVERIFY(!report.object(QStringLiteral("txtPagatore_B"))->font.italic);
    }

    // Both copies get the same texts, each field trimmed, with the prefixes of the number and the
    // date and the words followed by "/" and the cents copy.
    void bothCopiesGetTheReceiptTexts()
    {
        const Receipt::Record receipt = distinctReceipt();
        PreparedReport r;
        // The red logo is 297 x 184 pixels, and its colour is checked in both logo boxes below.
        QVERIFY_OK(ReceiptPage::prepare(receipt, solid(297, 184, Qt::red), &r));
        QCOMPARE(r.pages.size(), 1);
        // A single A4 portrait page, 210 x 297 mm.
        QCOMPARE(r.pageSizeMm().toSize(), QSize(210, 297));

        // The number and the date get their prefixes. Importo " 120 " loses its blanks, and the
        // words join the trimmed words and cents words with a slash.
        QHash<QString, QString> expected = {
            {"txtNumRic", "Ricevuta n. V0"},
            {"txtData", "Data:  V1"},
            {"txtImporto", "120"},
            {"txtCents", "50"},
            {"txtImpLettere", "CENTOVENTI/50"},
            {"txtRicevente01", "V7"},
            {"txtRicevente02", "V8"},
            {"txtRicevente03", "V9"},
            {"txtRicevente04", "V10"},
            {"txtPagatore", "V11"},
            {"txtCodFisc", "V12"},
            {"txtSport", "V13"},
            {"txtDal", "V14"},
            {"txtAl", "V15"},
            {"txtPraticante", "V16"},
            {"txtLuogoNasc", "V17"},
            {"txtDataNasc", "V18"},
            {"txtIndirizzo", "V19"},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Checks every filled name and its "_B" twin in the receiver's copy, so both copies
            // must carry the same text.
            for (const QString &name : {it.key(), it.key() + QStringLiteral("_B")}) {
                const PlacedObject *o = r.find(0, name);
                QVERIFY2(o, qPrintable(name));
                QCOMPARE(o->design.text, it.value());
            }
        }
        // The given logo reaches both copies' logo boxes.
        QCOMPARE(r.find(0, QStringLiteral("imgLogo"))->picture.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(r.find(0, QStringLiteral("imgLogo_B"))->picture.pixelColor(5, 5), QColor(Qt::red));
        // The seven fixed pictures carry an image whatever logo is given.
        for (const char *picture :
             {"Picture1", "Picture2", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7"})
            QVERIFY2(!r.find(0, QLatin1String(picture))->picture.isNull(), picture);

        // On the printed sheet every text lies in its own box, in both copies.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ricevuta.pdf"));
        QVERIFY_OK(renderPdf(r, pdf));
        bool ok = false;
        // Reads back each word of the rendered PDF with its box. ok turns false when the text
        // cannot be extracted.
        const QList<PdfText::Word> words = PdfText::words(pdf, &ok);
        QVERIFY2(ok, "pdftotext could not read the receipt");
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            for (const QString &name : {it.key(), it.key() + QStringLiteral("_B")}) {
                // Widens the box by 0.3 mm sideways and 0.6 mm up and down, so a word that touches
                // its box's edge still counts as inside.
                const QRectF box = r.find(0, name)->box.adjusted(-0.3, -0.6, 0.3, 0.6);
                QStringList found;
                for (const PdfText::Word &w : words)
                    if (box.contains(w.box))
                        found << w.text;
                // The words are joined with single blanks and compared with the simplified
                // expected text. This way "Data:  V1", with its two blanks, matches the printed
                // "Data: V1".
                QCOMPARE(found.join(QLatin1Char(' ')), it.value().simplified());
            }
        }
        // Each copy's heading and stamp caption appears once, via contains. The shared captions
        // must appear exactly twice, once per copy.
        const QString text = PdfText::text(pdf);
        for (const char *fixed :
             {"COPIA PER IL PAGATORE", "COPIA PER IL RICEVENTE", "BOLLO VIGENTE",
              "BOLLO APPOSTO SULL'ORIGINALE", "Riceviamo da", "per l'attività sportiva"}) {
            QVERIFY2(text.contains(QString::fromUtf8(fixed)), fixed);
        }
        QCOMPARE(text.count(QStringLiteral("(OVE RICHIESTO)")), 2);
        QCOMPARE(text.count(QStringLiteral("TOTALE :")), 2);
        QCOMPARE(text.count(QStringLiteral("(IN LETTERE)")), 2);
        QCOMPARE(text.count(QStringLiteral("(FIRMA)")), 2);
    }

    // An unsaved, empty receipt prints empty boxes; the words box shows only the slash and cents.
    void emptyReceiptPrintsEmptyBoxes()
    {
        Receipt::Record receipt;
        // Only the cents fields are set, to "00". Every other field stays empty.
        receipt[Receipt::Cents] = QStringLiteral("00");
        receipt[Receipt::CentLettere] = QStringLiteral("00");
        PreparedReport r;
        QVERIFY(ReceiptPage::prepare(receipt, ReceiptLogo::defaultLogo(), &r));
        // The empty words still get the slash and the cents words, giving "/00".
        QCOMPARE(r.find(0, QStringLiteral("txtImpLettere"))->design.text, QStringLiteral("/00"));
        // The number prefix stays even when the number is empty.
        QCOMPARE(r.find(0, QStringLiteral("txtNumRic_B"))->design.text, QStringLiteral("Ricevuta n. "));
        QCOMPARE(r.find(0, QStringLiteral("txtPagatore"))->design.text, QString());
    }

    // The amount in words is never cut on paper: a long one prints whole, in a smaller size, inside
    // its box in both copies. Other texts keep half a millimetre from their box's left edge, and
    // the cut line ends at its box's right edge.
    void printedTextsStayWholeAndInsideTheirBoxes()
    {
        // An eight-digit amount produces a long text in words. It is prepared with a null logo,
        // and preparation still succeeds.
        Receipt::Record receipt;
        receipt[Receipt::Importo] = QStringLiteral("54454454");
        receipt[Receipt::ImpLettere] = amountInWords(54454454);
        receipt[Receipt::CentLettere] = QStringLiteral("50");
        receipt[Receipt::Pagatore] = QStringLiteral("Rossi");
        PreparedReport r;
        QVERIFY(ReceiptPage::prepare(receipt, QImage(), &r));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("grande.pdf"));
        QVERIFY_OK(renderPdf(r, pdf));
        bool ok = false;
        const QList<PdfText::Word> words = PdfText::words(pdf, &ok);
        QVERIFY(ok);
        const auto wordsIn = [&](const QString &name) {
            // The box is widened by only 0.05 mm sideways, and words are matched by intersecting
            // it. This way a word that runs past either side edge is still caught and counted.
            const QRectF box = r.find(0, name)->box.adjusted(-0.05, -0.6, 0.05, 0.6);
            QList<PdfText::Word> in;
            for (const PdfText::Word &w : words)
                if (box.intersects(w.box))
                    in << w;
            return in;
        };
        const QString whole = amountInWords(54454454) + QStringLiteral("/50");
        for (const char *name : {"txtImpLettere", "txtImpLettere_B"}) {
            const QList<PdfText::Word> in = wordsIn(QLatin1String(name));
            // Exactly one word must meet the box, holding the whole words and "/50". That shows
            // the text was neither split nor wrapped.
            QCOMPARE(in.size(), 1);
            QCOMPARE(in[0].text, whole);
            // Shrinking the word's box by the 0.6 mm vertical slack before the containment test
            // leaves only the sideways extent to be checked strictly.
            QVERIFY2(r.find(0, QLatin1String(name))->box.contains(in[0].box.adjusted(0, 0.6, 0, -0.6)), name);
        }
        const QList<PdfText::Word> payer = wordsIn(QStringLiteral("txtPagatore"));
        QCOMPARE(payer.size(), 1);
        const double gap = payer[0].box.left() - r.find(0, QStringLiteral("txtPagatore"))->box.left();
        // The payer's first letter starts between 0.3 and 0.8 mm from its box's left edge, around
        // the half-millimetre inset.
        QVERIFY2(gap > 0.3 && gap < 0.8, qPrintable(QString::number(gap)));
        const PlacedObject *cut = r.find(0, QStringLiteral("Memo1"));
        const QList<PdfText::Word> dashes = wordsIn(QStringLiteral("Memo1"));
        QVERIFY(!dashes.isEmpty());
        // Every run of dashes ends within 0.05 mm of the cut line box's right edge.
        for (const PdfText::Word &w : dashes)
            QVERIFY2(w.box.right() <= cut->box.right() + 0.05, qPrintable(QString::number(w.box.right())));
    }

    // A payer longer than its box stays on one line, cut at the box's right edge.
    void longPayerStaysOnOneLine()
    {
        Receipt::Record receipt;
        // Fifty capital W's are wider than the 88 mm payer box.
        receipt[Receipt::Pagatore] = QString(50, QLatin1Char('W'));
        PreparedReport r;
        QVERIFY(ReceiptPage::prepare(receipt, QImage(), &r));
        const PlacedObject *payer = r.find(0, QStringLiteral("txtPagatore"));
        QCOMPARE(payer->lines.size(), 1);
        // At 200 dpi one millimetre is about 7.87 pixels. For example, the box's 42 mm left edge
        // falls on pixel 331.
        const double dpi = 200, px = dpi / 25.4;
        const QImage page = renderPage(r, 0, dpi);
        // Scans every pixel of a rectangle given in millimetres and reports whether any has a grey
        // level below 128.
        auto darkIn = [&](const QRectF &mm) {
            for (int y = qRound(mm.top() * px); y < qRound(mm.bottom() * px); ++y)
                for (int x = qRound(mm.left() * px); x < qRound(mm.right() * px); ++x)
                    if (qGray(page.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        const QRectF box = payer->box; // 42, 41, 88 x 4.4
        // Samples the box's last 3 mm, from 127 to 129.8 mm across, which must hold ink so the
        // text reaches the box's edge.
        QVERIFY2(darkIn(QRectF(box.right() - 3, box.top() + 0.5, 2.8, 3)),
                 "the payer does not reach its edge");
        // Between the payer's box and the tax code caption, and below the line, nothing is drawn.
        QVERIFY2(!darkIn(QRectF(box.right() + 0.2, box.top() + 0.5, 0.6, 3)), "the payer runs past its box");
        // A 60 mm band just under the box must stay blank, which it would not if the payer wrapped
        // onto a second line.
        QVERIFY2(!darkIn(QRectF(box.left() + 10, box.bottom() + 0.3, 60, 0.5)), "the payer wraps");
    }
};

QTEST_MAIN(TestReceiptPage)
#include "tst_receipt_page.moc"
