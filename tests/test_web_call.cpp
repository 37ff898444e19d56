// The web-call helpers against a fake server on 127.0.0.1: what goes over the
// wire, how silence and oversized answers end a request, and the retry rule
// with its question to the user.

#include "services/web_call.h"
#include "support/fake_http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using zel::HttpClient;
using zel::HttpRequest;
using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;

namespace {

// The User-Agent that Vytvorit_HTTP_klienta sets; tests compare it exactly.
const QString kUserAgent = QStringLiteral("Mozilla/5.0 (Windows NT 6.2; WOW64; rv:26.0) Gecko/20100101 Firefox/26.0");
// Only the middle of the question. Test OpakovatPozadavek shows the full text: "Nepodařil" + this
// fragment + ". Přeješ si to zkusit znovu?".
const QString kAresFailure = QStringLiteral("o se načíst údaje z ARESu");

// Applies Vytvorit_HTTP_klienta with the given time-outs; a read time-out of -1 means none.
HttpClient makeClient(int connectMs = 2000, int readMs = 2000)
{
    HttpClient client;
    zel::Vytvorit_HTTP_klienta(client, connectMs, readMs);
    return client;
}

HttpRequest makeRequest(const QString& method, const QString& url)
{
    HttpRequest request;
    request.method = method;
    request.url = url;
    return request;
}

struct Asked {
    QString caption;
    QString text;
};

// A user who records what was asked and answers from a script (then No).
class Scripted : public zel::Interakce {
public:
    // Holds a reference to asked, so that vector must outlive this object.
    Scripted(std::vector<Asked>& asked, std::vector<bool> answers) : m_asked(asked), m_answers(std::move(answers)) {}

protected:
    // Returns 0 for Yes and 1 for No. The answer used is the one at the index of this question.
    // Once the script runs out, the answer is No: with answers {true}, the first question gets 0
    // and the second gets 1.
    int Ukazat(const zel::Zprava& z) override
    {
        m_asked.push_back({z.nazev_okna, z.text_zpravy});
        return m_asked.size() <= m_answers.size() && m_answers[m_asked.size() - 1] ? 0 : 1;
    }

private:
    std::vector<Asked>& m_asked;
    std::vector<bool> m_answers;
};

// Callers pass .get() of the returned pointer inside the call's full expression, so the object
// lives until that call returns.
std::unique_ptr<Scripted> scriptedQuestion(std::vector<Asked>& asked, std::vector<bool> answers)
{
    return std::make_unique<Scripted>(asked, std::move(answers));
}

} // namespace

TEST(HttpClient, RoundTripCarriesMethodPathHeadersAndBodies)
{
    struct Case {
        const char* name;
        QString method;
        QString path;
        QByteArray requestBody;
        FakeReply reply;
        QByteArray expectedBody;
        qint64 expectedLength;
    };
    const QByteArray czech = QStringLiteral("Žluťoučký kůň").toUtf8();
    // Large enough that a client would otherwise ask "Expect: 100-continue".
    const QByteArray form = "a=1&b=ř&c=" + QByteArray(2 * 1024 * 1024, 'p');
    const std::vector<Case> cases = {
        {"get", "GET", "/kurzy.txt?date=01.02.2024", {}, {.status = 200, .body = czech}, czech, czech.size()},
        {"post", "POST", "/ex/kontrola.php", form, {.status = 201, .body = "ok"}, "ok", 2},
        {"head reports the length only", "HEAD", "/soubor.dat", {}, {.body = QByteArray(1234, 'z')}, {}, 1234},
        {"error status is an answer", "GET", "/nic", {}, {.status = 404, .body = "nenalezeno"}, "nenalezeno", 10},
        {"chunked", "GET", "/kousky", {}, {.body = czech, .chunked = true}, czech, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeReply reply = c.reply;
        // The header is added to every reply; the lowercase lookup below shows that response
        // headers are matched without regard to case.
        reply.headers.emplaceBack("X-Odpoved", "jedna");
        FakeHttpServer server([reply](const FakeRequest&) { return reply; });
        HttpClient client;
        // The referer is set before Vytvorit_HTTP_klienta and still arrives, since recreating the
        // client keeps it.
        client.setReferer(QStringLiteral("https://zelvarinka.invalid/"));
        zel::Vytvorit_HTTP_klienta(client, 2000, 2000);

        HttpRequest request = makeRequest(c.method, server.url(c.path));
        request.headers.emplaceBack("X-Pozadavek", "ano");
        request.body = c.requestBody;
        const auto response = client.send(request);

        ASSERT_TRUE(response.ok()) << response.error().toStdString();
        EXPECT_EQ(response->status, c.reply.status);
        EXPECT_EQ(response->body, c.expectedBody);
        EXPECT_EQ(response->contentLength, c.expectedLength);
        EXPECT_EQ(response->header("x-odpoved"), "jedna");
        const auto seen = server.requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, c.method.toLatin1());
        EXPECT_EQ(seen[0].path, c.path.toUtf8());
        // EXPECT_TRUE with == rather than EXPECT_EQ, so a mismatch of the 2 MiB form prints only
        // the size that arrived.
        EXPECT_TRUE(seen[0].body == c.requestBody) << seen[0].body.size() << " bytes arrived";
        EXPECT_EQ(seen[0].header("X-Pozadavek"), "ano");
        EXPECT_EQ(seen[0].header("User-Agent"), kUserAgent.toLatin1());
        EXPECT_EQ(seen[0].header("Referer"), "https://zelvarinka.invalid/");
        EXPECT_TRUE(seen[0].header("Expect").isEmpty());
    }
}

// Recreating keeps the referer and the CA bundle path. It resets the User-Agent, both time-outs
// and redirect following to their defaults.
TEST(HttpClient, RecreatingKeepsRefererAndResetsTheRest)
{
    HttpClient client;
    client.setReferer(QStringLiteral("https://odkud.invalid/"));
    client.setUserAgent(QStringLiteral("jiny"));
    client.setCaBundlePath(QStringLiteral("/tmp/ca.pem"));
    client.setConnectTimeoutMs(100);
    client.setReadTimeoutMs(100);

    zel::Vytvorit_HTTP_klienta(client, 5000, -1);

    EXPECT_EQ(client.referer(), QStringLiteral("https://odkud.invalid/"));
    EXPECT_EQ(client.userAgent(), kUserAgent);
    EXPECT_EQ(client.connectTimeoutMs(), 5000);
    EXPECT_EQ(client.readTimeoutMs(), -1);
    EXPECT_TRUE(client.followRedirects());
    EXPECT_EQ(client.caBundlePath(), QStringLiteral("/tmp/ca.pem"));
}

// Every proxy variable points at a port that takes no connections, and the no-proxy lists are
// cleared. A successful request that reaches the server proves the client connected directly.
TEST(HttpClient, IgnoresProxyVariables)
{
    FakeHttpServer server;
    zel::test::ClosedLoopbackPort deadProxy;
    const QByteArray proxy = "http://127.0.0.1:" + QByteArray::number(deadProxy.port());
    const char* variables[] = {"http_proxy", "https_proxy", "ALL_PROXY", "all_proxy"};
    for (const char* name : variables)
        qputenv(name, proxy);
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");

    HttpClient client = makeClient();
    const auto response = client.send(makeRequest("GET", server.url()));
    // Unset straight after the send and before any expectation, so later tests never see these
    // variables.
    for (const char* name : variables)
        qunsetenv(name);

    EXPECT_TRUE(response.ok()) << response.error().toStdString();
    EXPECT_EQ(server.requestCount(), 1);
}

// Each field becomes a text/plain UTF-8 part with 8bit encoding. CRLF and "--" inside a value
// travel unchanged, an empty value still makes a part, and a quote in a field name is sent as %22.
TEST(HttpClient, FormFieldsArriveAsUtf8TextParts)
{
    FakeHttpServer server;
    zel::FormData form;
    const QString tricky = QStringLiteral("Žluťoučký kůň\r\n--\"úpěl\" ďábelské ódy");
    zel::Pridat_pole_formulare(form, QStringLiteral("soubory"),
                               QStringLiteral("banks/CZ.dat|fonts/OpenSans-Regular.ttf"));
    zel::Pridat_pole_formulare(form, QStringLiteral("data"), tricky);
    zel::Pridat_pole_formulare(form, QStringLiteral("prazdne"), QString());
    zel::Pridat_pole_formulare(form, QStringLiteral("s\"uvozovkou"), QStringLiteral("x"));
    HttpRequest request = makeRequest("POST", server.url("/ex/nahrani.php"));
    request.form = form;

    HttpClient client = makeClient();
    ASSERT_TRUE(client.send(request).ok());
    ASSERT_TRUE(client.send(request).ok());

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    // The same request sent twice must carry different boundaries in its Content-Type.
    EXPECT_NE(seen[0].header("Content-Type"), seen[1].header("Content-Type")) << "boundary drawn per send";
    const auto parts = zel::test::parseMultipart(seen[0]);
    ASSERT_EQ(parts.size(), 4);
    const QList<QPair<QByteArray, QByteArray>> expected = {
        {"soubory", "banks/CZ.dat|fonts/OpenSans-Regular.ttf"},
        {"data", tricky.toUtf8()},
        {"prazdne", ""},
        {"s%22uvozovkou", "x"},
    };
    for (int i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(parts[i].name, expected[i].first);
        EXPECT_EQ(parts[i].value, expected[i].second);
        EXPECT_EQ(parts[i].header("Content-Type"), "text/plain; charset=utf-8");
        EXPECT_EQ(parts[i].header("Content-Transfer-Encoding"), "8bit");
    }
}

// The read time-out counts silence between bytes, not the whole transfer. Sixteen bytes 60 ms
// apart take about 960 ms, over twice the 400 ms read time-out, yet still succeed.
TEST(HttpClient, ReadTimeOutMeansSilenceNotTotalTime)
{
    struct Case {
        const char* name;
        FakeReply reply;
        int readMs;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"stall after headers", {.body = "x", .stallAfterHeaders = true}, 200, false},
        {"silence before the answer", {.body = "x", .delay = 5s}, 200, false},
        {"slow but steady bytes", {.body = "0123456789abcdef", .trickle = 60ms}, 400, true},
        {"no read time-out waits", {.body = "pozde", .delay = 300ms}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server([&c](const FakeRequest&) { return c.reply; });
        HttpClient client = makeClient(2000, c.readMs);

        const auto started = std::chrono::steady_clock::now();
        const auto response = client.send(makeRequest("GET", server.url("/pomalu")));
        const auto elapsed = std::chrono::steady_clock::now() - started;

        ASSERT_EQ(response.ok(), c.succeeds) << response.error().toStdString();
        if (c.succeeds) {
            EXPECT_EQ(response->body, c.reply.body);
        } else {
            EXPECT_TRUE(response.error().contains("no data received")) << response.error().toStdString();
            // Well under the 5 s delay: the request ends on the 200 ms read time-out, not when the
            // server finally answers.
            EXPECT_LT(elapsed, 3s);
        }
    }
}

TEST(HttpClient, FailuresAreErrorValues)
{
    // Only /zavesit hangs up without an answer; every other path gets a default reply.
    FakeHttpServer server([](const FakeRequest& r) { return FakeReply{.closeWithoutAnswer = r.path == "/zavesit"}; });
    zel::test::ClosedLoopbackPort closed;
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closed.port());
    const QString httpsToPlain = QStringLiteral("https://127.0.0.1:%1/").arg(server.port());
    const QString ftp = QStringLiteral("ftp://127.0.0.1:%1/").arg(server.port());
    HttpRequest getWithBody = makeRequest("GET", server.url());
    getWithBody.body = "x";
    // The header value contains CRLF; the request must fail, not send a second header.
    HttpRequest injected = makeRequest("GET", server.url());
    injected.headers.emplaceBack("X-Mena", "CZK\r\nX-Podstrceno: 1");

    const std::vector<std::pair<const char*, HttpRequest>> cases = {
        {"connection refused", makeRequest("GET", refused)},
        {"hang-up without answer", makeRequest("GET", server.url("/zavesit"))},
        {"https to a plain server", makeRequest("GET", httpsToPlain)},
        {"ftp is not allowed", makeRequest("GET", ftp)},
        {"file is not allowed", makeRequest("GET", "file:///etc/hostname")},
        {"no url", makeRequest("GET", "")},
        {"unsupported method", makeRequest("PUT", server.url())},
        {"body with GET", getWithBody},
        {"line break in a header", injected},
    };
    HttpClient client = makeClient(2000, 2000);
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        const auto response = client.send(request);
        ASSERT_FALSE(response.ok());
        // Each error names the URL and at least eight more characters saying what went wrong.
        EXPECT_TRUE(response.error().contains(request.url)) << response.error().toStdString();
        EXPECT_GT(response.error().size(), request.url.size() + 8) << "says what went wrong";
    }
    // The client is still usable after all of that.
    EXPECT_TRUE(client.send(makeRequest("GET", server.url())).ok());
    // Two requests reached the server: the one it hung up on and the final one.
    EXPECT_EQ(server.requestCount(), 2);
    // The https attempt connects but sends no HTTP request. Refused, ftp, file, no URL, PUT, GET
    // with a body and the CRLF header all fail without connecting to this server.
    EXPECT_EQ(server.connectionCount(), 3) << "hang-up, TLS greeting, last request; nothing else connected";
}

TEST(HttpClient, AnswerLongerThanTheLimitFails)
{
    struct Case {
        const char* name;
        FakeReply reply;
        qint64 limit;
        bool succeeds;
    };
    // Read from a default request, so the last case follows the default limit whatever its value.
    const qint64 defaultLimit = HttpRequest{}.maxBodyBytes;
    const std::vector<Case> cases = {
        {"announced length over", {.body = QByteArray(1001, 'a')}, 1000, false},
        {"chunked over", {.body = QByteArray(1001, 'a'), .chunked = true}, 1000, false},
        {"exactly the limit", {.body = QByteArray(1000, 'a')}, 1000, true},
        {"chunked stream over the default", {.chunked = true, .fillerBytes = defaultLimit + 1}, defaultLimit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server([&c](const FakeRequest&) { return c.reply; });
        HttpClient client = makeClient();
        HttpRequest request = makeRequest("GET", server.url("/velke"));
        request.maxBodyBytes = c.limit;

        const auto response = client.send(request);

        ASSERT_EQ(response.ok(), c.succeeds) << response.error().toStdString();
        if (c.succeeds)
            EXPECT_EQ(response->body.size(), c.limit);
        else
            EXPECT_TRUE(response.error().contains("too large")) << response.error().toStdString();
    }
}

TEST(HttpClient, RedirectsAreFollowedWithinLimits)
{
    // Captured by reference and filled in after construction, because the port is known only once
    // the server exists; the handler only runs on requests, after that.
    quint16 port = 0;
    FakeHttpServer server([&port](const FakeRequest& r) {
        if (r.path == "/stare")
            return FakeReply{.status = 302, .headers = {{"Location", "/nove"}}, .body = "presun"};
        if (r.path == "/na-ftp")
            return FakeReply{.status = 302,
                             .headers = {{"Location", "ftp://127.0.0.1:" + QByteArray::number(port) + "/"}}};
        if (r.path == "/kolecko")
            return FakeReply{.status = 302, .headers = {{"Location", "/kolecko"}}};
        return FakeReply{.headers = {{"X-Cil", "ano"}}, .body = "cíl"};
    });
    port = server.port();
    struct Case {
        const char* name;
        bool follow;
        const char* path;
        int status; // 0: fails
        int requests;
    };
    const std::vector<Case> cases = {
        {"followed", true, "/stare", 200, 2},
        {"not followed", false, "/stare", 302, 1},
        {"only to http or https", true, "/na-ftp", 0, 1},
        {"at most five", true, "/kolecko", 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.requestCount();
        const int connectionsBefore = server.connectionCount();
        HttpClient client = makeClient();
        client.setFollowRedirects(c.follow);

        const auto response = client.send(makeRequest("GET", server.url(c.path)));

        EXPECT_EQ(server.requestCount() - before, c.requests);
        // Connections equal requests, so no redirect opened a connection of its own.
        EXPECT_EQ(server.connectionCount() - connectionsBefore, c.requests) << "no other protocol tried";
        ASSERT_EQ(response.ok(), c.status != 0) << response.error().toStdString();
        if (c.status == 200) {
            EXPECT_EQ(response->body, QStringLiteral("cíl").toUtf8());
            EXPECT_EQ(response->header("X-Cil"), "ano");
            // Only the final answer's headers are returned.
            EXPECT_TRUE(response->header("Location").isEmpty()) << "headers of the final answer only";
        } else if (c.status) {
            EXPECT_EQ(response->status, c.status);
        }
    }
}

// With four silent retries and a base of 500 ms, each call doubles both time-outs: 500, 1000,
// 2000, 4000, 8000. The fifth call asks, and Yes resets the count and time-outs to the base.
TEST(OpakovatPozadavek, SilentRetriesDoubleThenAskAndYesStartsAgainFromBase)
{
    HttpClient client;
    client.setReferer(QStringLiteral("https://odkud.invalid/"));
    zel::Vytvorit_HTTP_klienta(client, 500, 500);
    zel::Opakovani stav;
    std::vector<Asked> asked;
    // One scripted Yes serves all calls; only the fifth call actually asks.
    const auto yes = scriptedQuestion(asked, {true});

    for (int expected : {1000, 2000, 4000, 8000}) {
        zel::Opakovat_pozadavek(client, stav, 4, 500, kAresFailure, "ARES", yes.get());
        EXPECT_TRUE(stav.opakovat);
        EXPECT_FALSE(stav.vzdat);
        EXPECT_EQ(client.connectTimeoutMs(), expected);
        EXPECT_EQ(client.readTimeoutMs(), expected);
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(stav.pokus, 4);

    zel::Opakovat_pozadavek(client, stav, 4, 500, kAresFailure, "ARES", yes.get());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("ARES"));
    EXPECT_EQ(asked[0].text, QStringLiteral("Nepodařilo se načíst údaje z ARESu. Přeješ si to zkusit znovu?"));
    EXPECT_TRUE(stav.opakovat);
    EXPECT_FALSE(stav.vzdat);
    EXPECT_EQ(stav.pokus, 0);
    EXPECT_EQ(client.connectTimeoutMs(), 500);
    EXPECT_EQ(client.readTimeoutMs(), 500);
    // The reset recreates the client but keeps the referer, as Vytvorit_HTTP_klienta does.
    EXPECT_EQ(client.referer(), QStringLiteral("https://odkud.invalid/"));
    EXPECT_EQ(client.userAgent(), kUserAgent);
    EXPECT_TRUE(client.followRedirects());

    zel::Opakovat_pozadavek(client, stav, 4, 500, kAresFailure, "ARES", yes.get());
    // After Yes the count starts at 0 again, so the next failure is silent and doubles 500 to
    // 1000.
    EXPECT_EQ(stav.pokus, 1) << "silent retries start again after Yes";
    EXPECT_EQ(client.readTimeoutMs(), 1000);
}

TEST(OpakovatPozadavek, QuestionOutcomes)
{
    struct Case {
        const char* name;
        std::optional<bool> answer; // none: no question callback
        bool retry;
        bool giveUp;
    };
    const std::vector<Case> cases = {
        {"yes", true, true, false},
        {"no", false, false, true},
        {"nobody to ask", std::nullopt, false, true},
    };
    // Turns the informal question into the formal one; the Yes and No cases expect the converted
    // text.
    const zel::Prevod_osloveni formal = [](const QString& text) {
        return QString(text).replace(QStringLiteral("Přeješ si"), QStringLiteral("Přejete si"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient client = makeClient(5000, -1);
        // Each flag starts opposite to the expected result, so the call must set both.
        zel::Opakovani stav{.opakovat = !c.retry, .vzdat = !c.giveUp, .pokus = 0, .rozhodnuti = {}};
        std::vector<Asked> asked;
        const auto question = c.answer ? scriptedQuestion(asked, {*c.answer}) : nullptr;
        if (question)
            question->Nastavit_osloveni(formal);

        // Zero silent retries, so the very first call asks. A Yes resets the read time-out to the
        // 30000 ms base; No, or nobody to ask, leaves it at -1.
        zel::Opakovat_pozadavek(client, stav, 0, 30000, kAresFailure, "ARES", question.get());

        EXPECT_EQ(stav.opakovat, c.retry);
        EXPECT_EQ(stav.vzdat, c.giveUp);
        EXPECT_EQ(client.readTimeoutMs(), c.retry ? 30000 : -1);
        if (c.answer) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].text, QStringLiteral("Nepodařilo se načíst údaje z ARESu. Přejete si to zkusit znovu?"));
            // rozhodnuti stays empty when the question was asked here.
            EXPECT_FALSE(stav.rozhodnuti);
        } else {
            // Nobody on this thread to ask (a worker): the question goes to its owner.
            ASSERT_TRUE(stav.rozhodnuti);
            EXPECT_EQ(stav.rozhodnuti->nazev_okna, "ARES");
            EXPECT_EQ(stav.rozhodnuti->text_zpravy,
                      QStringLiteral("Nepodařilo se načíst údaje z ARESu. Přeješ si to zkusit znovu?"));
        }
    }
    // No read time-out stays none when the others double.
    HttpClient client = makeClient(5000, -1);
    zel::Opakovani stav;
    zel::Opakovat_pozadavek(client, stav, 4, 500, kAresFailure, "ARES", nullptr);
    EXPECT_EQ(client.connectTimeoutMs(), 10000);
    EXPECT_EQ(client.readTimeoutMs(), -1);
}

TEST(PoslatSOpakovanim, RetriesFailuresUntilAnswerOrGiveUp)
{
    struct Case {
        const char* name;
        std::vector<int> statuses; // one per request, the last one repeats
        int silent;
        std::vector<bool> answers;
        int finalStatus; // 0: gives up
        int requests;
        size_t questions;
    };
    // In "yes starts the silent retries again" (one silent retry): 500, silent retry 500, question
    // Yes, 500, silent retry 200, giving four requests and one question. In "no gives up with the
    // last error" (two silent retries): three 500s, then No, so the error carries the last status.
    const std::vector<Case> cases = {
        {"5xx then success", {503, 503, 200}, 4, {}, 200, 3, 0},
        {"4xx is an answer", {404}, 4, {}, 404, 1, 0},
        {"yes starts the silent retries again", {500, 500, 500, 200}, 1, {true}, 200, 4, 1},
        {"no gives up with the last error", {500}, 2, {false}, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int served = 0;
        FakeHttpServer server([&](const FakeRequest&) {
            // The index is clamped so the last listed status repeats for every later request.
            const int status = c.statuses[std::min<size_t>(served++, c.statuses.size() - 1)];
            return FakeReply{.status = status, .body = "odpoved"};
        });
        HttpClient client = makeClient(1000, 1000);
        std::vector<Asked> asked;

        const auto response = zel::Poslat_s_opakovanim(client, makeRequest("GET", server.url("/ex/stazeni_kurzu.php")),
                                                       c.silent, 1000, QStringLiteral("o se aktualizovat měnové kurzy"),
                                                       QStringLiteral("Aktualizace měnových kurzů"),
                                                       scriptedQuestion(asked, c.answers).get());

        EXPECT_EQ(server.requestCount(), c.requests);
        EXPECT_EQ(asked.size(), c.questions);
        ASSERT_EQ(response.ok(), c.finalStatus != 0) << response.error().toStdString();
        if (response.ok())
            EXPECT_EQ(response->status, c.finalStatus);
        else
            EXPECT_TRUE(response.error().contains("500")) << response.error().toStdString();
    }
}

TEST(PoslatSOpakovanim, EachSilentRetryWaitsLongerOnAStalledServer)
{
    // Headers arrive and then nothing more, so each attempt ends on its read time-out.
    FakeHttpServer server([](const FakeRequest&) { return FakeReply{.stallAfterHeaders = true}; });
    HttpClient client = makeClient(150, 150);
    std::vector<Asked> asked;

    const auto response = zel::Poslat_s_opakovanim(
        client, makeRequest("GET", server.url("/verze.txt")), 2, 150, QStringLiteral("o se zjistit novou verzi"),
        QStringLiteral("Aktualizace"), scriptedQuestion(asked, {false}).get());

    ASSERT_FALSE(response.ok());
    // Two silent retries double 150 to 300 and then 600 ms, and the error names the last attempt's
    // 600 ms.
    EXPECT_TRUE(response.error().contains("no data received for 600 ms")) << response.error().toStdString();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("Nepodařilo se zjistit novou verzi. Přeješ si to zkusit znovu?"));
    // The client keeps the doubled time-out after No; nothing resets it.
    EXPECT_EQ(client.readTimeoutMs(), 600);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    // Arrivals are at least one (150 ms, then 300 ms) read time-out apart,
    // with a little slack for the server's own scheduling.
    EXPECT_GE(seen[1].arrived - seen[0].arrived, 120ms);
    EXPECT_GE(seen[2].arrived - seen[1].arrived, 250ms);
    EXPECT_LT(seen[2].arrived - seen[0].arrived, 10s);
}

// A server that never falls silent but never finishes either: one byte every
// 100 ms keeps the read time-out happy, so the speed rule and the deadline
// must end the request.
TEST(HttpClient, TricklingServerMeetsTheSpeedRuleAndTheDeadline)
{
    FakeHttpServer server(
        [](const FakeRequest&) { return FakeReply{.body = QByteArray(100000, 'x'), .trickle = 100ms}; });
    {
        // One byte every 100 ms is 10 bytes a second, under the 100 bytes a second in the error,
        // while no 200 ms silence ever occurs.
        HttpClient client = makeClient(1000, 200); // the speed is judged over 800 ms
        const auto started = std::chrono::steady_clock::now();
        const auto response = client.send(makeRequest("GET", server.url("/kurzy.txt")));
        ASSERT_FALSE(response.ok());
        EXPECT_TRUE(response.error().contains("slower than 100 bytes a second")) << response.error().toStdString();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
    {
        // Fast enough for the speed rule, too long for the deadline.
        FakeHttpServer steady(
            [](const FakeRequest&) { return FakeReply{.body = QByteArray(100000, 'x'), .trickle = 2ms}; });
        HttpClient client = makeClient(1000, 200);
        client.setTotalTimeoutMs(1200);
        const auto started = std::chrono::steady_clock::now();
        const auto response = client.send(makeRequest("GET", steady.url("/kurzy.txt")));
        ASSERT_FALSE(response.ok());
        EXPECT_TRUE(response.error().contains("no complete answer within 1200 ms")) << response.error().toStdString();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
    // The limits follow the time-outs, so retries double them.
    const zel::Limity_pozadavku base = zel::Limity_z_timeoutu(500, 500);
    const zel::Limity_pozadavku twice = zel::Limity_z_timeoutu(1000, 1000);
    // Only the doubling relation is checked beyond this value, so both the deadline and the speed
    // window grow with each silent retry.
    EXPECT_EQ(base.celkem_ms, 10500);
    EXPECT_EQ(twice.celkem_ms, 2 * base.celkem_ms);
    EXPECT_EQ(twice.okno_rychlosti_ms, 2 * base.okno_rychlosti_ms);
    // With no read time-out there is still a positive total deadline.
    EXPECT_GT(zel::Limity_z_timeoutu(500, -1).celkem_ms, 0) << "a request without a read time-out still ends";
}

TEST(PoslatSOpakovanim, TricklingServerIsRetriedLikeATimeOutThenAskedAbout)
{
    FakeHttpServer server(
        [](const FakeRequest&) { return FakeReply{.body = QByteArray(100000, 'x'), .trickle = 100ms}; });
    // One silent retry: the 150 ms base doubles to 300. Two requests and then one question, the
    // same path as a read time-out.
    HttpClient client = makeClient(150, 150);
    std::vector<Asked> asked;
    const auto started = std::chrono::steady_clock::now();
    const auto response = zel::Poslat_s_opakovanim(client, makeRequest("GET", server.url("/ares")), 1, 150,
                                                   QStringLiteral("o se načíst údaje z ARESu"), QStringLiteral("ARES"),
                                                   scriptedQuestion(asked, {false}).get());
    ASSERT_FALSE(response.ok());
    EXPECT_TRUE(response.error().contains("slower than")) << response.error().toStdString();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("ARES"));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(client.readTimeoutMs(), 300);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

// A server that trickles slowly enough to break no rule of an attempt (with
// a read time-out of a minute, each attempt may take 20 minutes): the round
// of the first attempt and its silent retries still ends on the round's
// time, with the question for the owner. The program's round is two
// minutes; the test's is two seconds.
TEST(OpakovatPozadavek, ARoundOfRetriesEndsOnItsTimeWhateverTheServerDoes)
{
    FakeHttpServer server(
        [](const FakeRequest&) { return FakeReply{.body = QByteArray(100000, 'x'), .trickle = 20ms}; });
    // Minute-long time-outs, so only the round's 2000 ms limit can end this within the checks
    // below.
    HttpClient client = makeClient(60000, 60000);
    zel::Opakovani stav;
    // The round's time is cut to two seconds; per the comment above, the program's is two minutes.
    stav.nejdele_kola_ms = 2000;
    const auto started = std::chrono::steady_clock::now();
    int attempts = 0;
    for (;;) {
        // Called before each attempt; the check below requires the client's total time-out never
        // to exceed the 2000 ms round.
        zel::Omezit_pokus(client, stav);
        EXPECT_LE(client.totalTimeoutMs(), 2000);
        ++attempts;
        ASSERT_FALSE(client.send(makeRequest("GET", server.url("/kurzy.txt"))).ok());
        // Called without a question object: when the round ends, vzdat is set and the question is
        // left in rozhodnuti for the owner.
        zel::Opakovat_pozadavek(client, stav, 4, 60000, QStringLiteral("o se aktualizovat měnové kurzy"),
                                QStringLiteral("Aktualizace kurzů"), nullptr);
        if (!stav.opakovat)
            break;
    }
    EXPECT_TRUE(stav.vzdat);
    ASSERT_TRUE(stav.rozhodnuti.has_value()) << "the owner asks the user";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3500ms);
    // At most the first attempt and four silent retries fit in the round.
    EXPECT_LE(attempts, 5);
}

// The program is ending while a request trickles in on a worker thread: the
// transfer is cancelled at once, nothing is retried and nobody is asked; a
// request started afterwards fails at once.
TEST(PoslatSOpakovanim, EndingTheProgramCancelsTransfersAtOnce)
{
    FakeHttpServer server(
        [](const FakeRequest&) { return FakeReply{.body = QByteArray(100000, 'x'), .trickle = 20ms}; });
    // Filled only if the worker wants the owner to ask; shutdown must leave it empty.
    std::optional<zel::Zprava> rozhodnuti;
    std::atomic<bool> ended = false;
    QString error;
    // Minute-long time-outs, so only the shutdown can end the transfer quickly. error is read only
    // after join, and ended is atomic because the main thread polls it.
    std::thread worker([&] {
        HttpClient client = makeClient(60000, 60000);
        const auto response = zel::Poslat_s_opakovanim(client, makeRequest("GET", server.url("/kurzy.txt")), 4, 60000,
                                                       QStringLiteral("o se aktualizovat měnové kurzy"),
                                                       QStringLiteral("Aktualizace kurzů"), nullptr, 500, &rozhodnuti);
        error = response.ok() ? QString() : response.error();
        ended = true;
    });
    // Waits until the request has arrived and then 300 ms more, so the cancellation hits a
    // transfer under way.
    while (server.requestCount() == 0)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(300ms);
    const auto asked = std::chrono::steady_clock::now();
    zel::Ukoncit_webova_volani();
    // Bounded at 10 s, so a worker that never ends fails the timing check below instead of hanging
    // the test.
    while (!ended && std::chrono::steady_clock::now() - asked < 10s)
        std::this_thread::sleep_for(10ms);
    const auto took = std::chrono::steady_clock::now() - asked;
    worker.join();
    EXPECT_LT(took, 1s);
    EXPECT_TRUE(error.contains("the program is ending")) << error.toStdString();
    EXPECT_FALSE(rozhodnuti.has_value());
    // One request only: a cancelled transfer is not retried.
    EXPECT_EQ(server.requestCount(), 1);

    HttpClient client = makeClient(1000, 1000);
    const auto later = std::chrono::steady_clock::now();
    // Once calls are ended, a new send fails at once, without waiting for any time-out.
    EXPECT_FALSE(client.send(makeRequest("GET", server.url("/kurzy.txt"))).ok());
    EXPECT_LT(std::chrono::steady_clock::now() - later, 1s);
    // Turns web calls back on for the tests that follow. No assertion comes before it, so it
    // always runs.
    zel::Povolit_webova_volani();
    EXPECT_FALSE(zel::Webova_volani_ukoncena());
}
