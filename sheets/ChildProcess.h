#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <sys/types.h>

// The output of a child process, written through a buffer to the pipe its parent reads.
class ChildOutput
{
public:
    explicit ChildOutput(int fd) : m_fd(fd) {}
    void write(const void *data, qsizetype size);
    template <typename T> void put(T value) { write(&value, sizeof value); }
    void flush();

private:
    int m_fd;
    QByteArray m_buffer;
};

// Work done in a child process of its own, for a library that is not safe on damaged files: if
// the library crashes, loops or runs out of memory, only the child ends, and its parent sees its
// output stop. The child is a fork of the calling process: `work` must use nothing but the
// library, memory and its output (no Qt event loop, no other thread's state).
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess(); // ends the child if it still runs, and waits for it
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts the child running `work`; false when no child could be started.
    bool start(const std::function<void(ChildOutput &)> &work);
    // Reads exactly `size` bytes of the child's output; false when its output ended first (it
    // finished or died), or when it wrote nothing for two minutes.
    bool read(void *data, qsizetype size);
    template <typename T> bool get(T &value) { return read(&value, sizeof value); }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
};
