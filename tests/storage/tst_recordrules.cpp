// The shared record machinery on a small layout of its own: the generic codec and archive, and the
// three rules every archive window calls (browsing by position, the first missing required field,
// save as update in place or append).
#include "TestSupport.h"

#include "storage/RecordArchive.h"
#include "storage/RecordLayout.h"
#include "storage/RecordRules.h"

#include <QTemporaryDir>
#include <QtTest>

using RecordRules::Browse;
using RecordRules::Save;
using RecordRules::Step;

namespace {

constexpr FieldSpec kSmall[] = {
    {"txtNome", 0, 20},
    {"txtCitta", 21, 10},
    {"txtNote", 32, 5},
};
constexpr int kSmallSize = 38;
// Each field takes one length byte followed by its width in text bytes, so the fields run 0–20,
// 21–31 and 32–37: 21 + 11 + 6 = 38 bytes, with no gap and nothing left over.
static_assert(isRecordLayout(kSmall, kSmallSize), "the small layout fills its record");
// Field a takes bytes 0–4 and b takes bytes 6–10, so b ends exactly at 11, but byte 5 belongs to
// no field.
constexpr FieldSpec kGap[] = {{"a", 0, 4}, {"b", 6, 4}};
static_assert(!isRecordLayout(kGap, 11), "a gap between fields is no layout");
static_assert(!isRecordLayout(kSmall, kSmallSize + 1), "the widths must add up to the record size");

// Only the name and the city are given, so the note field is encoded empty, as the codec test
// shows for a missing text.
QByteArray smallRecord(const QString &name, const QString &city = QString())
{
    return encodeRecord(RecordLayout(kSmall), QStringList{name, city});
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the step and the outcome enums as data
// columns.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Browse::Outcome)

class TestRecordRules : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

    // A new archive object is built on m_path at each call, so every test works on the file that
    // init has just removed.
    RecordArchive archive() const { return RecordArchive(m_path, kSmall); }

private slots:
    void initTestCase() { corvallaTestInit(); }
    void init()
    {
        // The file is removed before each test, so every test starts with no archive; the first
        // count or append creates it empty.
        m_path = m_dir.filePath(QStringLiteral("Piccolo.pro"));
        QFile::remove(m_path);
    }

    void codecFollowsTheLayout()
    {
        const RecordLayout layout(kSmall);
        QCOMPARE(layout.recordSize(), kSmallSize);
        // Fields are looked up by their name in the layout: the city is the second entry, and a
        // name that is not in the layout gives -1.
        QCOMPARE(layout.indexOf(u"txtCitta"), 1);
        QCOMPARE(layout.indexOf(u"txtManca"), -1);

        // The leading blanks are dropped before the text is cut to 20 characters, which leaves
        // "Città di € prova, tr". In Windows-1252 the à becomes 0xE0 and the € becomes 0x80, one
        // byte each, so the cut text fills the 20 bytes exactly.
        const QByteArray bytes =
            encodeRecord(layout, QStringList{QStringLiteral("  Città di € prova, troppo lunga "), "Roma"});
        QCOMPARE(bytes.size(), kSmallSize);
        QCOMPARE(int(uchar(bytes[0])), 20);                                   // cut to the width
        QCOMPARE(bytes.mid(1, 20), QByteArray("Citt\xe0 di \x80 prova, tr")); // Windows-1252
        QCOMPARE(bytes.mid(21, 5), QByteArray("\x04Roma"));
        QCOMPARE(bytes.mid(32), QByteArray(6, '\0')); // a missing text is written empty
        QCOMPARE(decodeRecord(layout, bytes),
                 QStringList({QStringLiteral("Città di € prova, tr"), "Roma", QString()}));
        QCOMPARE(decodeField(layout, bytes.constData(), 1), QStringLiteral("Roma"));
        // Ten bytes are shorter than the 38-byte record, so decoding returns one empty text for
        // each of the three fields.
        QCOMPARE(decodeRecord(layout, bytes.left(10)), QStringList(3)); // short bytes: empty texts
    }

    // The returned indexes count from 0 in append order. The write replaces record 0 in place, and
    // the note it never set reads back as an empty text.
    void archiveCountsReadsWritesAndAppends()
    {
        const RecordArchive a = archive();
        QCOMPARE(a.count().valueOr(-1), qint64(0)); // created empty
        QCOMPARE(a.append(QStringList{"Primo"}).valueOr(-1), qint64(0));
        QCOMPARE(a.appendBytes(smallRecord("Secondo", "Pisa")).valueOr(-1), qint64(1));
        QVERIFY(a.write(0, QStringList{"Primo bis", "Lucca"}));
        QStringList texts;
        QVERIFY(a.read(0, texts));
        QCOMPARE(texts, QStringList({"Primo bis", "Lucca", ""}));
        // Record index 2 does not exist, because the archive holds only two records.
        QVERIFY(!a.read(2, texts));
        QStringList names;
        QVERIFY(a.scan([&](qint64, const char *record) {
            names.append(decodeField(a.layout(), record, 0));
            return true;
        }));
        QCOMPARE(names, QStringList({"Primo bis", "Secondo"}));
    }

    // An update never makes the file longer: a write at or past the end fails and leaves the file
    // as it was (no gap of empty records, no stray record).
    void writePastTheEndFailsAndChangesNothing()
    {
        // After the single append the count is 1, so index 1 is the first index past the end; 5
        // lies further past it and -1 lies before the start.
        const RecordArchive a = archive();
        QCOMPARE(a.append(QStringList{"Unico"}).valueOr(-1), qint64(0));
        const QByteArray before = readAll(m_path);
        const Result<> beyond = a.write(1, QStringList{"Oltre"});
        QVERIFY(!beyond);
        QCOMPARE(beyond.failure().reason, QStringLiteral("La scheda non è più nell'archivio"));
        QVERIFY(!a.write(5, QStringList{"Oltre"}));
        QVERIFY(!a.write(-1, QStringList{"Prima"}));
        QCOMPARE(readAll(m_path), before);
    }

    // Browsing from the position on show. The count is read only when the move needs it.
    void browsing_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<qint64>("position"); // 0: new record, -1: no position
        QTest::addColumn<qint64>("count");    // -1: the archive cannot be read
        // The outcome tells the window what to do: show the record at index, stay where it is,
        // report an empty archive, or report an access error.
        QTest::addColumn<Browse::Outcome>("outcome");
        // The index counts from 0, while position counts from 1. For example, "next" from position
        // 2 shows index 2, which is position 3, and "previous" from position 4 shows index 2 as
        // well.
        QTest::addColumn<qint64>("index");
        // Only "next" on an empty archive asks the window to clear its position; "previous" on an
        // empty archive does not.
        QTest::addColumn<bool>("clearPosition");
        QTest::addColumn<bool>("countAsked");
        using O = Browse::Outcome;
        // clang-format off
        QTest::newRow("first")                     << Step::First    << qint64(3)  << qint64(5)  << O::Show         << qint64(0)  << false << true;
        QTest::newRow("first, empty archive")      << Step::First    << qint64(0)  << qint64(0)  << O::EmptyArchive << qint64(-1) << false << true;
        QTest::newRow("last")                      << Step::Last     << qint64(0)  << qint64(5)  << O::Show         << qint64(4)  << false << true;
        QTest::newRow("last, empty archive")       << Step::Last     << qint64(2)  << qint64(0)  << O::EmptyArchive << qint64(-1) << false << true;
        QTest::newRow("next")                      << Step::Next     << qint64(2)  << qint64(5)  << O::Show         << qint64(2)  << false << true;
        QTest::newRow("next from a new record")    << Step::Next     << qint64(0)  << qint64(5)  << O::Show         << qint64(0)  << false << true;
        QTest::newRow("next on the last")          << Step::Next     << qint64(5)  << qint64(5)  << O::NoMove       << qint64(-1) << false << true;
        QTest::newRow("next, empty archive")       << Step::Next     << qint64(3)  << qint64(0)  << O::EmptyArchive << qint64(-1) << true  << true;
        QTest::newRow("next from no position")     << Step::Next     << qint64(-1) << qint64(5)  << O::NoMove       << qint64(-1) << false << false;
        QTest::newRow("previous")                  << Step::Previous << qint64(4)  << qint64(5)  << O::Show         << qint64(2)  << false << true;
        QTest::newRow("previous to the first")     << Step::Previous << qint64(2)  << qint64(5)  << O::Show         << qint64(0)  << false << true;
        QTest::newRow("previous on the first")     << Step::Previous << qint64(1)  << qint64(5)  << O::NoMove       << qint64(-1) << false << false;
        QTest::newRow("previous from a new record")<< Step::Previous << qint64(0)  << qint64(5)  << O::Show         << qint64(0)  << false << true;
        QTest::newRow("previous, empty archive")   << Step::Previous << qint64(3)  << qint64(0)  << O::EmptyArchive << qint64(-1) << false << true;
        QTest::newRow("previous from no position") << Step::Previous << qint64(-1) << qint64(5)  << O::NoMove       << qint64(-1) << false << false;
        // The position on show, 9, is beyond the 3 records now in the file, so "previous" falls
        // back to the last record, index 2, instead of to index 7.
        QTest::newRow("previous past a shrunk end")<< Step::Previous << qint64(9)  << qint64(3)  << O::Show         << qint64(2)  << false << true;
        QTest::newRow("first, unreadable archive") << Step::First    << qint64(0)  << qint64(-1) << O::AccessError  << qint64(-1) << false << true;
        QTest::newRow("next, unreadable archive")  << Step::Next     << qint64(1)  << qint64(-1) << O::AccessError  << qint64(-1) << false << true;
        // clang-format on
    }
    // The count callback records whether it was called and returns the row's count, so each row
    // checks both the outcome and whether the count was read.
    void browsing()
    {
        QFETCH(Step, step);
        QFETCH(qint64, position);
        QFETCH(qint64, count);
        QFETCH(Browse::Outcome, outcome);
        QFETCH(qint64, index);
        QFETCH(bool, clearPosition);
        QFETCH(bool, countAsked);
        bool asked = false;
        const Browse move = RecordRules::browse(step, position, [&] {
            asked = true;
            return count;
        });
        QCOMPARE(move.outcome, outcome);
        QCOMPARE(move.index, index);
        QCOMPARE(move.clearPosition, clearPosition);
        QCOMPARE(asked, countAsked);
    }

    void positionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("position");
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blanks") << "  " << qint64(0);
        QTest::newRow("number") << " 12 " << qint64(12);
        QTest::newRow("zero") << "0" << qint64(-1);
        QTest::newRow("negative") << "-3" << qint64(-1);
        QTest::newRow("text") << "abc" << qint64(-1);
    }
    // The text is read with its blanks trimmed. Empty or blank text gives 0, the new record; a
    // positive number gives itself; zero, a negative number or non-numeric text gives -1.
    void positionText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, position);
        QCOMPARE(RecordRules::positionNumber(text), position);
    }

    void firstMissingField_data()
    {
        QTest::addColumn<QStringList>("texts"); // one per field of the small layout
        QTest::addColumn<int>("missing");       // the row found, -1 for none
        QTest::newRow("all filled") << QStringList{"a", "b", "c"} << -1;
        QTest::newRow("first empty") << QStringList{"", "", "c"} << 0;
        QTest::newRow("blanks count as empty") << QStringList{"a", " \t ", ""} << 1;
        QTest::newRow("optional field empty") << QStringList{"a", "b", ""} << -1;
    }
    // The function returns a pointer into the required list, or null when none is missing, and the
    // pointer difference turns it back into a row number. texts.value gives an empty string for
    // any field past the end of the list.
    void firstMissingField()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, missing);
        // Checked in this order: the name, then the city; the note is optional.
        const std::vector<RecordRules::RequiredField> required = {{0, "Nome mancante"},
                                                                  {1, "Città mancante"}};
        const RecordRules::RequiredField *row =
            RecordRules::firstMissingField(required, [&](int field) { return texts.value(field); });
        QCOMPARE(row ? int(row - required.data()) : -1, missing);
        if (row)
            QCOMPARE(row->field, required[size_t(missing)].field);
    }

    void saveUpdatesOrAppends()
    {
        const RecordArchive a = archive();
        // Position 0 stands for a new record, so the record is appended, and the position returned
        // counts from 1: the first append is at position 1, the second at position 2.
        Save s = RecordRules::save(a, 0, smallRecord("Nuovo"));
        QCOMPARE(s.outcome, Save::Outcome::Appended);
        QCOMPARE(s.position, qint64(1));
        s = RecordRules::save(a, 0, smallRecord("Altro"));
        QCOMPARE(s.outcome, Save::Outcome::Appended);
        QCOMPARE(s.position, qint64(2));
        // Position 1 is record index 0, so this save rewrites that record in place and the count
        // stays 2.
        s = RecordRules::save(a, 1, smallRecord("Nuovo corretto", "Siena"));
        QCOMPARE(s.outcome, Save::Outcome::Updated);
        QCOMPARE(s.position, qint64(1));
        QCOMPARE(a.count().valueOr(-1), qint64(2));
        QStringList texts;
        QVERIFY(a.read(0, texts));
        QCOMPARE(texts.first(), QStringLiteral("Nuovo corretto"));

        // Failures leave the archive as it was.
        const QByteArray before = readAll(m_path);
        // With two records in the archive, -1 is not a position at all, while 3 and 40 both lie
        // past the last record. Each of them fails, reports position 0 and gives a reason, and
        // none of them touches the file.
        for (const qint64 position : {qint64(-1), qint64(3), qint64(40)}) {
            s = RecordRules::save(a, position, smallRecord("Sbagliato"));
            QCOMPARE(s.outcome, Save::Outcome::Failed);
            QCOMPARE(s.position, qint64(0));
            QVERIFY(!s.failure.reason.isEmpty());
        }
        QCOMPARE(readAll(m_path), before);

        // An archive that cannot be created.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        writeFile(blocker, "x");
        // The folder would have to be created below the regular file written just above, which
        // cannot be done, so the save fails.
        s = RecordRules::save(RecordArchive(blocker + QStringLiteral("/sub/Piccolo.pro"), kSmall), 0,
                              smallRecord("X"));
        QCOMPARE(s.outcome, Save::Outcome::Failed);
    }
};

// QTEST_MAIN supplies the main function that runs every private slot of this class as a test.
QTEST_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
