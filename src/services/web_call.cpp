// HTTP on libcurl, driven through its multi interface so that the read
// time-out can mean what the user expects of a slow line: "nothing arrived
// for that long", not "the whole download took that long". A progress
// callback notes the time of the last byte moved; the transfer loop wakes up
// often enough to end a silent transfer on time. The only process-wide state
// is libcurl's one-time initialisation.

#include "services/web_call.h"

#include <QRandomGenerator>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <mutex>

namespace zel {

namespace {

using Clock = std::chrono::steady_clock;

// The fixed user-agent string that Vytvorit_HTTP_klienta sets on every client it re-creates;
// send() passes it to libcurl only when it is not empty.
const char kUserAgent[] = "Mozilla/5.0 (Windows NT 6.2; WOW64; rv:26.0) Gecko/20100101 Firefox/26.0";
// Cap on redirect hops; it matters only while the client follows redirects.
constexpr long kMaxRedirects = 5;

// Runs curl_global_init exactly once per process, even when several threads send their first
// request at the same time; a failed initialisation is remembered and never retried, so every
// later send() fails the same way.
bool curlReady()
{
    static std::once_flag once;
    static CURLcode initResult = CURLE_OK;
    std::call_once(once, [] { initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return initResult == CURLE_OK;
}

// Percent-encodes the double quote, CR and LF so that a field name cannot close the quoted
// name="..." parameter or start a new header line inside the part.
QByteArray quoteFieldName(const QByteArray& name)
{
    QByteArray out = name;
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return out;
}

// Two random 64-bit numbers written in base 36, so one boundary is very unlikely to appear in any
// field by chance.
QByteArray randomBoundary()
{
    QRandomGenerator* random = QRandomGenerator::global();
    return "----zelvarinka" + QByteArray::number(random->generate64(), 36)
           + QByteArray::number(random->generate64(), 36);
}

struct EncodedForm {
    QByteArray contentType;
    QByteArray body;
};

// Builds the multipart body: for each field, a boundary line, Content-Disposition, the field's own
// part headers in order, a blank line and the raw value; a closing "--boundary--" line ends the
// body.
EncodedForm encodeForm(const FormData& form)
{
    QByteArray boundary;
    bool clash = true;
    // Draws again while the boundary occurs in any field's name or value, so that no part can end
    // early; the loop almost always runs only once.
    while (clash) {
        boundary = randomBoundary();
        clash = std::any_of(form.fields.begin(), form.fields.end(), [&](const FormField& f) {
            return f.value.contains(boundary) || f.name.contains(boundary);
        });
    }
    QByteArray body;
    for (const FormField& field : form.fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + quoteFieldName(field.name) + "\"\r\n";
        for (const auto& header : field.partHeaders)
            body += header.first + ": " + header.second + "\r\n";
        body += "\r\n" + field.value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, body};
}

// Header names compare case-insensitively, so a caller's "content-type" stops the form's own
// Content-Type from being added as well.
bool hasHeader(const HttpHeaders& headers, const QByteArray& name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Doubles a positive time-out and keeps -1 ("none") as it is; for example 1500 becomes 3000, and
// anything above INT_MAX / 2 is clamped to INT_MAX instead of overflowing.
int doubled(int ms)
{
    return ms > 0 ? int(std::min<qint64>(qint64(ms) * 2, INT_MAX)) : ms;
}

// Everything one send() shares with libcurl's callbacks.
struct Transfer {
    // Body of the current answer only; onHeader clears it when a new status line begins.
    QByteArray body;
    HttpHeaders headers;
    // Byte cap on the body; onBody refuses the chunk that would push the body past it.
    qint64 maxBodyBytes = 0;
    bool tooLarge = false;
    int readTimeoutMs = -1;
    // Set by onConnected; until then the read time-out does not apply and only the connect
    // time-out limits the wait.
    bool connected = false;
    bool readTimedOut = false;
    // Time of the last header, body byte or progress change, which the silence rule measures from.
    Clock::time_point lastActivity = Clock::now();
    // Cumulative download and upload totals as last reported by onProgress; the speed window
    // subtracts windowBytes from their sum.
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;

    // The whole request's deadline, and the speed an answer must keep.
    Clock::time_point started = Clock::now();
    int totalMs = -1;
    bool overDeadline = false;
    int speedWindowMs = -1;
    qint64 minBytesPerSecond = 0;
    // The speed rule starts with the first header line, so a slow connect or TLS handshake is not
    // counted as a slow answer.
    bool answerStarted = false;
    Clock::time_point windowStart;
    curl_off_t windowBytes = 0;
    bool tooSlow = false;
    bool cancelled = false; // the program is ending

    void touch() { lastActivity = Clock::now(); }
    // True once the line has been connected and silent for at least readTimeoutMs; with no read
    // time-out (-1) it is never true.
    bool silentTooLong(Clock::time_point now) const
    {
        return connected && readTimeoutMs > 0 && now - lastActivity >= std::chrono::milliseconds(readTimeoutMs);
    }
    // tooLarge is not part of this test: onBody ends such a transfer itself by returning a short
    // count, and send() checks it separately.
    bool failed() const { return readTimedOut || overDeadline || tooSlow || cancelled; }
    // Notes a broken rule; true when the transfer must end.
    bool check(Clock::time_point now)
    {
        // Every rule is checked on each call and every flag stays set once set, so send() can
        // report the exact reason even after libcurl ends the transfer.
        if (Webova_volani_ukoncena())
            cancelled = true;
        if (silentTooLong(now))
            readTimedOut = true;
        if (totalMs > 0 && now - started >= std::chrono::milliseconds(totalMs))
            overDeadline = true;
        if (answerStarted && speedWindowMs > 0 && now - windowStart >= std::chrono::milliseconds(speedWindowMs)) {
            const curl_off_t moved = lastDown + lastUp - windowBytes;
            // Compares without dividing: with a 4000 ms window and 100 bytes a second, moved *
            // 1000 must reach 100 * 4000, that is at least 400 bytes in the window.
            if (qint64(moved) * 1000 < minBytesPerSecond * speedWindowMs) {
                tooSlow = true;
            } else {
                // A window that kept the speed starts the next one here, from the current totals.
                windowStart = now;
                windowBytes = lastDown + lastUp;
            }
        }
        return failed();
    }
    // How long the transfer loop may sleep before a rule could break.
    int wakeInMs(Clock::time_point now) const
    {
        // Short enough that a program that is ending is seen at once.
        qint64 wait = 100;
        auto until = [&](Clock::time_point when) {
            // One millisecond is added so the loop wakes just after a deadline rather than just
            // before it, and the wait is never less than 1 ms.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count() + 1;
            wait = std::min<qint64>(wait, std::max<qint64>(left, 1));
        };
        if (connected && readTimeoutMs > 0)
            until(lastActivity + std::chrono::milliseconds(readTimeoutMs));
        if (totalMs > 0)
            until(started + std::chrono::milliseconds(totalMs));
        if (answerStarted && speedWindowMs > 0)
            until(windowStart + std::chrono::milliseconds(speedWindowMs));
        return int(wait);
    }
};

// libcurl's write callback; size * count is the chunk length, and any return other than that
// length makes libcurl fail the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->touch();
    // For example, with a cap of 100 bytes, 90 already stored and a chunk of 20, 110 > 100, so the
    // chunk is dropped and the transfer stops.
    if (t->body.size() + qint64(n) > t->maxBodyBytes) {
        t->tooLarge = true;
        return 0; // anything but n stops the transfer
    }
    t->body.append(data, qsizetype(n));
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->touch();
    // The first header line of the first answer opens the first speed window, using the totals
    // known at that moment.
    if (!t->answerStarted) {
        t->answerStarted = true;
        t->windowStart = t->lastActivity;
        t->windowBytes = t->lastDown + t->lastUp;
    }
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    // A status line begins each answer, including redirect and 100 Continue answers; header lines
    // are only appended after it.
    if (line.startsWith("HTTP/")) {
        // A new answer begins (after a redirect or "100 Continue"): only the
        // final one is reported.
        t->headers.clear();
        t->body.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        t->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return n;
}

// Called once the connection is ready and before the request is sent; returning CURL_PREREQFUNC_OK
// lets the request go ahead.
int onConnected(void* user, char*, char*, int, int)
{
    auto* t = static_cast<Transfer*>(user);
    t->connected = true;
    t->touch();
    return CURL_PREREQFUNC_OK;
}

// Counts as activity only when a byte total has changed, because libcurl also calls this callback
// while nothing moves.
int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up)
{
    auto* t = static_cast<Transfer*>(user);
    if (down != t->lastDown || up != t->lastUp) {
        t->lastDown = down;
        t->lastUp = up;
        t->touch();
    }
    return t->check(Clock::now()) ? 1 : 0; // non-zero aborts the transfer
}

// Runs one added transfer until it ends or breaks one of the rules (silence,
// deadline, speed); libcurl alone would look at a silent line only once a second.
CURLcode drive(CURLM* multi, CURL* easy, Transfer& t)
{
    // libcurl's own progress checks are not enough, so every pass runs check() itself and sleeps
    // no longer than wakeInMs allows.
    while (!t.failed()) {
        int running = 0;
        // A multi-interface error has no CURLcode of its own, so it is reported as
        // CURLE_FAILED_INIT.
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        // When nothing is running, the transfer is over; its result comes from the DONE message
        // for this easy handle, or CURLE_FAILED_INIT if no such message arrives.
        if (running == 0) {
            CURLcode code = CURLE_FAILED_INIT;
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
                    code = msg->data.result;
            return code;
        }
        const Clock::time_point now = Clock::now();
        if (t.check(now))
            break;
        curl_multi_poll(multi, nullptr, 0, t.wakeInMs(now), nullptr);
    }
    // Reached only after a broken rule; send() reports the rule from the flags before it looks at
    // this code.
    return CURLE_OPERATION_TIMEDOUT;
}

// unique_ptr deleter, so the header list is freed on every return path of send().
struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

// Linear search; it returns the first match, so a repeated header yields only its first value.
QByteArray HttpResponse::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

void Pridat_pole_formulare(FormData& form, const QString& name, const QString& value)
{
    // The value goes in as UTF-8 and is sent byte for byte, which matches the declared charset and
    // 8bit encoding.
    form.fields.append({name.toUtf8(),
                        value.toUtf8(),
                        {{"Content-Type", "text/plain; charset=utf-8"}, {"Content-Transfer-Encoding", "8bit"}}});
}

// The easy handle carries the request, the multi handle the connection cache;
// both live as long as the client so consecutive requests reuse connections.
struct HttpClient::Handles {
    // Both handles are created together in send() and freed together here; a failed half-creation
    // is cleaned up by this destructor.
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    ~Handles()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }
};

// Defaulted here, where Handles is a complete type, because unique_ptr needs the complete type to
// destroy it.
HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

void HttpClient::reset()
{
    // Dropping the handles closes cached connections; m_caBundlePath is deliberately not cleared.
    m_handles.reset();
    m_connectTimeoutMs = -1;
    m_readTimeoutMs = -1;
    m_totalTimeoutMs = -1;
    m_speedWindowMs = -1;
    m_minimumBytesPerSecond = 0;
    m_followRedirects = false;
    m_userAgent.clear();
    m_referer.clear();
}

Result<HttpResponse> HttpClient::send(const HttpRequest& request)
{
    // The method is upper-cased first, so "get" is accepted as GET.
    const QByteArray method = request.method.toUpper().toLatin1();
    const QString what = QString::fromLatin1(method) + u' ' + request.url;
    auto failure = [&](const QString& detail) { return fail(what + QStringLiteral(": ") + detail); };

    if (method != "GET" && method != "POST" && method != "HEAD")
        return failure(QStringLiteral("unsupported method"));
    if (method != "POST" && (!request.body.isEmpty() || request.form))
        return failure(QStringLiteral("a body is only sent with POST"));
    if (!curlReady())
        return failure(QStringLiteral("the transfer library could not be initialised"));

    // Handles are created lazily on the first send and again after reset() or after a failed
    // transfer dropped them.
    if (!m_handles) {
        auto handles = std::make_unique<Handles>();
        handles->easy = curl_easy_init();
        handles->multi = curl_multi_init();
        if (!handles->easy || !handles->multi)
            return failure(QStringLiteral("out of resources for a transfer"));
        m_handles = std::move(handles);
    }
    CURL* easy = m_handles->easy;
    curl_easy_reset(easy); // clears options, keeps caches

    // Strings handed to libcurl must outlive the transfer.
    const QByteArray url = request.url.toUtf8();
    const QByteArray userAgent = m_userAgent.toUtf8();
    const QByteArray referer = m_referer.toUtf8();
    const QByteArray caBundle = m_caBundlePath.toLocal8Bit();
    // Local copies, because a form replaces the body and adds headers without changing the
    // caller's request.
    QByteArray body = request.body;
    HttpHeaders headers = request.headers;
    if (request.form) {
        EncodedForm encoded = encodeForm(*request.form);
        body = std::move(encoded.body);
        if (!hasHeader(headers, "Content-Type"))
            headers.append({"Content-Type", encoded.contentType});
    }
    if (!hasHeader(headers, "Expect"))
        headers.append({QByteArray("Expect"), QByteArray()}); // no "100-continue" round trip
    std::unique_ptr<curl_slist, SlistFree> headerList;
    for (const auto& h : headers) {
        // A CR or LF would end the header line early and start another, and a colon in the name
        // would move the split between name and value.
        if (h.first.isEmpty() || h.first.contains(':') || (h.first + h.second).contains('\r')
            || (h.first + h.second).contains('\n'))
            return failure(QStringLiteral("malformed header \"%1\"").arg(QString::fromUtf8(h.first)));
        // "Name;" is libcurl's way to send a header with an empty value,
        // and "Expect:" (no value) removes its default one.
        const QByteArray line = h.second.isEmpty()
                                    ? h.first + (h.first.compare("Expect", Qt::CaseInsensitive) == 0 ? ":" : ";")
                                    : h.first + ": " + h.second;
        // curl_slist_append returns the list head, which is the same pointer once the list exists,
        // or null on failure with the old list left intact.
        curl_slist* grown = curl_slist_append(headerList.get(), line.constData());
        if (!grown)
            return failure(QStringLiteral("out of memory"));
        // Released before reset because reset with the same pointer would free the list that is
        // still in use.
        headerList.release();
        headerList.reset(grown);
    }

    Transfer t;
    // A negative cap becomes 0, so any body byte at all makes the answer too large.
    t.maxBodyBytes = std::max<qint64>(request.maxBodyBytes, 0);
    t.readTimeoutMs = m_readTimeoutMs;
    t.totalMs = m_totalTimeoutMs;
    t.speedWindowMs = m_speedWindowMs;
    t.minBytesPerSecond = m_minimumBytesPerSecond;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // An empty proxy string makes libcurl use no proxy, including any proxy named in the
    // environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, ""); // ignore *_proxy variables
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // TLS 1.2 is the lowest version accepted; newer versions are still negotiated.
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!caBundle.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle.constData());
    if (m_connectTimeoutMs > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, m_followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    if (!userAgent.isEmpty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.constData());
    if (!referer.isEmpty())
        curl_easy_setopt(easy, CURLOPT_REFERER, referer.constData());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList.get());

    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.constData());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (method != "HEAD") // refuses an announced Content-Length over the limit early
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxBodyBytes));

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    CURLM* multi = m_handles->multi;
    CURLcode code = CURLE_FAILED_INIT;
    // The whole-request clock restarts here, so the time spent setting options does not count
    // against totalMs.
    t.started = Clock::now();
    if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
        code = drive(multi, easy, t);
        curl_multi_remove_handle(multi, easy);
    }
    long status = 0;
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // libcurl's error buffer is more specific than the generic text for the code, so it is
    // preferred when filled.
    const QString detail =
        errorText[0] ? QString::fromUtf8(errorText).trimmed() : QString::fromUtf8(curl_easy_strerror(code));
    curl_easy_reset(easy); // forget the pointers into this call's stack
    // A transfer that one of our rules aborted may leave a half-read answer on a cached
    // connection, so all connections are dropped and the next send() starts afresh.
    if (t.failed())
        m_handles.reset(); // the connection was left mid-answer

    // Reasons are checked in a fixed order, so a cancelled transfer is reported as cancelled even
    // if it had also run over its deadline.
    if (t.cancelled)
        return failure(QStringLiteral("cancelled: the program is ending"));
    if (t.readTimedOut)
        return failure(QStringLiteral("no data received for %1 ms").arg(m_readTimeoutMs));
    if (t.overDeadline)
        return failure(QStringLiteral("no complete answer within %1 ms").arg(m_totalTimeoutMs));
    if (t.tooSlow)
        return failure(QStringLiteral("the answer came slower than %1 bytes a second").arg(m_minimumBytesPerSecond));
    // Covers both the callback's cap and libcurl refusing an announced Content-Length above
    // CURLOPT_MAXFILESIZE_LARGE.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return failure(QStringLiteral("answer too large (more than %1 bytes)").arg(t.maxBodyBytes));
    if (code != CURLE_OK)
        return failure(detail);

    HttpResponse response;
    response.status = int(status);
    response.contentLength = length;
    response.body = std::move(t.body);
    response.headers = std::move(t.headers);
    return response;
}

Limity_pozadavku Limity_z_timeoutu(int connectTimeoutMs, int readTimeoutMs)
{
    constexpr qint64 kBytesPerSecond = 100;
    if (readTimeoutMs <= 0)
        return {30 * 60 * 1000, 60 * 1000, kBytesPerSecond};
    // For example, a connect time-out of 10000 and a read time-out of 15000 give 10000 + 20 ×
    // 15000 = 310000 ms in all, and a 60000 ms speed window.
    const qint64 total = qint64(std::max(connectTimeoutMs, 0)) + 20 * qint64(readTimeoutMs);
    const qint64 window = 4 * qint64(readTimeoutMs);
    return {int(std::min<qint64>(total, INT_MAX)), int(std::min<qint64>(window, INT_MAX)), kBytesPerSecond};
}

void Nastavit_timeouty(HttpClient& client, int connectTimeoutMs, int readTimeoutMs)
{
    client.setConnectTimeoutMs(connectTimeoutMs);
    client.setReadTimeoutMs(readTimeoutMs);
    // Reads the time-outs back from the client, so a zero or negative read time-out, stored as -1,
    // gets the no-read-timeout limits.
    const Limity_pozadavku limity = Limity_z_timeoutu(client.connectTimeoutMs(), client.readTimeoutMs());
    client.setTotalTimeoutMs(limity.celkem_ms);
    client.setMinimumSpeed(limity.bajtu_za_sekundu, limity.okno_rychlosti_ms);
}

void Vytvorit_HTTP_klienta(HttpClient& client, int connectTimeoutMs, int readTimeoutMs)
{
    // The referer is saved before reset() clears it; the CA bundle survives reset() on its own.
    const QString referer = client.referer();
    client.reset();
    Nastavit_timeouty(client, connectTimeoutMs, readTimeoutMs);
    client.setFollowRedirects(true);
    client.setReferer(referer);
    client.setUserAgent(QString::fromLatin1(kUserAgent));
}

namespace {

// Atomic because any thread may set it while transfers on other threads poll it through
// Webova_volani_ukoncena.
std::atomic<bool> gEnding{false};

// A round that has not started yet counts as 0 ms elapsed.
qint64 elapsedMs(const std::optional<std::chrono::steady_clock::time_point>& since)
{
    return since ? std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *since)
                       .count()
                 : 0;
}

} // namespace

void Ukoncit_webova_volani()
{
    gEnding = true;
}
void Povolit_webova_volani()
{
    gEnding = false;
}
bool Webova_volani_ukoncena()
{
    return gEnding;
}

void Omezit_pokus(HttpClient& client, Opakovani& stav)
{
    if (!stav.zacatek_kola)
        stav.zacatek_kola = std::chrono::steady_clock::now();
    // For example, a 120000 ms round with 100000 ms used leaves 20000; a round that is already
    // over still leaves 1 ms, since 0 would mean no limit at all.
    const qint64 left = std::max<qint64>(stav.nejdele_kola_ms - elapsedMs(stav.zacatek_kola), 1);
    const int limit = client.totalTimeoutMs();
    // Only shortens the limit: a total of 310000 is cut to 20000, but a total of 5000 stays 5000.
    if (limit <= 0 || limit > left)
        client.setTotalTimeoutMs(int(std::min<qint64>(left, INT_MAX)));
}

Zprava Otazka_opakovani(const QString& co_selhalo, const QString& titulek)
{
    return Otazka_ano_ne(titulek,
                         QStringLiteral("Nepodařil") + co_selhalo + QStringLiteral(". Přeješ si to zkusit znovu?"),
                         Druh_zpravy::chyba);
}

void Opakovat_pozadavek(HttpClient& client, Opakovani& stav, int pocet_tichych, int zakladni_timeout_ms,
                        const QString& co_selhalo, const QString& titulek, Interakce* interakce)
{
    // Each call starts from a clean decision, so flags from the previous failure never carry over.
    stav.opakovat = false;
    stav.vzdat = false;
    stav.rozhodnuti.reset();
    // A program that is ending neither retries nor asks.
    if (Webova_volani_ukoncena()) {
        stav.vzdat = true;
        return;
    }
    // The silent retries end with the round's time, whatever is left of them.
    const bool cas_kola = stav.zacatek_kola && elapsedMs(stav.zacatek_kola) < stav.nejdele_kola_ms;
    // With no round clock, as when the caller skipped Omezit_pokus, the silent retries are still
    // allowed.
    if (stav.pokus < pocet_tichych && (cas_kola || !stav.zacatek_kola)) {
        ++stav.pokus;
        stav.opakovat = true;
        // Doubled from the client's current values, so each silent retry waits twice as long as
        // the one before it.
        Vytvorit_HTTP_klienta(client, doubled(client.connectTimeoutMs()), doubled(client.readTimeoutMs()));
        return;
    }
    // The silent-retry count is reset, so after a Yes the next round again gets pocet_tichych
    // silent retries.
    stav.pokus = 0;
    const Zprava otazka = Otazka_opakovani(co_selhalo, titulek);
    if (!interakce) {
        stav.vzdat = true;
        stav.rozhodnuti = otazka;
        return;
    }
    // An answer of 0 is taken as Yes; the ending flag is read again because the program may have
    // started ending while the question was open.
    if (interakce->Zeptat_se(otazka) == 0 && !Webova_volani_ukoncena()) {
        stav.opakovat = true;
        stav.zacatek_kola.reset(); // a new round with its own time
        // After a Yes, both time-outs go back to the base value instead of staying doubled.
        Vytvorit_HTTP_klienta(client, zakladni_timeout_ms, zakladni_timeout_ms);
    } else {
        stav.vzdat = true;
    }
}

Result<HttpResponse> Poslat_s_opakovanim(HttpClient& client, const HttpRequest& request, int pocet_tichych,
                                         int zakladni_timeout_ms, const QString& co_selhalo, const QString& titulek,
                                         Interakce* interakce, int selhani_od_statusu,
                                         std::optional<Zprava>* rozhodnuti)
{
    // Fresh retry state for each call, so a new request starts with a new round and no silent
    // retries used.
    Opakovani stav;
    for (;;) {
        // Runs before each attempt, so even a re-created client is cut to what is left of the
        // round.
        Omezit_pokus(client, stav);
        Result<HttpResponse> answer = client.send(request);
        // A status at or above the threshold is treated like a transport error; with the default
        // of 500, a 404 is returned as an answer and a 503 is retried.
        if (answer.ok() && answer->status < selhani_od_statusu)
            return answer;
        const QString error = answer.ok() ? QStringLiteral("%1 %2: the server answered with status %3")
                                                .arg(request.method.toUpper(), request.url)
                                                .arg(answer->status)
                                          : answer.error();
        Opakovat_pozadavek(client, stav, pocet_tichych, zakladni_timeout_ms, co_selhalo, titulek, interakce);
        // The error of the last attempt is returned; the question, when nobody could be asked, is
        // handed out only if the caller passed a place for it.
        if (stav.vzdat || !stav.opakovat) {
            if (rozhodnuti)
                *rozhodnuti = stav.rozhodnuti;
            return fail(error);
        }
    }
}

// Surrounding spaces and every trailing slash go, so "  base//  " becomes "base", and an address
// made only of slashes becomes empty.
QString Adresa_sluzby(const QString& adresa)
{
    QString a = adresa.trimmed();
    while (a.endsWith(u'/'))
        a.chop(1);
    return a;
}

} // namespace zel
