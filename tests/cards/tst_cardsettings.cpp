// Tesserini.ini: the association texts with their defaults, the print margins and orientation,
// and what the "-", "+" and print steps make of a margin text.
#include "TestSupport.h"

#include "cards/CardSettings.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Association = CardSettings::Association;

} // namespace

// Registers the Association type with Qt's meta-type system, which QTest::addColumn and QFETCH
// need in order to carry it through the data rows below.
Q_DECLARE_METATYPE(Association)

class TestCardSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Every test reads and writes this one file inside the temporary directory, which lives as
    // long as the test object.
    QString path() const { return m_dir.filePath(QStringLiteral("Tesserini.ini")); }

private slots:
    // The temporary directory is made when the object is built, so checking it once here stops the
    // run before any test writes into a directory that does not exist.
    void initTestCase()
    {
        corvallaTestInit();
        QVERIFY(m_dir.isValid());
    }
    // Runs after every test function and after each of its data rows, so a row that writes no file
    // really starts without one.
    void cleanup() { QFile::remove(path()); }

    void associationRead_data()
    {
        QTest::addColumn<QByteArray>("file"); // "<none>": no file at all
        QTest::addColumn<Association>("texts");
        // The texts load gives for each missing or blank entry, in the order of the keys
        // Denominazione, Indirizzo, Recapiti and Note.
        const Association defaults = {"Denominazione Associazione", "Indirizzo", "Recapiti", "Note"};
        QTest::newRow("no file") << QByteArray("<none>") << defaults;
        // Another section on its own is not enough: without [Associazione] all four defaults come
        // back.
        QTest::newRow("no section") << QByteArray("[Margini Stampa]\r\nSuperiore=3\r\n") << defaults;
        QTest::newRow("all four")
            << QByteArray("[Associazione]\r\nDenominazione=A.S.D. Tiro a Segno\r\nIndirizzo=Via Roma 1\r\n"
                          "Recapiti=Tel. 06 123\r\nNote=Stagione 2024\r\n")
            << Association{"A.S.D. Tiro a Segno", "Via Roma 1", "Tel. 06 123", "Stagione 2024"};
        // Section and key names match whatever their case, and the bytes read back as the accented
        // and euro characters expected. "Indirizzo=" and the blank "Recapiti" fall back to their
        // defaults, and so does the missing Note key.
        QTest::newRow("empty and blank values take their default")
            << QByteArray("[associazione]\r\nDENOMINAZIONE=Societ\xE0 \x80\r\nIndirizzo=\r\nRecapiti=   \r\n")
            << Association{"Società €", "Indirizzo", "Recapiti", "Note"};
    }
    void associationRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(Association, texts);
        if (file != "<none>")
            writeFile(path(), file);
        // load is static and returns settings whether or not the file exists; only the association
        // part is compared here.
        QCOMPARE(CardSettings::load(path()).association, texts);
    }

    // What the card shows is written back trimmed, defaults included, and reads back the same.
    void associationRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<Association>("texts");
        QTest::addColumn<QByteArray>("after");
        // An empty "before" means no file. The save creates it with the section and its four keys
        // in fixed order, each line ending in CR LF.
        QTest::newRow("first start writes the defaults")
            << QByteArray() << CardSettings::defaultAssociation()
            << QByteArray(
                   "[Associazione]\r\nDenominazione=Denominazione Associazione\r\nIndirizzo=Indirizzo\r\n"
                   "Recapiti=Recapiti\r\nNote=Note\r\n");
        // The key already in the file (Note) is rewritten where it stands, and the missing keys
        // follow it in order. The [Margini Stampa] section before it comes through byte for byte,
        // and the texts are trimmed on writing.
        QTest::newRow("trimmed, accents in Windows-1252, other sections kept")
            << QByteArray("[Margini Stampa]\r\nSuperiore=-2\r\n[Associazione]\r\nNote=vecchia\r\n")
            << Association{"  Società Sportiva €  ", "Via Po 2", "Tel.", " Anno 2024 "}
            << QByteArray(
                   "[Margini Stampa]\r\nSuperiore=-2\r\n[Associazione]\r\nNote=Anno 2024\r\n"
                   "Denominazione=Societ\xE0 Sportiva \x80\r\nIndirizzo=Via Po 2\r\nRecapiti=Tel.\r\n");
    }
    void associationRoundTrip()
    {
        QFETCH(QByteArray, before);
        QFETCH(Association, texts);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            writeFile(path(), before);
        CardSettings settings;
        settings.association = texts;
        // Result<> tests as true on success; on failure its reason becomes the test's message.
        const Result<> saved = settings.saveAssociation(path());
        QVERIFY2(saved, qPrintable(saved.failure().reason));
        QCOMPARE(readAll(path()), after);
        // Each text trimmed is what load should return after the save, so the round trip is
        // checked against the trimmed texts, not the ones given.
        Association trimmed = texts;
        for (QString &t : trimmed)
            t = t.trimmed();
        QCOMPARE(CardSettings::load(path()).association, trimmed);
    }

    void printSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("landscape");
        // With no file, both margins read as the text "0" and the orientation is portrait.
        QTest::newRow("no file") << QByteArray() << "0"
                                 << "0" << false;
        QTest::newRow("stored")
            << QByteArray("[Margini Stampa]\r\nSuperiore=-3\r\nSinistro=12\r\n[Stampa Tesserino]\r\n"
                          "Orientamento=Orizzontale\r\n")
            << "-3"
            << "12" << true;
        // A blank margin reads as "0". Lower-case "orizzontale" gives portrait, while "
        // Orizzontale " with blanks gives landscape in the next row: the value is trimmed but its
        // case must match.
        QTest::newRow("blank margins read 0, other orientation portrait")
            << QByteArray(
                   "[Margini Stampa]\r\nSuperiore=  \r\n[Stampa Tesserino]\r\nOrientamento=orizzontale\r\n")
            << "0"
            << "0" << false;
        // Margins are kept as the text found, numbers or not; turning them into numbers is left to
        // stepMargin and marginMillimetres.
        QTest::newRow("hand-edited values kept as text")
            << QByteArray("[Margini Stampa]\r\nSuperiore=abc\r\nSinistro=1,5\r\n[Stampa Tesserino]\r\n"
                          "Orientamento= Orizzontale \r\n")
            << "abc"
            << "1,5" << true;
    }
    void printSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(bool, landscape);
        if (!file.isEmpty())
            writeFile(path(), file);
        const CardSettings s = CardSettings::load(path());
        QCOMPARE(s.topMargin, top);
        QCOMPARE(s.leftMargin, left);
        QCOMPARE(s.orientation == CardSettings::Orientation::Landscape, landscape);

        // Written back, the same values come out, the association section untouched.
        writeFile(path(), readAll(path()) + "[Associazione]\r\nNote=resta\r\n");
        QVERIFY(s.savePrintSettings(path()));
        const CardSettings again = CardSettings::load(path());
        QCOMPARE(again.topMargin, top);
        QCOMPARE(again.leftMargin, left);
        QCOMPARE(again.orientation, s.orientation);
        QCOMPARE(again.association[CardSettings::Notes], QStringLiteral("resta"));
    }

    void printSettingsFirstWrite()
    {
        // A default-built CardSettings writes margins of 0 and Verticale, and no association
        // section.
        CardSettings s;
        QVERIFY(s.savePrintSettings(path()));
        QCOMPARE(readAll(path()),
                 QByteArray("[Margini Stampa]\r\nSuperiore=0\r\nSinistro=0\r\n[Stampa Tesserino]\r\n"
                            "Orientamento=Verticale\r\n"));
    }

    // A write that cannot reach the disk says so and leaves the file as it was.
    void failedWriteKeepsTheFile()
    {
        const QByteArray before = "[Associazione]\r\nDenominazione=Vecchia\r\n";
        writeFile(path(), before);
        CardSettings s;
        // A name long enough that the file would grow past the limit set below.
        s.association[CardSettings::Name] = QStringLiteral("Nuova denominazione molto lunga");
        Failure failure;
        {
            // The limit lasts only for this block, so the reads after it work as usual.
            const FileSizeLimit refused(8); // not even root can write the file
            const Result<> saved = s.saveAssociation(path());
            QVERIFY(!saved);
            failure = saved.failure();
            // savePrintSettings must fail under the same limit, though its reason is not compared.
            QVERIFY(!s.savePrintSettings(path()));
        }
        QCOMPARE(failure.reason, QStringLiteral("File troppo grande"));
        QCOMPARE(readAll(path()), before);
    }

    void marginSteps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result"); // "<error>": a conversion error, the value stays
        QTest::newRow("1 - 1") << "1" << -1 << "0";
        // Margins may go below zero; stepping puts no floor on them.
        QTest::newRow("0 - 1 goes negative") << "0" << -1 << "-1";
        QTest::newRow("-2 + 1") << "-2" << 1 << "-1";
        // Blanks around the number are ignored and not written back.
        QTest::newRow("blanks around") << " 7 " << 1 << "8";
        QTest::newRow("large") << "2000000000" << 1 << "2000000001";
        // 2147483647 is the largest int, so adding 1 is reported as an error instead of wrapping
        // round.
        QTest::newRow("past the largest whole number") << "2147483647" << 1 << "<error>";
        // 99999999999 does not fit in an int even before the step is applied.
        QTest::newRow("too large to read") << "99999999999" << -1 << "<error>";
        // Unlike marginMillimetres, stepping takes whole numbers only.
        QTest::newRow("decimal comma") << "1,5" << 1 << "<error>";
        QTest::newRow("letters") << "abc" << -1 << "<error>";
        QTest::newRow("empty") << "" << 1 << "<error>";
        QTest::newRow("sign alone") << "-" << 1 << "<error>";
    }
    void marginSteps()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, result);
        // An empty optional means a conversion error; value_or turns it into "<error>" so both
        // outcomes compare against one column.
        const std::optional<QString> next = CardSettings::stepMargin(text, step);
        QCOMPARE(next.value_or(QStringLiteral("<error>")), result);
    }

    void marginMillimetres_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("mm");
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        // A decimal comma and a decimal point are both accepted.
        QTest::newRow("decimal comma") << "1,5" << true << 1.5;
        QTest::newRow("decimal point") << "-0.25" << true << -0.25;
        QTest::newRow("blanks around") << "  4  " << true << 4.0;
        QTest::newRow("comma first") << ",5" << true << 0.5;
        QTest::newRow("large") << "100000" << true << 100000.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // 1e400 is past the largest double, so an overflowing value is rejected rather than
        // returned as infinity; "inf" written out is rejected too.
        QTest::newRow("exponent") << "1e400" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        // A text holding both separators is not read as thousands plus decimals.
        QTest::newRow("thousands") << "1.000,5" << false << 0.0;
        // Four hundred nines, a value that, like 1e400, is past the largest double.
        QTest::newRow("too many digits") << QString(400, QLatin1Char('9')) << false << 0.0;
    }
    void marginMillimetres()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, mm);
        const std::optional<double> value = CardSettings::marginMillimetres(text);
        QCOMPARE(value.has_value(), number);
        // The 0.0 of the rejected rows is never compared; only has_value is.
        if (number)
            QCOMPARE(*value, mm);
    }
};

// QTEST_MAIN builds the application and runs each private slot with its _data rows; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCardSettings)
#include "tst_cardsettings.moc"
