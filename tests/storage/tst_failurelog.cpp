// The failure log: one line per failure told to the user, kept under 1 MB by moving a full log
// aside, and kept in the user's own folder when the program folder takes no writing.
#include "TestSupport.h"

#include "storage/FailureLog.h"
#include "storage/FileReplace.h"
#include "storage/IniFile.h"
#include "storage/PictureFile.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SpreadsheetExport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(Failure)

class TestFailureLog : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    static QStringList lines(const QString &path)
    {
        return QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        corvallaTestInit();
        useOwnUserFolders();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setProgramFolder(m_dir->path());
        QFile::remove(FailureLog::userFilePath());
    }

    // The line: moment, window, operation, file and reason, with the system's error number when
    // there is one; the texts' line breaks never split it. The file is named relative to the
    // program folder when inside it, else whole ("<programma>" in a path stands for the program
    // folder, "<fuori>" for a folder outside it), with the system's separators; "-" for none.
    void line_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("end");
        QTest::newRow("system error")
            << Failure::ofSystem(ENOSPC)
            << " | TfrmTiratori | salvataggio in archivio | - | Spazio esaurito sul disco (errore 28)";
        QTest::newRow("found by the program")
            << Failure::of(QStringLiteral("La scheda non è più nell'archivio"))
            << " | TfrmTiratori | salvataggio in archivio | - | La scheda non è più nell'archivio";
        QTest::newRow("line breaks") << Failure::of(QStringLiteral("prima\r\nseconda"))
                                     << " | TfrmTiratori | salvataggio in archivio | - | prima  seconda";
        QTest::newRow("no reason") << Failure{}
                                   << " | TfrmTiratori | salvataggio in archivio | - | causa sconosciuta";
        // The same failure said of a file or folder here and there.
        const QString full = QStringLiteral("Spazio esaurito sul disco");
        const QString before = QStringLiteral(" | TfrmTiratori | salvataggio in archivio | ");
        const QString after = QStringLiteral(" | Spazio esaurito sul disco (errore 28)");
        QTest::newRow("file in the program folder")
            << Failure{full, ENOSPC, "<programma>Archivio_Iscritti.pro"}
            << before + "Archivio_Iscritti.pro" + after;
        QTest::newRow("file in a folder of the program folder")
            << Failure{full, ENOSPC, "<programma>Anagrafica/Scheda_Iscritto_12.jpg"}
            << before + "Anagrafica/Scheda_Iscritto_12.jpg" + after;
        QTest::newRow("a folder of the program folder")
            << Failure{full, ENOSPC, "<programma>Documenti_Allegati/"}
            << before + "Documenti_Allegati" + after;
        QTest::newRow("the program folder itself")
            << Failure{full, ENOSPC, "<programma>"} << before + "<programma>" + after;
        QTest::newRow("file outside the program folder")
            << Failure{full, ENOSPC, "<fuori>/Tiratori.xls"} << before + "<fuori>/Tiratori.xls" + after;
        QTest::newRow("a way out of the program folder")
            << Failure{full, ENOSPC, "<programma>../Tiratori.xls"} << before + "<sopra>/Tiratori.xls" + after;
    }
    void line()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, end);
        const QTemporaryDir outside;
        const QString folder = programFolder();
        const QString above = QDir::cleanPath(folder + QStringLiteral(".."));
        failure.path.replace(QStringLiteral("<programma>"), folder);
        failure.path.replace(QStringLiteral("<fuori>"), outside.path());
        end.replace(QStringLiteral("<programma>"), QDir::toNativeSeparators(QDir::cleanPath(folder)));
        end.replace(QStringLiteral("<fuori>/"), QDir::toNativeSeparators(outside.path() + QLatin1Char('/')));
        end.replace(QStringLiteral("<sopra>/"), QDir::toNativeSeparators(above + QLatin1Char('/')));
        end.replace(QStringLiteral("Anagrafica/"), QDir::toNativeSeparators(QStringLiteral("Anagrafica/")));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        FailureLog::write(QStringLiteral("TfrmTiratori"), QStringLiteral("salvataggio in archivio"), failure);
        const QStringList log = lines(m_dir->filePath(QStringLiteral("Corvalla.log")));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().mid(19), end);
        const QDateTime at =
            QDateTime::fromString(log.first().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(at >= before && at <= QDateTime::currentDateTime(), qPrintable(log.first()));
    }

    // Every failure of the storage code names its file or folder, and the log line has it as a
    // field of its own after the operation: relative to the program folder when inside it, else
    // whole; "-" for a failure that concerns no file.
    void storageFailuresNameTheirFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("file"); // "<fuori>" is a folder outside the program folder
        const auto row = [](const char *name, const char *what, const char *file) {
            QTest::newRow(name) << QString::fromLatin1(what) << QString::fromLatin1(file);
        };
        row("record file where a folder stands", "record", "Archivio_Iscritti.pro");
        row("settings file in a missing folder", "settings", "manca/Tesserini.ini");
        row("whole file in a read-only folder", "whole", "Anagrafica/Scheda_Iscritto_1.jpg");
        row("picture outside the program folder", "picture", "<fuori>/manca/Logo.bmp");
        row("spreadsheet in a missing folder", "spreadsheet", "manca/Tiratori.xls");
        row("no file", "printer", "-");
    }
    void storageFailuresNameTheirFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, file);
        QTemporaryDir outside;
        const QString folder = programFolder();
        Failure failure;
        if (what == QLatin1String("record")) {
            QVERIFY(QDir().mkpath(folder + QStringLiteral("Archivio_Iscritti.pro")));
            RecordFile records(folder + QStringLiteral("Archivio_Iscritti.pro"), 3189);
            QVERIFY(!records.open(RecordFile::Access::Read));
            failure = records.failure();
        } else if (what == QLatin1String("settings")) {
            failure =
                Ini::write(folder + QStringLiteral("manca/Tesserini.ini"), QStringLiteral("Associazione"),
                           QStringLiteral("Denominazione"), QStringLiteral("Club"))
                    .failure();
        } else if (what == QLatin1String("whole")) {
            QVERIFY(QDir().mkpath(folder + QStringLiteral("Anagrafica")));
            const FilePermissionsEnforced enforced;
            QVERIFY(QFile::setPermissions(folder + QStringLiteral("Anagrafica"),
                                          QFile::ReadOwner | QFile::ExeOwner));
            failure =
                FileReplace::writeWhole(folder + QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg"), "foto")
                    .failure();
            QVERIFY(QFile::setPermissions(folder + QStringLiteral("Anagrafica"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        } else if (what == QLatin1String("picture")) {
            QImage logo(4, 4, QImage::Format_RGB32);
            logo.fill(Qt::red);
            failure =
                PictureFile::write(logo, outside.path() + QStringLiteral("/manca/Logo.bmp"), "bmp").failure();
        } else if (what == QLatin1String("spreadsheet")) {
            SpreadsheetExport table;
            table.fileName = QStringLiteral("Tiratori.xls");
            table.sheetName = QStringLiteral("Tiratori");
            table.columns = {{QStringLiteral("Nome"), 250}};
            failure = writeSpreadsheet(folder + QStringLiteral("manca/Tiratori.xls"), table).failure;
        } else {
            failure = Failure::of(QStringLiteral("La stampante ha segnalato un errore"));
        }
        FailureLog::write(QStringLiteral("Prova"), QStringLiteral("operazione"), failure);
        const QStringList log = lines(m_dir->filePath(QStringLiteral("Corvalla.log")));
        QCOMPARE(log.size(), 1);
        file.replace(QStringLiteral("<fuori>"), outside.path());
        // Moment, window, operation, file and the reason, which is the system's own.
        const QStringList fields = log.first().split(QStringLiteral(" | "));
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields.mid(1, 3), (QStringList{"Prova", "operazione", QDir::toNativeSeparators(file)}));
        QVERIFY2(fields[4] != QLatin1String("causa sconosciuta") && !fields[4].isEmpty(),
                 qPrintable(log.first()));
    }

    // A line that would take the log past 1 MB first moves it to Corvalla.log.1, replacing the
    // older one; the new log starts with that line.
    void fullLogIsMovedAside()
    {
        const QString log = m_dir->filePath(QStringLiteral("Corvalla.log"));
        const QString older = log + QStringLiteral(".1");
        writeFile(older, "la più vecchia\n");
        const QByteArray almostFull = QByteArray(1024 * 1024 - 40, 'x') + '\n';
        writeFile(log, almostFull);

        FailureLog::write(QStringLiteral("TfrmRicevuta"), QStringLiteral("stampa"),
                          Failure::of(QStringLiteral("a")));
        QCOMPARE(readAll(older), almostFull);
        QCOMPARE(lines(log).size(), 1);
        QVERIFY(lines(log).first().endsWith(QStringLiteral(" | TfrmRicevuta | stampa | - | a")));

        // Lines that fit are added after it.
        FailureLog::write(QStringLiteral("TfrmRicevuta"), QStringLiteral("stampa"),
                          Failure::of(QStringLiteral("b")));
        QCOMPARE(lines(log).size(), 2);
        QCOMPARE(readAll(older), almostFull);
        QVERIFY(QFileInfo(log).size() < 1024 * 1024);
    }

    // A program folder that takes no writing sends the line to the user's own log.
    void readOnlyFolderLogsInTheUsersFolder()
    {
        {
            const FilePermissionsEnforced enforced;
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
            FailureLog::write(QStringLiteral("TfrmTessera"), QStringLiteral("salvataggio del logo"),
                              Failure::ofSystem(EACCES));
            QVERIFY(
                QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Corvalla.log"))));
        const QStringList log = lines(FailureLog::userFilePath());
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().endsWith(QStringLiteral(
                     " | TfrmTessera | salvataggio del logo | - | Permesso negato (errore 13)")),
                 qPrintable(log.first()));
        QFile::remove(FailureLog::userFilePath());
    }

    // A full log in a program folder that takes no writing cannot be moved aside, though the log
    // itself is writable: it stays as it is, under 1 MB, and the lines go to the user's own log.
    void fullLogThatCannotBeMovedAsideLogsInTheUsersFolder()
    {
        const QString log = m_dir->filePath(QStringLiteral("Corvalla.log"));
        const QByteArray almostFull = QByteArray(1024 * 1024 - 40, 'x') + '\n';
        writeFile(log, almostFull);
        {
            const FilePermissionsEnforced enforced;
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
            for (int i = 0; i < 30; ++i)
                FailureLog::write(QStringLiteral("TfrmRicevuta"), QStringLiteral("stampa"),
                                  Failure::of(QStringLiteral("guasto %1").arg(i)));
            QVERIFY(
                QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QCOMPARE(QFileInfo(log).size(), almostFull.size());
        QVERIFY(readAll(log) == almostFull);
        QVERIFY(!QFile::exists(log + QStringLiteral(".1")));
        const QStringList user = lines(FailureLog::userFilePath());
        QCOMPARE(user.size(), 30);
        QVERIFY2(user.first().endsWith(QStringLiteral(" | TfrmRicevuta | stampa | - | guasto 0")),
                 qPrintable(user.first()));
        QVERIFY2(user.last().endsWith(QStringLiteral(" | TfrmRicevuta | stampa | - | guasto 29")),
                 qPrintable(user.last()));
        QFile::remove(FailureLog::userFilePath());
    }
};

QTEST_MAIN(TestFailureLog)
#include "tst_failurelog.moc"
