// The failure log: one line per failure told to the user, kept under 1 MB by moving a full log
// aside, and kept in the user's own folder when the program folder takes no writing.
#include "TestSupport.h"

#include "storage/FailureLog.h"
#include "storage/ProgramFolder.h"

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

    // The line: moment, window, operation and reason, with the system's error number when there
    // is one; the texts' line breaks never split it.
    void line_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("end");
        QTest::newRow("system error")
            << Failure::ofSystem(ENOSPC)
            << " | TfrmTiratori | salvataggio in archivio | Spazio esaurito sul disco (errore 28)";
        QTest::newRow("found by the program")
            << Failure::of(QStringLiteral("La scheda non è più nell'archivio"))
            << " | TfrmTiratori | salvataggio in archivio | La scheda non è più nell'archivio";
        QTest::newRow("line breaks") << Failure::of(QStringLiteral("prima\r\nseconda"))
                                     << " | TfrmTiratori | salvataggio in archivio | prima  seconda";
        QTest::newRow("no reason") << Failure{}
                                   << " | TfrmTiratori | salvataggio in archivio | causa sconosciuta";
    }
    void line()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, end);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        FailureLog::write(QStringLiteral("TfrmTiratori"), QStringLiteral("salvataggio in archivio"), failure);
        const QStringList log = lines(m_dir->filePath(QStringLiteral("Corvalla.log")));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().mid(19), end);
        const QDateTime at =
            QDateTime::fromString(log.first().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(at >= before && at <= QDateTime::currentDateTime(), qPrintable(log.first()));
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
        QVERIFY(lines(log).first().endsWith(QStringLiteral(" | TfrmRicevuta | stampa | a")));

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
        QVERIFY2(log.first().endsWith(
                     QStringLiteral(" | TfrmTessera | salvataggio del logo | Permesso negato (errore 13)")),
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
        QVERIFY2(user.first().endsWith(QStringLiteral(" | TfrmRicevuta | stampa | guasto 0")),
                 qPrintable(user.first()));
        QVERIFY2(user.last().endsWith(QStringLiteral(" | TfrmRicevuta | stampa | guasto 29")),
                 qPrintable(user.last()));
        QFile::remove(FailureLog::userFilePath());
    }
};

QTEST_MAIN(TestFailureLog)
#include "tst_failurelog.moc"
