// Blocking POSIX sockets keep this server independent of any event loop, so
// it works under tests that never start one. Every wait goes through poll()
// together with a self-pipe, which is how the destructor wakes the thread out
// of accept, read, delay or stall without timing games.

#include "fake_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace zel::test {

namespace {

using Clock = std::chrono::steady_clock;

// A header block still unfinished after 64 KiB gets the request refused.
constexpr int kHeaderLimit = 64 * 1024;
constexpr int kClientSilenceMs = 10000; // a client that stops mid-request is dropped

// Linear search in which the first match wins when a name repeats; a missing header and one with
// an empty value both come back empty.
QByteArray findHeader(const FakeHeaders& headers, const QByteArray& name)
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// Lines with no colon, or with the colon first, are dropped; name and value are trimmed, so "Host:
// a " gives ("Host", "a").
FakeHeaders parseHeaderLines(const QList<QByteArray>& lines)
{
    FakeHeaders headers;
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

// Unknown codes get the filler phrase, so 418 produces the status line "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Returns 0 when getsockname fails; callers treat 0 as failure because a successfully bound port
// is never 0.
quint16 boundPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

} // namespace

QByteArray FakeRequest::header(const QByteArray& name) const
{
    return findHeader(headers, name);
}
QByteArray FakeFormPart::header(const QByteArray& name) const
{
    return findHeader(headers, name);
}

FakeHttpServer::FakeHttpServer(FakeHandler handler) : m_handler(std::move(handler))
{
    // The read end of this pipe is polled next to every socket, so a single byte written by the
    // destructor wakes every wait at once.
    if (pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("fake server: pipe failed");
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(0);
    // m_port is assigned inside the condition, and short-circuiting stops at the first failing
    // step; the cleanup closes only the descriptors that were actually opened.
    if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || listen(m_listenFd, 16) != 0 || (m_port = boundPort(m_listenFd)) == 0) {
        for (int fd : {m_listenFd, m_wake[0], m_wake[1]})
            if (fd >= 0)
                close(fd);
        throw std::runtime_error("fake server: cannot listen on 127.0.0.1");
    }
    // The thread is started last, so it only sees members that are already fully set up.
    m_thread = std::thread([this] { run(); });
}

FakeHttpServer::~FakeHttpServer()
{
    const char stop = 's';
    // The byte is never read, so the wake end stays readable and every later wait in the thread
    // fails as well until run returns.
    [[maybe_unused]] const ssize_t written = write(m_wake[1], &stop, 1);
    // Joining before closing the descriptors means the thread can never poll a descriptor that is
    // already closed.
    m_thread.join();
    close(m_listenFd);
    close(m_wake[0]);
    close(m_wake[1]);
}

QString FakeHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void FakeHttpServer::setHandler(FakeHandler handler)
{
    // serve holds this same mutex while calling the handler, so a replacement waits for any call
    // in progress to finish.
    std::lock_guard lock(m_handlerMutex);
    m_handler = std::move(handler);
}

std::vector<FakeRequest> FakeHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

int FakeHttpServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_log.size());
}

void FakeHttpServer::run()
{
    // With timeout -1 the wait ends only for a new connection or the stop byte; connections are
    // served one at a time, so the next accept waits until serve is done.
    while (waitFor(m_listenFd, POLLIN, -1)) {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_connections;
        // The timestamp is taken before the request is read, so arrived also covers the time the
        // client took to send it.
        serve(fd, Clock::now());
        close(fd);
    }
}

void FakeHttpServer::serve(int fd, Clock::time_point accepted)
{
    FakeRequest request;
    request.arrived = accepted;
    if (!readRequest(fd, request))
        return; // not HTTP (a TLS greeting, for one): hang up
    {
        std::lock_guard lock(m_mutex);
        // The request is logged before the handler runs, so a handler calling requests() already
        // sees it; with no handler the default reply is 200 with an empty body.
        m_log.push_back(request);
    }
    FakeReply reply;
    {
        std::lock_guard lock(m_handlerMutex); // the handler keeps its state between calls
        if (m_handler)
            reply = m_handler(request);
    }
    answer(fd, request, reply);
}

bool FakeHttpServer::readRequest(int fd, FakeRequest& request)
{
    QByteArray data;
    qsizetype headerEnd = -1;
    // Reading stops at the blank line after the headers; any bytes that came after it are kept as
    // the start of the body.
    while (headerEnd < 0) {
        char buffer[4096];
        if (!waitFor(fd, POLLIN, kClientSilenceMs))
            return false;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        data.append(buffer, n);
        // The first byte must be an uppercase letter, so a binary greeting is rejected after the
        // first read instead of waiting for a header end that never comes.
        if (!(data[0] >= 'A' && data[0] <= 'Z') || data.size() > kHeaderLimit)
            return false;
        headerEnd = data.indexOf("\r\n\r\n");
    }
    // Splitting on LF and then trimming also strips the CR that ends each CRLF line.
    QList<QByteArray> lines = data.left(headerEnd).split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    // The request line needs exactly three space-separated parts, as in "GET /x HTTP/1.1"; a
    // doubled space fails.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return false;
    request.method = requestLine[0];
    request.path = requestLine[1];
    request.headers = parseHeaderLines(lines);

    bool validLength = true;
    // A missing Content-Length means an empty body; a value that is not a number or is negative
    // rejects the request.
    const qint64 length =
        request.header("Content-Length").isEmpty() ? 0 : request.header("Content-Length").toLongLong(&validLength);
    if (!validLength || length < 0)
        return false;
    request.body = data.mid(headerEnd + 4);
    // Reads until at least length bytes are in; truncate then drops any extra bytes that came with
    // the last read.
    while (request.body.size() < length) {
        char buffer[65536];
        if (!waitFor(fd, POLLIN, kClientSilenceMs))
            return false;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        request.body.append(buffer, n);
    }
    request.body.truncate(length);
    return true;
}

void FakeHttpServer::answer(int fd, const FakeRequest& request, const FakeReply& reply)
{
    // Returning without writing leaves run to close the socket at once.
    if (reply.closeWithoutAnswer)
        return;
    // A false result from idle means the client left or the server is stopping, so nothing is
    // sent.
    if (reply.delay.count() > 0 && !idle(fd, int(reply.delay.count())))
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    // Content-Length counts body plus filler, so a 5-byte body with 100 filler bytes gives 105.
    if (reply.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!reply.stallAfterHeaders && findHeader(reply.headers, "Content-Length").isEmpty())
        head += "Content-Length: " + QByteArray::number(reply.body.size() + reply.fillerBytes) + "\r\n";
    // Connection: close tells the client that the end of the stream ends the response, which fits
    // one request per connection.
    head += "Connection: close\r\n\r\n";
    if (!sendAll(fd, head))
        return;
    if (reply.stallAfterHeaders) {
        // After the headers the server only waits, with no deadline, until the client leaves or
        // the server stops.
        idle(fd, -1);
        return;
    }
    // HEAD gets every header, including the Content-Length of the body it would have had, but no
    // body bytes.
    if (request.method == "HEAD")
        return;

    // In chunked mode each piece is framed as hex size, CRLF, data, CRLF, so 26 bytes go out as
    // "1a\r\n…\r\n"; empty pieces are skipped because an empty chunk would mark the end.
    auto piece = [&](const QByteArray& bytes) {
        if (bytes.isEmpty())
            return true;
        return sendAll(fd, reply.chunked ? QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n" : bytes);
    };
    // Trickle mode sends each body byte on its own after a pause, and as its own chunk when
    // chunked.
    if (reply.trickle.count() > 0) {
        for (char c : reply.body)
            if (!idle(fd, int(reply.trickle.count())) || !piece(QByteArray(1, c)))
                return;
    } else if (!piece(reply.body)) {
        return;
    }
    // Filler goes out in 64 KiB blocks of 'x', the last one cut to what is left: 100000 bytes are
    // sent as 65536 and then 34464.
    const QByteArray block(64 * 1024, 'x');
    for (qint64 left = reply.fillerBytes; left > 0; left -= block.size())
        if (!piece(block.left(qsizetype(std::min<qint64>(left, block.size())))))
            return;
    if (reply.chunked)
        sendAll(fd, "0\r\n\r\n");
    // Shutting down the write side marks the end of the data; the descriptor itself stays open
    // until run closes it.
    shutdown(fd, SHUT_WR);
}

bool FakeHttpServer::waitFor(int fd, short events, int timeoutMs) const
{
    pollfd fds[2] = {{fd, events, 0}, {m_wake[0], POLLIN, 0}};
    for (;;) {
        const int ready = poll(fds, 2, timeoutMs);
        // An interrupted poll is restarted with the full timeout again.
        if (ready < 0 && errno == EINTR)
            continue;
        // Time-out, error, or any event on the wake pipe counts as failure, and stopping wins even
        // when fd is ready too.
        if (ready <= 0 || fds[1].revents != 0)
            return false;
        // POLLHUP and POLLERR also count as ready, so the following recv or send runs into the
        // error itself instead of waiting.
        return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

bool FakeHttpServer::idle(int fd, int timeoutMs) const
{
    // The deadline is fixed once and each poll waits only for the time left, so interruptions and
    // incoming bytes do not stretch it.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int waitMs = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return true;
            waitMs = int(left);
        }
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = poll(fds, 2, waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[1].revents != 0)
            return false;
        // Bytes from the client are read and thrown away so they stop keeping POLLIN set; recv
        // returning 0 or an error ends the idle wait.
        if (fds[0].revents != 0) {
            char buffer[1024];
            if (recv(fd, buffer, sizeof buffer, 0) <= 0)
                return false; // the client has gone
        }
    }
}

bool FakeHttpServer::sendAll(int fd, const QByteArray& data) const
{
    qsizetype done = 0;
    while (done < data.size()) {
        if (!waitFor(fd, POLLOUT, kClientSilenceMs))
            return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // signal.
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte send counts as failure, so the loop cannot spin without making progress.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

ClosedLoopbackPort::ClosedLoopbackPort()
{
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(0);
    // There is no listen call, so connections are refused while this descriptor holds the port and
    // keeps others from binding it.
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || (m_port = boundPort(m_fd)) == 0) {
        if (m_fd >= 0)
            close(m_fd);
        throw std::runtime_error("cannot reserve a loopback port");
    }
}

ClosedLoopbackPort::~ClosedLoopbackPort()
{
    close(m_fd);
}

QList<FakeFormPart> parseMultipart(const FakeRequest& request)
{
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    // The boundary is the text after "boundary=" up to the next semicolon, with quotes removed:
    // boundary="ab"; x=1 gives ab.
    QByteArray boundary = type.mid(at + 9).split(';').first().trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray& body = request.body;
    if (!body.startsWith(delimiter))
        return {};

    QList<FakeFormPart> parts;
    qsizetype pos = delimiter.size();
    for (;;) {
        // After a delimiter, "--" with or without a final CRLF ends the body; anything else must
        // be CRLF followed by a part.
        if (body.mid(pos) == "--\r\n" || body.mid(pos) == "--")
            return parts;
        if (body.mid(pos, 2) != "\r\n")
            return {};
        pos += 2;
        // A part ends at the CRLF before the next delimiter, so that CRLF belongs to the delimiter
        // and not to the value.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            return {};
        const QByteArray part = body.mid(pos, next - pos);
        const qsizetype split = part.indexOf("\r\n\r\n");
        if (split < 0)
            return {};
        FakeFormPart parsed;
        parsed.headers = parseHeaderLines(part.left(split).split('\n'));
        parsed.value = part.mid(split + 4);
        const QByteArray disposition = parsed.header("Content-Disposition");
        const qsizetype nameAt = disposition.indexOf("name=\"");
        if (nameAt < 0)
            return {};
        const qsizetype nameEnd = disposition.indexOf('"', nameAt + 6);
        parsed.name = disposition.mid(nameAt + 6, nameEnd - nameAt - 6);
        parts.append(parsed);
        // Moves past the CRLF and the delimiter, so the next pass checks what follows that
        // delimiter.
        pos = next + 2 + delimiter.size();
    }
}

} // namespace zel::test
