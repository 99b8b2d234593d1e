// The tests' use of the system on Linux: capabilities, the file-size limit and tmpfs mounts.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Bits for three capability numbers below 32, so all of them sit in the first of the two 32-bit
// data words; these are the overrides that let a privileged process read, search or change files
// whatever their mode bits say.
constexpr quint32 kFileOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Reads (set false) or writes (set true) the capabilities with the raw syscalls; version 3 uses
// two data words, pid 0 means the calling thread, and the result is true only when the call
// returns 0.
bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}
} // namespace

FilePermissionsEnforced::FilePermissionsEnforced()
{
    __user_cap_data_struct data[2] = {};
    // When the read fails or none of the three overrides is effective, as in an unprivileged run,
    // nothing is saved or changed.
    if (!capabilities(data, false) || !(data[0].effective & kFileOverrides))
        return;
    m_saved[0] = data[0].effective;
    m_saved[1] = data[1].effective;
    // Only the effective set is lowered; the permitted set keeps the overrides, and that is what
    // lets the destructor raise them again.
    data[0].effective &= ~kFileOverrides;
    m_changed = capabilities(data, true);
}

FilePermissionsEnforced::~FilePermissionsEnforced()
{
    if (!m_changed)
        return;
    __user_cap_data_struct data[2] = {};
    // Reads the current sets again so that only the effective words are put back, while permitted
    // and inheritable stay as they are now.
    if (capabilities(data, false)) {
        data[0].effective = m_saved[0];
        data[1].effective = m_saved[1];
        capabilities(data, true);
    }
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        QFAIL("the file-size limit cannot be read");
    m_saved = limit.rlim_cur;
    // Ignoring SIGXFSZ means a write past the limit fails with an error instead of the signal
    // ending the test process.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit stays, so the destructor can raise the soft
    // limit back to the saved value.
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        QFAIL("the file-size limit cannot be set");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_saved);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

SmallDisk::SmallDisk(qint64 bytes)
{
    QTemporaryDir folder;
    folder.setAutoRemove(false);
    m_path = folder.path();
    const QByteArray options = "size=" + QByteArray::number(bytes);
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    QDir().rmdir(m_path);
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(m_path).constData(), &st) != 0)
        return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}
