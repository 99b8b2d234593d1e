// The receipt's preview and print windows: what they print, the logo they load when shown, their
// warnings, and Annulla.
#include "WindowTestSupport.h"

#include "ModalHelper.h"
#include "receipts/windows/TfrmAnteprimaRic.h"
#include "receipts/windows/TfrmStampaRic.h"
#include "reports/windows/ReportOutput.h"
#include "storage/ProgramFolder.h"

#include <QBuffer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Reports;

namespace {

// These are the warnings the two windows must show when output fails. Each line pair is separated
// by a literal "\n\r\n\r", and the failure reason follows with the same separator.
const char *const kPreviewFailure =
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
    "Accertarsi che la stampante sia configurata correttamente.";
const char *const kPrintFailure =
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rAccertarsi che la stampante sia configurata "
    "correttamente.";

// Returns a new preview or print window, which the caller owns. The tests hold it in a unique_ptr.
ReceiptPrintWindow *makeWindow(bool preview, QWidget *parent = nullptr)
{
    if (preview)
        return new TfrmAnteprimaRic(parent);
    return new TfrmStampaRic(parent);
}

// Shows the window modally and presses `button` in it.
bool press(ReceiptPrintWindow *window, const char *button)
{
    // exec() blocks until the window closes, so the click is queued to run once a
    // ReceiptPrintWindow is shown. The returned flag then tells whether that happened.
    auto pressed = Modal::whenShown<ReceiptPrintWindow>(
        [button](ReceiptPrintWindow *w) { w->findChild<QPushButton *>(QLatin1String(button))->click(); });
    window->exec();
    return *pressed;
}

} // namespace

class TestReceiptPrintWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The destination of each output call, recorded by the hook in init.
    QList<Destination> m_destinations;
    // A copy of each report that was sent to output, in call order.
    QList<PreparedReport> m_reports;
    // Decides whether the hook reports success or failure. init sets it back to true before each
    // row.
    bool m_outputSucceeds = true;

private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
    }
    void init()
    {
        m_destinations.clear();
        m_reports.clear();
        m_outputSucceeds = true;
        // Replaces real output for every test row, recording where each report went and returning
        // a success or failure outcome. The lists are cleared first, so a row sees only its own
        // calls.
        setOutputHook([this](const PreparedReport &r, Destination d) {
            m_destinations.append(d);
            m_reports.append(r);
            return outcome(m_outputSucceeds);
        });
    }
    // Removes the hook, which captures this, before the test object is destroyed.
    void cleanupTestCase() { setOutputHook(nullptr); }

    void windowsAsTheReceiptWindowOpensThem_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("mainButton");
        QTest::newRow("preview") << true << "TfrmAnteprimaRic"
                                 << " Anteprima di stampa"
                                 << "Mostra anteprima";
        QTest::newRow("print") << false << "TfrmStampaRic"
                               << " Stampa ricevuta"
                               << "Stampa";
    }
    void windowsAsTheReceiptWindowOpensThem()
    {
        QFETCH(bool, preview);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, mainButton);
        std::unique_ptr<ReceiptPrintWindow> w(makeWindow(preview));
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnStampa"))->text(), mainButton);
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->text(),
                 QStringLiteral("Annulla"));
        // With no close, minimise or maximise buttons, the two push buttons are the only way out
        // of the window.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    // The main button prints the receipt it was given, with Logo.bmp as loaded when shown, and
    // closes; a failure shows the window's warning with the reason, and closes too.
    void mainButtonPrintsTheReceipt_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("warning");
        QTest::newRow("preview") << true << true << QString();
        QTest::newRow("print") << false << true << QString();
        // The failing hook's outcome is expected to reach the warning as this Causa line, after
        // the window's own text.
        const QString reason = QStringLiteral("\n\r\n\rCausa: guasto di prova.");
        QTest::newRow("preview fails") << true << false << QString::fromUtf8(kPreviewFailure) + reason;
        QTest::newRow("print fails") << false << false << QString::fromUtf8(kPrintFailure) + reason;
    }
    void mainButtonPrintsTheReceipt()
    {
        QFETCH(bool, preview);
        QFETCH(bool, succeeds);
        QFETCH(QString, warning);
        m_outputSucceeds = succeeds;
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(QColor(0, 0, 200));
        // Logo.bmp is written to the program folder before the window is shown, because the window
        // loads the logo when it is shown. The blue pixel then proves which image was used.
        QVERIFY(logo.save(programFolder() + QStringLiteral("Logo.bmp"), "BMP"));

        Receipt::Record receipt;
        // The blanks around 12 must not reach the print: the expected text is "Ricevuta n. 12".
        receipt[Receipt::NumRic] = QStringLiteral(" 12 ");
        receipt[Receipt::Pagatore] = QStringLiteral("Rossi Mario");
        receipt[Receipt::ImpLettere] = QStringLiteral("VENTI");
        receipt[Receipt::CentLettere] = QStringLiteral("05");
        // Collects the kind and text of each message box raised while it lives, so the warning can
        // be compared.
        BoxRecorder boxes;
        std::unique_ptr<ReceiptPrintWindow> w(makeWindow(preview));
        w->setReceipt(receipt);
        QVERIFY(press(w.get(), "btnStampa"));
        QVERIFY(!w->isVisible());
        // Exactly one output call, to the preview or the printer depending on the window.
        QCOMPARE(m_destinations, QList<Destination>{preview ? Destination::Preview : Destination::Printer});
        const PreparedReport &r = m_reports.first();
        QCOMPARE(r.orientation, QPageLayout::Portrait);
        for (const char *copy : {"", "_B"}) {
            QCOMPARE(r.find(0, QStringLiteral("txtNumRic") + QLatin1String(copy))->design.text,
                     QStringLiteral("Ricevuta n. 12"));
            QCOMPARE(r.find(0, QStringLiteral("txtPagatore") + QLatin1String(copy))->design.text,
                     QStringLiteral("Rossi Mario"));
            QCOMPARE(r.find(0, QStringLiteral("txtImpLettere") + QLatin1String(copy))->design.text,
                     QStringLiteral("VENTI/05"));
            QCOMPARE(r.find(0, QStringLiteral("imgLogo") + QLatin1String(copy))->picture.pixelColor(2, 2),
                     QColor(0, 0, 200));
        }
        // The window's logo is the 60 x 30 file loaded when it was shown.
        QCOMPARE(w->logo().size(), QSize(60, 30));
        if (warning.isEmpty()) {
            QVERIFY(boxes.boxes.isEmpty());
        } else {
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].first, MsgBox::Kind::Warning);
            QCOMPARE(boxes.boxes[0].second, warning);
        }
        // Removing the file keeps the next row from loading this logo.
        QFile::remove(programFolder() + QStringLiteral("Logo.bmp"));
    }

    void annullaClosesWithoutPrinting_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("print") << false;
    }
    void annullaClosesWithoutPrinting()
    {
        QFETCH(bool, preview);
        std::unique_ptr<ReceiptPrintWindow> w(makeWindow(preview));
        // Annulla closes the window without any output call reaching the hook.
        QVERIFY(press(w.get(), "btnAnnulla"));
        QVERIFY(!w->isVisible());
        QVERIFY(m_destinations.isEmpty());
    }
};

QTEST_MAIN(TestReceiptPrintWindows)
#include "tst_receipt_print_windows.moc"
