// Printing through the real print dialog onto a real CUPS queue that writes PDF files. Runs under
// the CTest fixture that starts a private scheduler (scripts/cups-start.sh), which passes the
// scheduler in CUPS_SERVER and the queue's output folder in CORVALLA_PDF_DIR.
#include "WindowTestSupport.h"

#include "../members/MemberFixtures.h"
#include "ModalHelper.h"
#include "PdfText.h"
#include "PrintQueue.h"
#include "members/windows/TfrmStampaTiratori.h"
#include "members/windows/TfrmTiratori.h"
#include "reports/ListReportPage.h"
#include "reports/windows/ListReportPrint.h"
#include "storage/ProgramFolder.h"
#include "text/Formats.h"
#include "widgets/MsgBox.h"

#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using namespace PrintQueue;

// simplified() turns runs of blanks and line breaks into single spaces, so text read from the PDF
// matches the lines whatever spacing or wrapping the page gave them.
QString flat(const QString &s)
{
    return s.simplified();
}
} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private:
    // Folder where the queue writes each printed job as a PDF; empty outside the fixture.
    QString m_pdfDir;
    QTemporaryDir m_programDir;
    // Texts of the message boxes shown during one print.
    QStringList m_boxes;

    // The user's print of the member sheet: its "Stampa" button, the print window's button, then
    // OK in the print dialog. Returns the printer chosen there, empty when a step did not happen.
    QString printFromTheSheet(TfrmTiratori &sheet)
    {
        // Emptied first so that only this print's warnings are checked.
        m_boxes.clear();
        QString printer;
        // Both handlers are armed before the click, because the click runs the print window and
        // the print dialog modally and returns only when they close.
        auto accepted = acceptPrintDialog(&printer);
        auto pressed = Modal::whenShown<TfrmStampaTiratori>(
            [](TfrmStampaTiratori *w) { w->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click(); });
        QTest::mouseClick(sheet.findChild<QWidget *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
        // The printer name is returned only when the print window's button was pressed and the
        // dialog was accepted.
        return *pressed && *accepted ? printer : QString();
    }

private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        m_pdfDir = pdfFolder();
        QVERIFY2(!m_pdfDir.isEmpty(),
                 "the printing test runs under ctest, with the CUPS fixture (reports_cups_start)");
        // Every print here goes to the default printer, so it must be the test queue.
        QCOMPARE(QPrinterInfo::defaultPrinterName(), kQueue);
        QVERIFY(m_programDir.isValid());
        setProgramFolder(m_programDir.path());
        // Each box is answered Ok immediately, so none blocks the run.
        MsgBox::setTestHook([this](MsgBox::Kind, const QString &text) {
            m_boxes.append(text);
            return MsgBox::Answer::Ok;
        });
    }

    void cleanupTestCase() { MsgBox::setTestHook(nullptr); }

    // A queue that refuses jobs (cupsreject): the print ends with the window's failure message,
    // and nothing reaches the queue. The member sheet stands for every print window: they all
    // print through the same path.
    void refusedJobIsReportedAsNotPrinted()
    {
        // The queue rejects jobs until cupsaccept runs right after the print, before any check
        // that could end the test early and leave it rejecting for later tests.
        QCOMPARE(QProcess::execute(QStringLiteral("cupsreject"), {kQueue}), 0);
        TfrmTiratori sheet;
        sheet.show();
        sheet.field(QStringLiteral("txtTiratore"))->setText(QStringLiteral("VERDI GIUSEPPE"));
        const QStringList before = pdfFiles(m_pdfDir);
        const QString printer = printFromTheSheet(sheet);
        QCOMPARE(QProcess::execute(QStringLiteral("cupsaccept"), {kQueue}), 0);
        QCOMPARE(printer, kQueue);
        // The warning says what the print system answered.
        QCOMPARE(m_boxes,
                 QStringList{QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\r"
                                            "Si consiglia di ridurre le dimensioni della foto.\n\r\n\r"
                                            "Causa: La stampante non ha accettato la stampa: Destination "
                                            "\"CorvallaPDF\" is not accepting jobs.")});
        // Gives the queue 1.5 s to write any file before the folder must prove unchanged.
        QTest::qWait(1500);
        QCOMPARE(pdfFiles(m_pdfDir), before);
    }

    void listPrintsOnTheDefaultPrinter()
    {
        QStringList lines;
        // 120 lines, numbers padded to three digits (001 to 120) and names padded to 30
        // characters, enough for three pages.
        for (int i = 1; i <= 120; ++i)
            lines.append(QStringLiteral("ROSSI MARIO %1").arg(i, 3, 10, QLatin1Char('0')).leftJustified(30) +
                         QStringLiteral("  Tel. 06 5551234       Cel. 347 5551234       Tessera n. A-%1")
                             .arg(i, 3, 10, QLatin1Char('0')) +
                         QStringLiteral("                 Scad. 31/12/2023  Quota: € 30,00"));
        const QStringList before = pdfFiles(m_pdfDir);
        QString printer;
        auto accepted = acceptPrintDialog(&printer);
        // A null parent: the list prints without an owning window.
        QVERIFY_OK(ListReportPage::print(nullptr, QStringLiteral("Riepilogo tessere scadute"), lines));
        QVERIFY2(*accepted, "the print dialog did not show");
        QCOMPARE(printer, kQueue);

        const QString pdf = waitForNewPdf(m_pdfDir, before);
        QVERIFY2(!pdf.isEmpty(), "the queue wrote no PDF");
        QCOMPARE(PdfText::pageCount(pdf), 3);
        const QString text = flat(PdfText::text(pdf));
        QVERIFY2(text.contains(QStringLiteral("Riepilogo tessere scadute")), qPrintable(text.left(400)));
        QVERIFY(text.contains(flat(lines.first())));
        QVERIFY(text.contains(flat(lines.last())));
        // Today's or yesterday's date is accepted, in case midnight passes between printing and
        // checking.
        QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data ") +
                              Formats::formatDate(QDate::currentDate())) ||
                text.contains(QStringLiteral("Stampa eseguita in data ") +
                              Formats::formatDate(QDate::currentDate().addDays(-1))));
        // The date placeholder must have been replaced.
        QVERIFY(!text.contains(QStringLiteral("[DATE]")));
    }

    void memberSheetPrintsOnTheDefaultPrinter()
    {
        TfrmTiratori sheet;
        sheet.show();
        // Values are typed but never saved, so the print must use what the sheet shows.
        sheet.field(QStringLiteral("txtTiratore"))->setText(QStringLiteral("VERDI GIUSEPPE"));
        sheet.field(QStringLiteral("txtCodFisc"))->setText(QStringLiteral("VRDGPP80A01H501U"));
        sheet.field(QStringLiteral("txtEnte"))->setText(QStringLiteral("TIRO A VOLO"));
        sheet.field(QStringLiteral("txtNote"))->setText(QStringLiteral("Nota [non salvata]"));
        QImage photo(300, 400, QImage::Format_RGB32);
        photo.fill(QColor(30, 90, 160));
        MemberFixtures::loadPhoto(&sheet, photo, m_programDir.path());

        const QStringList before = pdfFiles(m_pdfDir);
        QCOMPARE(printFromTheSheet(sheet), kQueue);
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('|'))));

        const QString pdf = waitForNewPdf(m_pdfDir, before);
        QVERIFY2(!pdf.isEmpty(), "the queue wrote no PDF");
        QCOMPARE(PdfText::pageCount(pdf), 1);
        const QString text = flat(PdfText::text(pdf));
        // Three fixed captions plus the current text of five fields, read back from the sheet as
        // it is now.
        QStringList expected = {QStringLiteral("CODICE FISCALE"), QStringLiteral("ATTIVITA' SPORTIVA"),
                                QStringLiteral("QUOTA: €")};
        for (const char *name : {"txtTiratore", "txtCodFisc", "txtEnte", "txtNote", "txtQuota"})
            expected.append(sheet.field(QLatin1String(name))->text());
        // Confirms the unsaved note is among the expected texts before they are searched for in
        // the PDF.
        QVERIFY(expected.contains(QStringLiteral("Nota [non salvata]")));
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in: ") + text));
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
