#pragma once
// Web calls of the program: one HTTP client per worker or run, multipart
// forms, and the rule that retries a failed request silently with doubled
// time-outs before asking the user. The library opens no window: the Yes/No
// question goes to the caller's interaction; a worker thread has none, and
// ends with the question for its owner to ask instead.

#include "core/interaction.h"
#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zel {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct FormField {
    QByteArray name;         // UTF-8
    QByteArray value;        // sent as is
    HttpHeaders partHeaders; // after Content-Disposition, in this order
};

// A multipart/form-data body. The boundary is drawn at random each time the
// form is sent and never occurs inside a field.
struct FormData {
    QList<FormField> fields;
};

// Adds a text field: UTF-8 value, part headers
// "Content-Type: text/plain; charset=utf-8" and "Content-Transfer-Encoding: 8bit".
void Pridat_pole_formulare(FormData& form, const QString& name, const QString& value);

struct HttpRequest {
    QString method = QStringLiteral("GET"); // GET, POST or HEAD
    QString url;                            // http:// or https:// only
    HttpHeaders headers;                    // an empty value sends an empty header
    QByteArray body;                        // POST only
    std::optional<FormData> form;           // POST only; replaces body, sets Content-Type
    qint64 maxBodyBytes = 16 * 1024 * 1024; // a longer answer is a failure
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    HttpHeaders headers;       // of the final answer (after redirects)
    qint64 contentLength = -1; // announced Content-Length, -1 when unknown

    // First header of that name (case-insensitive), empty when missing.
    QByteArray header(const QByteArray& name) const;
};

// Not shared across threads. Keeps its connections between requests until
// reset() or destruction. Certificates and host names are always verified,
// TLS 1.2 at least; no proxy is used (environment proxies are ignored);
// redirects stay on http/https and stop after five.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(HttpClient&&) noexcept;
    HttpClient& operator=(HttpClient&&) noexcept;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // -1: none (connect: the transfer library's own limit of 300 s).
    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms > 0 ? ms : -1; }
    // Longest silence (no byte received or sent) once connected; -1: none.
    int readTimeoutMs() const { return m_readTimeoutMs; }
    void setReadTimeoutMs(int ms) { m_readTimeoutMs = ms > 0 ? ms : -1; }
    // Longest time a whole request may take, connecting included; -1: none.
    int totalTimeoutMs() const { return m_totalTimeoutMs; }
    void setTotalTimeoutMs(int ms) { m_totalTimeoutMs = ms > 0 ? ms : -1; }
    // Once the answer has begun, each window of that many milliseconds must
    // move at least bytesPerSecond on average; a window of -1: no such rule.
    // A server that trickles its answer byte by byte never falls silent, so
    // the read time-out alone would let it hold the request for hours.
    int speedWindowMs() const { return m_speedWindowMs; }
    qint64 minimumBytesPerSecond() const { return m_minimumBytesPerSecond; }
    void setMinimumSpeed(qint64 bytesPerSecond, int windowMs)
    {
        m_minimumBytesPerSecond = std::max<qint64>(bytesPerSecond, 0);
        m_speedWindowMs = windowMs > 0 && bytesPerSecond > 0 ? windowMs : -1;
    }
    bool followRedirects() const { return m_followRedirects; }
    void setFollowRedirects(bool on) { m_followRedirects = on; }
    QString userAgent() const { return m_userAgent; }
    void setUserAgent(const QString& agent) { m_userAgent = agent; }
    QString referer() const { return m_referer; }
    void setReferer(const QString& referer) { m_referer = referer; }
    // A PEM file of trusted certificates used instead of the system store
    // (empty: the system store). Survives reset().
    QString caBundlePath() const { return m_caBundlePath; }
    void setCaBundlePath(const QString& path) { m_caBundlePath = path; }

    // Settings back to their defaults (CA bundle kept), open connections dropped.
    void reset();

    // A transport failure, a read time-out or a too large answer is an error;
    // any HTTP status, 4xx and 5xx included, is a response.
    Result<HttpResponse> send(const HttpRequest& request);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    int m_connectTimeoutMs = -1;
    int m_readTimeoutMs = -1;
    int m_totalTimeoutMs = -1;
    int m_speedWindowMs = -1;
    qint64 m_minimumBytesPerSecond = 0;
    bool m_followRedirects = false;
    QString m_userAgent;
    QString m_referer;
    QString m_caBundlePath;
};

// A service's base address as configured, trimmed and without trailing
// slashes, ready for a path to be appended.
QString Adresa_sluzby(const QString& adresa);

// What a request may take, derived from its time-outs so that the retry rule
// doubles it with them: the whole request ends after the connect time-out
// plus 20 read time-outs, and an answer under 100 bytes a second over 4 read
// time-outs is given up. Without a read time-out: 30 minutes in all, and the
// same speed over a minute.
struct Limity_pozadavku {
    int celkem_ms;
    int okno_rychlosti_ms;
    qint64 bajtu_za_sekundu;
};
Limity_pozadavku Limity_z_timeoutu(int connectTimeoutMs, int readTimeoutMs);
// Sets both time-outs of the client and the limits derived from them.
void Nastavit_timeouty(HttpClient& client, int connectTimeoutMs, int readTimeoutMs);

// Re-creates the client: keeps its referer (and CA bundle), resets everything
// else, sets both time-outs (read -1: none) with the limits derived from them,
// follows redirects and sends the program's browser user agent.
void Vytvorit_HTTP_klienta(HttpClient& client, int connectTimeoutMs, int readTimeoutMs);

// The program is ending: every transfer under way on any thread is cancelled
// within a fraction of a second, every later one fails at once, and no retry
// is made and no question asked. Povolit_webova_volani undoes it (a test's
// next case).
void Ukoncit_webova_volani();
void Povolit_webova_volani();
bool Webova_volani_ukoncena();

// The longest one round of a request may take: the first attempt and its
// silent retries, before the user is asked (or, with nobody to ask, the
// request is given up), whatever the server does.
inline constexpr int kNejdele_kola_ms = 120 * 1000;

// State of one request's retries, kept by the caller; starts zeroed.
struct Opakovani {
    bool opakovat = false; // send the request again
    bool vzdat = false;    // give up, the caller's own failure handling follows
    int pokus = 0;         // silent retries used since the last question
    // Set with vzdat when nobody could be asked on this thread: the question
    // for the caller's owner, who asks it and, on Yes, starts the work again.
    std::optional<Zprava> rozhodnuti;
    // When the round began (its first attempt), and how long it may take.
    std::optional<std::chrono::steady_clock::time_point> zacatek_kola;
    int nejdele_kola_ms = kNejdele_kola_ms;
};

// The question after the silent retries: "Nepodařil" + co_selhalo +
// ". Přeješ si to zkusit znovu?" under titulek, error icon, Yes and No.
Zprava Otazka_opakovani(const QString& co_selhalo, const QString& titulek);

// Call before every attempt: starts the round's clock at its first attempt
// and shortens the client's whole-request limit to what is left of the
// round (at least 1 ms).
void Omezit_pokus(HttpClient& client, Opakovani& stav);

// Call after every failed attempt; clears both flags, then sets one of them.
// While pokus < pocet_tichych and the round has time left: pokus++, retry,
// client re-created with both time-outs doubled (a time-out of none stays
// none; Omezit_pokus then shortens the attempt). Otherwise pokus = 0 and
// the user is asked Otazka_opakovani through the interaction: Yes retries
// with both time-outs = zakladni_timeout_ms in a new round, No gives up.
// Without an interaction the request gives up with the question in
// `rozhodnuti`. When the program is ending it gives up at once.
void Opakovat_pozadavek(HttpClient& client, Opakovani& stav, int pocet_tichych, int zakladni_timeout_ms,
                        const QString& co_selhalo, const QString& titulek, Interakce* interakce);

// Sends until an answer arrives or the user gives up (then the last error;
// with `rozhodnuti`, the question nobody could be asked, when that was why).
// A status >= selhani_od_statusu counts as a failure like a transport error.
Result<HttpResponse> Poslat_s_opakovanim(HttpClient& client, const HttpRequest& request, int pocet_tichych,
                                         int zakladni_timeout_ms, const QString& co_selhalo, const QString& titulek,
                                         Interakce* interakce, int selhani_od_statusu = 500,
                                         std::optional<Zprava>* rozhodnuti = nullptr);

} // namespace zel
