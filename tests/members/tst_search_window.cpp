// The member search window driven through its widgets: criteria, results, find, print, and the
// double click that hands a member to each of its openers.
#include "MemberFixtures.h"
#include "ModalHelper.h"
#include "WindowTestSupport.h"

#include "cards/windows/TfrmTessera.h"
#include "members/MemberSearch.h"
#include "members/windows/TfrmTiratori.h"
#include "members/windows/TfrmTrovaTiratori.h"
#include "receipts/windows/TfrmRicevuta.h"
#include "records/MemberArchive.h"
#include "records/MemberChoice.h"
#include "reports/windows/ListPanel.h"
#include "reports/windows/ReportOutput.h"
#include "storage/ProgramFolder.h"
#include "widgets/MsgBox.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Member;
using namespace MemberFixtures;

namespace {

// Finds a descendant of `w` by object name. On a miss it logs "no <name>" and still returns
// nullptr, so the log names the control before the caller uses the pointer.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning("no %s", name);
    return c;
}

// Double-clicks line `row` of the window's "lstRecords" list at the centre of that line's
// rectangle, which makes the list open the member on that line.
void doubleClickRow(QWidget *window, int row)
{
    auto *list = child<QListView>(window, "lstRecords");
    // visualRect gives an empty rectangle for an index the list has not laid out, such as a row
    // past the last result. The check below then stops the helper before it clicks at a
    // meaningless point.
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QVERIFY(r.isValid());
    // As a mouse does it: the first click selects the line, the second one is the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The texts of the controls called `names` in `window` (labels and entry fields alike).
QStringList texts(QWidget *window, const QStringList &names)
{
    // Reads the Qt "text" property, so QLabel and QLineEdit are handled alike. A control that is
    // not found yields "<missing>", so a comparison against an expected list fails at the right
    // place instead of crashing.
    QStringList out;
    for (const QString &n : names) {
        QWidget *c = window->findChild<QWidget *>(n);
        out.append(c ? c->property("text").toString() : QStringLiteral("<missing>"));
    }
    return out;
}

// The user's round: `button` of `opener` opens the member search, "rossi" is searched by name and
// `row` of the result list double-clicked. Tells whether the search opened over `opener`.
bool chooseMember(QWidget *opener, const char *button, int row)
{
    // `over` is written from inside the callback and read after the modal loop has ended, so it is
    // captured by reference.
    bool over = false;
    // The callback must be registered before the click below. That click runs the search's modal
    // loop and returns only once the search has closed, so the callback is the only place to drive
    // the window. `ran` reports afterwards whether it was called.
    const auto ran = Modal::whenShown<TfrmTrovaTiratori>([&](TfrmTrovaTiratori *search) {
        // True only when the opener passed itself as the parent of the search window.
        over = search->parentWidget() == opener;
        QTest::keyClicks(child<QLineEdit>(search, "txtTiratore"), "rossi");
        QTest::mouseClick(child<QPushButton>(search, "btnCerca"), Qt::LeftButton);
        doubleClickRow(search, row);
        if (search->isVisible()) // the double click closes it; a failure must not leave it open
            search->reject();
    });
    // Blocks until the modal search is closed, either by the double click or by reject() in the
    // callback.
    QTest::mouseClick(child<QWidget>(opener, button), Qt::LeftButton);
    if (!*ran)
        qWarning("the member search did not open");
    return over;
}

// Two members whose result lines are identical ("Rossi Mario", same card and fee), and one other.
void writeRossiTwice()
{
    // Fields shared by both "Rossi Mario" members, so their result lines cannot be told apart.
    // Only the fiscal code and practitioner fields below differ, and those show which member
    // reached the opener.
    const QList<QPair<Field, QString>> common = {{Attivita, "Tiro a volo"},
                                                 {Tessera, "T-1"},
                                                 {InizioTes, "01/01/2024"},
                                                 {FineTes, "31/12/2024"},
                                                 {Quota, "25,00"}};
    // Archive order is Rossi Mario (…H501A), Verdi Anna, Rossi Mario (…H501B), at positions 1, 2
    // and 3. A search for "rossi" lists two lines: row 0 is position 1 and row 1 is position 3, as
    // the card rows of the data table expect.
    writeArchive({member("Rossi Mario",
                         common + QList<QPair<Field, QString>>{{CodFisc, "RSSMRA80A01H501A"},
                                                               {Praticante, "Rossi Anna"},
                                                               {LuogoNascPraticante, "Roma"},
                                                               {DataNascPraticante, "01/01/2008"},
                                                               {IndirizzoPraticante, "Via Tevere 1, Roma"}}),
                  member("Verdi Anna"),
                  member("Rossi Mario",
                         common + QList<QPair<Field, QString>>{{CodFisc, "RSSMRA80A01H501B"},
                                                               {Praticante, "Rossi Luca"},
                                                               {LuogoNascPraticante, "Milano"},
                                                               {DataNascPraticante, "02/02/2010"},
                                                               {IndirizzoPraticante, "Via Po 2, Milano"}})});
}

// Opening part of the archive-access message. The failure test appends the system error that the
// window adds after it.
const QString kAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma.");

} // namespace

// Each slot works on an archive inside a temporary program folder. Hooks installed by a slot, and
// whatever archive it left behind, are cleared by cleanup() before the next slot runs.
class TestSearchWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Points the program folder at the temporary directory, so every archive the tests write
        // or break lands there and nowhere else.
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
    }
    void cleanup()
    {
        // Resets the message-box and report-output hooks, so a hook capturing one slot's locals is
        // never called after that slot has returned.
        MsgBox::setTestHook(nullptr);
        Reports::setOutputHook(nullptr);
        // One test turns the archive path into a folder, which needs the recursive removal. The
        // ordinary archive is a file, removed by the next line. Both run because either may be
        // present.
        QDir(MemberArchive::filePath()).removeRecursively();
        QFile::remove(MemberArchive::filePath());
    }

    // The whole round from the member sheet: criteria, search, find, double click.
    void fromTheMemberSheet()
    {
        // With the criteria typed in useSearchFromTheSheet, the two members whose names contain
        // "ross" and whose activity is "Tiro a volo" are found. Verdi Anna has neither. Bianchi
        // Rossi is third in the archive.
        writeArchive({member("Rossi Mario", {{Attivita, "Tiro a volo"}}), member("Verdi Anna"),
                      member("Bianchi Rossi", {{Attivita, "Tiro a volo"}, {CodFisc, "BNCRSS70A01H501X"}})});
        TfrmTiratori sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));

        bool checked = false;
        // The callback runs while the search is modal. A QVERIFY inside it returns only from the
        // lambda, so `checked` carries its outcome out to the slot.
        Modal::whenShown<TfrmTrovaTiratori>([&](TfrmTrovaTiratori *search) {
            useSearchFromTheSheet(search);
            // False if any check in useSearchFromTheSheet failed. It also stays false if the
            // callback never ran, so the QVERIFY below catches both.
            checked = !QTest::currentTestFailed();
            if (search->isVisible()) // a failed check must not leave the modal window open
                search->reject();
        });
        QTest::mouseClick(child<QWidget>(&sheet, "cmdTrova"), Qt::LeftButton);
        QVERIFY(checked);
        // No modal window remains: the double click has closed the search.
        QVERIFY(!QApplication::activeModalWidget());
        // Row 0 after sorting is Bianchi Rossi, position 3. The find step had selected row 1, but
        // only the double-clicked line is handed to the sheet.
        QCOMPARE(sheet.field("txtTiratore")->text(), QStringLiteral("Bianchi Rossi"));
        QCOMPARE(sheet.field("txtCodFisc")->text(), QStringLiteral("BNCRSS70A01H501X"));
        QCOMPARE(sheet.position(), QStringLiteral("3"));
    }

    // The card and receipt windows open the real search through the opener the program gives
    // them; the double-clicked member fills exactly the fields of the opener's table.
    void doubleClickFillsTheOpener_data()
    {
        // One row per opener and line. Each row gives the opener's controls, the line to
        // double-click and the texts those controls must show afterwards.
        QTest::addColumn<bool>("card");         // opener: card window, else receipt window
        QTest::addColumn<QStringList>("names"); // opener's controls checked
        QTest::addColumn<int>("row");           // the row double-clicked
        QTest::addColumn<QStringList>("after");
        // Receipt controls. After the double click, receipt number, date, amount, cents and
        // position must keep the values set before it.
        const QStringList receipt = {"txtPagatore",  "txtCodFisc",  "txtSport",     "txtPraticante",
                                     "txtLuogoNasc", "txtDataNasc", "txtIndirizzo", "txtNumRic",
                                     "txtData",      "txtImporto",  "txtCents",     "lblPosizione"};
        // Card controls. "titAssociazione" must keep its value, and "lblPosizione" shows the
        // chosen member's archive position.
        const QStringList card = {"txtTesserato", "txtCarica",    "txtNumTessera",  "txtDataRil",
                                  "txtDataScade", "lblPosizione", "titAssociazione"};
        // The two lines are identical: each row opens its own member, the first row the first one.
        QTest::newRow("receipt takes the payer and practitioner fields only")
            << false << receipt << 1 << QStringList{"Rossi Mario",
                                                    "RSSMRA80A01H501B",
                                                    "Tiro a volo",
                                                    "Rossi Luca",
                                                    "Milano",
                                                    "02/02/2010",
                                                    "Via Po 2, Milano",
                                                    "before",
                                                    "before",
                                                    "before",
                                                    "99",
                                                    ""};
        QTest::newRow("the first of two identical rows opens the first member")
            << false << receipt << 0 << QStringList{"Rossi Mario",
                                                    "RSSMRA80A01H501A",
                                                    "Tiro a volo",
                                                    "Rossi Anna",
                                                    "Roma",
                                                    "01/01/2008",
                                                    "Via Tevere 1, Roma",
                                                    "before",
                                                    "before",
                                                    "before",
                                                    "99",
                                                    ""};
        // Row 1 opens the third archive member, so "lblPosizione" reads "3". The row below
        // double-clicks row 0 and expects "1".
        QTest::newRow("card takes the five labels and the position")
            << true << card << 1
            << QStringList{"Rossi Mario", "Tiro a volo", "T-1", "01/01/2024", "31/12/2024", "3", "before"};
        QTest::newRow("card, first row: position 1")
            << true << card << 0
            << QStringList{"Rossi Mario", "Tiro a volo", "T-1", "01/01/2024", "31/12/2024", "1", "before"};
    }
    void doubleClickFillsTheOpener()
    {
        QFETCH(bool, card);
        QFETCH(QStringList, names);
        QFETCH(int, row);
        QFETCH(QStringList, after);
        writeRossiTwice();

        // Both windows receive openMemberSearch, the opener the program itself uses. Only the one
        // picked by `card` is shown and clicked.
        TfrmTessera cardWindow;
        TfrmRicevuta receiptWindow;
        cardWindow.setMemberSearch(&openMemberSearch);
        receiptWindow.setMemberSearch(&openMemberSearch);
        QWidget *opener = card ? static_cast<QWidget *>(&cardWindow) : &receiptWindow;
        opener->show();
        QVERIFY(QTest::qWaitForWindowExposed(opener));
        // Every checked control except the position label is preset: "txtCents" to "99", the
        // others to "before". Any field the member overwrites then stands out in the `after` list.
        for (const QString &name : names) {
            QWidget *control = opener->findChild<QWidget *>(name);
            QVERIFY2(control, qPrintable(name));
            if (name != QLatin1String("lblPosizione"))
                control->setProperty("text", name == QLatin1String("txtCents") ? QStringLiteral("99")
                                                                               : QStringLiteral("before"));
        }

        // The card window opens the search from "cmdTrova", the receipt window from "impPagatore".
        // The helper also proves the search opened over its opener.
        QVERIFY(chooseMember(opener, card ? "cmdTrova" : "impPagatore", row));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(texts(opener, names), after);
        // For the card, position() agrees with the label text at index 5 of `after`. The receipt's
        // position stays empty, because taking a member does not turn a new receipt into a stored
        // one.
        if (card)
            QCOMPARE(cardWindow.position(), after[5]);
        else
            QCOMPARE(receiptWindow.position(), QString()); // still a new receipt
    }

    // A search that its opener did not connect hands nothing over: it writes into no window itself.
    void searchWithoutTargetFillsNothing()
    {
        writeRossiTwice();
        TfrmRicevuta receiptWindow;
        receiptWindow.show();
        // Built with the receipt as parent but without setMemberSearch. The double click still
        // closes it, yet txtPagatore must stay empty.
        TfrmTrovaTiratori search(&receiptWindow);
        search.show();
        QTest::keyClicks(child<QLineEdit>(&search, "txtTiratore"), "rossi");
        QTest::mouseClick(child<QPushButton>(&search, "btnCerca"), Qt::LeftButton);
        doubleClickRow(&search, 0);
        QVERIFY(!search.isVisible());
        QCOMPARE(receiptWindow.field("txtPagatore")->text(), QString());
    }

    // Longer than 30 characters, and only "vittoria" tells it apart from the other Della Rovere
    // member, so the search must return exactly one line.
    void longNameStillOpens()
    {
        const QString longName = QStringLiteral("Della Rovere Montefeltro Maria Vittoria Anna");
        writeArchive({member("Della Rovere Anna"), member(longName, {{CodFisc, "DLLMRA"}})});
        TfrmRicevuta receipt;
        receipt.setMemberSearch(&openMemberSearch);
        receipt.show();
        const auto ran = Modal::whenShown<TfrmTrovaTiratori>([&](TfrmTrovaTiratori *search) {
            QTest::keyClicks(child<QLineEdit>(search, "txtTiratore"), "vittoria");
            QTest::mouseClick(child<QPushButton>(search, "btnCerca"), Qt::LeftButton);
            QCOMPARE(search->resultPanel()->lines().size(), 1);
            // Only the first 30 characters of the line are compared, so the test does not depend
            // on how the line treats the rest of the name. The final check below still requires
            // the full name and fiscal code on the receipt.
            QCOMPARE(search->resultPanel()->lines()[0].left(30), longName.left(30));
            doubleClickRow(search, 0);
            if (search->isVisible())
                search->reject();
        });
        QTest::mouseClick(child<QWidget>(&receipt, "impPagatore"), Qt::LeftButton);
        QVERIFY(*ran);
        QCOMPARE(texts(&receipt, {"txtPagatore", "txtCodFisc"}), QStringList({longName, "DLLMRA"}));
    }

    // A folder sits where the archive file should be, so opening the archive fails.
    void archiveFailureKeepsTheCriteriaPage()
    {
        QFile::remove(MemberArchive::filePath());
        QVERIFY(QDir().mkpath(MemberArchive::filePath())); // a folder where the file should be
        BoxRecorder recorder;
        const auto &boxes = recorder.boxes;
        TfrmTrovaTiratori search;
        search.show();
        QTest::mouseClick(child<QPushButton>(&search, "btnCerca"), Qt::LeftButton);
        // Exactly one plain box, with the access text followed by the system error. The criteria
        // page stays visible, the results panel stays hidden, and the window stays open so the
        // user can try again.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].first, MsgBox::Kind::Plain);
        QCOMPARE(boxes[0].second,
                 kAccess + QStringLiteral("\n\r\n\rErrore del sistema: Al posto del file c'è una cartella."));
        QVERIFY(child<QWidget>(&search, "panAvvio")->isVisible());
        QVERIFY(child<QWidget>(&search, "panContainer")->isHidden());
        QVERIFY(search.isVisible());
    }

    // An empty archive lets the search finish at once with zero results.
    void waitTextShowsWhenTheButtonGoesDown()
    {
        writeArchive({});
        TfrmTrovaTiratori search;
        search.show();
        auto *wait = child<QLabel>(&search, "lblAttendere");
        QCOMPARE(wait->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
        QVERIFY(wait->isHidden());
        // The wait label must be visible between press and release, so it is shown when the button
        // goes down, before the search runs on click.
        QTest::mousePress(child<QPushButton>(&search, "btnCerca"), Qt::LeftButton);
        QVERIFY(wait->isVisible());
        QTest::mouseRelease(child<QPushButton>(&search, "btnCerca"), Qt::LeftButton);
        QVERIFY(child<QWidget>(&search, "panContainer")->isVisible());
    }

    void enterRingAndHighlightBands()
    {
        TfrmTrovaTiratori search;
        search.show();
        // focusWidget() is null until the window is active, so the checks below would fail without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&search));
        // Each triple is the field holding focus, its highlight band, and the field Enter moves
        // to. Band numbers do not follow field order; for example, txtCittadinanza uses
        // effCampo09. The last step wraps back to txtTiratore.
        const char *ring[][3] = {
            {"txtTiratore", "effCampo01", "txtDataNasc"},
            {"txtDataNasc", "effCampo02", "txtCittadinanza"},
            {"txtCittadinanza", "effCampo09", "txtLuogoNasc"},
            {"txtLuogoNasc", "effCampo10", "txtCodFisc"},
            {"txtCodFisc", "effCampo05", "txtGruppo"},
            {"txtGruppo", "effCampo06", "txtTessera"},
            {"txtTessera", "effCampo07", "txtArmi"},
            {"txtArmi", "effCampo08", "txtEnte"},
            {"txtEnte", "effCampo03", "txtNote"},
            {"txtNote", "effCampo04", "txtTiratore"},
        };
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(&search, "txtTiratore"));
        // For each field the band is visible while the field has focus and hidden once Enter has
        // moved focus on.
        for (const auto &step : ring) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(step[0]));
            QVERIFY2(child<QWidget>(&search, step[1])->isVisible(), step[1]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(step[2]));
            QVERIFY2(child<QWidget>(&search, step[1])->isHidden(), step[1]);
        }
        QVERIFY(search.isVisible()); // Enter never presses a button behind the user's back
        QVERIFY(child<QWidget>(&search, "panAvvio")->isVisible());
    }

    void printTheList()
    {
        writeArchive({member("Verdi Anna"), member("Bianchi Luca")});
        QList<QPair<QString, QStringList>> printed;
        bool succeed = true;
        // Instead of printing, the hook collects the "txtRiepilogo" lines of every page and the
        // page 0 title. It reports success only when the destination is the printer and `succeed`
        // is still true.
        Reports::setOutputHook([&](const Reports::PreparedReport &report, Reports::Destination d) {
            QStringList lines;
            for (int p = 0; p < report.pages.size(); ++p)
                if (const Reports::PlacedObject *o = report.find(p, "txtRiepilogo"))
                    for (const Reports::PlacedLine &l : o->lines)
                        lines.append(l.text);
            const Reports::PlacedObject *title = report.find(0, "txtTitolo");
            printed.append({title ? title->design.text : QString(), lines});
            return outcome(d == Reports::Destination::Printer && succeed);
        });
        BoxRecorder recorder;
        const auto &boxes = recorder.boxes;
        TfrmTrovaTiratori search;
        search.show();
        // The list must be filled by a search before it can be printed.
        QTest::mouseClick(child<QPushButton>(&search, "btnCerca"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&search, "btnStampa"), Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].first, QStringLiteral("Riepilogo schede iscritti"));
        QCOMPARE(printed[0].second, search.resultPanel()->lines());
        // Bianchi Luca sorts before Verdi Anna, so the printed order follows the result list, not
        // the archive order.
        QVERIFY(printed[0].second[0].startsWith("Bianchi Luca"));
        QVERIFY(boxes.isEmpty());

        succeed = false; // a printer that fails is reported
        QTest::mouseClick(child<QPushButton>(&search, "btnStampa"), Qt::LeftButton);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].first, MsgBox::Kind::Warning);

        // "btnChiudi" closes the search window even after a failed print.
        QTest::mouseClick(child<QPushButton>(&search, "btnChiudi"), Qt::LeftButton);
        QVERIFY(!search.isVisible());
    }

private:
    void useSearchFromTheSheet(TfrmTrovaTiratori *search)
    {
        search->activateWindow(); // the offscreen platform does not activate a modal child by itself
        QTRY_VERIFY(search->isActiveWindow());
        // The title starts with a space, and the comparison keeps it.
        QCOMPARE(search->windowTitle(), QStringLiteral(" Trova schede iscritti in archivio"));
        QCOMPARE(child<QLabel>(search, "lblTrovate")->text(),
                 QStringLiteral("Il presente riepilogo contiene 0 schede"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(search, "txtTiratore"));
        // Typed in capitals and still matching lower-case names, so the name criterion ignores
        // case.
        QTest::keyClicks(child<QLineEdit>(search, "txtTiratore"), "ROSS");
        QTest::keyClicks(child<QLineEdit>(search, "txtEnte"), "volo");
        QTest::mouseClick(child<QPushButton>(search, "btnCerca"), Qt::LeftButton);

        // After a search the criteria page is hidden, the results panel replaces it, and focus
        // goes to the find field.
        QVERIFY(child<QWidget>(search, "panAvvio")->isHidden());
        QVERIFY(child<QWidget>(search, "panContainer")->isVisible());
        QCOMPARE(child<QLabel>(search, "lblTrovate")->text(),
                 QStringLiteral("Il presente riepilogo contiene 2 schede"));
        QCOMPARE(child<QListView>(search, "lstRecords")->model()->rowCount(), 2);
        auto *find = child<QLineEdit>(search, "txtTrova");
        QCOMPARE(QApplication::focusWidget(), find);

        // Enter in the find field moves to "Trova", Enter there finds.
        QTest::keyClicks(find, "mario");
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(search, "btnTrova"));
        QTest::keyClick(child<QPushButton>(search, "btnTrova"), Qt::Key_Return);
        // "mario" first matches row 1, because Bianchi Rossi sorts ahead of Rossi Mario. The
        // search stays open after the find.
        QCOMPARE(search->resultPanel()->selectedRow(), 1); // "Bianchi Rossi" sorts first
        QVERIFY(search->isVisible());

        // Row 0, Bianchi Rossi, is handed to the sheet, and fromTheMemberSheet checks this.
        doubleClickRow(search, 0);
    }

    // One temporary folder for the whole test case. It is the program folder from initTestCase on,
    // and it is deleted with the test object.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSearchWindow)
#include "tst_search_window.moc"
