/*
 * Tests Crypt, which scrambles each character of a password through its Windows-1252 byte and a
 * running key into two upper-case hexadecimal digits, and decodes them back. Encoding refuses any
 * text it could not restore exactly. Decoding is lenient about a dangling last digit and
 * lower-case digits, and strict about anything else. Further tests cover how a typed password is
 * normalised and how the stored password is read from and written to the password file in the
 * program folder. Each file test sets its own temporary program folder and clears it at the end.
 */
#include "TestSupport.h"
#include "app/Crypt.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "text/Cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The characters of the Windows-1252 bytes from..to.
QString codes(int from, int to)
{
    // The bytes are decoded as Windows-1252, so codes(c, c) is the single character that the
    // scramble sees as byte c.
    QByteArray bytes;
    for (int c = from; c <= to; ++c)
        bytes += char(c);
    return fromCp1252(bytes);
}
} // namespace

class tst_Crypt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { corvallaTestInit(); }

    // Fixed digits are checked here, not just a round trip, so a change to the key's steps shows
    // up even if decode was changed to match it.
    void encode_firstPairsFollowTheKey()
    {
        // 'I' ^ (7391 >> 8) = 0x55; the key then becomes ((0x55 + 7391) * 37117 + 30871) mod 65536
        // = 0x94FB, so 'S' ^ 0x94 = 0xC7.
        QCOMPARE(Crypt::encode(u"IS").value(), QStringLiteral("55C7"));
        // A character is scrambled as its Windows-1252 byte: the euro sign is 0x80, 0x80 ^ 0x1C = 0x9C.
        QCOMPARE(Crypt::encode(u"€").value(), QStringLiteral("9C"));
    }

    // The password file shipped with the installer must decode to the initial password, and that
    // password must encode to exactly the stored text.
    void shippedFile_holdsInitialPassword()
    {
        const QString path = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../assets/install/unins000.dll");
        QVERIFY(QFile::exists(path));
        const QString stored = Ini::read(path, QStringLiteral("Accesso"), QStringLiteral("Valore"));
        QCOMPARE(Crypt::decode(stored).value(), QStringLiteral("ISCRIZIONESOCI"));
        QCOMPARE(Crypt::encode(u"ISCRIZIONESOCI").value(), stored);
    }

    // The 255-character rows are the longest text that is accepted; the 256-character row of
    // encode_refusesWhatCannotComeBack is refused.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("initial password") << QStringLiteral("ISCRIZIONESOCI");
        QTest::newRow("blanks and punctuation") << QStringLiteral(" A B!\"=[]; ");
        QTest::newRow("accented letters") << QStringLiteral("PERCHÉ ÀÈÌÒÙ ñ");
        QTest::newRow("Windows-1252 signs") << QStringLiteral("€ Š Œ Ž “SOCI” ‘A’ … ™");
        QTest::newRow("codes 0-127") << codes(0, 127);
        QTest::newRow("codes 128-255") << codes(128, 255);
        QTest::newRow("codes 1-255, longest") << codes(1, 255);
        QTest::newRow("255 times the same byte") << QString(255, QChar(0xFF));
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const std::optional<QString> hex = Crypt::encode(text);
        QVERIFY(hex);
        // Each character gives two upper-case digits: "IS" becomes the four digits "55C7".
        QCOMPARE(hex->size(), text.size() * 2);
        static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
        QVERIFY2(upperHex.match(*hex).hasMatch(), qPrintable(*hex));
        QCOMPARE(Crypt::decode(*hex).value(), text);
    }

    // Each byte is tried on its own, so every code from 0 to 255 is met at the first position,
    // where the key always has its starting value.
    void roundTrip_everySingleCode()
    {
        for (int c = 0; c <= 255; ++c) {
            const QString text = codes(c, c);
            QCOMPARE(Crypt::decode(Crypt::encode(text).value()).value(), text);
        }
    }

    // A text that is too long (256 characters), characters with no Windows-1252 byte, and U+0080,
    // which would come back as a different character, all give no value.
    void encode_refusesWhatCannotComeBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("256 characters") << QString(256, QLatin1Char('A'));
        QTest::newRow("Greek letters") << QStringLiteral("ΑΒΓ");
        QTest::newRow("control character that Windows-1252 replaces") << QStringLiteral("A\u0080");
        QTest::newRow("character beyond the basic plane") << QStringLiteral("A\U0001F600");
    }
    void encode_refusesWhatCannotComeBack()
    {
        QFETCH(QString, text);
        QVERIFY(!Crypt::encode(text));
    }

    // A lone last digit is dropped whatever it is, but any full pair that is not two hexadecimal
    // digits fails the whole decode, even after good pairs. Lower-case digits are accepted; blanks
    // and signs are not.
    void decode_data()
    {
        const QString ab = Crypt::encode(u"AB").value();
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString() << true << QString();
        QTest::newRow("lone digit ignored") << QStringLiteral("5") << true << QString();
        QTest::newRow("odd last digit ignored") << ab + QLatin1Char('7') << true << QStringLiteral("AB");
        QTest::newRow("odd last non-digit ignored") << ab + QLatin1Char('Z') << true << QStringLiteral("AB");
        QTest::newRow("lower-case digits") << ab.toLower() << true << QStringLiteral("AB");
        QTest::newRow("letter beyond F") << QStringLiteral("5G") << false << QString();
        QTest::newRow("bad pair after good ones") << ab + QStringLiteral("X1") << false << QString();
        QTest::newRow("blank inside") << QStringLiteral("55 7") << false << QString();
        QTest::newRow("sign") << QStringLiteral("-1") << false << QString();
    }
    void decode()
    {
        QFETCH(QString, hex);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        const std::optional<QString> plain = Crypt::decode(hex);
        QCOMPARE(bool(plain), ok);
        if (ok)
            QCOMPARE(*plain, text);
    }

    // Blanks and tabs around the text are cut and ASCII letters are upper-cased. The é stays
    // lower-case, and text of only blanks becomes empty.
    void normalise_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normal");
        QTest::newRow("lower") << QStringLiteral("iscrizionesoci") << QStringLiteral("ISCRIZIONESOCI");
        QTest::newRow("mixed, blanks around")
            << QStringLiteral(" \tIscrizioneSoci  ") << QStringLiteral("ISCRIZIONESOCI");
        QTest::newRow("inner blank kept") << QStringLiteral("a b") << QStringLiteral("A B");
        QTest::newRow("accents left alone") << QStringLiteral("perché") << QStringLiteral("PERCHé");
        QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
    }
    void normalise()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normal);
        QCOMPARE(Crypt::normalisePassword(typed), normal);
    }

    // A missing file, section or key reads as success with an empty password, and section and key
    // names match in any case. The decoded text is trimmed, and an odd last digit is dropped as in
    // decode. A value that is not hexadecimal is a failure. A byte-order mark, lone CR line ends
    // and UTF-16 in either byte order are all read.
    void readStoredPassword_data()
    {
        const QString hexWithBlanks = Crypt::encode(u"  SOCI \t").value();
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("password");
        QTest::newRow("no file") << QByteArray() << true << QString();
        QTest::newRow("other section") << QByteArray("[Altro]\r\nValore=55C7\r\n") << true << QString();
        QTest::newRow("other key") << QByteArray("[Accesso]\r\nChiave=55C7\r\n") << true << QString();
        QTest::newRow("names in other case")
            << QByteArray("[ACCESSO]\r\nvalore=55C7\r\n") << true << QStringLiteral("IS");
        QTest::newRow("decoded text trimmed")
            << ("[Accesso]\r\nValore=" + hexWithBlanks.toLatin1() + "\r\n") << true << QStringLiteral("SOCI");
        QTest::newRow("odd digits") << QByteArray("[Accesso]\nValore=55C7D\n") << true
                                    << QStringLiteral("IS");
        QTest::newRow("not hexadecimal")
            << QByteArray("[Accesso]\r\nValore=iscrizionesoci\r\n") << false << QString();
        QTest::newRow("byte-order mark, lone CR line ends")
            << QByteArray("\xEF\xBB\xBF[Accesso]\rValore=55C7\r") << true << QStringLiteral("IS");
        // Saved as "Unicode" by a Windows text editor.
        const QString text = QStringLiteral("[Accesso]\r\nValore=55C7\r\n");
        // The 0xFF 0xFE mark is followed by the QString's UTF-16 code units taken as raw bytes.
        QTest::newRow("UTF-16 little-endian")
            << (QByteArray("\xFF\xFE") +
                QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2))
            << true << QStringLiteral("IS");
        QTest::newRow("UTF-16 big-endian")
            << (QByteArray("\xFE\xFF") + QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(text)))
            << true << QStringLiteral("IS");
    }
    void readStoredPassword()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, ok);
        QFETCH(QString, password);
        // Each row gets a fresh program folder, which is set back to empty at the end so later
        // tests do not point at a deleted folder.
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        // An empty row leaves the folder with no password file at all.
        if (!file.isEmpty()) {
            QFile f(Crypt::passwordFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        const Result<QString> stored = Crypt::readStoredPassword();
        QCOMPARE(bool(stored), ok);
        if (ok)
            QCOMPARE(*stored, password);
        setProgramFolder(QString());
    }

    void readStoredPassword_unreadableFileIsAnError()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        writeFile(Crypt::passwordFilePath(), "[Accesso]\r\nValore=55C7\r\n");
        // With every permission removed, reading must fail as an error rather than read as a
        // missing password; FilePermissionsEnforced lives only in the inner block.
        QVERIFY(QFile::setPermissions(Crypt::passwordFilePath(), QFileDevice::Permissions()));
        {
            FilePermissionsEnforced enforced;
            QVERIFY(!Crypt::readStoredPassword());
        }
        setProgramFolder(QString());
    }

    void writeStoredPassword_replacesOnlyTheValue()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QFile f(Crypt::passwordFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Another section follows the password, and the lines end in CRLF.
        f.write("[Accesso]\r\nValore=55C7\r\n[Altro]\r\nX=1\r\n");
        f.close();

        QVERIFY(Crypt::writeStoredPassword(QStringLiteral("NUOVA")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte: only the value of Valore changed, while the
        // line ends and the other section are kept.
        QCOMPARE(f.readAll(),
                 "[Accesso]\r\nValore=" + Crypt::encode(u"NUOVA")->toLatin1() + "\r\n[Altro]\r\nX=1\r\n");
        QCOMPARE(Crypt::readStoredPassword().value(), QStringLiteral("NUOVA"));
        setProgramFolder(QString());
    }
};

QTEST_MAIN(tst_Crypt)
#include "tst_crypt.moc"
