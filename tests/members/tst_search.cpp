// Finding members in the archive: criteria matching, the list lines and their order, finding a
// text in the list, and identifying the member behind a line.
#include "MemberFixtures.h"
#include "WindowTestSupport.h"

#include "members/MemberSearch.h"
#include "records/MemberArchive.h"
#include "reports/windows/ListPanel.h"
#include "storage/ProgramFolder.h"
#include "widgets/MsgBox.h"

#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Member;
using namespace MemberFixtures;

namespace {

// Turns pairs of entry field name and text into the list of texts MemberSearch expects, one per
// entry of kCriteria in that order; a field with no pair gets an empty text, a name that matches
// no criterion is dropped, and for a repeated name the last pair wins.
QStringList criteria(const QList<QPair<const char *, QString>> &byField)
{
    QStringList texts;
    for (const auto &c : MemberSearch::kCriteria) {
        QString text;
        for (const auto &b : byField)
            if (qstrcmp(b.first, c.entryField) == 0)
                text = b.second;
        texts.append(text);
    }
    return texts;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvallaWindowTestInit();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
    }
    // Runs after every test function and removes any MsgBox test hook, so a hook set during one
    // test cannot catch message boxes in the next.
    void cleanup() { MsgBox::setTestHook(nullptr); }

    void matching_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("found");
        // The result every row expects when nothing filters, in the order search returns it.
        const QStringList all = {"Bianchi Rossi", "Grossi Anna", "Rossi Mario", "ÀNGELI LUCA", "àngeli sara"};
        auto row = [](const char *name, const QList<QPair<const char *, QString>> &c,
                      const QStringList &found) { QTest::newRow(name) << criteria(c) << found; };
        row("no criterion lists every member", {}, all);
        row("four letters inside a word", {{"txtTiratore", "ross"}},
            {"Bianchi Rossi", "Grossi Anna", "Rossi Mario"});
        // Only "Bianchi Rossi" has a blank before "Rossi"; in "Rossi Mario" the name starts the
        // field, and "Grossi" has a G before it.
        row("a leading blank takes part", {{"txtTiratore", " ross"}}, {"Bianchi Rossi"});
        // "Bianchi Rossi" ends the field with no blank after "Rossi", so the stored name is not
        // compared with padding after it.
        row("a trailing blank takes part", {{"txtTiratore", "Rossi "}}, {"Grossi Anna", "Rossi Mario"});
        row("capitals find small letters", {{"txtTiratore", "MARIO"}}, {"Rossi Mario"});
        // Only a-z and A-Z fold: the plain letters of "ngeli" match either case, but the small à
        // never meets the capital À.
        row("small a grave is not capital A grave", {{"txtTiratore", "àngeli"}}, {"àngeli sara"});
        // The capital À matches only "ÀNGELI LUCA", the rest of the word folding through plain
        // letters.
        row("capital A grave is not folded", {{"txtTiratore", "Àngeli"}}, {"ÀNGELI LUCA"});
        row("two criteria must both match", {{"txtTiratore", "ross"}, {"txtEnte", "volo"}},
            {"Bianchi Rossi", "Rossi Mario"});
        row("matching one of two is not enough", {{"txtTiratore", "ross"}, {"txtEnte", "arco"}},
            {"Grossi Anna"});
        row("blanks only is no criterion", {{"txtNote", "   "}}, all);
        row("blanks only beside a real criterion", {{"txtTiratore", "ross"}, {"txtNote", "  "}},
            {"Bianchi Rossi", "Grossi Anna", "Rossi Mario"});
        // " a " occurs in "Tiro a volo" only; "Tiro con l'arco" has no blank, a, blank.
        row("blanks on both sides of a word", {{"txtEnte", " a "}}, {"Bianchi Rossi", "Rossi Mario"});
        // "volo" ends the field, so no blank follows it and nothing matches.
        row("a trailing blank after the last word", {{"txtEnte", " volo "}}, {});
        row("each criterion tests its own field", {{"txtCodFisc", "rssmra"}}, {"Rossi Mario"});
        // The date is compared as stored text, so "/1980" matches "01/01/1980".
        row("date of birth as typed", {{"txtDataNasc", "/1980"}}, {"Rossi Mario"});
        row("a question mark finds a stored question mark", {{"txtNote", "?"}}, {"àngeli sara"});
        // The stored note "rif. ?" holds a question mark, yet "Ω" finds nothing, so a character
        // the code page lacks does not match it.
        row("a letter outside the code page finds nothing", {{"txtNote", "Ω"}}, {});
        row("no member matches", {{"txtTiratore", "Verdi"}}, {});
    }
    void matching()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, found);
        writeArchive({
            member("Rossi Mario",
                   {{Attivita, "Tiro a volo"}, {CodFisc, "RSSMRA80A01H501U"}, {DataNasc, "01/01/1980"}}),
            member("Grossi Anna", {{Attivita, "Tiro con l'arco"}}),
            member("Bianchi Rossi", {{Attivita, "Tiro a volo"}}),
            member("ÀNGELI LUCA", {{Attivita, "Nuoto"}}),
            member("àngeli sara", {{Attivita, "Nuoto"}, {Note, "rif. ?"}}),
        });
        QStringList lines;
        // search fills lines with one Result line per matching member, sorted; the names taken
        // from those lines must equal the row's list.
        QVERIFY(MemberSearch::search(MemberSearch::Criteria(texts), lines));
        QCOMPARE(namesOf(lines), found);
    }

    void resultAndCertificateLines()
    {
        // The name has blanks around it and is longer than either name column, and the quota has
        // blanks around it; every other field fits its column.
        const Record r =
            member("  Rossi Mario Giuseppe Alberto Francesco  ", {{Tel, "06 1234567"},
                                                                  {Cel, "333 1234567"},
                                                                  {Tessera, "A-17"},
                                                                  {FineTes, "31/12/2024"},
                                                                  {Quota, " 25,00 "},
                                                                  {CodFisc, "RSSMRA80A01H501U"},
                                                                  {Attivita, "Tiro a volo"},
                                                                  {ScadenzaCertificato, "15/06/2025"}});
        const QByteArray bytes = encode(r);
        // Result line: name trimmed and cut to 30 characters, Tel and Cel padded to 16, Tessera to
        // 24, the end date to 10, and the quota trimmed and left unpadded at the end.
        const QString result = QStringLiteral("Rossi Mario Giuseppe Alberto F") + "  Tel. " +
                               "06 1234567      " + "  Cel. " + "333 1234567     " + "  Tessera n. " +
                               "A-17                    " + "  Scad. " + "31/12/2024" +
                               QStringLiteral("  Quota: € ") + "25,00";
        QCOMPARE(MemberSearch::buildLine(MemberSearch::LineKind::Result, bytes.constData()), result);
        // Certificate line: a 32-wide name column, Cel padded to 20, the fiscal code 16 wide and
        // the sport 32, with the certificate date last.
        const QString certificate = QStringLiteral("Rossi Mario Giuseppe Alberto Fra") + "  Cel. " +
                                    "333 1234567         " + "  C.F. " + "RSSMRA80A01H501U" +
                                    "  Sport: " + "Tiro a volo                     " +
                                    "  Scad. certificato: " + "15/06/2025";
        QCOMPARE(MemberSearch::buildLine(MemberSearch::LineKind::Certificate, bytes.constData()),
                 certificate);
        // Empty fields keep the columns.
        const QByteArray empty = encode(Record());
        // 30 + 7 + 16 + 7 + 16 + 13 + 24 + 8 + 10 + 11 = 142: the empty date still takes 10, while
        // the empty quota at the end adds nothing.
        QCOMPARE(MemberSearch::buildLine(MemberSearch::LineKind::Result, empty.constData()).size(), 142);
        // 32 + 7 + 20 + 7 + 16 + 9 + 32 + 21 = 144, again with the empty last field adding
        // nothing.
        QCOMPARE(MemberSearch::buildLine(MemberSearch::LineKind::Certificate, empty.constData()).size(), 144);
    }

    // A length byte larger than the field's width must not read into the next field.
    void oversizedLengthByteStaysInItsField()
    {
        QByteArray bytes = encode(member("Rossi", {{Sesso, "M"}, {Tel, "06"}, {Cel, "333"}}));
        const QString normal = MemberSearch::buildLine(MemberSearch::LineKind::Result, bytes.constData());
        // The byte at each field's layout offset is its length; 200 for Tel and 255 for the name
        // both exceed the fields' widths.
        bytes[kFields[Tel].layout.offset] = char(200);
        bytes[kFields[Tiratore].layout.offset] = char(255);
        // The line built from the damaged bytes must equal the one built before the damage.
        QCOMPARE(MemberSearch::buildLine(MemberSearch::LineKind::Result, bytes.constData()), normal);
        // The damaged record becomes the whole archive, so search reads exactly these bytes.
        writeFile(MemberArchive::filePath(), bytes);
        QStringList lines;
        // The name still reads as "Rossi" despite its 255 length byte.
        QVERIFY(MemberSearch::search(MemberSearch::Criteria(criteria({{"txtTiratore", "rossi"}})), lines));
        QCOMPARE(lines.size(), 1);
        QVERIFY(MemberSearch::search(MemberSearch::Criteria(criteria({{"txtTiratore", "m"}})), lines));
        QCOMPARE(lines.size(), 0); // the "M" of the next field is not part of the name
    }

    void ordering()
    {
        // a-z count as A-Z; nothing else is folded; equal lines keep their archive order.
        writeArchive({member("beta"), member("Zeta"), member("alfa", {{Note, "first"}}), member("_x"),
                      member("Alfa"), member("Èrica"), member("éa"), member("Éz"),
                      member("alfa", {{Note, "second"}})});
        QStringList lines;
        QVERIFY(MemberSearch::search(MemberSearch::Criteria(), lines));
        // Folding gives three equal "ALFA" lines, kept in archive order (records 2, 4, 8); "_x"
        // sorts after the capitals, and the accented names come last unfolded, so "éa" follows
        // "Éz".
        QCOMPARE(namesOf(lines),
                 QStringList({"alfa", "Alfa", "alfa", "beta", "Zeta", "_x", "Èrica", "Éz", "éa"}));

        // Equal lines stay in archive order: the first "alfa" listed is the first in the archive.
        int chosen = 0;
        qint64 last = -1;
        // findRecords calls back once for each archive record whose Result line equals the given
        // one; both "alfa" records qualify because the note is not on the line, while "Alfa"
        // differs by case.
        QVERIFY(MemberSearch::findRecords(MemberSearch::LineKind::Result, lines[0],
                                          [&](qint64 index, const Record &) {
                                              ++chosen;
                                              last = index;
                                          }));
        QCOMPARE(chosen, 2);
        // The second callback is for record 8, so callbacks come in archive order.
        QCOMPARE(last, qint64(8));
    }

    void identifyingTheMemberOfALine_data()
    {
        QTest::addColumn<QList<Record>>("records");
        QTest::addColumn<int>("listed");           // which record's line is double-clicked
        QTest::addColumn<QList<qint64>>("chosen"); // the records handed over, in order
        QTest::newRow("one member") << QList<Record>{member("Rossi"), member("Bianchi")} << 1
                                    << QList<qint64>{1};
        // The two Rossi lines are identical because the fiscal code is not on the Result line, so
        // both records are handed over.
        QTest::newRow("identical lines hand over every one, the later last")
            << QList<Record>{member("Rossi", {{CodFisc, "AAA"}}), member("Bianchi"),
                             member("Rossi", {{CodFisc, "BBB"}})}
            << 0 << QList<qint64>{0, 2};
        const QString longName = QStringLiteral("Della Rovere Montefeltro Maria Vittoria");
        // The long name is cut to 30 characters on its line; record 0, "Della", must not be taken
        // for it.
        QTest::newRow("a name longer than the column")
            << QList<Record>{member("Della"), member(longName)} << 1 << QList<qint64>{1};
        QTest::newRow("case matters")
            << QList<Record>{member("ROSSI"), member("Rossi")} << 1 << QList<qint64>{1};
    }
    void identifyingTheMemberOfALine()
    {
        QFETCH(QList<Record>, records);
        QFETCH(int, listed);
        QFETCH(QList<qint64>, chosen);
        writeArchive(records);
        // The line is built exactly as the list would show it for the chosen record.
        const QString line =
            MemberSearch::buildLine(MemberSearch::LineKind::Result, encode(records[listed]).constData());
        QList<qint64> got;
        // Two blanks are appended and the record must still be found, so trailing blanks on the
        // given line do not break the match.
        QVERIFY(MemberSearch::findRecords(MemberSearch::LineKind::Result, line + "  ",
                                          [&](qint64 index, const Record &r) {
                                              got.append(index);
                                              // The record passed must be the one at the given
                                              // index, checked by name and fiscal code.
                                              QCOMPARE(r[Tiratore], records[int(index)][Tiratore]);
                                              QCOMPARE(r[CodFisc], records[int(index)][CodFisc]);
                                          }));
        QCOMPARE(got, chosen);
    }

    void incompleteLastRecordIsNotCounted()
    {
        // 1000 'x' bytes after three records form a partial record at the end; only whole records
        // are listed.
        writeArchive({member("Rossi"), member("Bianchi"), member("Verdi")}, QByteArray(1000, 'x'));
        QStringList lines;
        QVERIFY(MemberSearch::search(MemberSearch::Criteria(), lines));
        QCOMPARE(lines.size(), 3);
    }

    void missingArchiveIsCreatedEmpty()
    {
        QFile::remove(MemberArchive::filePath());
        // "stale" shows that search clears lines rather than appending to them.
        QStringList lines{"stale"};
        // With no archive file, search still succeeds and creates the file empty.
        QVERIFY(MemberSearch::search(MemberSearch::Criteria(), lines));
        QVERIFY(lines.isEmpty());
        QVERIFY(QFile::exists(MemberArchive::filePath()));
    }

    void findInList_data()
    {
        QTest::addColumn<QStringList>("presses"); // the find text at each press of "Trova"
        QTest::addColumn<QList<int>>("selected"); // the selected row after each press
        // Lines: 0 "Alfa ROSSI", 1 "Beta", 2 "Rossi Gamma", 3 "Delta", 4 "grossi"
        QTest::newRow("repeated text walks the matches and wraps")
            << QStringList{"ross", "ross", "ross", "ross", "ross"} << QList<int>{0, 2, 4, 0, 2};
        QTest::newRow("capitals in the find text") << QStringList{"ROSSI G", "rossi g"} << QList<int>{2, 2};
        QTest::newRow("changed text starts at the first line")
            << QStringList{"ross", "ross", "ross", "delta", "ross"} << QList<int>{0, 2, 4, 3, 0};
        QTest::newRow("no match keeps the selection")
            << QStringList{"ross", "ross", "zzz", "zzz"} << QList<int>{0, 2, 2, 2};
        QTest::newRow("no selection selects the first line, even without a match")
            << QStringList{"zzz"} << QList<int>{0};
        // An empty text leaves "Beta" selected.
        QTest::newRow("empty text finds nothing") << QStringList{"beta", "", ""} << QList<int>{1, 1, 1};
        QTest::newRow("a single match is found again") << QStringList{"delta", "delta"} << QList<int>{3, 3};
        QTest::newRow("blanks are part of the text") << QStringList{" rossi", "a r"} << QList<int>{0, 0};
    }
    void findInList()
    {
        QFETCH(QStringList, presses);
        QFETCH(QList<int>, selected);
        ListPanel panel(ListPanel::Texts{});
        panel.setLines({"Alfa ROSSI", "Beta", "Rossi Gamma", "Delta", "grossi"});
        auto *find = panel.findChild<QLineEdit *>("txtTrova");
        auto *button = panel.findChild<QPushButton *>("btnTrova");
        QVERIFY(find && button);
        // The panel starts with no row selected.
        QCOMPARE(panel.selectedRow(), -1);
        for (int i = 0; i < presses.size(); ++i) {
            find->setText(presses[i]);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(panel.selectedRow(), selected[i]);
        }
    }

    void findInListAfterTheUserPicksALine()
    {
        ListPanel panel(ListPanel::Texts{});
        panel.setLines({"Alfa ROSSI", "Beta", "Rossi Gamma", "Delta", "grossi"});
        panel.findField()->setText("ross");
        panel.findInList();
        QCOMPARE(panel.selectedRow(), 0);
        // selectRow stands for the user picking a line; with the find text unchanged, the next
        // search continues after that line.
        panel.selectRow(3); // the user clicks "Delta"
        panel.findInList(); // same text: goes on after the selected line
        QCOMPARE(panel.selectedRow(), 4);
        panel.findField()->setText("beta");
        panel.selectRow(3);
        panel.findInList(); // new text: from the first line
        QCOMPARE(panel.selectedRow(), 1);
    }

    void findInAnEmptyList()
    {
        // The recorder collects each message box shown as a kind and text pair, read after the
        // click.
        BoxRecorder recorder;
        const auto &boxes = recorder.boxes;
        ListPanel panel(ListPanel::Texts{});
        panel.findField()->setText("rossi");
        QTest::mouseClick(panel.findChild<QPushButton *>("btnTrova"), Qt::LeftButton);
        // A press on an empty list shows exactly one plain message and selects nothing.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].first, MsgBox::Kind::Plain);
        QCOMPARE(boxes[0].second,
                 QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    }

private:
    // Used as the program folder for every test in this class; set once in initTestCase and not
    // wiped between tests.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
