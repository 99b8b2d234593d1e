/*
 * Retries each lock attempt in one loop. A try refused because another copy holds the lock is
 * repeated after pauses that double from 1 ms up to 20 ms, until 2000 ms pass. A disk without
 * locks counts as success.
 */
#include "storage/FileLock.h"

#include "text/SystemError.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace FileLock {

namespace {
constexpr int kLockWaitMs = 2000;

// Tries `attempt` until it succeeds, fails for another reason than a lock held elsewhere, or the
// wait is over.
bool retry(const std::function<bool()> &attempt)
{
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 1;
    for (;;) {
        SystemError::clear();
        if (attempt())
            return true;
        const int reason = SystemError::last();
        if (SystemError::is(reason, SystemError::Condition::LocksUnsupported))
            return true;
        if (!SystemError::is(reason, SystemError::Condition::LockedByAnotherCopy))
            return false;
        const qint64 left = kLockWaitMs - clock.elapsed();
        if (left <= 0)
            return false;
        // The pause is cut to the time left, so with 5 ms left it sleeps 5, not 20.
        QThread::msleep(ulong(qMin<qint64>(pauseMs, left)));
        pauseMs = qMin(pauseMs * 2, 20);
    }
}
} // namespace

bool take(NativeFile &file, NativeFile::Lock lock)
{
    return retry([&] { return file.tryLock(lock); });
}

FolderLock::FolderLock(const QString &folder) : m_lock(folder)
{
    if (m_lock.isOpen())
        m_held = retry([this] { return m_lock.tryLock(); });
}

} // namespace FileLock
