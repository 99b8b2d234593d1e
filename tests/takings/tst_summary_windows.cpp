// The summary period window and the summary list driven through their widgets: the checks in order
// with their boxes and focus, the list fields that take values only from their lists, and the
// summary the list window shows for a small year file, or the reason it cannot show one.
#include "SummaryFixtures.h"
#include "WindowTestSupport.h"

#include "app/windows/Application.h"
#include "app/windows/TfrmAvvio.h"
#include "app/windows/WindowSet.h"
#include "records/YearFile.h"
#include "reports/windows/ReportOutput.h"
#include "storage/ProgramFolder.h"
#include "takings/windows/TfrmMenuRiepCosti.h"
#include "takings/windows/TfrmRiepCosti.h"
#include "widgets/TfrmGuida.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using SummaryFixtures::receipt;

namespace {

// Drives the summary period window (TfrmMenuRiepCosti) and the summary list window (TfrmRiepCosti)
// through their widgets, which it finds by object name. init gives each test function a freshly
// shown period window and a new BoxRecorder. cleanup destroys both and empties the temporary
// program folder, so no year file or message carries over to the next test. visualizza clicks the
// show button and uses a polling timer to find the modal list window, read its lines and labels,
// and close it; the click itself returns only after that window has closed. The other tests build
// a list window directly with summaryWindow, which stores receipts in the 2024 year file, and some
// replace the message box and report output with hooks of their own.
template <typename T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    // The warning names the missing widget so that a renamed object shows up in the test log; the
    // pointer returned is then null.
    if (!c)
        qWarning("no %s", qPrintable(name));
    return c;
}

// The lines the list shows, as the list view has them.
QStringList listedLines(QWidget *window)
{
    QStringList lines;
    // Each row's display text in column 0 is one summary line, in the order the list shows them.
    const QAbstractItemModel *model = child<QListView>(window, QStringLiteral("lstRecords"))->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

int selectedRow(QWidget *window)
{
    const QModelIndexList rows =
        child<QListView>(window, QStringLiteral("lstRecords"))->selectionModel()->selectedRows();
    // -1 means nothing is selected; when several rows are selected, only the first is reported.
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The second half of both invalid-date messages; the blank line between the halves is written
// "\n\r\n\r", as in the window's own messages.
const QString kAdviceDate =
    QString::fromUtf8("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida.");

// What the list window showed while it was open.
struct Shown
{
    // Stays false when no list window became the active modal widget during the click, as happens
    // whenever a check of the period gives a message instead.
    bool opened = false;
    QStringList lines;
    QString payer, interval, total;
    // Holds whether the period window's "lblAttendere" was visible while the list window was open,
    // not the list window's own state.
    bool busyTextOn = false;
};

} // namespace

class TestSummaryWindows : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Recreated in init for every test function, so each test starts from a period window that has
    // just been shown.
    std::unique_ptr<TfrmMenuRiepCosti> m_window;
    // Records the boxes shown during one test function; printing() drops it so that its own hook
    // can answer the question.
    std::unique_ptr<BoxRecorder> m_boxes;

    // These look up widgets of the period window by object name; a missing name yields null after
    // child's warning.
    QComboBox *list(const char *name) { return child<QComboBox>(m_window.get(), QLatin1String(name)); }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(m_window.get(), QLatin1String(name)); }
    QLabel *label(const char *name) { return child<QLabel>(m_window.get(), QLatin1String(name)); }

    // Picks a line of a list field as the user does: from its list (an empty text leaves it empty).
    void choose(const char *name, const QString &line)
    {
        QComboBox *c = list(name);
        // An empty line leaves the field with no selection, which is how the rows of checksInOrder
        // leave a field missing.
        if (line.isEmpty())
            return;
        // findText matches the whole line, with case, by default, so a line that is not in the
        // list fails the test instead of being typed.
        const int i = c->findText(line);
        QVERIFY2(i >= 0, qPrintable(line));
        c->setCurrentIndex(i);
    }

    void setPeriod(const QString &year, const QString &startDay, const QString &startMonth,
                   const QString &endDay, const QString &endMonth)
    {
        QLineEdit *anno = edit("txtAnno");
        // The year is cleared and then typed key by key so that the field's own input rules apply,
        // as the "letters are not typed" row relies on.
        anno->clear();
        QTest::keyClicks(anno, year);
        choose("txtGiornoInizio", startDay);
        choose("txtMeseInizio", startMonth);
        choose("txtGiornoFine", endDay);
        choose("txtMeseFine", endMonth);
    }

    // Clicks "Visualizza riepilogo" with the mouse; when the list window opens, reads it and closes it.
    Shown visualizza()
    {
        Shown shown;
        QTimer poll; // lives only as long as the click: a list that never opens leaves nothing behind
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&shown, &poll, this] {
            // Until the list window is the visible active modal widget, each tick does nothing.
            auto *w = qobject_cast<TfrmRiepCosti *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            // The timer is stopped first so that a later tick cannot read the window a second time
            // while qWait below keeps the event loop running.
            poll.stop();
            shown.opened = true;
            // Any message the window gives on showing comes first.
            QTest::qWait(50);
            shown.lines = listedLines(w);
            shown.payer = child<QLabel>(w, QStringLiteral("titTipologia"))->text();
            shown.interval = child<QLabel>(w, QStringLiteral("lblIntervallo"))->text();
            shown.total = child<QLabel>(w, QStringLiteral("lblTotCosti"))->text();
            // This reads the period window's label: its busy text must be on while the summary is
            // open and off again after it closes.
            shown.busyTextOn = label("lblAttendere")->isVisible();
            // Closing through btnEsci ends the list window's modal run, so the mouseClick below
            // can return.
            child<QPushButton>(w, QStringLiteral("btnEsci"))->click();
        });
        poll.start();
        // The click returns once the list window has been read and closed, or once a failed check
        // has given its box.
        QTest::mouseClick(child<QPushButton>(m_window.get(), QStringLiteral("btnVisualizza")),
                          Qt::LeftButton);
        return shown;
    }

    // A summary window of its own over `receipts` for March 2024, shown.
    std::unique_ptr<TfrmRiepCosti> summaryWindow(const QList<Receipt::Record> &receipts)
    {
        const QString path = YearFile::pathFor(QStringLiteral("2024"));
        SummaryFixtures::storeReceipts(path, receipts);
        // The window is parented to the period window; the caller owns it through the unique_ptr.
        auto w = std::make_unique<TfrmRiepCosti>(m_window.get());
        // The request is the year file path, two empty texts and the interval from 1 to 31 March
        // 2024.
        w->setRequest({path, {QString(), QString(), QDate(2024, 3, 1), QDate(2024, 3, 31)}});
        w->show();
        // A window that never shows only produces a warning; the caller's checks on its content
        // then fail.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("the summary window did not show");
        return w;
    }

private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        // With the program folder in the temporary directory, YearFile::pathFor gives paths inside
        // m_dir, which is what summaryOfASmallYearFile checks against "2024.ric".
        setProgramFolder(m_dir.path());
    }

    void init()
    {
        m_boxes = std::make_unique<BoxRecorder>();
        m_window = std::make_unique<TfrmMenuRiepCosti>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The period window is made active so that key clicks and focus checks go to it.
        QApplication::setActiveWindow(m_window.get());
    }

    void cleanup()
    {
        m_window.reset();
        m_boxes.reset();
        // Every file a test wrote is removed, including year files the window created itself,
        // because checksInOrder and yearWithoutAYearFile expect the year file to be absent.
        for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(QDir(m_dir.path()).filePath(f));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QStringList>("period"); // year, start day, start month, end day, end month
        QTest::addColumn<QString>("message");
        // plain says whether the box is of kind Plain rather than Warning.
        QTest::addColumn<bool>("plain");
        // focus is the object name of the widget that must hold the focus once the message has
        // been given.
        QTest::addColumn<QString>("focus");
        // The common ending of the four missing-field messages.
        const QString lists = QStringLiteral(" selezionandolo dall'elenco a cascata.");
        QTest::newRow("three-digit year")
            << QStringList{"202", "01", "Marzo", "31", "Marzo"}
            << "Attenzione: indicare l'anno solare utilizzando quattro cifre." << false << "txtAnno";
        // The field refuses the letters of "2a0b2" and keeps "202", so it is the four-digit check
        // that answers.
        QTest::newRow("letters are not typed in the year")
            << QStringList{"2a0b2", "", "", "", ""}
            << "Attenzione: indicare l'anno solare utilizzando quattro cifre." << false << "txtAnno";
        // The rows follow the order of the checks: when several fields are wrong, as in the start
        // month row where the end fields are empty too, only the first fault is reported.
        QTest::newRow("start day") << QStringList{"2024", "", "Marzo", "31", "Marzo"}
                                   << "Attenzione: indicare il giorno di inizio intervallo" + lists << false
                                   << "txtGiornoInizio";
        QTest::newRow("start month") << QStringList{"2024", "01", "", "", ""}
                                     << "Attenzione: indicare il mese di inizio intervallo" + lists << false
                                     << "txtMeseInizio";
        QTest::newRow("end day") << QStringList{"2024", "01", "Marzo", "", "Marzo"}
                                 << "Attenzione: indicare il giorno di fine intervallo" + lists << false
                                 << "txtGiornoFine";
        QTest::newRow("end month") << QStringList{"2024", "01", "Marzo", "31", ""}
                                   << "Attenzione: indicare il mese di fine intervallo" + lists << false
                                   << "txtMeseFine";
        // 2023 is not a leap year, so 29/02/2023 does not exist; the date messages come as Plain
        // boxes, and the focus returns to the day field of the faulty date.
        QTest::newRow("29 February 2023")
            << QStringList{"2023", "29", "Febbraio", "31", "Aprile"}
            << "Attenzione: la data 29/02/2023 di inizio intervallo non esiste." + kAdviceDate << true
            << "txtGiornoInizio";
        QTest::newRow("31 April") << QStringList{"2024", "01", "Aprile", "31", "Aprile"}
                                  << "Attenzione: la data 31/04/2024 di fine intervallo non esiste." +
                                         kAdviceDate
                                  << true << "txtGiornoFine";
        // 01/01/2024 comes before 01/12/2024; this is the only row where the focus ends on the
        // show button.
        QTest::newRow("end before start")
            << QStringList{"2024", "01", "Dicembre", "01", "Gennaio"}
            << QString::fromUtf8(
                   "Attenzione: la data di fine intervallo (01/01/2024) non può essere anteriore a "
                   "quella di inizio intervallo (01/12/2024).\n\r\n\rPer poter visualizzare il "
                   "riepilogo è necessario indicare un intervallo di tempo valido.")
            << true << "btnVisualizza";
    }

    void checksInOrder()
    {
        QFETCH(QStringList, period);
        QFETCH(QString, message);
        QFETCH(bool, plain);
        QFETCH(QString, focus);
        setPeriod(period[0], period[1], period[2], period[3], period[4]);
        const Shown shown = visualizza();
        // A failed check shows no list window at all.
        QVERIFY(!shown.opened);
        QCOMPARE(m_boxes->texts(), QStringList{message});
        QCOMPARE(m_boxes->boxes.first().first, plain ? MsgBox::Kind::Plain : MsgBox::Kind::Warning);
        QVERIFY(m_window->focusWidget());
        QCOMPARE(m_window->focusWidget()->objectName(), focus);
        QVERIFY(!label("lblAttendere")->isVisible());
        // A failed check leaves no year file in the window's state and creates none on disk for
        // the typed year.
        QVERIFY(m_window->state().yearFile.isEmpty());
        QVERIFY(!QFileInfo::exists(YearFile::pathFor(period[0])));
    }

    // Day and month take their values only from their lists: typing chooses the line it begins,
    // and what begins no line is not typed.
    void listFieldsTakeOnlyTheirLines()
    {
        QComboBox *day = list("txtGiornoInizio");
        QComboBox *month = list("txtMeseInizio");
        day->setFocus();
        // "x!" begins no line of the day list, so neither character is typed.
        QTest::keyClicks(day, QStringLiteral("x!"));
        QCOMPARE(day->currentText(), QString());
        // "12" is both typed and a whole line, so the field shows it.
        QTest::keyClicks(day, QStringLiteral("12"));
        QCOMPARE(day->currentText(), QStringLiteral("12"));
        choose("txtGiornoInizio", QStringLiteral("12"));
        QTest::keyClick(day, Qt::Key_Left);
        // Deleting a character inside the chosen line leaves a text that is no line, and the field
        // is emptied.
        QTest::keyClick(day, Qt::Key_Backspace);
        QCOMPARE(day->currentText(), QString());
        choose("txtGiornoInizio", QStringLiteral("07"));
        // Enter moves the focus along the chain to the next field, here the start month.
        QTest::keyClick(day, Qt::Key_Return);
        QCOMPARE(m_window->focusWidget(), month);

        // A text that is not a line of the list (pasted, say) is dropped when the field is left.
        month->setEditText(QStringLiteral("Marz"));
        QTest::keyClick(month, Qt::Key_Tab);
        QCOMPARE(month->currentText(), QString());
        month->setFocus();
        // Unlike "Marz", this text is kept when the field is left, leading blank and capitals
        // included.
        month->setEditText(QStringLiteral(" MARZO"));
        QTest::keyClick(month, Qt::Key_Tab);
        QCOMPARE(month->currentText(), QStringLiteral(" MARZO"));
        // The day chosen earlier is untouched by the edits to the month.
        QCOMPARE(day->currentText(), QStringLiteral("07"));
    }

    void enterMovesAlongTheChain()
    {
        edit("txtAnno")->setFocus();
        QStringList visited{m_window->focusWidget()->objectName()};
        // Seven presses of Enter move through the eight widgets of the chain, from the year to the
        // show button.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(m_window->focusWidget(), Qt::Key_Return);
            visited << m_window->focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"txtAnno", "txtEsecutore", "txtCCP", "txtGiornoInizio",
                                       "txtMeseInizio", "txtGiornoFine", "txtMeseFine", "btnVisualizza"}));
        // Enter on the button asks for the summary: here the start day is missing.
        QTest::keyClick(m_window->focusWidget(), Qt::Key_Return);
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Attenzione: indicare il giorno di inizio intervallo selezionandolo "
                             "dall'elenco a cascata."});
    }

    // Every showing starts afresh: empty filters and lists, the current year in the field and in
    // both interval groups, the focus on the payer; closing shows the main menu again.
    void showingResetsAndClosingReturnsToTheMenu()
    {
        edit("txtEsecutore")->setText(QStringLiteral("Rossi"));
        edit("txtCCP")->setText(QStringLiteral("Nuoto"));
        // The year typed in the field is copied at once into the year labels of both interval
        // groups.
        setPeriod(QStringLiteral("1999"), QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("31"),
                  QStringLiteral("Marzo"));
        QCOMPARE(label("lblAnnoInizio")->text(), QStringLiteral("1999"));
        QCOMPARE(label("lblAnnoFine")->text(), QStringLiteral("1999"));

        TfrmAvvio menu;
        // Linking the menu and the period window is what makes closing the period window show the
        // menu.
        Corvalla::connectWindowSet(Corvalla::WindowSet::of({&menu, m_window.get()}));
        // btnEsci hides the period window without destroying it, so the same object is shown again
        // below.
        QTest::mouseClick(child<QPushButton>(m_window.get(), QStringLiteral("btnEsci")), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QVERIFY(menu.isVisible());

        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The expected year is the current one, read at run time.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(edit("txtAnno")->text(), year);
        QCOMPARE(label("lblAnnoInizio")->text(), year);
        QCOMPARE(label("lblAnnoFine")->text(), year);
        QVERIFY(edit("txtEsecutore")->text().isEmpty());
        QVERIFY(edit("txtCCP")->text().isEmpty());
        for (const char *name : {"txtGiornoInizio", "txtMeseInizio", "txtGiornoFine", "txtMeseFine"}) {
            QVERIFY(list(name)->currentText().isEmpty());
            // -1 means no line is chosen, not just an empty text.
            QCOMPARE(list(name)->currentIndex(), -1);
        }
        QCOMPARE(m_window->focusWidget(), edit("txtEsecutore"));
    }

    void summaryOfASmallYearFile_data()
    {
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shownPayer");
        QTest::addColumn<QString>("total");
        // shownPayer is the text of the payer label; "- - -" stands for no payer filter.
        QTest::newRow("no filter") << ""
                                   << "" << 3 << "- - -"
                                   << "35,75";
        // A payer of blanks only counts as no filter, so all three March lines with amounts are
        // shown.
        QTest::newRow("payer of blanks") << "   "
                                         << "" << 3 << "- - -"
                                         << "35,75";
        // " rossi" is shown trimmed and matches regardless of case, but only Mario Rossi falls in
        // March; Rossi Mario is dated 29/02, so the total is just 10,50.
        QTest::newRow("payer") << " rossi"
                               << "" << 1 << "rossi"
                               << "10,50";
        // "i" appears in every March name, but only receipt 3 also has the activity TENNIS, so one
        // line of 20,25 remains.
        QTest::newRow("payer and activity") << "i"
                                            << "TENNIS" << 1 << "i"
                                            << "20,25";
    }

    // 10,50 + 20,25 + 5 in March; one receipt a day outside and one without an amount.
    void summaryOfASmallYearFile()
    {
        QFETCH(QString, payer);
        QFETCH(QString, activity);
        QFETCH(int, lines);
        QFETCH(QString, shownPayer);
        QFETCH(QString, total);
        SummaryFixtures::storeReceipts(YearFile::pathFor(QStringLiteral("2024")),
                                       {receipt("1", "29/02/2024", "Rossi Mario", "Nuoto", "99,00"),
                                        receipt("2", "01/03/2024", "Mario Rossi", "Nuoto", "10,50"),
                                        receipt("3", "15/03/2024", "Bianchi Anna", "Tennis", "20,25"),
                                        receipt("4", "20/03/2024", "Verdi Carlo", "Nuoto", ""),
                                        receipt("5", "31/03/2024", "Neri Ugo", "Nuoto libero", "5")});
        edit("txtEsecutore")->setText(payer);
        edit("txtCCP")->setText(activity);
        setPeriod(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("31"),
                  QStringLiteral("Marzo"));
        const Shown shown = visualizza();
        QVERIFY(shown.opened);
        QVERIFY(m_boxes->boxes.isEmpty());
        QCOMPARE(shown.lines.size(), lines);
        for (const QString &line : shown.lines)
            QVERIFY2(line.startsWith(QStringLiteral("Ric. n. ")) && line.contains(QStringLiteral("/03/2024")),
                     qPrintable(line));
        QCOMPARE(shown.payer, shownPayer);
        QCOMPARE(shown.interval, QStringLiteral("Dal   01/03/2024   al   31/03/2024"));
        QCOMPARE(shown.total, total);
        // The busy text is on while the summary is open and, as the next check shows, off again
        // once it has closed.
        QVERIFY(shown.busyTextOn);
        QVERIFY(!label("lblAttendere")->isVisible());
        // The window's state keeps the interval as dd/mm/yyyy text and the year file as a path in
        // the program folder.
        QCOMPARE(m_window->state().startDate, QStringLiteral("01/03/2024"));
        QCOMPARE(m_window->state().endDate, QStringLiteral("31/03/2024"));
        QCOMPARE(m_window->state().yearFile, QDir(m_dir.path()).filePath(QStringLiteral("2024.ric")));
    }

    void yearWithoutAYearFile()
    {
        // No 2019 year file exists, yet the summary opens empty with a total of 0,00.
        setPeriod(QStringLiteral("2019"), QStringLiteral("15"), QStringLiteral("Marzo"), QStringLiteral("15"),
                  QStringLiteral("Marzo"));
        const Shown shown = visualizza();
        QVERIFY(shown.opened);
        QVERIFY(m_boxes->boxes.isEmpty());
        QVERIFY(shown.lines.isEmpty());
        QCOMPARE(shown.total, QStringLiteral("0,00"));
        QCOMPARE(shown.interval, QStringLiteral("Dal   15/03/2019   al   15/03/2019"));
        // Asking for the summary leaves a 2019 year file on disk.
        QVERIFY(QFileInfo(YearFile::pathFor(QStringLiteral("2019"))).isFile());
    }

    // A receipt of the interval whose amount cannot be read: the message names it, and the window
    // shows neither lines nor a total.
    void failedSummaryShowsNoTotal()
    {
        SummaryFixtures::storeReceipts(YearFile::pathFor(QStringLiteral("2024")),
                                       {receipt("1", "05/03/2024", "Rossi Mario", "Nuoto", "10,50"),
                                        receipt("2/B", "06/03/2024", "Verdi Carlo", "Nuoto", "dieci")});
        setPeriod(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("31"),
                  QStringLiteral("Marzo"));
        const Shown shown = visualizza();
        QVERIFY(shown.opened);
        QCOMPARE(m_boxes->texts(), QStringList{QString::fromUtf8(
                                       "Attenzione: la ricevuta n. 2/B (posizione 2 dell'archivio) ha un "
                                       "importo non valido: \"dieci\".\n\r\n\rIl riepilogo non è stato "
                                       "calcolato.")});
        QCOMPARE(m_boxes->boxes.first().first, MsgBox::Kind::Error);
        QVERIFY(shown.lines.isEmpty());
        QCOMPARE(shown.total, QString());
        // When the summary fails, the interval label keeps its placeholder instead of showing the
        // dates.
        QCOMPARE(shown.interval, QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"));
    }

    // A very large year file is summed on a thread of its own: the window shows at once and keeps
    // answering, and the lines and total come once the whole file has been read.
    void hugeYearFileIsSummedOnItsOwnThread()
    {
        const QString path = YearFile::pathFor(QStringLiteral("2024"));
        // Only one receipt of this file lies in March with an amount, as the single line and the
        // total of 12,50 expected below show.
        writeHugeFile(path, Receipt::kRecordSize,
                      Receipt::encode(receipt("9", "09/03/2024", "Rossi Mario", "Nuoto", "12,50")));
        TfrmRiepCosti w(m_window.get());
        w.setRequest({path, {QString(), QString(), QDate(2024, 3, 1), QDate(2024, 3, 31)}});
        w.show();
        auto *total = child<QLabel>(&w, QStringLiteral("lblTotCosti"));
        // The window is already shown with 0,00 before the reading thread has finished.
        QCOMPARE(total->text(), QStringLiteral("0,00")); // not read yet
        // The thread is given up to two minutes to read the whole file.
        QTRY_COMPARE_WITH_TIMEOUT(total->text(), QStringLiteral("12,50"), 120000);
        QCOMPARE(listedLines(&w).size(), 1);
        QVERIFY(m_boxes->boxes.isEmpty());
    }

    // Find in list: each line with the text in turn, wrapping to the top; a new text starts from
    // the top again. The last find text outlives the window: the next summary goes on after the
    // first line.
    void findInListAcrossSummaries()
    {
        const QList<Receipt::Record> receipts = {receipt("1", "05/03/2024", "Rossi Mario", "Nuoto", "10,50"),
                                                 receipt("2", "06/03/2024", "Verdi Carlo", "Tennis", "20,25"),
                                                 receipt("3", "07/03/2024", "Neri Ugo", "Nuoto libero", "5"),
                                                 receipt("4", "08/03/2024", "Gialli Eva", "Tennis", "7")};
        // Sets the find text, clicks the find button and returns the selected row, or -1 when
        // nothing is selected.
        auto find = [](QWidget *w, const QString &text) {
            child<QLineEdit>(w, QStringLiteral("txtTrova"))->setText(text);
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btnTrova")), Qt::LeftButton);
            return selectedRow(w);
        };
        {
            std::unique_ptr<TfrmRiepCosti> first = summaryWindow(receipts);
            // "nuoto" matches rows 0 (Nuoto) and 2 (Nuoto libero); "NUOTO" continues to row 2, so
            // the case of the find text does not count as a new text.
            QCOMPARE(find(first.get(), QStringLiteral("nuoto")), 0);
            QCOMPARE(find(first.get(), QStringLiteral("NUOTO")), 2);
            QCOMPARE(find(first.get(), QStringLiteral("nuoto")), 0);
            // "zzz" matches nothing: the selection stays on row 0 and no box is shown, as the
            // check below confirms.
            QCOMPARE(find(first.get(), QStringLiteral("zzz")), 0);
            // "tennis" is a new text, so the search starts from the top and finds row 1.
            QCOMPARE(find(first.get(), QStringLiteral("tennis")), 1);
            QCOMPARE(find(first.get(), QStringLiteral("nuoto")), 0);
        }
        std::unique_ptr<TfrmRiepCosti> second = summaryWindow(receipts);
        // The second window inherits "nuoto" from the first, so this search finds row 2, the
        // second match.
        QCOMPARE(find(second.get(), QStringLiteral("nuoto")), 2);
        QVERIFY(m_boxes->boxes.isEmpty());

        std::unique_ptr<TfrmRiepCosti> empty = summaryWindow({});
        // An empty list gives no selection and a Plain box instead of a search.
        QCOMPARE(find(empty.get(), QStringLiteral("nuoto")), -1);
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
        QCOMPARE(m_boxes->boxes.first().first, MsgBox::Kind::Plain);
    }

    void printing_data()
    {
        // receipts chooses three March receipts, or a single April receipt that leaves the March
        // summary empty.
        QTest::addColumn<bool>("receipts");
        // yes is the answer given to the confirmation question.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("printed");
        const QString question = QStringLiteral("Si vuole stampare il presente riepilogo?");
        QTest::newRow("empty summary")
            << false << true
            << "Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce." << false;
        QTest::newRow("answer No") << true << false << question << false;
        QTest::newRow("answer Yes") << true << true << question << true;
    }

    // What goes to the printer: the lines, the interval and the total under the title, with the
    // moment of printing in the footer; only after the question, and never for an empty summary.
    void printing()
    {
        QFETCH(bool, receipts);
        QFETCH(bool, yes);
        QFETCH(QString, box);
        QFETCH(bool, printed);
        // The recorder is dropped so that the hook below, which answers the question with the
        // row's answer, records the boxes instead.
        m_boxes.reset();
        QList<QPair<MsgBox::Kind, QString>> boxes;
        MsgBox::setTestHook([&](MsgBox::Kind kind, const QString &text) {
            boxes.append({kind, text});
            return kind == MsgBox::Kind::Confirmation ? (yes ? MsgBox::Answer::Yes : MsgBox::Answer::No)
                                                      : MsgBox::Answer::Ok;
        });
        QList<Reports::PreparedReport> reports;
        // Every report handed to output is collected here; the returned outcome depends on whether
        // it was sent to the printer.
        Reports::setOutputHook([&](const Reports::PreparedReport &report, Reports::Destination d) {
            reports.append(report);
            return outcome(d == Reports::Destination::Printer);
        });
        std::unique_ptr<TfrmRiepCosti> w;
        if (receipts)
            w = summaryWindow({receipt("1", "01/03/2024", "Mario Rossi", "Nuoto", "10,50"),
                               receipt("2", "15/03/2024", "Bianchi Anna", "Tennis", "20,25"),
                               receipt("3", "31/03/2024", "Neri Ugo", "Nuoto libero", "5")});
        else
            w = summaryWindow({receipt("1", "01/04/2024", "Mario Rossi", "Nuoto", "10,50")});
        const QStringList lines = listedLines(w.get());
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("btnStampa")), Qt::LeftButton);
        // Both hooks are removed right after the click so they do not outlive this row.
        Reports::setOutputHook(nullptr);
        MsgBox::setTestHook(nullptr);

        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().second, box);
        // An empty summary gives a Warning instead of the Confirmation question.
        QCOMPARE(boxes.first().first, receipts ? MsgBox::Kind::Confirmation : MsgBox::Kind::Warning);
        QCOMPARE(reports.size(), printed ? 1 : 0);
        if (!printed)
            return;
        const Reports::PreparedReport &report = reports.first();
        QCOMPARE(report.documentName, QStringLiteral("Riepilogo incassi"));
        QCOMPARE(report.find(0, QStringLiteral("txtTitolo"))->lines.value(0).text,
                 QStringLiteral("Riepilogo incassi"));
        QStringList text;
        for (const Reports::PlacedLine &l : report.find(0, QStringLiteral("txtRiepilogo"))->lines)
            text << l.text;
        // All three March receipts are listed.
        QCOMPARE(lines.size(), 3);
        const QStringList trailer = {
            QStringLiteral("- - - - - - - - - - - - - - - -"),
            QStringLiteral("INTERVALLO SELEZIONATO:    Dal   01/03/2024   al   31/03/2024"),
            QString::fromUtf8("TOTALE IMPORTI INCASSATI:  € 35,75")};
        // The printed summary is the listed lines in order, followed by the separator, the padded
        // interval and the total 10,50 + 20,25 + 5 = 35,75.
        QCOMPARE(text, lines + trailer);
        // The footer is taken from page 0, the only page here.
        const QString footer = report.find(0, QStringLiteral("txtPagina"))->lines.value(0).text;
        QVERIFY2(QRegularExpression(QStringLiteral("^Stampa eseguita in data \\d\\d/\\d\\d/\\d{4} alle ore "
                                                   "\\d\\d:\\d\\d:\\d\\d$"))
                     .match(footer)
                     .hasMatch(),
                 qPrintable(footer));
    }

    // The help button opens the summary's own topic, with its text.
    void helpOpensTheSummaryTopic()
    {
        std::unique_ptr<TfrmRiepCosti> w = summaryWindow({});
        QString title, text;
        QTimer poll;
        poll.setInterval(20);
        // As in visualizza, the timer waits for the modal help window, reads its title and text,
        // and closes it so that the click can return.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *help = qobject_cast<TfrmGuida *>(QApplication::activeModalWidget());
            if (!help || !help->isVisible())
                return;
            poll.stop();
            title = child<QLabel>(help, QStringLiteral("lblTitolo"))->text();
            text = child<QPlainTextEdit>(help, QStringLiteral("txtGuida"))->toPlainText();
            help->close();
        });
        poll.start();
        // imgGuida is looked up as a plain QWidget and clicked like a button.
        QTest::mouseClick(child<QWidget>(w.get(), QStringLiteral("imgGuida")), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("App Riepilogo Incassi"));
        QVERIFY(text.contains(QStringLiteral("Riepilogo Incassi")));
    }
};

QTEST_MAIN(TestSummaryWindows)
#include "tst_summary_windows.moc"
