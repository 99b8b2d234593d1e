#pragma once

#include "text/Failure.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Prepares a test process of widget-free code like the program prepares itself: its name, the
// Italian translations and the process-wide formats. Tests of windows call
// corvallaWindowTestInit() (WindowTestSupport.h) instead.
void corvallaTestInit();
// Points the user's own data folder (where the failure log of a read-only program folder goes) at a
// folder of this test process, for tests that read that log: tests running side by side never
// share it. (The test run points it at a folder of the build for every test, so the real one is
// never touched.)
void useOwnUserFolders();

// The whole file, or nothing when it cannot be read.
QByteArray readAll(const QString &path);
// Makes `bytes` the whole file, creating its folder when missing; a failure fails the calling test.
void writeFile(const QString &path, const QByteArray &bytes);

// While it lives, the calling thread's file permission checks hold even for root (the capabilities
// that bypass them are set aside), so that an unreadable file or a read-only folder means the same
// for every user running the tests.
class FilePermissionsEnforced
{
public:
    FilePermissionsEnforced();
    ~FilePermissionsEnforced();
    FilePermissionsEnforced(const FilePermissionsEnforced &) = delete;
    FilePermissionsEnforced &operator=(const FilePermissionsEnforced &) = delete;

private:
    quint32 m_saved[2] = {};
    bool m_changed = false;
};

// While it lives, files this process writes cannot grow past `bytes`, as on a full disk: a write
// beyond the limit fails (the signal that would end the process is ignored meanwhile).
// Runs copies of the test program itself in child mode, one per entry of `children` (the child
// mode's environment variables, added to this process's environment), all at once, and tells
// whether every one ended with exit code 0 within two minutes.
bool runChildrenAtOnce(const QList<QList<QPair<QString, QString>>> &children);

class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    quint64 m_saved = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// A small disk that fills up for real: a tmpfs of `bytes` mounted on a folder of its own for as long
// as the object lives. Mounting needs root (or the right to mount); where it is not permitted
// isMounted() is false and the calling test skips.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    // The folder of the disk, ending with a separator.
    QString path() const { return m_path + QLatin1Char('/'); }
    // Fills the disk with a file of its own until no more than `room` bytes are free.
    bool fill(qint64 room = 0);
    // The bytes still free.
    qint64 freeBytes() const;

private:
    QString m_path;
    bool m_mounted = false;
};

// Checks that an operation giving a Result succeeded, printing the failure's reason otherwise.
#define QVERIFY_OK(expression)                                                                               \
    do {                                                                                                     \
        const auto corvallaResult = (expression);                                                            \
        QVERIFY2(corvallaResult.ok(), qPrintable(corvallaResult.failure().reason));                          \
    } while (false)

// The result a stand-in for an operation gives: success, or a failure with a test's own reason.
inline Result<> outcome(bool succeeded, const QString &reason = QStringLiteral("guasto di prova"))
{
    if (succeeded)
        return {};
    return Failure::of(reason);
}
