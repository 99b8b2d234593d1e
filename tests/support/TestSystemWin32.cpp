// The tests' use of the system on Windows, which has neither a file-size limit for a process nor a
// small disk to mount without administrator rights: the fixtures do nothing there, and the tests
// that need them are left out of the Windows run with that reason (scripts/test-windows.sh).
#include "TestSupport.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

FilePermissionsEnforced::FilePermissionsEnforced() = default;
FilePermissionsEnforced::~FilePermissionsEnforced() = default;

FileSizeLimit::FileSizeLimit(qint64) {}
FileSizeLimit::~FileSizeLimit() = default;

SmallDisk::SmallDisk(qint64)
{
    QTemporaryDir folder;
    folder.setAutoRemove(false);
    m_path = folder.path();
}

SmallDisk::~SmallDisk()
{
    QDir().rmdir(m_path);
}

qint64 SmallDisk::freeBytes() const
{
    return QStorageInfo(m_path).bytesAvailable();
}
