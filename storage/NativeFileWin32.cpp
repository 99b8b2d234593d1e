// Files on Windows: CreateFileW with every sharing mode (other copies of the program, and a rename
// over a file, must not be refused), LockFileEx locks, FlushFileBuffers and file mappings.
#include "storage/NativeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

HANDLE handleOf(void *handle)
{
    return handle ? static_cast<HANDLE>(handle) : INVALID_HANDLE_VALUE;
}

// A path in the form the wide calls take past 260 characters: absolute, with backslashes, behind
// the \\?\ prefix (\\?\UNC\ for a network share).
std::wstring longPath(const QString &path)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (native.startsWith(QLatin1String("\\\\?\\")))
        return native.toStdWString();
    if (native.startsWith(QLatin1String("\\\\")))
        native = QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
    else
        native = QStringLiteral("\\\\?\\") + native;
    return native.toStdWString();
}

// The locks lie on one byte far past any data, so that they stop only other locks and never a
// read or a write of the file itself (Windows locks are mandatory for the bytes they cover).
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0;

} // namespace

bool NativeFile::open(const QString &path, Mode mode)
{
    close();
    DWORD access = GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
    case Mode::ReadWrite:
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_ALWAYS;
        break;
    case Mode::ReadOnly:
        break;
    case Mode::Replace:
        access = GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
        break;
    }
    const HANDLE h =
        CreateFileW(longPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    m_handle = h;
    SetLastError(ERROR_SUCCESS); // OPEN_ALWAYS leaves ERROR_ALREADY_EXISTS behind on success
    return true;
}

void NativeFile::close()
{
    if (m_handle) {
        CloseHandle(handleOf(m_handle)); // also lets the lock go
        m_handle = nullptr;
        m_locked = false;
    }
}

bool NativeFile::isOpen() const
{
    return m_handle != nullptr;
}

qint64 NativeFile::size() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handleOf(m_handle), &size))
        return -1;
    return qint64(size.QuadPart);
}

qint64 NativeFile::readAt(char *out, qint64 n, qint64 offset) const
{
    qint64 done = 0;
    while (done < n) {
        OVERLAPPED at = {};
        at.Offset = DWORD(quint64(offset + done) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset + done) >> 32);
        const DWORD want = DWORD(qMin<qint64>(n - done, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(handleOf(m_handle), out + done, want, &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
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
        OVERLAPPED at = {};
        at.Offset = DWORD(quint64(offset + done) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(quint64(offset + done) >> 32);
        const DWORD want = DWORD(qMin<qint64>(n - done, 1 << 30));
        DWORD put = 0;
        if (!WriteFile(handleOf(m_handle), data + done, want, &put, &at))
            return false;
        if (put == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += put;
    }
    return true;
}

bool NativeFile::resize(qint64 size)
{
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = size;
    return SetFileInformationByHandle(handleOf(m_handle), FileEndOfFileInfo, &end, sizeof end);
}

bool NativeFile::sync()
{
    return FlushFileBuffers(handleOf(m_handle));
}

bool NativeFile::tryLock(Lock lock)
{
    // A lock of the other kind replaces the one held, as flock() does: let it go first.
    if (m_locked) {
        UnlockFile(handleOf(m_handle), kLockOffsetLow, kLockOffsetHigh, 1, 0);
        m_locked = false;
    }
    OVERLAPPED at = {};
    at.Offset = kLockOffsetLow;
    at.OffsetHigh = kLockOffsetHigh;
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (lock == Lock::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (!LockFileEx(handleOf(m_handle), flags, 0, 1, 0, &at))
        return false;
    m_locked = true;
    return true;
}

std::shared_ptr<const char> NativeFile::map(qint64 size) const
{
    if (!m_handle || size <= 0)
        return nullptr;
    const HANDLE mapping = CreateFileMappingW(handleOf(m_handle), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping)
        return nullptr;
    void *at = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, SIZE_T(size));
    CloseHandle(mapping); // the view keeps the mapping for as long as it lives
    if (!at)
        return nullptr;
    return std::shared_ptr<const char>(static_cast<const char *>(at),
                                       [](const char *p) { UnmapViewOfFile(p); });
}

namespace NativeFiles {

// Windows locks no folder itself: the lock is a mutex named after the folder's full path (letters
// folded, as Windows names are), which every copy of the program run by the user sees, and which
// the system lets go when its process ends.
FolderLock::FolderLock(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = info.absoluteFilePath();
    const QByteArray key =
        QCryptographicHash::hash(path.toCaseFolded().toUtf8(), QCryptographicHash::Sha256).toHex();
    const std::wstring name = QStringLiteral("Local\\Corvalla-%1").arg(QLatin1String(key)).toStdWString();
    m_mutex = CreateMutexW(nullptr, FALSE, name.c_str());
}

FolderLock::~FolderLock()
{
    if (m_held)
        ReleaseMutex(static_cast<HANDLE>(m_mutex));
    if (m_mutex)
        CloseHandle(static_cast<HANDLE>(m_mutex));
}

bool FolderLock::isOpen() const
{
    return m_mutex != nullptr;
}

bool FolderLock::tryLock()
{
    if (!m_mutex)
        return false;
    if (m_held)
        return true;
    const DWORD waited = WaitForSingleObject(static_cast<HANDLE>(m_mutex), 0);
    // An abandoned mutex is one whose holder ended without letting it go: it is free now.
    m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (!m_held && waited == WAIT_TIMEOUT)
        SetLastError(ERROR_LOCK_VIOLATION);
    return m_held;
}

void syncFolder(const QString &)
{
    // NTFS makes a file's creation, renaming and removal durable itself.
}

bool syncFile(QFileDevice &file)
{
    const intptr_t handle = _get_osfhandle(file.handle());
    if (handle == -1) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return FlushFileBuffers(reinterpret_cast<HANDLE>(handle));
}

bool rename(const QString &from, const QString &to)
{
    return MoveFileExW(longPath(from).c_str(), longPath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool hardLink(const QString &from, const QString &to)
{
    return CreateHardLinkW(longPath(to).c_str(), longPath(from).c_str(), nullptr);
}

QByteArray identity(const QString &path)
{
    NativeFile file;
    if (!file.open(path, NativeFile::Mode::ReadOnly))
        return QByteArray();
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handleOf(file.m_handle), &info))
        return QByteArray();
    return QByteArray::number(quint64(info.dwVolumeSerialNumber)) + ':' +
           QByteArray::number((quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

bool makeFolder(const QString &path)
{
    return CreateDirectoryW(longPath(path).c_str(), nullptr);
}

void preferHugePages(void *, std::size_t)
{
    // Large pages on Windows need a privilege a user does not have: blocks stay as they are.
}

} // namespace NativeFiles
