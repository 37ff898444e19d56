#pragma once
// Named pipes for the tests of code that must never wait on one. Should the
// code under test open such a pipe anyway and wait for a writer, release()
// opens the writing end and closes it again, so the waiting reader sees an
// end of file: the test then fails on its deadline instead of hanging the
// whole test program.

#include <QString>

#include <functional>
#include <initializer_list>

namespace zel::test {

class NamedPipe {
public:
    // Makes the pipe (any file or link there is replaced); fails the test
    // when it cannot.
    explicit NamedPipe(const QString& path);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const QString& path() const { return m_path; }
    // Lets a reader that waits in open() or read() go on (with no data).
    void release() const;

private:
    QString m_path;
};

// Runs the work on the calling thread (a window's work may need it) while a
// guard waits up to `ms`; when the work has not ended by then, the guard
// releases the pipes until it ends. True when it ended in time.
bool finishesWithin(int ms, const std::function<void()>& work, std::initializer_list<const NamedPipe*> pipes);

} // namespace zel::test
