/*
 * Creates and removes FIFOs, and runs a watchdog that unblocks readers stuck on them. The
 * destructor releases any waiting reader before unlinking the path. finishesWithin runs the work
 * on the calling thread while a guard thread waits for the deadline. After that it releases the
 * given pipes every 5 ms until the work returns.
 */
#include "support/named_pipe.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel::test {

NamedPipe::NamedPipe(const QString& path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    EXPECT_EQ(::mkfifo(name.constData(), 0600), 0) << name.constData();
}

NamedPipe::~NamedPipe()
{
    // A reader still blocked on the pipe is woken before the path disappears.
    release();
    ::unlink(QFile::encodeName(m_path).constData());
}

void NamedPipe::release() const
{
    // Succeeds only while a reader has the pipe open or waits to: that
    // reader's open() returns, and the close gives it an end of file.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

bool finishesWithin(int ms, const std::function<void()>& work, std::initializer_list<const NamedPipe*> pipes)
{
    std::atomic<bool> done = false;
    std::atomic<bool> fired = false;
    const std::vector<const NamedPipe*> toRelease(pipes);
    std::thread guard([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Releases repeat because the work may open a pipe again, or open another one, after a
        // release.
        while (!done) {
            fired = true;
            for (const NamedPipe* p : toRelease)
                p->release();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    done = true;
    // The join must come before returning, since the guard captures done, fired and toRelease by
    // reference.
    guard.join();
    return !fired;
}

} // namespace zel::test
