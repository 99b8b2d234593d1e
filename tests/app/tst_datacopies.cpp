// The automatic copies of the data: made when something changed, hard links for what did not,
// the copies kept, and a copy that cannot be made leaving nothing behind.
#include "WindowTestSupport.h"

#include "app/windows/DataCopyRunner.h"
#include "records/DataCopies.h"
#include "storage/FileReplace.h"
#include "storage/IniFile.h"
#include "storage/NativeFile.h"
#include "storage/ProgramFolder.h"
#include "widgets/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

const QDateTime kNow(QDate(2026, 12, 10), QTime(9, 30, 0));

QByteArray inodeOf(const QString &path)
{
    return NativeFiles::identity(path);
}

// Every data file of the program, a little of each.
void writeData(const QString &folder)
{
    writeFile(folder + QStringLiteral("Archivio_Iscritti.pro"), QByteArray(3189 * 2, 'M'));
    writeFile(folder + QStringLiteral("2026.ric"), QByteArray(1099, 'R'));
    writeFile(folder + QStringLiteral("2025.ric"), QByteArray(1099, 'S'));
    writeFile(folder + QStringLiteral("Ricevute_Generiche.ini"), "[Numerazione]\r\nInizio=1\r\n");
    writeFile(folder + QStringLiteral("Tesserini.ini"), "[Associazione]\r\nDenominazione=Club\r\n");
    writeFile(folder + QStringLiteral("Logo.bmp"), "BM logo");
    writeFile(folder + QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=55C7\r\n");
    QDir().mkpath(folder + QStringLiteral("Anagrafica"));
    QDir().mkpath(folder + QStringLiteral("Documenti_Allegati/sotto"));
    writeFile(folder + QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg"), QByteArray(5000, 'F'));
    writeFile(folder + QStringLiteral("Anagrafica/Logo.bmp"), "BM card logo");
    writeFile(folder + QStringLiteral("Documenti_Allegati/sotto/verbale.pdf"), "verbale");
    writeFile(folder + QStringLiteral("Guida.pdf"), "not data"); // the program's own file
}

// What a copy of writeData's folder holds, every file by its path in the copy.
const QStringList kCopied = {
    "2025.ric",
    "2026.ric",
    "Anagrafica/Logo.bmp",
    "Anagrafica/Scheda_Iscritto_1.jpg",
    "Archivio_Iscritti.pro",
    "Documenti_Allegati/sotto/verbale.pdf",
    "Logo.bmp",
    "Ricevute_Generiche.ini",
    "Tesserini.ini",
    "unins000.dll",
};

// The files below `folder`, by their path in it, in order.
QStringList filesIn(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QStringList copyNames(const QString &folder)
{
    return QDir(DataCopies::copiesFolder(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// What the writer child makes of a file, version after version, each of the same size and each
// put in place by a temporary file renamed over it: a settings file gets a section of its own
// holding the version, a photo is a block of bytes that starts with it.
QByteArray versionNumber(int version)
{
    return QByteArray::number(version).rightJustified(6, '0');
}
bool isSettingsFile(const QString &path)
{
    return path.endsWith(QLatin1String(".ini"));
}
QByteArray photoVersion(int version)
{
    return "JFIF versione " + versionNumber(version) + QByteArray(100 * 1024, 'F');
}
Result<> writeVersion(const QString &path, int version)
{
    if (isSettingsFile(path))
        return Ini::write(path, QStringLiteral("Prova"), QStringLiteral("Versione"),
                          QString::fromLatin1(versionNumber(version)));
    return FileReplace::writeWhole(path, photoVersion(version));
}

// The version a copy of the file holds, given the file as it was before the writer began: -1 when
// the bytes are not one of the versions written.
int versionIn(const QString &relative, const QByteArray &bytes, const QByteArray &original)
{
    static const QRegularExpression number(QStringLiteral("(?:Versione=|versione )(\\d{6})"));
    const QRegularExpressionMatch found = number.match(QString::fromLatin1(bytes.left(4096)));
    if (!found.hasMatch())
        return -1;
    const int version = found.captured(1).toInt();
    const QByteArray expected = isSettingsFile(relative)
                                    ? original + "[Prova]\r\nVersione=" + versionNumber(version) + "\r\n"
                                    : photoVersion(version);
    return bytes == expected ? version : -1;
}

} // namespace

class TestDataCopies : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;

private slots:
    void initTestCase() { corvallaWindowTestInit(); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->path() + QLatin1Char('/');
        writeData(m_folder);
    }

private:
    // Runs a copy of the test folder in another process, named after `when`.
    void startCopy(QProcess &copy, const QString &when)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVALLA_COPY_FOLDER"), m_folder);
        env.insert(QStringLiteral("CORVALLA_COPY_TIME"), when);
        copy.setProcessEnvironment(env);
        copy.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(copy.waitForStarted(30000));
    }

    static bool waitForFile(const QString &path)
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(path)) {
            if (clock.elapsed() > 30000)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

private slots:

    // A copy holds every data file as it is; a second one is made only after a change, and what
    // did not change is a hard link to the newer copy's file.
    void copyAfterAChangeOnly_unchangedFilesLinked()
    {
        DataCopies::CopyResult first = DataCopies::makeCopy(m_folder, kNow);
        QCOMPARE(first.outcome, DataCopies::CopyResult::Outcome::Made);
        QCOMPARE(copyNames(m_folder), QStringList{"2026-12-10_09-30-00"});
        QCOMPARE(filesIn(first.folder), kCopied);
        for (const QString &file : kCopied)
            QCOMPARE(readAll(first.folder + file), readAll(m_folder + file));

        QCOMPARE(DataCopies::makeCopy(m_folder, kNow.addSecs(60)).outcome,
                 DataCopies::CopyResult::Outcome::Unchanged);
        QCOMPARE(copyNames(m_folder).size(), 1);

        QTest::qWait(1100); // a later modification time
        writeFile(m_folder + QStringLiteral("2026.ric"), QByteArray(1099 * 2, 'R'));
        const DataCopies::CopyResult second = DataCopies::makeCopy(m_folder, kNow.addSecs(120));
        QCOMPARE(second.outcome, DataCopies::CopyResult::Outcome::Made);
        QCOMPARE(readAll(second.folder + QStringLiteral("2026.ric")), QByteArray(1099 * 2, 'R'));
        QCOMPARE(readAll(first.folder + QStringLiteral("2026.ric")), QByteArray(1099, 'R'));
        const QString photo = QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg");
        QCOMPARE(inodeOf(second.folder + photo), inodeOf(first.folder + photo));
        QVERIFY(inodeOf(second.folder + QStringLiteral("2026.ric")) !=
                inodeOf(first.folder + QStringLiteral("2026.ric")));
        QVERIFY(inodeOf(first.folder + photo) != inodeOf(m_folder + photo)); // never the live file
    }

    // Kept: the 10 newest copies and the newest of each of the last 12 months.
    void pruning_data()
    {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("kept");
        QStringList days, lastTen;
        for (int d = 1; d <= 15; ++d)
            days << QStringLiteral("2026-12-%1_08-00-00").arg(d, 2, 10, QLatin1Char('0'));
        lastTen = days.mid(5);
        QTest::newRow("fifteen this month") << days << lastTen;
        QStringList months, monthsKept;
        for (int m = 0; m < 15; ++m) {
            const QDate first = QDate(2026, 12, 1).addMonths(-m);
            months << first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_08-00-00")
                   << first.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_08-00-00");
            if (m < 12)
                monthsKept << first.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) +
                                  QStringLiteral("_08-00-00");
        }
        months.sort();
        QStringList expected = months.mid(months.size() - 10) + monthsKept;
        expected.removeDuplicates();
        expected.sort();
        QTest::newRow("fifteen months, two copies each") << months << expected;
    }
    void pruning()
    {
        QFETCH(QStringList, copies);
        QFETCH(QStringList, kept);
        for (const QString &name : copies)
            QVERIFY(QDir().mkpath(DataCopies::copiesFolder(m_folder) + name));
        QVERIFY(QDir().mkpath(DataCopies::copiesFolder(m_folder) + QStringLiteral("non una copia")));
        DataCopies::pruneCopies(m_folder, kNow);
        QStringList left = copyNames(m_folder);
        QVERIFY(left.removeOne(QStringLiteral("non una copia")));
        QCOMPARE(left, kept);
    }

    // A disk that fills up: no copy, nothing of it left behind, the data untouched, the reason
    // told; through the runner, one warning over the menu, the log naming the file that did not
    // fit, and the program goes on.
    void fullDiskLeavesNoPartialCopy()
    {
        DataCopies::CopyResult result;
        {
            const FileSizeLimit full(4000); // the photo does not fit
            result = DataCopies::makeCopy(m_folder, kNow);
        }
        QCOMPARE(result.outcome, DataCopies::CopyResult::Outcome::Failed);
        QCOMPARE(result.reason,
                 QStringLiteral("scrittura di ") + m_folder +
                     QStringLiteral("Copie di sicurezza/2026-12-10_09-30-00.parziale/Anagrafica/"
                                    "Scheda_Iscritto_1.jpg: File troppo grande"));
        QCOMPARE(QDir(DataCopies::copiesFolder(m_folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(readAll(m_folder + QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg")),
                 QByteArray(5000, 'F'));

        QStringList boxes;
        MsgBox::setTestHook([&boxes](MsgBox::Kind, const QString &text) {
            boxes << text;
            return MsgBox::Answer::Ok;
        });
        setProgramFolder(m_folder);
        QWidget menu;
        auto *runner = new DataCopyRunner(&menu, m_folder);
        QSignalSpy done(runner, &DataCopyRunner::finished);
        {
            const FileSizeLimit full(4000);
            menu.show();
            runner->waitForFinished();
        }
        QVERIFY(done.wait(10000));
        MsgBox::setTestHook(nullptr);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].startsWith(
            QStringLiteral("Attenzione: la copia di sicurezza automatica dei dati non è stata eseguita.")));
        const QString logged = QString::fromUtf8(readAll(m_folder + QStringLiteral("Corvalla.log")));
        const QRegularExpression line(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\| QWidget \\| copia di sicurezza automatica \\| "
            "Copie di sicurezza/\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.parziale/Anagrafica/"
            "Scheda_Iscritto_1\\.jpg \\| scrittura di .*: File troppo grande\n$"));
        QVERIFY2(line.match(logged).hasMatch(), qPrintable(logged));
        QCOMPARE(copyNames(m_folder), QStringList());
    }

    // A disk that fills part way through the copy (a few KB free on a small tmpfs, less than the
    // data), a program folder that takes no new folder, a file where the copies' folder goes: the
    // cause is told in Italian from the system's error number, and nothing of the copy is left.
    void causeOfAFailedCopy_data()
    {
        QTest::addColumn<int>("freeKB"); // on a small disk; -1: on the ordinary disk
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        for (const int kb : {8, 20, 40})
            QTest::addRow("disk full with %d KB free", kb) << kb << ""
                                                           << "scrittura di "
                                                           << ": Spazio esaurito sul disco";
        QTest::newRow("read-only program folder") << -1 << "read-only"
                                                  << "creazione della cartella %1Copie di sicurezza/"
                                                  << "Copie di sicurezza/: Permesso negato";
        QTest::newRow("a file where the copies go")
            << -1 << "file"
            << "creazione della cartella %1Copie di sicurezza/"
            << "Copie di sicurezza/: Un elemento del percorso non è una cartella";
    }
    void causeOfAFailedCopy()
    {
        QFETCH(int, freeKB);
        QFETCH(QString, blocker);
        QFETCH(QString, start);
        QFETCH(QString, end);
        std::unique_ptr<SmallDisk> disk;
        if (freeKB >= 0) {
            disk = std::make_unique<SmallDisk>(256 * 1024);
            if (!disk->isMounted())
                QSKIP("this machine does not allow mounting a small disk");
            m_folder = disk->path();
            writeData(m_folder);
            QVERIFY(disk->fill(freeKB * 1024));
        }
        const FilePermissionsEnforced enforced;
        if (blocker == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
        if (blocker == QLatin1String("file"))
            writeFile(DataCopies::copiesFolder(m_folder).chopped(1), "not a folder");
        const QStringList before = filesIn(m_folder);

        const DataCopies::CopyResult result = DataCopies::makeCopy(m_folder, kNow);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result.outcome, DataCopies::CopyResult::Outcome::Failed);
        QVERIFY2(result.reason.startsWith(QString(start).replace(QStringLiteral("%1"), m_folder)),
                 qPrintable(result.reason));
        QVERIFY2(result.reason.endsWith(end), qPrintable(result.reason));
        QCOMPARE(copyNames(m_folder), QStringList());
        QCOMPARE(filesIn(m_folder), before);
        QCOMPARE(readAll(m_folder + QStringLiteral("Archivio_Iscritti.pro")), QByteArray(3189 * 2, 'M'));
    }

    // A copy killed part way leaves its partial folder; the next copy removes it. The partial folder
    // of a copy still under way in another copy of the program stays, and that copy ends whole.
    void partialFoldersOfCopiesCutShort_goWithTheNextCopy()
    {
        const QString copies = DataCopies::copiesFolder(m_folder);
        // The year file held as a save holds it: a copy that reaches it waits there, part way.
        NativeFile year;
        QVERIFY(year.open(m_folder + QStringLiteral("2026.ric"), NativeFile::Mode::ReadWrite) &&
                year.tryLock(NativeFile::Lock::Exclusive));
        QProcess killed;
        startCopy(killed, QStringLiteral("2026-12-10T09:00:00"));
        QVERIFY(waitForFile(copies + QStringLiteral("2026-12-10_09-00-00.parziale/2025.ric")));
        killed.kill(); // SIGKILL
        QVERIFY(killed.waitForFinished(30000));
        QVERIFY(QFileInfo(copies + QStringLiteral("2026-12-10_09-00-00.parziale")).isDir());

        QProcess running;
        startCopy(running, QStringLiteral("2026-12-10T09:10:00"));
        QVERIFY(waitForFile(copies + QStringLiteral("2026-12-10_09-10-00.parziale/2025.ric")));
        writeFile(copies + QStringLiteral("2026-12-09_08-00-00.parziale/2025.ric"), "left by a power cut");
        QCOMPARE(DataCopies::removeAbandoned(m_folder), QStringList{"2026-12-09_08-00-00.parziale"});
        QCOMPARE(QDir(copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"2026-12-10_09-10-00.parziale"}); // the killed copy's went with the next
        year.close();

        QVERIFY(running.waitForFinished(30000));
        QCOMPARE(running.readAllStandardError(), QByteArray());
        QCOMPARE(running.exitCode(), 0);
        QCOMPARE(copyNames(m_folder), QStringList{"2026-12-10_09-10-00"});
        QCOMPARE(filesIn(copies + QStringLiteral("2026-12-10_09-10-00")), kCopied);
    }

    // A file replaced by a rename in another copy of the program while copies are made (a settings
    // file saved, a photo taken): every copy holds one version that was really written, stamped
    // with a time no later than the moment that version was in place, so that a later change is
    // always seen; once the writes stop, the next copy holds the file as it is.
    void fileReplacedWhileCopied_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("card settings") << "Tesserini.ini";
        QTest::newRow("receipt settings") << "Ricevute_Generiche.ini";
        QTest::newRow("photo") << "Anagrafica/Scheda_Iscritto_1.jpg";
    }
    void fileReplacedWhileCopied()
    {
        QFETCH(QString, relative);
        const QString live = m_folder + relative;
        const QByteArray original = readAll(live);
        const QString stop = m_dir->filePath(QStringLiteral("basta"));
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVALLA_WRITE_FILE"), live);
        env.insert(QStringLiteral("CORVALLA_WRITE_STOP"), stop);
        writer.setProcessEnvironment(env);
        writer.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(writer.waitForStarted(30000));
        QElapsedTimer clock;
        clock.start();
        while (versionIn(relative, readAll(live), original) < 0 && clock.elapsed() < 30000)
            QThread::msleep(2);

        struct Copied
        {
            QString folder;
            int version;
            qint64 stamp; // ms since the epoch
        };
        QList<Copied> copied;
        for (int i = 0; i < 20; ++i) {
            const DataCopies::CopyResult made = DataCopies::makeCopy(m_folder, kNow.addSecs(60 * i));
            QVERIFY2(made.outcome != DataCopies::CopyResult::Outcome::Failed, qPrintable(made.reason));
            if (made.outcome == DataCopies::CopyResult::Outcome::Made) {
                const QString file = made.folder + relative;
                copied.append({made.folder, versionIn(relative, readAll(file), original),
                               QFileInfo(file).lastModified().toMSecsSinceEpoch()});
            }
            QThread::msleep(5);
        }
        writeFile(stop, "");
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
        // The writer's lines: each version and the moment it was in place, in ms since the epoch.
        QMap<int, qint64> inPlace;
        for (const QByteArray &line : writer.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> pieces = line.split(' ');
            if (pieces.size() == 2)
                inPlace.insert(pieces[0].toInt(), pieces[1].toLongLong());
        }
        QVERIFY2(inPlace.size() > 5, qPrintable(QString::number(inPlace.size())));
        QVERIFY2(copied.size() > 5, qPrintable(QString::number(copied.size())));
        for (const Copied &c : copied) {
            QVERIFY2(inPlace.contains(c.version), qPrintable(c.folder));
            QVERIFY2(c.stamp <= inPlace.value(c.version),
                     qPrintable(QStringLiteral("%1: version %2 stamped %3 ms after it was in place")
                                    .arg(c.folder)
                                    .arg(c.version)
                                    .arg(c.stamp - inPlace.value(c.version))));
        }

        const DataCopies::CopyResult last = DataCopies::makeCopy(m_folder, kNow.addDays(1));
        QVERIFY2(last.outcome != DataCopies::CopyResult::Outcome::Failed, qPrintable(last.reason));
        const QString newest =
            DataCopies::copiesFolder(m_folder) + copyNames(m_folder).last() + QLatin1Char('/');
        QCOMPARE(readAll(newest + relative), readAll(live));
        QCOMPARE(versionIn(relative, readAll(live), original), inPlace.lastKey());
    }

    // A file written again within a step of the file system's clock after it was copied keeps its
    // size and modification time (here the time is put back, as a disk that keeps times in
    // two-second steps would leave it): its bytes tell the change, and the next copy holds it.
    void changeWithinAClockStepIsCopied()
    {
        const QString settings = m_folder + QStringLiteral("Tesserini.ini");
        const DataCopies::CopyResult first = DataCopies::makeCopy(m_folder, kNow);
        QCOMPARE(first.outcome, DataCopies::CopyResult::Outcome::Made);
        const QDateTime copiedTime = QFileInfo(settings).lastModified();
        writeFile(settings, "[Associazione]\r\nDenominazione=Clan\r\n");
        QFile changed(settings);
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QVERIFY(changed.setFileTime(copiedTime, QFileDevice::FileModificationTime));
        changed.close();
        QCOMPARE(QFileInfo(settings).lastModified(), copiedTime);

        const DataCopies::CopyResult second = DataCopies::makeCopy(m_folder, kNow.addSecs(60));
        QCOMPARE(second.outcome, DataCopies::CopyResult::Outcome::Made);
        QCOMPARE(readAll(second.folder + QStringLiteral("Tesserini.ini")),
                 QByteArray("[Associazione]\r\nDenominazione=Clan\r\n"));
        QCOMPARE(readAll(first.folder + QStringLiteral("Tesserini.ini")),
                 QByteArray("[Associazione]\r\nDenominazione=Club\r\n"));
        QCOMPARE(DataCopies::makeCopy(m_folder, kNow.addSecs(120)).outcome,
                 DataCopies::CopyResult::Outcome::Unchanged);
    }

    // The menu shows at once: the copy runs apart from the window thread, once a run.
    void runnerCopiesInTheBackgroundOnce()
    {
        QWidget menu;
        auto *runner = new DataCopyRunner(&menu, m_folder);
        QSignalSpy done(runner, &DataCopyRunner::finished);
        menu.show();
        QVERIFY(done.wait(10000));
        QCOMPARE(runner->result().outcome, DataCopies::CopyResult::Outcome::Made);
        menu.hide();
        menu.show();
        QVERIFY(!done.wait(300));
        QCOMPARE(copyNames(m_folder).size(), 1);
    }
};

int main(int argc, char *argv[])
{
    // Child mode: one copy of CORVALLA_COPY_FOLDER named after CORVALLA_COPY_TIME; exit code 0 when
    // it was made.
    const QByteArray folder = qgetenv("CORVALLA_COPY_FOLDER");
    if (!folder.isEmpty()) {
        QCoreApplication app(argc, argv);
        const DataCopies::CopyResult result = DataCopies::makeCopy(
            QString::fromLocal8Bit(folder),
            QDateTime::fromString(QString::fromLocal8Bit(qgetenv("CORVALLA_COPY_TIME")), Qt::ISODate));
        if (result.outcome == DataCopies::CopyResult::Outcome::Made)
            return 0;
        std::fprintf(stderr, "copy not made: %s\n", qPrintable(result.reason));
        return 1;
    }
    // Child mode: writes version after version of CORVALLA_WRITE_FILE until the file
    // CORVALLA_WRITE_STOP appears, printing each version and the moment it was in place.
    const QByteArray written = qgetenv("CORVALLA_WRITE_FILE");
    if (!written.isEmpty()) {
        QCoreApplication app(argc, argv);
        const QString stop = QString::fromLocal8Bit(qgetenv("CORVALLA_WRITE_STOP"));
        for (int version = 0; !QFile::exists(stop); ++version) {
            if (const Result<> done = writeVersion(QString::fromLocal8Bit(written), version); !done) {
                std::fprintf(stderr, "version %d not written: %s\n", version,
                             qPrintable(done.failure().reason));
                return 1;
            }
            std::printf("%d %lld\n", version, QDateTime::currentMSecsSinceEpoch());
            std::fflush(stdout);
        }
        return 0;
    }
    QApplication app(argc, argv);
    TestDataCopies test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_datacopies.moc"
