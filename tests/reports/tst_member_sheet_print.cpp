/*
 * Drives the member sheet window TfrmTiratori through its preview and print windows, with message
 * boxes and report output caught by test hooks instead of reaching the screen or a printer.
 * initTestCase opens one sheet shared by all tests and installs the message-box hook. Before each
 * test, init empties the recorded boxes, destinations and reports, and installs an output hook
 * that records each PreparedReport and answers according to m_outputSucceeds. It then presses the
 * sheet's new-member button and loads a photo. Modal::whenShown callbacks press buttons on modal
 * windows as they appear, and each test then reads back what was output, where, and which warnings
 * showed.
 */
#include "WindowTestSupport.h"

#include "../members/MemberFixtures.h"
#include "ModalHelper.h"
#include "members/windows/TfrmAnteprimaTiratori.h"
#include "members/windows/TfrmStampaTiratori.h"
#include "members/windows/TfrmTiratori.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportPreview.h"
#include "storage/ProgramFolder.h"
#include "widgets/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Reports;

namespace {
// One message box caught by the hook: its kind and text.
struct Shown
{
    MsgBox::Kind kind;
    QString text;
};

// Expected warnings, lines separated by "\n\r\n\r"; the window appends "\n\r\n\rCausa: " and a
// reason, as the failure test checks.
const char *const kPreviewFailure =
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
    "Si consiglia di ridurre le dimensioni della foto.";
const char *const kPrintFailure = "Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di "
                                  "ridurre le dimensioni della foto.";

// A one-colour 400x300 photo; its colour is checked later in the picture placed on the report.
QImage testPhoto()
{
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    return photo;
}

// The window over `parent`, given the sheet to print when `parent` is the member sheet.
MemberSheetDialog *makeWindow(bool preview, QWidget *parent)
{
    // Both window kinds are used through MemberSheetDialog. qobject_cast yields null when the
    // parent is not a TfrmTiratori, which the failure test uses to build a window with no sheet.
    MemberSheetDialog *w = preview ? static_cast<MemberSheetDialog *>(new TfrmAnteprimaTiratori(parent))
                                   : new TfrmStampaTiratori(parent);
    w->setSheet(qobject_cast<TfrmTiratori *>(parent));
    return w;
}
} // namespace

class TestMemberSheetPrint : public QObject
{
    Q_OBJECT

private:
    // Program folder for the whole run; the photos are loaded from here.
    QTemporaryDir m_dir;
    TfrmTiratori *m_sheet = nullptr;
    // Filled by the hooks during a test and emptied by init before the next.
    QList<Shown> m_boxes;
    QList<Destination> m_destinations;
    QList<PreparedReport> m_reports;
    // Read by the output hook on every call, so a test can make output fail by setting it before
    // pressing the button.
    bool m_outputSucceeds = true;

    // The user's round: the sheet's own button opens the window, whose main button is pressed.
    // Returns the photo the window took from the sheet.
    QImage throughTheSheet(bool preview)
    {
        QImage photo;
        // The callback is registered before the click because the click opens a modal window and
        // returns only after it closes; the photo is copied while the window is still open.
        auto pressed = Modal::whenShown<MemberSheetDialog>([&photo](MemberSheetDialog *w) {
            photo = w->photo();
            w->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
        });
        QTest::mouseClick(m_sheet->findChild<QWidget *>(preview ? QStringLiteral("cmdAnteprima")
                                                                : QStringLiteral("cmdStampa")),
                          Qt::LeftButton);
        // Only a warning: callers catch a window that never opened through their own checks on
        // boxes, destinations and reports.
        if (!*pressed)
            qWarning("the print window did not open");
        return photo;
    }

    // Opens the window and presses its main button.
    bool runMainButton(MemberSheetDialog *window)
    {
        // Same pattern for a window built by makeWindow: exec blocks until the callback's click
        // closes it, and the flag tells whether the callback ran.
        auto pressed = Modal::whenShown<MemberSheetDialog>(
            [](MemberSheetDialog *w) { w->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click(); });
        window->exec();
        return *pressed;
    }

private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
        m_sheet = new TfrmTiratori;
        m_sheet->show();
        // Every box is answered Cancel at once, so no dialog waits for input.
        MsgBox::setTestHook([this](MsgBox::Kind kind, const QString &text) {
            m_boxes.append({kind, text});
            return MsgBox::Answer::Cancel;
        });
    }

    void cleanupTestCase()
    {
        // Hooks are removed before the sheet is deleted, so nothing later reaches this object's
        // lists.
        MsgBox::setTestHook(nullptr);
        setOutputHook(nullptr);
        delete m_sheet;
    }

    void init()
    {
        m_boxes.clear();
        m_destinations.clear();
        m_reports.clear();
        m_outputSucceeds = true;
        // Each output call is recorded with its destination, and the result follows the current
        // m_outputSucceeds.
        setOutputHook([this](const PreparedReport &r, Destination d) {
            m_destinations.append(d);
            m_reports.append(r);
            return outcome(m_outputSucceeds);
        });
        // Pressing cmdNuovo on the shared sheet starts each test on a new member before the photo
        // is loaded.
        QTest::mouseClick(m_sheet->findChild<QWidget *>(QStringLiteral("cmdNuovo")), Qt::LeftButton);
        MemberFixtures::loadPhoto(m_sheet, testPhoto(), m_dir.path());
    }

    void windowsAreDescribedAsTheirCallerExpects_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("mainButton");
        // The captions start with a blank and are compared literally.
        QTest::newRow("preview") << true << " Anteprima di stampa"
                                 << "Mostra anteprima";
        QTest::newRow("print") << false << " Stampa scheda"
                               << "Stampa";
    }
    void windowsAreDescribedAsTheirCallerExpects()
    {
        QFETCH(bool, preview);
        QFETCH(QString, caption);
        QFETCH(QString, mainButton);
        // The unique_ptr deletes the window at the end of the test even though it has the sheet as
        // parent.
        std::unique_ptr<MemberSheetDialog> w(makeWindow(preview, m_sheet));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnStampa"))->text(), mainButton);
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->text(),
                 QStringLiteral("Annulla"));
    }

    // What prints is what the sheet shows now, saved or not, trimmed, with the sheet's photo.
    void mainButtonPrintsTheSheetAsShown_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("print") << false;
    }
    void mainButtonPrintsTheSheetAsShown()
    {
        QFETCH(bool, preview);
        // Unsaved values with blanks around them (the sex field holds one character).
        for (int i = 0; i < Member::kSheetFieldCount; ++i)
            m_sheet->field(Member::fieldName(i))
                ->setText(i == Member::Sesso ? QStringLiteral("F") : QStringLiteral(" V%1 [X] ").arg(i));
        // Fields are set but never saved, so the printed values must come from what the sheet
        // shows.
        const QImage photo = throughTheSheet(preview);
        // No modal window may be left open and no warning may have shown.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_boxes.isEmpty());
        // Exactly one output call, to the destination matching the window kind.
        QCOMPARE(m_destinations, QList<Destination>{preview ? Destination::Preview : Destination::Printer});
        const PreparedReport &r = m_reports.first();
        QCOMPARE(r.pages.size(), 1);
        QCOMPARE(r.orientation, QPageLayout::Portrait);
        for (int i = 0; i < Member::kSheetFieldCount; ++i) {
            const PlacedObject *o = r.find(0, Member::fieldName(i));
            QVERIFY2(o, qPrintable(Member::fieldName(i)));
            // Values are trimmed on the way: " V3 [X] " prints as "V3 [X]".
            QCOMPARE(o->design.text,
                     i == Member::Sesso ? QStringLiteral("F") : QStringLiteral("V%1 [X]").arg(i));
        }
        // imgLogo carries the sheet's photo, identified by its colour at (10, 10).
        QCOMPARE(r.find(0, QStringLiteral("imgLogo"))->picture.pixelColor(10, 10), QColor(200, 30, 30));
        QCOMPARE(photo.size(), QSize(400, 300));
    }

    // A sheet not yet shown has no photo.
    void fallbackPictureWhenTheSheetHasNoPhoto()
    {
        TfrmTiratori sheet;
        // A sheet never shown has a null photo; the window then substitutes a 297x184 picture,
        // both for itself and in the report.
        QVERIFY(sheet.photo().isNull());
        std::unique_ptr<MemberSheetDialog> w(makeWindow(false, &sheet));
        QVERIFY(runMainButton(w.get()));
        QCOMPARE(w->photo().size(), QSize(297, 184));
        QCOMPARE(m_reports.first().find(0, QStringLiteral("imgLogo"))->picture.size(), QSize(297, 184));
    }

    // Any failure shows the window's own warning with its reason; whichever button is pressed, the
    // window closes.
    void failureShowsTheWarningAndCloses_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("message");
        QTest::newRow("preview") << true << QString::fromUtf8(kPreviewFailure);
        QTest::newRow("print") << false << QString::fromUtf8(kPrintFailure);
    }
    void failureShowsTheWarningAndCloses()
    {
        QFETCH(bool, preview);
        QFETCH(QString, message);
        // Output fails for the first half; the warning must be the window's own text plus a cause,
        // shown exactly once.
        m_outputSucceeds = false;
        std::unique_ptr<MemberSheetDialog> w(makeWindow(preview, m_sheet));
        QVERIFY(runMainButton(w.get()));
        QVERIFY(!w->isVisible());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].kind, MsgBox::Kind::Warning);
        QCOMPARE(m_boxes[0].text, message + QStringLiteral("\n\r\n\rCausa: guasto di prova."));

        // A window given no sheet to print fails the same way.
        m_boxes.clear();
        m_outputSucceeds = true;
        // A plain QWidget parent gives setSheet a null sheet, so even with output succeeding the
        // window warns with its own cause.
        QWidget stranger;
        std::unique_ptr<MemberSheetDialog> lost(makeWindow(preview, &stranger));
        QVERIFY(runMainButton(lost.get()));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text,
                 message +
                     QStringLiteral("\n\r\n\rCausa: La finestra non è stata aperta dalla scheda iscritto."));
    }

    void annullaClosesWithoutPrinting()
    {
        // Annulla must close the window with no output call and no message box.
        std::unique_ptr<MemberSheetDialog> owned(makeWindow(true, m_sheet));
        MemberSheetDialog &w = *owned;
        auto pressed = Modal::whenShown<MemberSheetDialog>(
            [](MemberSheetDialog *d) { d->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->click(); });
        w.exec();
        QVERIFY(*pressed);
        QVERIFY(m_destinations.isEmpty());
        QVERIFY(m_boxes.isEmpty());
    }

    // Without the seam the real preview window opens over the window, zooms, and closes.
    void realPreviewWindowOpens()
    {
        // With the hook removed, output goes to the real ReportPreview; the callback reads its
        // page label, zooms in once, then closes it.
        setOutputHook(nullptr);
        m_sheet->field(QStringLiteral("txtTiratore"))->setText(QStringLiteral("ROSSI MARIO"));
        std::unique_ptr<MemberSheetDialog> owned(makeWindow(true, m_sheet));
        MemberSheetDialog &w = *owned;
        bool sawPreview = false;
        double before = 0, after = 0;
        QString pages;
        auto shown = Modal::whenShown<ReportPreview>([&](ReportPreview *p) {
            sawPreview = true;
            pages = p->findChild<QLabel *>(QStringLiteral("lblPagine"))->text();
            before = p->zoom();
            p->findChild<QToolButton *>(QStringLiteral("btnIngrandisci"))->click();
            after = p->zoom();
            p->findChild<QToolButton *>(QStringLiteral("btnChiudi"))->click();
        });
        QVERIFY(runMainButton(&w));
        QVERIFY(*shown);
        QVERIFY(sawPreview);
        QCOMPARE(pages, QStringLiteral("1 pagina"));
        QVERIFY(after > before);
        // After the preview closes, the print window must be closed too, without warnings.
        QVERIFY(!w.isVisible());
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestMemberSheetPrint)
#include "tst_member_sheet_print.moc"
