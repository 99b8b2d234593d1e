#include "sheets/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define CORVALLA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVALLA_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
constexpr int kSilenceMs = 120 * 1000;
constexpr qsizetype kBufferBytes = 64 * 1024;
} // namespace

void ChildOutput::write(const void *data, qsizetype size)
{
    m_buffer.append(static_cast<const char *>(data), size);
    if (m_buffer.size() >= kBufferBytes)
        flush();
}

void ChildOutput::flush()
{
    const char *p = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0) {
        const ssize_t done = ::write(m_fd, p, size_t(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            _exit(1); // the parent stopped reading
        p += done;
        left -= done;
    }
    m_buffer.clear();
}

ChildProcess::~ChildProcess()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

bool ChildProcess::start(const std::function<void(ChildOutput &)> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    m_pid = ::fork();
    if (m_pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (m_pid == 0) {
        ::close(fds[0]);
        std::signal(SIGPIPE, SIG_DFL);
        // A crash of the library is the expected end of a damaged file, not news for the log.
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0)
            ::dup2(null, STDERR_FILENO);
#ifndef CORVALLA_ADDRESS_SANITIZER
        // A damaged file must not make the child take the machine's memory (the address
        // sanitizer's own reservations do not fit under such a limit, so it is left out there).
        const rlimit memory{2048ULL << 20, 2048ULL << 20};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        ChildOutput output(fds[1]);
        work(output);
        output.flush();
        _exit(0); // no exit handlers: they belong to the parent
    }
    ::close(fds[1]);
    m_fd = fds[0];
    return true;
}

bool ChildProcess::read(void *data, qsizetype size)
{
    char *p = static_cast<char *>(data);
    while (size > 0) {
        pollfd ready{m_fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kSilenceMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t got = ::read(m_fd, p, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        size -= got;
    }
    return true;
}
