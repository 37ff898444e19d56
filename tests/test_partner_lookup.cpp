// The partner from the business register and the unreliable-payer warning,
// against servers on 127.0.0.1: a new partner joins the known companies (or
// is the known company of its IČ), a refresh overwrites the partner's
// company in place, and slow, broken or foreign answers ask the retry
// question and change nothing; the warning shows only for the partner still
// on the invoice.

#include "editing/partner_lookup.h"

#include "support/company_context.h"
#include "support/service_fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

using namespace zel;
using namespace std::chrono_literals;
using test::FakeHttpServer;
using test::FakeReply;
using test::FakeRequest;
using test::jsonReply;
using test::serviceFixture;

namespace {

// Path of a subject query; the IČ is appended to it.
const QByteArray kSubject = "/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/";

// The fixture's IČ is replaced only where it stands as a quoted value. That lets the same answer
// describe another company, as the foreign-answer case needs.
FakeReply subject(const QByteArray& ico = "29504856")
{
    QByteArray body = serviceFixture(QStringLiteral("ares-subject.json"));
    body.replace("\"29504856\"", "\"" + ico + "\"");
    return jsonReply(200, body);
}

// c holds the application and the user's answers and messages, and lookup is built on c->app.
// taken records every Firma_ziskana with its flag, which is true when a new partner is added and
// false on a refresh.
struct PartnerLookup : ::testing::Test {
    std::unique_ptr<test::Kontext_s_firmou> c;
    std::unique_ptr<Nacteni_partnera> lookup;
    std::vector<std::pair<Tfirma, bool>> taken;

    void start(FakeHttpServer& server)
    {
        test::coreApp();
        c = std::make_unique<test::Kontext_s_firmou>();
        // The register address is the fake server's root, so every request goes to it.
        c->app.adresa_ARES = server.url(QString());
        lookup = std::make_unique<Nacteni_partnera>(c->app);
        // 400 ms is well below the 2 s delay of the slow answer.
        lookup->nastaveni.timeout_ms = 400;
        QObject::connect(lookup.get(), &Nacteni_partnera::Firma_ziskana,
                         [this](const Tfirma& f, bool pridat) { taken.emplace_back(f, pridat); });
    }
    // Returns the first known company with the given IČ, or null.
    const Tfirma* knownByIc(const QString& IC) const
    {
        for (const Tfirma* f : c->app.registr.zname_firmy())
            if (f->IC == IC)
                return f;
        return nullptr;
    }
    // A known company of the demo with a partner, given the IČ the register knows.
    QString partnerCompanyWithIc(const QString& IC)
    {
        const QString ID = c->app.registr.partneri()[0]->firma->ID;
        c->app.registr.Zmenit_firmu(ID, [&](Tfirma& f) {
            f.IC = IC;
            f.nazev = QStringLiteral("Stará Sova");
        });
        return ID;
    }
};

} // namespace

// Blank input is refused, and spaces inside an IČ are dropped: the server answers only the path
// ending in the digits without spaces. A second start while one runs is refused.
TEST_F(PartnerLookup, ANewPartnerJoinsTheKnownCompanies)
{
    FakeHttpServer server(
        [](const FakeRequest& r) { return r.path == kSubject + "29504856" ? subject() : jsonReply(404, "{}"); });
    start(server);
    QSignalSpy progress(lookup.get(), &Nacteni_partnera::Probiha_nacitani_z_ARESu);
    ASSERT_FALSE(lookup->Pridat_z_ARESu(QStringLiteral("   ")));
    ASSERT_TRUE(lookup->Pridat_z_ARESu(QStringLiteral("295 048 56")));
    EXPECT_FALSE(lookup->Pridat_z_ARESu(QStringLiteral("29504856"))); // one at a time
    // Cekat waits up to 20000 ms for the lookup to end.
    ASSERT_TRUE(lookup->Cekat(20000));

    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(taken[0].second);
    EXPECT_EQ(taken[0].first.nazev, QStringLiteral("Modrá Sova Software s.r.o."));
    const Tfirma* known = knownByIc(QStringLiteral("29504856"));
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->ID, taken[0].first.ID);
    // One signal comes at the start and one at the end. The first argument says whether a lookup
    // is running, and the second whether it is a refresh, as the refresh test's (true, true)
    // shows.
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress[0], (QList<QVariant>{true, false}));
    EXPECT_EQ(progress[1], (QList<QVariant>{false, false}));
    EXPECT_TRUE(c->uzivatel.zpravy.empty());
    EXPECT_EQ(Text_prubehu_ARES(false), QStringLiteral("Probíhá načítání dat z ARESu..."));
    EXPECT_EQ(Text_prubehu_ARES(true), QStringLiteral("Probíhá aktualizace..."));
}

// A company already known by the register's IČ is handed over under its own ID, and no known
// company is added.
TEST_F(PartnerLookup, ACompanyKnownByItsIcIsThatCompany)
{
    FakeHttpServer server([](const FakeRequest&) { return subject(); });
    start(server);
    const QString ID = partnerCompanyWithIc(QStringLiteral("29504856"));
    const std::size_t before = c->app.registr.zname_firmy().size();
    ASSERT_TRUE(lookup->Pridat_z_ARESu(QStringLiteral("29504856")));
    ASSERT_TRUE(lookup->Cekat(20000));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].first.ID, ID);
    EXPECT_EQ(c->app.registr.zname_firmy().size(), before);
}

// Aktualizovat writes the register's data into the existing record: the pointer and ID stay, while
// the name and DIČ change, and the signal carries false. A company without an IČ is refused before
// any request.
TEST_F(PartnerLookup, ARefreshOverwritesThePartnersCompanyInPlace)
{
    FakeHttpServer server([](const FakeRequest&) { return subject(); });
    start(server);
    const QString ID = partnerCompanyWithIc(QStringLiteral("29504856"));
    const Tfirma* record = c->app.registr.Najit_firmu(ID);
    QSignalSpy progress(lookup.get(), &Nacteni_partnera::Probiha_nacitani_z_ARESu);
    ASSERT_TRUE(lookup->Aktualizovat(*record));
    ASSERT_TRUE(lookup->Cekat(20000));
    EXPECT_EQ(c->app.registr.Najit_firmu(ID), record); // the same record
    EXPECT_EQ(record->nazev, QStringLiteral("Modrá Sova Software s.r.o."));
    EXPECT_EQ(record->ID, ID);
    EXPECT_EQ(record->DIC, QStringLiteral("CZ29504856"));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_FALSE(taken[0].second);
    EXPECT_EQ(progress[0], (QList<QVariant>{true, true}));
    EXPECT_EQ(server.requests().at(0).path, kSubject + "29504856");

    Tfirma bez_IC = *record;
    bez_IC.IC.clear();
    EXPECT_FALSE(lookup->Aktualizovat(bez_IC));
}

TEST_F(PartnerLookup, SlowBrokenAndForeignAnswersAskAndChangeNothing)
{
    // Selects the kind of answer; the loop sets it before each round.
    std::atomic<int> kind{0};
    FakeHttpServer server([&kind](const FakeRequest&) {
        FakeReply r;
        switch (kind.load()) {
        case 0:
            r = subject();
            r.delay = 2s; // past the time-outs
            return r;
        case 1:
            return jsonReply(200, "{\"ico\": \"2950"); // cut off
        case 2:
            r.closeWithoutAnswer = true;
            return r;
        default:
            return subject("27074358"); // another company
        }
    });
    start(server);
    const QString ID = partnerCompanyWithIc(QStringLiteral("29504856"));
    // A copy, so the checks compare against the state before the refresh, not the live record.
    const Tfirma before = *c->app.registr.Najit_firmu(ID);
    // Each of the four answers raises one retry question titled "ARES": a late one, cut-off JSON,
    // a closed connection, and another company's IČ. After No, nothing is signalled, the record
    // keeps its name and IČ, and the lookup is no longer running.
    for (int k = 0; k < 4; ++k) {
        kind = k;
        c->uzivatel.zpravy.clear();
        c->uzivatel.odpoved = 1; // No: give up
        ASSERT_TRUE(lookup->Aktualizovat(before)) << k;
        ASSERT_TRUE(lookup->Cekat(20000)) << k;
        EXPECT_TRUE(taken.empty()) << k;
        const Tfirma* now = c->app.registr.Najit_firmu(ID);
        EXPECT_EQ(now->nazev, before.nazev) << k;
        EXPECT_EQ(now->IC, before.IC) << k;
        ASSERT_EQ(c->uzivatel.zpravy.size(), 1u) << k;
        EXPECT_EQ(c->uzivatel.zpravy[0].nazev_okna, QStringLiteral("ARES"));
        EXPECT_TRUE(c->uzivatel.zpravy[0].text_zpravy.contains(QStringLiteral("načíst údaje z ARESu")));
        EXPECT_FALSE(lookup->probiha());
    }
}

// Two 503 answers are followed by a good one. After Yes (0) the lookup starts again and delivers
// the company, with a single question shown.
TEST_F(PartnerLookup, YesToTheRetryQuestionStartsAgain)
{
    std::atomic<int> calls{0};
    FakeHttpServer server([&calls](const FakeRequest&) {
        if (++calls <= 2) // the first try and its silent retry fail
            return jsonReply(503, "{}");
        return subject();
    });
    start(server);
    QSignalSpy progress(lookup.get(), &Nacteni_partnera::Probiha_nacitani_z_ARESu);
    c->uzivatel.odpoved = 0;
    ASSERT_TRUE(lookup->Pridat_z_ARESu(QStringLiteral("29504856")));
    ASSERT_TRUE(lookup->Cekat(20000));
    EXPECT_EQ(c->uzivatel.zpravy.size(), 1u);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(progress.size(), 2); // one on/off pair around the retry
}

// A name search with no hit gives one information message and no company.
TEST_F(PartnerLookup, ANameNotFoundIsSaid)
{
    FakeHttpServer server(
        [](const FakeRequest&) { return jsonReply(200, serviceFixture(QStringLiteral("ares-search-empty.json"))); });
    start(server);
    ASSERT_TRUE(lookup->Pridat_z_ARESu(QStringLiteral("Nikdo takový")));
    ASSERT_TRUE(lookup->Cekat(20000));
    EXPECT_TRUE(taken.empty());
    ASSERT_EQ(c->uzivatel.zpravy.size(), 1u);
    EXPECT_EQ(c->uzivatel.zpravy[0].typ, Druh_zpravy::informace);
    EXPECT_TRUE(
        c->uzivatel.zpravy[0].text_zpravy.startsWith(QStringLiteral("Firma nebyla dle názvu v ARESu nalezena")));
}

// The subject's seat lacks its postal code. The lookup then emits Neuplne_udaje once, with its
// second argument true, instead of Firma_ziskana, and adds no known company.
TEST_F(PartnerLookup, IncompleteDataGoToTheCompanyDialog)
{
    FakeHttpServer server([](const FakeRequest&) {
        QJsonObject o = QJsonDocument::fromJson(serviceFixture(QStringLiteral("ares-subject.json"))).object();
        QJsonObject seat = o.value(QStringLiteral("sidlo")).toObject();
        seat.remove(QStringLiteral("psc"));
        o.insert(QStringLiteral("sidlo"), seat);
        return jsonReply(200, QJsonDocument(o).toJson());
    });
    start(server);
    QSignalSpy incomplete(lookup.get(), &Nacteni_partnera::Neuplne_udaje);
    const std::size_t before = c->app.registr.zname_firmy().size();
    ASSERT_TRUE(lookup->Pridat_z_ARESu(QStringLiteral("29504856")));
    ASSERT_TRUE(lookup->Cekat(20000));
    ASSERT_EQ(incomplete.size(), 1);
    EXPECT_TRUE(incomplete[0][1].toBool());
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(c->app.registr.zname_firmy().size(), before);
}

// --- The unreliable-payer warning -------------------------------------------------

namespace {

// A VAT payer with the given DIČ; only a payer is checked against the reliability service.
Tfirma payer(const QString& DIC)
{
    Tfirma f;
    f.nazev = QStringLiteral("Plátce");
    f.DIC = DIC;
    f.platce_DPH = Tplatce_DPH::ano;
    return f;
}

// An XML reply with the given fixture and an optional delay; the status is whatever FakeReply sets
// by default.
FakeReply xml(const QString& fixture, std::chrono::milliseconds delay = 0ms)
{
    FakeReply r;
    r.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    r.body = serviceFixture(fixture);
    r.delay = delay;
    return r;
}

} // namespace

// The server answers "unreliable" only when the request body holds that DIČ's digits.
// Partner_zobrazen returns true when it starts a check. A new partner hides the warning at once,
// before its own answer arrives, while a non-payer or null starts no request and returns false.
// The spy sees the warning shown once and hidden once.
TEST(UnreliablePayer, ShownForAnUnreliablePayerOnly)
{
    test::coreApp();
    FakeHttpServer server([](const FakeRequest& r) {
        return r.body.contains("28361091") ? xml(QStringLiteral("vat-reliability-response-unreliable.xml"))
                                           : xml(QStringLiteral("vat-reliability-response-reliable.xml"));
    });
    Varovani_nespolehlivosti w;
    w.nastaveni.adresa = server.url(QString());
    w.nastaveni.timeout_ms = 2000;
    QSignalSpy shown(&w, &Varovani_nespolehlivosti::Zobrazit_varovani);

    const Tfirma unreliable = payer(QStringLiteral("CZ28361091"));
    const Tfirma reliable = payer(QStringLiteral("CZ29504856"));
    ASSERT_TRUE(w.Partner_zobrazen(&unreliable));
    ASSERT_TRUE(w.Cekat(10000));
    EXPECT_TRUE(w.zobrazeno());

    // The next partner hides it at once; a reliable one keeps it hidden.
    ASSERT_TRUE(w.Partner_zobrazen(&reliable));
    EXPECT_FALSE(w.zobrazeno());
    ASSERT_TRUE(w.Cekat(10000));
    EXPECT_FALSE(w.zobrazeno());

    // Not a payer: no request at all.
    const int requests = server.requestCount();
    Tfirma neplatce = payer(QStringLiteral("CZ28361091"));
    neplatce.platce_DPH = Tplatce_DPH::ne;
    EXPECT_FALSE(w.Partner_zobrazen(&neplatce));
    EXPECT_FALSE(w.Partner_zobrazen(nullptr));
    EXPECT_EQ(server.requestCount(), requests);
    EXPECT_EQ(shown.size(), 2); // on, off
    // The warning text splits its two parts with a carriage return.
    EXPECT_EQ(QString::fromUtf8(kNespolehlivy_platce_DPH), QStringLiteral("Nespolehlivý\rplátce DPH!"));
}

// The answer is delayed 600 ms, and a non-payer is shown in the meantime, so the late "unreliable"
// answer must not show the warning.
TEST(UnreliablePayer, AnAnswerForAPartnerNoLongerShownIsIgnored)
{
    test::coreApp();
    FakeHttpServer server(
        [](const FakeRequest&) { return xml(QStringLiteral("vat-reliability-response-unreliable.xml"), 600ms); });
    Varovani_nespolehlivosti w;
    w.nastaveni.adresa = server.url(QString());
    w.nastaveni.timeout_ms = 3000;
    const Tfirma unreliable = payer(QStringLiteral("CZ28361091"));
    ASSERT_TRUE(w.Partner_zobrazen(&unreliable));
    Tfirma other;
    other.nazev = QStringLiteral("Neplátce");
    EXPECT_FALSE(w.Partner_zobrazen(&other));
    ASSERT_TRUE(w.Cekat(10000));
    EXPECT_FALSE(w.zobrazeno());
}

// The 2 s answer outlasts the 300 ms time-out; Cekat still ends, and the warning stays hidden.
TEST(UnreliablePayer, ATimeOutLeavesItHidden)
{
    test::coreApp();
    FakeHttpServer server(
        [](const FakeRequest&) { return xml(QStringLiteral("vat-reliability-response-unreliable.xml"), 2s); });
    Varovani_nespolehlivosti w;
    w.nastaveni.adresa = server.url(QString());
    w.nastaveni.timeout_ms = 300;
    const Tfirma unreliable = payer(QStringLiteral("CZ28361091"));
    ASSERT_TRUE(w.Partner_zobrazen(&unreliable));
    ASSERT_TRUE(w.Cekat(10000));
    EXPECT_FALSE(w.zobrazeno());
}
