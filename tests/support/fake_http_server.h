#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for network tests: it answers one
// connection at a time on its own thread from a handler the test supplies,
// can misbehave on purpose (delay, stall, hang up, trickle, huge or chunked
// bodies) and logs every request with its arrival time.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zel::test {

using FakeHeaders = QList<QPair<QByteArray, QByteArray>>;

struct FakeRequest {
    QByteArray method;
    QByteArray path; // with the query
    FakeHeaders headers;
    QByteArray body;                               // by Content-Length
    std::chrono::steady_clock::time_point arrived; // when the connection was accepted

    QByteArray header(const QByteArray& name) const; // case-insensitive, empty when missing
};

struct FakeReply {
    int status = 200;
    FakeHeaders headers{}; // Content-Length is added unless given, chunked or stalled
    QByteArray body{};
    std::chrono::milliseconds delay{0};   // silence before the answer
    bool stallAfterHeaders = false;       // headers, then silence until the client leaves
    bool closeWithoutAnswer = false;      // hang up right after reading the request
    bool chunked = false;                 // Transfer-Encoding: chunked
    qint64 fillerBytes = 0;               // that many 'x' streamed after body
    std::chrono::milliseconds trickle{0}; // pause before each byte of body
};

// Runs on the server thread, one request at a time, after the request is
// logged; it may keep state of its own and may call requests()/requestCount().
using FakeHandler = std::function<FakeReply(const FakeRequest&)>;

class FakeHttpServer {
public:
    // Listens on 127.0.0.1 at a free port; throws std::runtime_error when it cannot.
    // Without a handler every request gets "200" with an empty body.
    explicit FakeHttpServer(FakeHandler handler = {});
    ~FakeHttpServer(); // wakes the thread from any wait and joins it
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    quint16 port() const { return m_port; }
    QString url(const QString& path = QStringLiteral("/")) const;
    void setHandler(FakeHandler handler);

    std::vector<FakeRequest> requests() const;
    int requestCount() const;
    // Every accepted connection, also those that never sent a valid request.
    int connectionCount() const { return m_connections.load(); }

private:
    void run();
    void serve(int fd, std::chrono::steady_clock::time_point accepted);
    bool readRequest(int fd, FakeRequest& request);
    void answer(int fd, const FakeRequest& request, const FakeReply& reply);
    // Waits for fd to become ready for events; false on stop, time-out or error.
    bool waitFor(int fd, short events, int timeoutMs) const;
    // Keeps the connection open until the deadline (true) or until the client
    // leaves or the server stops (false); timeoutMs < 0 waits without deadline.
    bool idle(int fd, int timeoutMs) const;
    bool sendAll(int fd, const QByteArray& data) const;

    int m_listenFd = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    mutable std::mutex m_mutex; // guards m_log
    std::vector<FakeRequest> m_log;
    std::mutex m_handlerMutex;
    FakeHandler m_handler;
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// A loopback port that is bound but not listening: connecting is refused.
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

struct FakeFormPart {
    QByteArray name;
    FakeHeaders headers; // all part headers, Content-Disposition included
    QByteArray value;

    QByteArray header(const QByteArray& name) const;
};

// Strict multipart/form-data reader: empty when the body does not follow the
// boundary of the request's Content-Type exactly.
QList<FakeFormPart> parseMultipart(const FakeRequest& request);

} // namespace zel::test
