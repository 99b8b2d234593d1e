// The receipt search: criteria against a year file, the fixed-column line, and the window driven
// through its widgets (search, count line, double click, failures, printing the list).
#include "WindowTestSupport.h"

#include "receipts/ReceiptSearch.h"
#include "receipts/windows/TfrmTrovaRic.h"
#include "records/YearFile.h"
#include "reports/windows/ListPanel.h"
#include "reports/windows/ReportOutput.h"
#include "storage/ProgramFolder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Receipt;

namespace {

// Builds a record that fills every field the search line shows, plus the practitioner, tax code,
// birth data and address that only the criteria read. The practitioner is set equal to the payer,
// so a practitioner criterion matches the same receipts as the payer text.
Record receipt(const QString &number, const QString &date, const QString &payer, const QString &sport,
               const QString &whole = QStringLiteral("50,00"))
{
    Record r;
    r[NumRic] = number;
    r[Data] = date;
    r[Pagatore] = payer;
    r[Sport] = sport;
    r[Dal] = QStringLiteral("01/03/2024");
    r[Al] = QStringLiteral("31/03/2024");
    r[Intero] = whole;
    r[CodFisc] = QStringLiteral("RSSMRA80A01H501U");
    r[Praticante] = payer;
    r[LuogoNasc] = QStringLiteral("Forlì");
    r[DataNasc] = QStringLiteral("12/07/2012");
    r[Indirizzo] = QStringLiteral("Via dell'Unità d'Italia, 12");
    return r;
}

// Five receipts of 2024, in file order.
QList<Record> fiveReceipts()
{
    // Numbers 1 to 5 follow file order. The surname criterion finds receipts 1 and 5 by their
    // payer and receipt 3 inside a longer upper-case surname. "TIRO" is in the sport of receipts 1
    // and 3 only. March 2024 covers receipts 1 and 2.
    QList<Record> list = {
        receipt("1", "05/03/2024", "Rossi Mario", "Tiro a volo"),
        receipt("2", "06/03/2024", "Bianchi Anna", "Nuoto agonistico", "120,50"),
        receipt("3", "01/04/2024", "ROSSINI Luca", "Tiro con l'arco"),
        receipt("4", "15/04/2024", "Verdi Nicolò", "Nuoto libero"),
        receipt("5", "02/05/2024", "Rossi Mario", "Atletica"),
    };
    // Only the fourth receipt (number 4) is born elsewhere, so a birth-place criterion can single
    // it out; the others keep the default place.
    list[3][LuogoNasc] = QStringLiteral("Città di Castello");
    return list;
}

// The line as a user reads it: each piece fitted by hand.
QString lineOf(const QString &number, const QString &date, const QString &payer, const QString &sport,
               const QString &from, const QString &to, const QString &whole)
{
    // Trims the piece, pads it with blanks to n and, because of the third argument, cuts anything
    // longer to n. For example, a 32-character payer keeps its first 26 characters, "De Santis
    // Bartolomeo Maria".
    auto fit = [](const QString &s, int n) { return s.trimmed().leftJustified(n, QLatin1Char(' '), true); };
    // The columns add up as 8+12, then 8+10, 2+26, 9+30, 6+10, 5+10 and 9. That puts the amount at
    // offset 145. The amount itself is only trimmed, never fitted, so it may run to any length.
    return QStringLiteral("Ric. n. ") + fit(number, 12) + QStringLiteral("  Data: ") + fit(date, 10) +
           QStringLiteral("  ") + fit(payer, 26) + QStringLiteral("  Sport: ") + fit(sport, 30) +
           QStringLiteral("  Dal ") + fit(from, 10) + QStringLiteral("  Al ") + fit(to, 10) +
           QStringLiteral("  Tot. € ") + whole.trimmed();
}

// Gives one text for each entry of ReceiptSearch::kCriteria, in that table's order, which is the
// order search() expects. Entries not named in byField get an empty text. A field named twice
// keeps its last text.
QStringList criteria(const QList<QPair<const char *, QString>> &byField)
{
    QStringList texts;
    // The inner loop matches by entry-field name with qstrcmp, so the pairs can be given in any
    // order.
    for (const SearchCriterion &c : ReceiptSearch::kCriteria) {
        QString text;
        for (const auto &b : byField)
            if (qstrcmp(b.first, c.entryField) == 0)
                text = b.second;
        texts.append(text);
    }
    return texts;
}

// Looks a widget up by objectName anywhere below w. When it is missing, it logs the name and
// returns null, so the warning shows which widget name failed.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning("no %s", name);
    return c;
}

// The single click selects the row before the double click, as a user's would. Both land on the
// centre of the row's visual rectangle, which exists only once the list has laid out that row.
void doubleClickRow(QWidget *window, int row)
{
    auto *list = child<QListView>(window, "lstRecords");
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QVERIFY(r.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// This is the opening of the access message. The "\n\r\n\r" separator is compared byte for byte,
// so its order matters.
const QString kAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                       "installazione del programma.");

} // namespace

// Every test shares one temporary program folder, created once. The year file inside it is removed
// after each test by cleanup().
class TestReceiptSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The year file name is appended directly to programFolder(), with no separator added here.
    QString yearPath() const { return programFolder() + QStringLiteral("2024.ric"); }

    // Removing the old file first makes the year hold exactly these receipts, in this order. Each
    // append goes through a new YearFile on the same path.
    void writeYear(const QList<Record> &receipts)
    {
        QFile::remove(yearPath());
        for (const Record &r : receipts)
            QVERIFY(YearFile(yearPath()).append(r).ok());
    }

private slots:
    // The program folder is set once for the whole run, so every test reads and writes the same
    // year path.
    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
    }
    // Clears both hooks so a later test does not record boxes or reports through a stale lambda.
    // The year path is removed both as a folder (for tests that put a directory there) and as a
    // file.
    void cleanup()
    {
        MsgBox::setTestHook(nullptr);
        Reports::setOutputHook(nullptr);
        QDir(yearPath()).removeRecursively();
        QFile::remove(yearPath());
    }

    // Shows three things the line does: blanks around the number and the amount are dropped, the
    // payer is cut to 26 characters, and a short date such as "1/3/2024" is padded to ten.
    void lineHasFixedColumns()
    {
        Record r =
            receipt(" 17 ", "05/03/2024", "De Santis Bartolomeo Maria Luisa", "Tiro a volo", " 1250,75 ");
        r[Dal] = QStringLiteral("1/3/2024");
        const QString line = ReceiptSearch::buildLine(r);
        QCOMPARE(line, lineOf("17", "05/03/2024", "De Santis Bartolomeo Maria Luisa", "Tiro a volo",
                              "1/3/2024", "31/03/2024", "1250,75"));
        // 145 is the sum of every fixed column and label before "Tot. € ", as traced in lineOf.
        QCOMPARE(line.indexOf(QStringLiteral("1250,75")), 145);
        // The cut payer runs straight into the two blanks before "Sport:", so no ellipsis or extra
        // mark is added.
        QVERIFY(line.contains(QStringLiteral("  De Santis Bartolomeo Maria  Sport: ")));
    }

    // Each row gives the criteria texts and the receipt numbers expected in the list, always in
    // file order. An empty list means nothing is found.
    void matching_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("listed"); // receipt numbers, in file order
        QTest::newRow("nothing filled: every receipt, in file order")
            << criteria({}) << QList<int>{1, 2, 3, 4, 5};
        // Texts made only of blanks count as empty criteria, so all five receipts stay listed.
        QTest::newRow("blanks only count as nothing")
            << criteria({{"txtPagatore", "   "}, {"txtSport", " "}}) << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("surname in any letter case")
            << criteria({{"txtPagatore", "rossi"}}) << QList<int>{1, 3, 5};
        QTest::newRow("surname and sport together")
            << criteria({{"txtPagatore", "rossi"}, {"txtSport", "TIRO"}}) << QList<int>{1, 3};
        // The trailing blank stays in the criterion. The longer upper-case surname has a letter
        // after "rossi", so receipt 3 drops out.
        QTest::newRow("a trailing blank must be followed by a blank")
            << criteria({{"txtPagatore", "rossi "}}) << QList<int>{1, 5};
        // Matches the issue dates 05/03/2024 and 06/03/2024 but not 01/04/2024 or 02/05/2024.
        QTest::newRow("month and year of the issue date")
            << criteria({{"txtData", "03/2024"}}) << QList<int>{1, 2};
        // Only the case of plain letters is folded. "Ò" does not match the stored "ò", so nothing
        // is found, while the lower-case form in the next row finds receipt 4.
        QTest::newRow("accented letters compare as they are")
            << criteria({{"txtPagatore", "NICOLÒ"}}) << QList<int>{};
        QTest::newRow("accented letter as typed") << criteria({{"txtPagatore", "nicolò"}}) << QList<int>{4};
        QTest::newRow("birth place") << criteria({{"txtLuogoNasc", "città"}}) << QList<int>{4};
        QTest::newRow("a character no record holds") << criteria({{"txtSport", "Ω"}}) << QList<int>{};
        // All filled criteria must hold together. The practitioner matches receipts 1 and 5, and
        // only receipt 5 also has a 5 in its number.
        QTest::newRow("number and practitioner")
            << criteria({{"txtNumRic", "5"}, {"txtPraticante", "mario"}}) << QList<int>{5};
    }
    // Each row's index must read back, from the file, a record whose built line is exactly the
    // row's text. This proves that indexes point at file records, not at list positions.
    void matching()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, listed);
        writeYear(fiveReceipts());
        ListRows rows;
        // search() fills rows and returns false only when the year file cannot be read.
        QVERIFY(ReceiptSearch::search(YearFile(yearPath()), texts, rows));
        QList<int> numbers;
        for (const ListRow &row : rows) {
            Record r;
            QVERIFY(YearFile(yearPath()).read(row.index, r));
            QCOMPARE(row.text, ReceiptSearch::buildLine(r));
            numbers << r[NumRic].toInt();
        }
        QCOMPARE(numbers, listed);
    }

    // A missing year file is created empty; one that cannot be read fails without rows.
    void yearFileMissingOrUnreadable()
    {
        // A missing year file is not an error: the search succeeds with no rows and leaves an
        // empty file behind.
        ListRows rows;
        QVERIFY(ReceiptSearch::search(YearFile(yearPath()), criteria({}), rows));
        QVERIFY(rows.empty());
        QVERIFY(QFile::exists(yearPath()));
        QFile::remove(yearPath());
        // A directory at the year path makes the file unreadable, and search() returns false.
        QVERIFY(QDir().mkpath(yearPath()));
        QVERIFY(!ReceiptSearch::search(YearFile(yearPath()), criteria({}), rows));
    }

    // Search, count line, and a double click on the first of two identical lines: it opens the
    // first receipt, and the window closes.
    void doubleClickOpensThatRowsReceipt_data()
    {
        // The row to double-click and the file index of the receipt that must come back.
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("opened");
        QTest::newRow("first of two identical lines") << 0 << qint64(1);
        QTest::newRow("second of two identical lines") << 1 << qint64(3);
    }
    void doubleClickOpensThatRowsReceipt()
    {
        QFETCH(int, row);
        QFETCH(qint64, opened);
        // receipts[3] becomes a copy of receipt 2, number included. The payer criterion then lists
        // file indexes 1 and 3 with identical lines, and only the practitioner tells them apart.
        QList<Record> receipts = fiveReceipts();
        // Receipts 2 and 4 give the same line; they differ in fields the line does not show.
        receipts[3] = receipts[1];
        receipts[3][Praticante] = QStringLiteral("Bianchi Giulia");
        writeYear(receipts);

        TfrmTrovaRic search;
        search.setYearFilePath(yearPath());
        qint64 index = -1;
        Record got;
        int calls = 0;
        // Records every emission, so the test can check both the index and the record and that the
        // signal fired once.
        connect(&search, &TfrmTrovaRic::receiptChosen, this, [&](qint64 i, const Record &r) {
            index = i;
            got = r;
            ++calls;
        });
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        auto *count = child<QLabel>(&search, "lblTrovate");
        QCOMPARE(count->text(), QStringLiteral("Il presente riepilogo contiene 0 schede"));
        child<QLineEdit>(&search, "txtPagatore")->setText(QStringLiteral("bianchi"));
        QTest::mouseClick(child<QPushButton>(&search, "btnCerca"), Qt::LeftButton);
        // A search swaps the criteria panel for the results container.
        QVERIFY(child<QWidget>(&search, "panAvvio")->isHidden());
        QVERIFY(child<QWidget>(&search, "panContainer")->isVisible());
        QCOMPARE(count->text(), QStringLiteral("Il presente elenco contiene 2 schede."));
        // The two lines are equal, so only the row position can decide which receipt opens.
        QCOMPARE(search.resultPanel()->lines()[0], search.resultPanel()->lines()[1]);

        doubleClickRow(&search, row);
        // Choosing a row hides the window and emits receiptChosen exactly once, with the file
        // index and the record read there.
        QVERIFY(!search.isVisible());
        QCOMPARE(calls, 1);
        QCOMPARE(index, opened);
        QCOMPARE(got, receipts[int(opened)]);
    }

    // The criteria fields, their labels and the Enter ring as the table gives them.
    void criteriaPage()
    {
        // The title keeps its leading blank, which the comparison requires.
        TfrmTrovaRic search;
        QCOMPARE(search.windowTitle(), QStringLiteral(" Trova ricevute in archivio"));
        // The ten fields are the ones the Enter loop below visits.
        QCOMPARE(int(search.criteriaFields().size()), 10);
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        // Focus starts on the number field when the window is shown.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(&search, "txtNumRic"));
        QStringList visited;
        // Ten presses of Return visit all ten fields in table order. The eleventh focus, checked
        // after the loop, is the first field again.
        for (int i = 0; i < 10; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(visited,
                 (QStringList{"txtNumRic", "txtData", "txtPagatore", "txtCodFisc", "txtSport", "txtDal",
                              "txtPraticante", "txtDataNasc", "txtLuogoNasc", "txtIndirizzo"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtNumRic"));
        // The birth-date field has a companion widget of its own, looked up by name.
        QVERIFY(child<QWidget>(&search, "effDataNasc"));
    }

    // A very large year file is searched on a thread of its own: the search returns at once, the
    // window keeps answering, and the results come when the whole file has been read.
    void hugeYearFileIsSearchedOnItsOwnThread()
    {
        // The first receipt with a payer that none of the other receipts have. The test expects
        // exactly one listed line containing it.
        Record last = fiveReceipts().first();
        last[Pagatore] = QStringLiteral("Ultimo Pagatore");
        writeHugeFile(yearPath(), kRecordSize, encode(last));
        TfrmTrovaRic search;
        search.setYearFilePath(yearPath());
        search.show();
        QTest::keyClicks(child<QWidget>(&search, "txtPagatore"), QStringLiteral("ultimo"));
        // search() returns before the file is read, so the criteria panel is still up at this
        // point.
        search.search();
        QVERIFY(child<QWidget>(&search, "panAvvio")->isVisible()); // not read yet
        // Polls with the event loop running, so results posted from the search thread are
        // delivered; the wait allows up to 120000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(&search, "panContainer")->isVisible(), 120000);
        QCOMPARE(search.resultPanel()->lineCount(), 1);
        QVERIFY(search.resultPanel()->lines()[0].contains(QStringLiteral("Ultimo Pagatore")));
        // The large file is removed here, not left for cleanup().
        QFile::remove(yearPath());
    }

    // A year file that cannot be read: the access message, and the criteria page stays.
    void unreadableYearFileKeepsTheCriteria()
    {
        // A directory at the year path is what makes the file unreadable.
        QVERIFY(QDir().mkpath(yearPath()));
        // Collects each message box as a (kind, text) pair, so nothing is shown on screen.
        BoxRecorder boxes;
        TfrmTrovaRic search;
        search.setYearFilePath(yearPath());
        search.show();
        search.search();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].first, MsgBox::Kind::Plain);
        // The full text is the access message, a separator and the system's reason.
        QCOMPARE(boxes.boxes[0].second,
                 kAccess + QStringLiteral("\n\r\n\rErrore del sistema: Al posto del file c'è una cartella."));
        // After the failure the criteria page stays and no results container appears.
        QVERIFY(child<QWidget>(&search, "panAvvio")->isVisible());
        QVERIFY(child<QWidget>(&search, "panContainer")->isHidden());
    }

    // "Stampa" prints the list, as listed, under its own title.
    void printsTheListWithItsTitle()
    {
        // Empty criteria list all five receipts, so the printed list has five lines.
        writeYear(fiveReceipts());
        QList<Reports::PreparedReport> printed;
        // Keeps only reports sent to the printer and answers success, so no real output happens.
        Reports::setOutputHook([&](const Reports::PreparedReport &r, Reports::Destination d) {
            if (d == Reports::Destination::Printer)
                printed << r;
            return outcome(true);
        });
        TfrmTrovaRic search;
        search.setYearFilePath(yearPath());
        search.show();
        search.search();
        QTest::mouseClick(child<QPushButton>(&search, "btnStampa"), Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        // The title element of the prepared report carries the list's own title.
        QCOMPARE(printed[0].find(0, QStringLiteral("txtTitolo"))->design.text,
                 QStringLiteral("Riepilogo ricevute emesse"));
        // The summary element holds the panel's lines joined by newlines, in the same order as
        // they are listed.
        QCOMPARE(printed[0].find(0, QStringLiteral("txtRiepilogo"))->design.text.split(QLatin1Char('\n')),
                 search.resultPanel()->lines());
    }
};

// Generates main() for this test class; the .moc include supplies its meta-object code.
QTEST_MAIN(TestReceiptSearch)
#include "tst_receipt_search.moc"
