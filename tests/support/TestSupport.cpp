/*
 * Implements the helpers used across the tests: filling a small tmpfs down to a given amount of
 * free space, reading and writing whole files, pointing the user's data folder at a private
 * temporary directory, and running copies of the test program in parallel with extra environment
 * variables.
 */
#include "TestSupport.h"

#include "text/ProcessSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

bool SmallDisk::fill(qint64 room)
{
    QFile filler(path() + QStringLiteral("riempitivo"));
    // Unbuffered, so each write reaches the filesystem before freeBytes is checked again.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // tmpfs takes whole pages: written a page at a time, then a byte at a time for the last one.
    const QByteArray page(4096, 'x');
    // Page-sized writes stop while more than one page would still remain above room. The byte loop
    // then closes the gap. Each loop also ends on the first short or failed write.
    while (freeBytes() > room + page.size() && filler.write(page) == page.size()) {
    }
    while (freeBytes() > room && filler.write("x", 1) == 1) {
    }
    return freeBytes() <= room;
}

void corvallaTestInit()
{
    Corvalla::initProcess();
}

void useOwnUserFolders()
{
    // Static, so the directory exists until the process exits and the variable never points at a
    // removed folder.
    static QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failing QVERIFY here returns only from writeFile, but it still marks the calling test as
    // failed.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

bool runChildrenAtOnce(const QList<QList<QPair<QString, QString>>> &children)
{
    std::vector<std::unique_ptr<QProcess>> running;
    for (const auto &variables : children) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &v : variables)
            env.insert(v.first, v.second);
        child->setProcessEnvironment(env);
        // All children are started before any of them is waited on, so they run at the same time.
        child->start(QCoreApplication::applicationFilePath(), {});
        running.push_back(std::move(child));
    }
    bool ok = true;
    for (const auto &child : running)
        ok = child->waitForFinished(120000) && child->exitStatus() == QProcess::NormalExit &&
             child->exitCode() == 0 && ok;
    return ok;
}
