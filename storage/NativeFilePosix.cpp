// Files on Linux and other POSIX systems: flock() locks, pread()/pwrite(), fdatasync() and mmap().
#include "storage/NativeFile.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool NativeFile::open(const QString &path, Mode mode)
{
    // Closing first means reopening the same object never leaves the previous descriptor or its
    // lock held.
    close();
    const QByteArray name = QFile::encodeName(path);
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadWrite:
        flags |= O_RDWR | O_CREAT;
        break;
    case Mode::ReadOnly:
        flags |= O_RDONLY;
        break;
    case Mode::Replace:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    }
    // The 0666 mode applies only to a file created here and is narrowed by the process umask.
    m_fd = ::open(name.constData(), flags, 0666);
    return m_fd >= 0;
}

void NativeFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd); // also lets the lock go
        m_fd = -1;
    }
}

bool NativeFile::isOpen() const
{
    return m_fd >= 0;
}

qint64 NativeFile::size() const
{
    struct stat st;
    if (m_fd < 0) {
        // Sets an error for SystemError::last() when no file is open, since no system call ran.
        errno = EBADF;
        return -1;
    }
    if (::fstat(m_fd, &st) != 0)
        return -1;
    return qint64(st.st_size);
}

qint64 NativeFile::readAt(char *out, qint64 n, qint64 offset) const
{
    qint64 done = 0;
    while (done < n) {
        // pread may give fewer bytes than asked, so the loop goes on. An interrupted read is
        // retried, and a return of 0 is the end of the file, giving the count read so far.
        const ssize_t got = ::pread(m_fd, out + done, size_t(n - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool NativeFile::writeAt(const char *data, qint64 n, qint64 offset)
{
    qint64 done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(m_fd, data + done, size_t(n - done), off_t(offset + done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that puts nothing would loop forever; it is reported as a full disk so the
        // caller gets an error.
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        done += put;
    }
    return true;
}

bool NativeFile::resize(qint64 size)
{
    return ::ftruncate(m_fd, off_t(size)) == 0;
}

bool NativeFile::sync()
{
    // fdatasync flushes the data and what is needed to read it back, such as the size, but not
    // every attribute.
    return ::fdatasync(m_fd) == 0;
}

bool NativeFile::tryLock(Lock lock)
{
    for (;;) {
        // LOCK_NB makes a held lock fail at once instead of waiting; an interrupted call is
        // retried. The lock belongs to the open descriptor, so close() lets it go.
        if (::flock(m_fd, (lock == Lock::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

std::shared_ptr<const char> NativeFile::map(qint64 size) const
{
    // A zero-length mapping is refused by mmap, so an empty file gives null here.
    if (m_fd < 0 || size <= 0)
        return nullptr;
    const size_t bytes = size_t(size);
    void *at = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, m_fd, 0);
    if (at == MAP_FAILED)
        return nullptr;
    // A shared mapping stays valid after the descriptor closes. The deleter unmaps with the length
    // it captured.
    return std::shared_ptr<const char>(static_cast<const char *>(at),
                                       [bytes](const char *p) { ::munmap(const_cast<char *>(p), bytes); });
}

namespace NativeFiles {

FolderLock::FolderLock(const QString &folder)
{
    // O_DIRECTORY makes a plain file at that path fail here, so only a folder gets opened for the
    // lock.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        m_folder.open(folder, NativeFile::Mode::ReadOnly);
    }
}

FolderLock::~FolderLock() = default;

bool FolderLock::isOpen() const
{
    return m_folder.isOpen();
}

bool FolderLock::tryLock()
{
    return m_folder.tryLock(NativeFile::Lock::Exclusive);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // fsync on the folder's descriptor makes its entries durable; failures are ignored.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool syncFile(QFileDevice &file)
{
    // handle() is -1 for a closed device, which makes fsync fail with EBADF.
    return ::fsync(file.handle()) == 0;
}

bool rename(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool hardLink(const QString &from, const QString &to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QByteArray identity(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    // Device and inode together name one file, and hard links share them: device 2049 with inode
    // 77 gives "2049:77".
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

bool makeFolder(const QString &path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0;
}

void preferHugePages(void *data, std::size_t size)
{
    // Only the whole huge pages inside the block are asked for; a small block is left as it is.
    constexpr std::uintptr_t kHuge = 2u << 20;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(data);
    // For a block starting 256 bytes past 16 MiB with size 5 MiB, start rounds up to 18 MiB and
    // end rounds down to 20 MiB, so 2 MiB is advised. A failed madvise is ignored.
    const std::uintptr_t start = (from + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (from + size) & ~(kHuge - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

} // namespace NativeFiles
