// The VAT-payer reliability check against a fake tax-office service on
// 127.0.0.1 that answers with the recorded SOAP envelopes: the request on the
// wire, the three outcomes, and that no failure ever reads as "reliable".

#include "services/vat_reliability.h"
#include "services/vat_reliability_worker.h"
#include "support/fixtures.h"
#include "support/service_fixtures.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using zel::Spolehlivost_platce;
using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;
using zel::test::serviceFixture;

namespace {

// The service path every check must be posted to.
const QByteArray kPath = "/dpr/axis2/services/rozhraniCRPDPH.rozhraniCRPDPHSOAP";

// Wraps a body as a UTF-8 XML reply with the given status; the status is set explicitly so error
// cases can use 500.
FakeReply xmlReply(int status, const QByteArray& body)
{
    FakeReply r;
    r.status = status;
    r.headers = {{"Content-Type", "text/xml; charset=UTF-8"}};
    r.body = body;
    return r;
}

// Points a check at the fake server. The 64 KiB body limit is what the huge-body case, with 1 MiB
// of filler, must exceed. Tests pass 200 ms where they need the delayed reply to time out quickly.
zel::Nastaveni_kontroly_DPH settings(const FakeHttpServer& server, int timeoutMs = 1500)
{
    zel::Nastaveni_kontroly_DPH n;
    n.adresa = server.url(QString());
    n.timeout_ms = timeoutMs;
    n.max_odpoved = 64 * 1024;
    return n;
}

// Turns an outcome into text so a mismatch prints readable names; the final return covers values
// outside the three enumerators.
const char* name(Spolehlivost_platce s)
{
    switch (s) {
    case Spolehlivost_platce::nespolehlivy:
        return "unreliable";
    case Spolehlivost_platce::spolehlivy:
        return "reliable";
    case Spolehlivost_platce::neznamo:
        return "unknown";
    }
    return "?";
}

} // namespace

TEST(VatReliability, RequestIsThePublishedEnvelope)
{
    FakeHttpServer server(
        [](const FakeRequest&) { return xmlReply(200, serviceFixture("vat-reliability-response-reliable.xml")); });
    zel::HttpClient client;
    // A plain HttpClient is used; the time-out and the size limit come from the settings passed
    // in.
    const auto r = zel::Zkontrolovat_spolehlivost(client, settings(server), QStringLiteral("CZ29504856"));
    ASSERT_TRUE(r.ok()) << r.error().toStdString();

    const auto log = server.requests();
    // Exactly one request, so a good answer is not followed by a retry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].path, kPath);
    // The body must equal the recorded request byte for byte, apart from whitespace around the
    // fixture file's content.
    EXPECT_EQ(log[0].body, serviceFixture("vat-reliability-request.xml").trimmed());
    EXPECT_EQ(log[0].header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(log[0].header("Accept"), "text/xml");
    EXPECT_EQ(log[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(log[0].header("SOAPAction"), "\"http://adis.mfcr.cz/rozhraniCRPDPH/getStatusNespolehlivyPlatce\"");
}

// Only the digits are sent. The CZ prefix may be missing or lowercase, and surrounding spaces are
// dropped. Another country's prefix, a bare prefix, an empty string, seven digits or trailing
// markup all give an empty string, which means no request at all.
TEST(VatReliability, NumberSentForADic)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CZ29504856", "29504856"},
        {"cz7854233409", "7854233409"},
        {" CZ28361091 ", "28361091"},
        {"29504856", "29504856"}, // stored without the prefix
        {"SK2020123456", ""},     // not a Czech payer
        {"CZ", ""},
        {"", ""},
        {"CZ1234567", ""},
        {"CZ12345678</dic><x>", ""},
    };
    for (const auto& [dic, number] : cases)
        EXPECT_EQ(zel::DIC_pro_kontrolu(QString::fromLatin1(dic)), QString::fromLatin1(number)) << dic;
}

// Each case changes one thing in a recorded answer, to show the verdict comes only from the right
// attribute, in the right namespace, for the number that was asked. Every failure is shown to end
// as unknown, never as reliable.
TEST(VatReliability, AnswersGiveThreeOutcomes)
{
    const QByteArray reliable = serviceFixture("vat-reliability-response-reliable.xml");
    const QByteArray unreliable = serviceFixture("vat-reliability-response-unreliable.xml");
    // The marker in a place where it means nothing: inside the status text.
    QByteArray markerInText = serviceFixture("vat-reliability-response-maintenance.xml");
    // The marker now sits inside the status text. The expected outcome is unknown, so a plain text
    // search for the marker would fail this case.
    markerInText.replace("Technologická odstávka služby", "nespolehlivyPlatce=&quot;ANO&quot;");
    QByteArray prefixed = reliable;
    prefixed.replace("dic=\"29504856\"", "dic=\"CZ29504856\"");
    // The unreliable fixture carries another number's verdict, which the case below pairs with a
    // request for 29504856.
    QByteArray otherPayer = unreliable; // the verdict of another number
    QByteArray partial = reliable;
    // A non-zero status code still yields the payer's verdict when the payer element is present.
    partial.replace("statusCode=\"0\"", "statusCode=\"1\"");
    QByteArray prefixedNs = reliable; // same document, the interface under a prefix
    prefixedNs.replace("<StatusNespolehlivyPlatceResponse xmlns=", "<r:StatusNespolehlivyPlatceResponse xmlns:r=")
        .replace("</StatusNespolehlivyPlatceResponse>", "</r:StatusNespolehlivyPlatceResponse>")
        .replace("<status ", "<r:status ")
        .replace("<statusPlatceDPH ", "<r:statusPlatceDPH ")
        .replace("</statusPlatceDPH>", "</r:statusPlatceDPH>");
    QByteArray wrongNs = reliable; // right names, foreign namespace
    // The element names stay the same, but the namespace no longer matches, so the answer is not
    // readable at all (answered is false).
    wrongNs.replace("http://adis.mfcr.cz/rozhraniCRPDPH/", "http://example.invalid/other/");
    // The fault string holds the unreliable marker too, and with status 500 it must still read as
    // an error.
    const QByteArray fault =
        "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
        "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>nespolehlivyPlatce=\"ANO\"</faultstring>"
        "</soapenv:Fault></soapenv:Body></soapenv:Envelope>";
    FakeReply stalled = xmlReply(200, unreliable);
    // The 3 s delay outlasts the 200 ms time-out the loop passes to settings.
    stalled.delay = 3s;
    FakeReply closed;
    closed.closeWithoutAnswer = true;
    FakeReply huge = xmlReply(200, unreliable);
    huge.chunked = true;
    // One MiB of chunked filler exceeds the 64 KiB limit in settings.
    huge.fillerBytes = 1024 * 1024;

    struct Case {
        const char* name;
        const char* dic;
        FakeReply reply;
        Spolehlivost_platce expected;
        bool answered; // a readable answer of the service (the tool's null vs. error)
    };
    const std::vector<Case> cases = {
        {"reliable payer", "CZ29504856", xmlReply(200, reliable), Spolehlivost_platce::spolehlivy, true},
        {"unreliable payer", "CZ28361091", xmlReply(200, unreliable), Spolehlivost_platce::nespolehlivy, true},
        {"echo with the prefix", "CZ29504856", xmlReply(200, prefixed), Spolehlivost_platce::spolehlivy, true},
        {"partial answer still counts", "CZ29504856", xmlReply(200, partial), Spolehlivost_platce::spolehlivy, true},
        {"interface under a prefix", "CZ29504856", xmlReply(200, prefixedNs), Spolehlivost_platce::spolehlivy, true},
        {"unknown DIČ", "CZ05521173", xmlReply(200, serviceFixture("vat-reliability-response-notfound.xml")),
         Spolehlivost_platce::neznamo, true},
        {"maintenance", "CZ29504856", xmlReply(200, serviceFixture("vat-reliability-response-maintenance.xml")),
         Spolehlivost_platce::neznamo, true},
        {"marker only in a text", "CZ29504856", xmlReply(200, markerInText), Spolehlivost_platce::neznamo, true},
        {"verdict for another number", "CZ29504856", xmlReply(200, otherPayer), Spolehlivost_platce::neznamo, true},
        {"foreign namespace", "CZ29504856", xmlReply(200, wrongNs), Spolehlivost_platce::neznamo, false},
        {"SOAP fault with status 500", "CZ29504856", xmlReply(500, fault), Spolehlivost_platce::neznamo, false},
        {"server error, empty body", "CZ29504856", xmlReply(500, {}), Spolehlivost_platce::neznamo, false},
        {"empty answer", "CZ29504856", xmlReply(200, {}), Spolehlivost_platce::neznamo, false},
        {"malformed XML", "CZ28361091", xmlReply(200, unreliable.left(unreliable.size() - 40)),
         Spolehlivost_platce::neznamo, false},
        {"HTML page", "CZ29504856", xmlReply(200, "<html><body>nespolehlivyPlatce=\"ANO\"</body></html>"),
         Spolehlivost_platce::neznamo, false},
        {"connection closed", "CZ28361091", closed, Spolehlivost_platce::neznamo, false},
        {"answer after the time-out", "CZ28361091", stalled, Spolehlivost_platce::neznamo, false},
        {"huge body", "CZ28361091", huge, Spolehlivost_platce::neznamo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing c by reference is sound because each server is destroyed before the loop moves
        // to the next case.
        FakeHttpServer server([&c](const FakeRequest&) { return c.reply; });
        zel::HttpClient client;
        const auto r = zel::Zkontrolovat_spolehlivost(client, settings(server, 200), QString::fromLatin1(c.dic));
        EXPECT_EQ(r.ok(), c.answered) << (r.ok() ? "" : r.error().toStdString());
        // An error maps to neznamo here, so a failing case passes only when it also did not read
        // as reliable.
        const Spolehlivost_platce got = r.ok() ? r->stav : Spolehlivost_platce::neznamo;
        EXPECT_STREQ(name(got), name(c.expected));
        // Exactly one request per case: failures are not retried by this call.
        EXPECT_EQ(server.requestCount(), 1) << "no retry";
    }
}

// A DIČ that DIC_pro_kontrolu turns into an empty string is answered as unknown without opening
// any connection; such a result still counts as ok.
TEST(VatReliability, NoRequestForADicTheServiceCannotKnow)
{
    // No handler is given; the zero connection count below shows the server was never reached.
    FakeHttpServer server;
    for (const char* dic : {"", "CZ", "SK2020123456", "CZ29504856<x/>"}) {
        zel::HttpClient client;
        const auto r = zel::Zkontrolovat_spolehlivost(client, settings(server), QString::fromLatin1(dic));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->stav, Spolehlivost_platce::neznamo) << dic;
    }
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST(VatReliabilityWorker, HandsBackTheVerdictOnTheReceiversThread)
{
    // A Qt application object is needed for the event loop that delivers the worker's signal.
    zel::test::coreApp();
    FakeHttpServer server([](const FakeRequest& r) {
        // The reply is chosen by the number in the request body, so each of the two overlapping
        // checks gets its own verdict.
        return xmlReply(200, serviceFixture(r.body.contains("28361091") ? "vat-reliability-response-unreliable.xml"
                                                                        : "vat-reliability-response-reliable.xml"));
    });

    zel::Tfirma payer;
    payer.DIC = "CZ28361091";
    payer.platce_DPH = zel::Tplatce_DPH::ano;
    zel::Tfirma nonPayer = payer;
    nonPayer.platce_DPH = zel::Tplatce_DPH::ne;
    // Pro_firmu returns null for a company that is not a VAT payer, and no connection is made.
    EXPECT_EQ(zel::Tkontrola_spolehlivosti_platce_DPH::Pro_firmu(nonPayer, settings(server)), nullptr);
    EXPECT_EQ(server.connectionCount(), 0) << "a non-payer is not checked";

    // Two checks overlap (the user switched partners); each names its DIČ.
    std::unique_ptr<zel::Tkontrola_spolehlivosti_platce_DPH> first(
        zel::Tkontrola_spolehlivosti_platce_DPH::Pro_firmu(payer, settings(server)));
    zel::Tkontrola_spolehlivosti_platce_DPH second(QStringLiteral("CZ29504856"), settings(server));
    ASSERT_TRUE(first);
    QObject receiver;
    std::map<QString, Spolehlivost_platce> seen;
    bool onMainThread = true;
    // The receiver object is the connection context, so each slot runs on the receiver's thread
    // even though the check answers from elsewhere; onMainThread records this.
    for (auto* check : {first.get(), &second})
        QObject::connect(check, &zel::Tkontrola_spolehlivosti_platce_DPH::Zkontrolovano, &receiver,
                         [&](const QString& dic, Spolehlivost_platce s) {
                             seen[dic] = s;
                             onMainThread = onMainThread && QThread::currentThread() == receiver.thread();
                         });
    first->Spustit();
    second.Spustit();
    // Events must be pumped for queued signals to arrive. The map is keyed by DIČ, so each signal
    // must name the number it checked.
    ASSERT_TRUE(zel::test::runEventsUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[QStringLiteral("CZ28361091")], Spolehlivost_platce::nespolehlivy);
    EXPECT_EQ(seen[QStringLiteral("CZ29504856")], Spolehlivost_platce::spolehlivy);
    EXPECT_TRUE(onMainThread);
}

TEST(VatReliabilityWorker, ServiceDownEndsQuietlyAsUnknown)
{
    zel::test::coreApp();
    // A loopback port nobody listens on, so the connection is refused.
    zel::test::ClosedLoopbackPort closed;
    zel::Nastaveni_kontroly_DPH n;
    n.adresa = QStringLiteral("http://127.0.0.1:%1").arg(closed.port());
    n.timeout_ms = 200;
    zel::Tkontrola_spolehlivosti_platce_DPH check(QStringLiteral("CZ28361091"), n);
    std::optional<Spolehlivost_platce> got;
    QObject receiver;
    QObject::connect(&check, &zel::Tkontrola_spolehlivosti_platce_DPH::Zkontrolovano, &receiver,
                     [&](const QString&, Spolehlivost_platce s) { got = s; });
    check.Spustit();
    // Even with the service down, the signal still arrives, carrying neznamo, rather than never
    // arriving.
    ASSERT_TRUE(zel::test::runEventsUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, Spolehlivost_platce::neznamo);
}
