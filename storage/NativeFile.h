#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <memory>

class QFileDevice;

namespace NativeFiles {
QByteArray identity(const QString &path);
}

// A file opened through the system's own calls, for what the toolkit's files do not give: reads
// and writes at an offset, durable writes, advisory locks between copies of the program and
// mappings that outlive the file's closing. One implementation per system (NativeFilePosix.cpp,
// NativeFileWin32.cpp) behind this one interface; nothing else in the program asks which system
// it runs on.
//
// Every call that fails leaves the system's error for SystemError::last().
class NativeFile
{
public:
    enum class Mode
    {
        ReadWrite, // reading and writing, the file made empty when it is missing
        ReadOnly,  // reading an existing file
        Replace,   // writing a file made anew, empty
    };
    enum class Lock
    {
        Shared,
        Exclusive
    };

    NativeFile() = default;
    ~NativeFile() { close(); }
    NativeFile(const NativeFile &) = delete;
    NativeFile &operator=(const NativeFile &) = delete;

    bool open(const QString &path, Mode mode);
    // Closes the file, which also lets its lock go.
    void close();
    bool isOpen() const;

    // The file's size in bytes; -1 on failure.
    qint64 size() const;
    // Reads up to `n` bytes at `offset` into `out`: fewer only at the end of the file; -1 on
    // failure.
    qint64 readAt(char *out, qint64 n, qint64 offset) const;
    // Writes all `n` bytes at `offset`.
    bool writeAt(const char *data, qint64 n, qint64 offset);
    // Cuts (or lengthens) the file to `size` bytes.
    bool resize(qint64 size);
    // Waits until what was written is on the disk.
    bool sync();

    // Tries once to take the lock, without waiting; an advisory lock of the whole file that other
    // copies of the program respect, shared among readers and exclusive for a writer. Taking the
    // other kind of lock than the one held changes it. False when another copy holds a lock that
    // conflicts (SystemError::Condition::LockedByAnotherCopy) or the lock failed.
    bool tryLock(Lock lock);

    // The first `size` bytes mapped read-only for as long as the returned pointer is held, also
    // after the file is closed; null when the system cannot map them.
    std::shared_ptr<const char> map(qint64 size) const;

private:
    friend QByteArray NativeFiles::identity(const QString &path);
#ifdef Q_OS_WIN
    void *m_handle = nullptr; // a HANDLE
    bool m_locked = false;
#else
    int m_fd = -1;
#endif
};

// Operations on names in a folder, with the same failures as NativeFile.
namespace NativeFiles {

// An exclusive lock on a folder, for files replaced by a rename (the settings files), which a lock
// of their own would not hold, and for a folder being filled: tried without waiting, and let go
// when the object goes (or its process ends). It leaves nothing in the folder. A folder that
// cannot be opened is not locked (isOpen() is false).
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool isOpen() const;
    // False when another copy of the program holds the folder
    // (SystemError::Condition::LockedByAnotherCopy) or the lock failed.
    bool tryLock();

private:
#ifdef Q_OS_WIN
    void *m_mutex = nullptr; // a named mutex: Windows cannot lock a folder itself
    bool m_held = false;
#else
    NativeFile m_folder;
#endif
};

// Makes the creation, renaming or removal of a file in `folder` durable (nothing to do where the
// system does it itself).
void syncFolder(const QString &folder);
// Waits until what was written through `file` (an open file of the toolkit) is on the disk.
bool syncFile(QFileDevice &file);
// Renames `from` to `to`, a file or a folder, replacing a file `to` in one step.
bool rename(const QString &from, const QString &to);
// Makes `to` a second name of the file `from` (a hard link); false where the disk cannot.
bool hardLink(const QString &from, const QString &to);
// What tells the file that `path` names from every other file: the same for two names of one
// file (hard links); empty when there is no such file.
QByteArray identity(const QString &path);
// Makes folder `path`; false when it cannot, also when it exists already.
bool makeFolder(const QString &path);
// Asks the system to back a large block of memory with huge pages where it can.
void preferHugePages(void *data, std::size_t size);

} // namespace NativeFiles
