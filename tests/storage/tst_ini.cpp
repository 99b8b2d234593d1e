// Settings files read and written like the Windows profile functions do.
#include "TestSupport.h"

#include "storage/IniFile.h"

#include <QStringEncoder>
#include <QtTest>

// Every test here shares the one temporary folder m_dir, which lasts as long as the object does.
// File names must not clash, and any file a test leaves there is seen by the later tests.
class TestIni : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { corvallaTestInit(); }

    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The file mixes the cases under test: CRLF line ends, a blank line between sections,
        // blanks on both sides of "=" and after the value, and a quoted value with blanks inside
        // its quotes.
        const QByteArray file =
            "[Accesso]\r\nValore=ABCD\r\n\r\n[Altro]\r\nvalore = x y \r\nQuoted=\"  q  \"\r\n";
        QTest::newRow("exact") << file << "Accesso"
                               << "Valore"
                               << "ABCD";
        QTest::newRow("case of names ignored") << file << "accesso"
                                               << "VALORE"
                                               << "ABCD";
        // The key asked for is "Valore" but the file holds "valore " with a trailing blank. The
        // lookup still matches it, and the value " x y " comes back as "x y".
        QTest::newRow("blanks around trimmed") << file << "Altro"
                                               << "Valore"
                                               << "x y";
        // Only the outer pair of quotes goes. The blanks inside it stay, so "\"  q  \"" reads as "
        // q  ".
        QTest::newRow("quotes removed") << file << "ALTRO"
                                        << "quoted"
                                        << "  q  ";
        QTest::newRow("missing key") << file << "Accesso"
                                     << "Altro"
                                     << "<none>";
        QTest::newRow("missing section") << file << "Nessuna"
                                         << "Valore"
                                         << "<none>";
        QTest::newRow("key of another section") << file << "Altro"
                                                << "Quoted2"
                                                << "<none>";
        QTest::newRow("LF line ends") << QByteArray("[A]\nk=1\nj=2\n") << "a"
                                      << "J"
                                      << "2";
        QTest::newRow("no final line end") << QByteArray("[A]\r\nk=last") << "A"
                                           << "k"
                                           << "last";
        // With no byte-order mark, the bytes decode as Windows-1252: 0xE0 gives "à" and 0x80 gives
        // "€".
        QTest::newRow("cp1252 value") << QByteArray("[A]\r\nk=Societ\xE0 \x80\r\n") << "A"
                                      << "k"
                                      << "Società €";
        QTest::newRow("empty file") << QByteArray() << "A"
                                    << "k"
                                    << "<none>";
        // A CR alone ends a line, so "k=1" and "j=2" are separate keys and not one line.
        QTest::newRow("lone CR line ends") << QByteArray("[A]\rk=1\rj=2\r") << "A"
                                           << "j"
                                           << "2";
        // Section B is found after a lone CR, and its last key has no line end at all.
        QTest::newRow("mixed line ends") << QByteArray("[A]\r\nk=1\rj=2\n[B]\rj=3") << "B"
                                         << "j"
                                         << "3";
        // The UTF-8 mark before "[" must be skipped, or the first line would not start with "["
        // and the section would not be found.
        QTest::newRow("byte-order mark before the first section")
            << QByteArray("\xEF\xBB\xBF[Accesso]\r\nValore=55C7\r\n") << "Accesso"
            << "Valore"
            << "55C7";
        // With the UTF-8 mark, the same value is read as UTF-8: C3 A0 gives "à" and E2 82 AC gives
        // "€".
        QTest::newRow("byte-order mark: UTF-8 text")
            << QByteArray("\xEF\xBB\xBF[A]\nk=Societ\xC3\xA0 \xE2\x82\xAC\n") << "A"
            << "k"
            << "Società €";
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(Ini::readFromBytes(content, section, key, QStringLiteral("<none>")), value);
    }

    // Each row gives the file before, the section, key and value to write, and the exact bytes
    // expected after the write.
    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // The section header keeps the file's own spelling ("[Accesso]"), but the key line is
        // rewritten with the caller's spelling ("valore=NEW"). The comment, the other key and
        // section B are untouched.
        QTest::newRow("replace keeps the rest")
            << QByteArray("; nota\r\n[Accesso]\r\nValore=OLD\r\nAltro=1\r\n\r\n[B]\r\nValore=keep\r\n")
            << "ACCESSO"
            << "valore"
            << "NEW"
            << QByteArray("; nota\r\n[Accesso]\r\nvalore=NEW\r\nAltro=1\r\n\r\n[B]\r\nValore=keep\r\n");
        // The new key goes right after the section's last key, before the blank line that
        // separates it from section B.
        QTest::newRow("add key after the section's last key")
            << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nz=2\r\n") << "A"
            << "n"
            << "v" << QByteArray("[A]\r\nk=1\r\nn=v\r\n\r\n[B]\r\nz=2\r\n");
        // A section that is not there is added at the end of the file, followed by its key.
        QTest::newRow("add section at the end") << QByteArray("[A]\r\nk=1\r\n") << "Nuova"
                                                << "x"
                                                << "y" << QByteArray("[A]\r\nk=1\r\n[Nuova]\r\nx=y\r\n");
        // The missing final line end is added first, so the new key gets a line of its own.
        QTest::newRow("add to file without final line end") << QByteArray("[A]\r\nk=1") << "A"
                                                            << "n"
                                                            << "v" << QByteArray("[A]\r\nk=1\r\nn=v\r\n");
        // This LF file gets an LF line end, while an empty file gets CRLF (next row).
        QTest::newRow("LF file stays LF") << QByteArray("[A]\nk=1\n") << "A"
                                          << "k"
                                          << "2" << QByteArray("[A]\nk=2\n");
        QTest::newRow("empty file") << QByteArray() << "Accesso"
                                    << "Valore"
                                    << "AB" << QByteArray("[Accesso]\r\nValore=AB\r\n");
        // Without a mark, text is written as Windows-1252: "€" becomes 0x80 and "ù" becomes 0xF9.
        QTest::newRow("cp1252 written") << QByteArray() << "A"
                                        << "k"
                                        << "€ più" << QByteArray("[A]\r\nk=\x80 pi\xF9\r\n");
        // The file's last line end stays a lone CR. The added line after it ends in CRLF.
        QTest::newRow("add after a lone final CR") << QByteArray("[A]\r\nk=1\r") << "A"
                                                   << "n"
                                                   << "v" << QByteArray("[A]\r\nk=1\rn=v\r\n");
        QTest::newRow("new section after a lone final CR") << QByteArray("[A]\r\nk=1\r") << "B"
                                                           << "x"
                                                           << "y" << QByteArray("[A]\r\nk=1\r[B]\r\nx=y\r\n");
        // In a file whose every line end is a CR, the new key also ends in CR and goes before the
        // next section.
        QTest::newRow("CR file stays CR") << QByteArray("[A]\rk=1\r[B]\rz=2\r") << "A"
                                          << "n"
                                          << "v" << QByteArray("[A]\rk=1\rn=v\r[B]\rz=2\r");
        // The mark stays at the front of the file when the first section's key is rewritten.
        QTest::newRow("byte-order mark: replace in the first section")
            << QByteArray("\xEF\xBB\xBF[Accesso]\r\nValore=OLD\r\n") << "Accesso"
            << "Valore"
            << "NEW" << QByteArray("\xEF\xBB\xBF[Accesso]\r\nValore=NEW\r\n");
        // With the UTF-8 mark, the value is written as UTF-8: "€" becomes E2 82 AC and "ù" becomes
        // C3 B9.
        QTest::newRow("byte-order mark: UTF-8 written")
            << QByteArray("\xEF\xBB\xBF[A]\r\n") << "A"
            << "k"
            << "€ più" << QByteArray("\xEF\xBB\xBF[A]\r\nk=\xE2\x82\xAC pi\xC3\xB9\r\n");
        // Only a mark at the very start of the file is a mark. One that opens a later line is the
        // character U+FEFF and part of the key's name, so the key must be asked for with it.
        QTest::newRow("byte-order mark: one inside the text is a character")
            << QByteArray("\xEF\xBB\xBF[A]\r\n\xEF\xBB\xBFk=1\r\n") << "A"
            << QString(QChar(0xFEFF)) + QLatin1Char('k') << "2"
            << QByteArray("\xEF\xBB\xBF[A]\r\n\xEF\xBB\xBFk=2\r\n");
        // Reading takes one pair of quotes off: a value with quotes of its own keeps them.
        QTest::newRow("value in double quotes")
            << QByteArray("[A]\r\nk=1\r\n") << "A"
            << "k"
            << "\"Sempre avanti\"" << QByteArray("[A]\r\nk=\"\"Sempre avanti\"\"\r\n");
        // The single-quoted value is wrapped in double quotes. The round trip in write() checks
        // that reading gives back "'tra apici'" whole.
        QTest::newRow("value in single quotes")
            << QByteArray() << "A"
            << "k"
            << "'tra apici'" << QByteArray("[A]\r\nk=\"'tra apici'\"\r\n");
        // A quote at one end only is no pair, so it is written bare and reads back as it is.
        QTest::newRow("quotes at one end only") << QByteArray() << "A"
                                                << "k"
                                                << "\"aperta" << QByteArray("[A]\r\nk=\"aperta\r\n");
        // A lone quote is written bare and reads back as itself.
        QTest::newRow("a lone quote") << QByteArray() << "A"
                                      << "k"
                                      << "\"" << QByteArray("[A]\r\nk=\"\r\n");
        // A file holding only the mark takes the new section after the mark, with CRLF line ends
        // as in an empty file.
        QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << "A"
                                               << "k"
                                               << "v" << QByteArray("\xEF\xBB\xBF[A]\r\nk=v\r\n");
    }
    // Besides the exact bytes, the value must read back unchanged from the written bytes, which is
    // what the quote rows rely on.
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QCOMPARE(Ini::writeToBytes(before, section, key, value), after);
        QCOMPARE(Ini::readFromBytes(after, section, key), value);
    }

    // A file that is there but cannot be read is not taken for a missing one.
    void file_unreadableIsNotMissing()
    {
        // The file exists but loses all permissions, so the read must fail instead of falling back
        // to a default.
        const QString path = m_dir.filePath(QStringLiteral("chiuso.ini"));
        writeFile(path, "[A]\r\nk=1\r\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        Failure failure;
        {
            FilePermissionsEnforced enforced;
            const Result<QString> value = Ini::readExisting(path, QStringLiteral("A"), QStringLiteral("k"));
            QVERIFY(!value);
            failure = value.failure();
        }
        QCOMPARE(failure.reason, QStringLiteral("Permesso negato"));
        // The file is removed because the next test checks that m_dir holds only the file it
        // writes.
        QVERIFY(QFile::remove(path));
        // A missing file is not a failure: the default "d" comes back. If the read had failed,
        // valueOr would give an empty string and the check would fail.
        QCOMPARE(Ini::readExisting(m_dir.filePath(QStringLiteral("assente.ini")), QStringLiteral("A"),
                                   QStringLiteral("k"), QStringLiteral("d"))
                     .valueOr(QString()),
                 QStringLiteral("d"));
    }

    void file_missingReadsDefaultAndWriteCreates()
    {
        const QString path = m_dir.filePath(QStringLiteral("nuovo.ini"));
        // A missing file reads as the given default. The write then creates it with CRLF line
        // ends.
        QCOMPARE(Ini::read(path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(Ini::write(path, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[A]\r\nk=v\r\n"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("nuovo.ini")});
    }

    void file_unwritableKeepsOldContent()
    {
        // "blocker" is a plain file, so "blocker/x.ini" has a path part that is not a folder and
        // the write cannot succeed.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        const Result<> written = Ini::write(blocker + QStringLiteral("/x.ini"), QStringLiteral("A"),
                                            QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY(!written);
        QCOMPARE(written.failure().reason, QStringLiteral("Un elemento del percorso non è una cartella"));
    }

    // A file saved as "Unicode" by a Windows editor (UTF-16 with its byte-order mark) reads as
    // its text, and a write keeps it UTF-16 in the same byte order.
    void utf16File_readsAndStaysUtf16_data()
    {
        // The codec names are passed to QStringConverter::encodingForName. Both are known, so the
        // optional it returns is dereferenced without a check.
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("little-endian") << "UTF-16LE" << QByteArray("\xFF\xFE");
        QTest::newRow("big-endian") << "UTF-16BE" << QByteArray("\xFE\xFF");
    }
    void utf16File_readsAndStaysUtf16()
    {
        QFETCH(QString, codec);
        QFETCH(QByteArray, mark);
        const auto encoding = *QStringConverter::encodingForName(codec.toLatin1().constData());
        // The text is encoded without a mark in the given byte order, and the row's mark is put in
        // front by hand. This makes the file's bytes exact.
        const auto encode = [&](const QString &text) {
            return mark + QByteArray(QStringEncoder(encoding).encode(text));
        };
        const QByteArray file = encode(QStringLiteral("[Accesso]\r\nValore=Città €\r\n"));
        QCOMPARE(Ini::readFromBytes(file, QStringLiteral("accesso"), QStringLiteral("valore")),
                 QStringLiteral("Città €"));
        // Adding a key must keep the UTF-16 byte order and the mark, and the new line gets a CRLF
        // end as in the rest of the file.
        const QByteArray written =
            Ini::writeToBytes(file, QStringLiteral("Accesso"), QStringLiteral("Altro"), QStringLiteral("sì"));
        QCOMPARE(written, encode(QStringLiteral("[Accesso]\r\nValore=Città €\r\nAltro=sì\r\n")));
    }

    // Two copies of the program writing keys of the same file at once: every write is kept.
    void twoProgramsWritingAtOnce_loseNothing()
    {
        // Each of the two child environments makes main() run in child mode and write kEach keys
        // "a0".."a149" or "b0".."b149" under "Numeri". A write that overwrote the other child's
        // changes would show as a missing key below.
        const QString path = m_dir.filePath(QStringLiteral("insieme.ini"));
        constexpr int kEach = 150;
        QList<QList<QPair<QString, QString>>> writers;
        for (const char *tag : {"a", "b"})
            writers.append({{QStringLiteral("CORVALLA_INI_WRITE"), path},
                            {QStringLiteral("CORVALLA_INI_TAG"), QLatin1String(tag)},
                            {QStringLiteral("CORVALLA_INI_COUNT"), QString::number(kEach)}});
        QVERIFY(runChildrenAtOnce(writers));
        // All 300 keys are read from one Snapshot of the file taken after both children have
        // finished.
        const Ini::Snapshot file(path);
        for (const char *tag : {"a", "b"})
            for (int i = 0; i < kEach; ++i)
                QCOMPARE(file.read(QStringLiteral("Numeri"), QLatin1String(tag) + QString::number(i)),
                         QString::number(i));
    }
};

// A hand-written main lets the same program run either as the test or as a writing child, chosen
// by the environment.
int main(int argc, char *argv[])
{
    // Child mode of the two-programs test: write this copy's keys one by one.
    const QByteArray path = qgetenv("CORVALLA_INI_WRITE");
    if (!path.isEmpty()) {
        const QString tag = QString::fromLocal8Bit(qgetenv("CORVALLA_INI_TAG"));
        // If the count is unset or not a number, qEnvironmentVariableIntValue gives 0, and the
        // child writes nothing and exits with 0.
        const int count = qEnvironmentVariableIntValue("CORVALLA_INI_COUNT");
        // The first failed write ends the child with code 1, which the parent's check of its
        // children is expected to catch.
        for (int i = 0; i < count; ++i)
            if (!Ini::write(QString::fromLocal8Bit(path), QStringLiteral("Numeri"), tag + QString::number(i),
                            QString::number(i)))
                return 1;
        return 0;
    }
    // The application object and the test run exist only in test mode. Child mode has already
    // returned above.
    QCoreApplication app(argc, argv);
    TestIni test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ini.moc"
