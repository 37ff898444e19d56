// The service's guards: one account never reads or writes another's company,
// on any path; login attempts run out per account and per address and come
// back at midnight; uploads too large, malformed or with a bad record are
// refused whole and change nothing.

#include "server/sync_store.h"
#include "server_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

const QString kA = QStringLiteral("anna@example.cz");
const QString kB = QStringLiteral("boris@example.cz");
const QString kFirmaA = QStringLiteral("CZ11111111");
const QString kFirmaB = QStringLiteral("CZ22222222");
const QString kHeslo = QStringLiteral("heslo-123");
// Eight header bytes then 64 'p' bytes. The good uploads send it as their logo, and the bad-upload
// test sends a text payload in its place to be refused.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');

// Each test gets a Service on its backend, skipped when that backend is unavailable. Two accounts
// are each granted only their own company, and the clock is set ten minutes before midnight so a
// test can move it past.
class Security : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        svc = std::make_unique<Service>(GetParam());
        if (!svc->ok())
            GTEST_SKIP() << svc->reason().toStdString();
        svc->addAccount(kA, kHeslo, {kFirmaA});
        svc->addAccount(kB, kHeslo, {kFirmaB});
        svc->hodiny.Nastavit(QDateTime(QDate(2025, 3, 14), QTime(23, 50), QTimeZone("Europe/Prague")));
    }

    // Sends the account fields, adds data only when it is non-empty, and attaches files as
    // multipart items. The httplib result holds no response when the request failed.
    httplib::Result post(const std::string& path, const QString& email, const QString& heslo, const QString& firma,
                         const std::string& data = std::string(), const httplib::MultipartFormDataItems& files = {})
    {
        auto c = svc->client();
        Fields f = accountFields(email, heslo, firma);
        if (!data.empty())
            f.push_back({"data", data});
        return postForm(c, path, f, files);
    }

    // The body of the company check for this account and company, or an empty string without a
    // reply. It is compared before and after to show a company unchanged.
    std::string checkOf(const QString& email, const QString& firma)
    {
        const auto r = post("/ex/kontrola.php", email, kHeslo, firma);
        return r ? r->body : std::string();
    }

    std::unique_ptr<Service> svc;
};

// One record, settings and a logo date for Anna's company. A1 and tajné are the markers the leak
// checks look for in replies.
const char* const kUpload =
    R"({"faktury":[{"smer":"customer","cislo":"A1","datum":"2025-03-10 10:00:00","popis":"tajné"}],)"
    R"("nastaveni":{"nazev":"Anna","datum":"2025-03-10 10:00:00"},"logo_datum":"2025-03-10 10:00:00"})";

} // namespace

TEST_P(Security, NoAccountReachesACompanyItWasNotGranted)
{
    ASSERT_EQ(
        post("/ex/nahrani.php", kA, kHeslo, kFirmaA, kUpload, {{"logo", kPng.toStdString(), "l.png", ""}})->status,
        200);
    const std::string before = checkOf(kA, kFirmaA);

    // Boris, logged in correctly, tries Anna's company on every path that takes one.
    const std::string download = R"({"faktury":[{"smer":"customer","cislo":"A1"}],"nastaveni":{}})";
    const std::string overwrite =
        R"({"faktury":[{"smer":"customer","cislo":"A1","datum":"2030-01-01 00:00:00","popis":"přepsáno"}],)"
        R"("smazane_faktury":[{"smer":"customer","cislo":"A1","datum_smazani":"2030-01-01 00:00:00"}]})";
    struct Path {
        const char* path;
        std::string data;
    };
    // Every path that takes a company is tried with Boris's valid login and Anna's company. Each
    // must answer 403 with neither marker in its body.
    for (const Path& p :
         {Path{"/ex/kontrola.php", ""}, Path{"/ex/nahrani.php", overwrite}, Path{"/ex/stazeni.php", download},
          Path{"/ex/stazeni_loga.php", ""}, Path{"/ex/stazeni_podpisu.php", ""}}) {
        const auto r = post(p.path, kB, kHeslo, kFirmaA, p.data);
        ASSERT_TRUE(r) << p.path;
        EXPECT_EQ(r->status, 403) << p.path;
        EXPECT_EQ(r->body.find("tajné"), std::string::npos) << p.path;
        EXPECT_EQ(r->body.find("A1"), std::string::npos) << p.path;
    }
    // Nor with Anna's address and a wrong password, nor without one.
    for (const QString& heslo : {QStringLiteral("hádám"), QString()}) {
        const auto r = post("/ex/stazeni.php", kA, heslo, kFirmaA, download);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 403);
        EXPECT_LE(r->body.size(), 1u);
    }
    EXPECT_EQ(checkOf(kA, kFirmaA), before) << "Anna's company is as it was";
    EXPECT_EQ(checkOf(kB, kFirmaB).find("A1"), std::string::npos) << "and Boris's own holds nothing of it";

    // A right taken away is gone at the next request.
    ASSERT_TRUE(svc->ucty->Odebrat_pravo(kA, kFirmaA).ok());
    EXPECT_EQ(post("/ex/kontrola.php", kA, kHeslo, kFirmaA)->status, 403);
}

TEST_P(Security, AttemptsRunOutAndComeBackAtMidnight)
{
    auto login = [&](const QString& email, const QString& heslo) {
        auto c = svc->client();
        const auto r = postForm(c, "/ex/externi_prihlaseni.php", accountFields(email, heslo));
        return r ? r->body : std::string("no answer");
    };
    // Five wrong passwords answer the attempts left, 4 down to 0. From the sixth on the answer is
    // -, whatever the password.
    for (const char* left : {"4", "3", "2", "1", "0"})
        EXPECT_EQ(login(kA, QStringLiteral("špatně")), left);
    EXPECT_EQ(login(kA, QStringLiteral("špatně")), "-");
    EXPECT_EQ(login(kA, kHeslo), "-") << "the right password too waits for midnight";
    EXPECT_EQ(post("/ex/kontrola.php", kA, kHeslo, kFirmaA)->body, "-") << "on every path";
    // rfind at position 0 tests that the body starts with the companies list, which marks a
    // successful login.
    EXPECT_EQ(login(kB, kHeslo).rfind("{\"firmy\"", 0), 0u) << "another account is not blocked";

    // Five seconds past midnight the day's count no longer applies and the right password logs in.
    svc->hodiny.Nastavit(QDateTime(QDate(2025, 3, 15), QTime(0, 0, 5), QTimeZone("Europe/Prague")));
    EXPECT_EQ(login(kA, kHeslo).rfind("{\"firmy\"", 0), 0u);

    // A success gives its attempt back: wrong, right, wrong leaves 3.
    EXPECT_EQ(login(kA, QStringLiteral("x")), "4");
    EXPECT_EQ(login(kA, kHeslo).rfind("{\"firmy\"", 0), 0u);
    EXPECT_EQ(login(kA, QStringLiteral("x")), "4") << "the success reset the account's count";
}

TEST_P(Security, GuessesFromOneAddressRunOutAcrossAccounts)
{
    // Sets an address limit of 6, applied by restarting. Six wrong guesses at six different
    // accounts from one address spend it, and the sixth answers 0.
    svc->k.pokusu_na_adresu = 6;
    svc->restart();
    std::string last;
    for (int i = 0; i < 6; ++i) {
        auto c = svc->client();
        const auto r = postForm(c, "/ex/externi_prihlaseni.php",
                                accountFields(QStringLiteral("host%1@example.cz").arg(i), QStringLiteral("x")));
        last = r->body;
    }
    EXPECT_EQ(last, "0");
    auto c = svc->client();
    // After that, even the right password for another account is refused with -.
    EXPECT_EQ(postForm(c, "/ex/externi_prihlaseni.php", accountFields(kB, kHeslo))->body, "-")
        << "the address has spent its attempts";
}

TEST_P(Security, GuessesSentAtOnceCannotOutrunTheCount)
{
    // Twenty wrong guesses at one account, sent at once. Each must get a reply, and exactly five
    // may answer with a digit; the others answer -.
    std::vector<std::thread> threads;
    std::atomic<int> answered{0}, digits{0};
    std::mutex bodiesLock;
    // Each reply's status and body, or its error, is collected under the lock for the failure
    // messages.
    std::string bodies;
    for (int i = 0; i < 20; ++i)
        threads.emplace_back([&] {
            auto c = svc->client();
            const auto r = postForm(c, "/ex/externi_prihlaseni.php", accountFields(kA, QStringLiteral("hádám")));
            if (r) {
                ++answered;
                if (r->body != "-")
                    ++digits;
                std::lock_guard g(bodiesLock);
                bodies += std::to_string(r->status) + ":" + r->body + " ";
            } else {
                std::lock_guard g(bodiesLock);
                bodies += "error:" + httplib::to_string(r.error()) + " ";
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(answered, 20) << bodies;
    EXPECT_EQ(digits, 5) << "five guesses were checked, the others refused: " << bodies;
}

// Behind a load balancer, guesses at one account reach several server
// processes over one PostgreSQL at once; together they still get the day's
// attempts and no more: no guess beyond them is even checked.
TEST(SecurityAcrossProcesses, GuessesSpreadOverTwoServersCannotOutrunTheCount)
{
    Service first(Backend::postgresql);
    if (!first.ok())
        GTEST_SKIP() << first.reason().toStdString();
    // A password hash slow enough to check that guesses sent together overlap.
    first.k.argon2_operace = 2;
    first.k.argon2_pamet = 32ull << 20;
    first.addAccount(kA, kHeslo, {kFirmaA});

    // A second service on the same settings and database. Port 0 has Pripravit return the port it
    // took, and the service serves on its own thread until Zastavit.
    Konfigurace k2 = first.k;
    k2.port = 0;
    Result<std::unique_ptr<Databaze>> db2 = Databaze::Otevrit(k2.databaze);
    ASSERT_TRUE(db2.ok()) << db2.error().toStdString();
    Hodiny hodiny2;
    Webova_sluzba second(k2, **db2, hodiny2);
    const Result<int> port2 = second.Pripravit();
    ASSERT_TRUE(port2.ok()) << port2.error().toStdString();
    std::thread serving([&] { second.Obsluhovat(); });

    std::vector<std::thread> threads;
    std::atomic<int> answered{0}, digits{0};
    // Twenty-four guesses alternate between the servers by i: even ones go to the first, odd ones
    // to the second. The long read timeout covers the slow hash.
    for (int i = 0; i < 24; ++i)
        threads.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", i % 2 ? *port2 : first.port);
            c.set_read_timeout(60);
            const auto r = postForm(c, "/ex/externi_prihlaseni.php", accountFields(kA, QStringLiteral("hádám")));
            if (r) {
                ++answered;
                if (r->body != "-")
                    ++digits;
            }
        });
    for (auto& t : threads)
        t.join();
    // Stops the second server and waits for its thread before the checks.
    second.Zastavit();
    serving.join();

    EXPECT_EQ(answered, 24);
    EXPECT_EQ(digits, 5);
    auto s = first.db->Pujcit();
    ASSERT_TRUE(s.ok());
    // The account's attempts row, keyed ucet: plus the address, must be the only one and must hold
    // 5.
    const Result<Radky> spent =
        (*s)->Dotaz(QStringLiteral("SELECT pocet FROM pokusy WHERE klic = $1"), {QStringLiteral("ucet:") + kA});
    ASSERT_TRUE(spent.ok() && spent->pocet() == 1);
    EXPECT_EQ(spent->cislo(0, 0), 5) << "only the day's attempts were checked against the password";
}

TEST_P(Security, BadUploadsAreRefusedWholeAndChangeNothing)
{
    ASSERT_EQ(
        post("/ex/nahrani.php", kA, kHeslo, kFirmaA, kUpload, {{"logo", kPng.toStdString(), "l.png", ""}})->status,
        200);
    const std::string before = checkOf(kA, kFirmaA);

    struct Bad {
        const char* why;
        std::string data;
        httplib::MultipartFormDataItems files;
        int status;
    };
    // Adds records of 200 x's until the body passes 3 MiB, over the 2 MiB request limit set below.
    std::string huge = R"({"faktury":[)";
    for (int i = 0; huge.size() < 3u << 20; ++i)
        huge += (i ? "," : "") + std::string(R"({"smer":"customer","cislo":"H)") + std::to_string(i)
                + R"(","datum":"2025-03-10 10:00:00","popis":")" + std::string(200, 'x') + "\"}";
    huge += "]}";
    // Request limit 2 MiB and image limit 1 KiB, applied by a restart after the good upload was
    // made.
    svc->k.max_velikost_pozadavku = 2 << 20;
    svc->k.max_velikost_obrazku = 1 << 10;
    svc->restart();
    // Each bad upload with the status it must get. Malformed JSON, records or keys, and a logo
    // that is missing or not an image get 400. The 4168-byte logo and the oversized request get
    // 413.
    const Bad bad[] = {
        {"not JSON", "{\"faktury\":[", {}, 400},
        {"not an object", "[]", {}, 400},
        {"a record without its time",
         R"({"faktury":[{"smer":"customer","cislo":"N1","datum":"2025-03-10 10:00:00"},{"smer":"customer","cislo":"N2"}]})",
         {},
         400},
        {"a record with a bad date",
         R"({"faktury":[{"smer":"customer","cislo":"N1","datum":"2025-03-10 10:00:00","DUZP":"32.13.2025"}]})",
         {},
         400},
        {"a key too long",
         R"({"partneri":[{"ID":")" + std::string(300, 'k') + R"(","datum":"2025-03-10 10:00:00"}]})",
         {},
         400},
        {"a logo that is no image",
         R"({"logo_datum":"2025-03-11 10:00:00"})",
         {{"logo", "<?php ?>", "l.png", ""}},
         400},
        {"a logo without its file", R"({"logo_datum":"2025-03-11 10:00:00"})", {}, 400},
        {"a logo too large",
         R"({"logo_datum":"2025-03-11 10:00:00"})",
         {{"logo", (kPng + QByteArray(4096, 'x')).toStdString(), "l.png", ""}},
         413},
        {"a request too large", huge, {}, 413},
    };
    for (const Bad& b : bad) {
        const auto r = post("/ex/nahrani.php", kA, kHeslo, kFirmaA, b.data, b.files);
        ASSERT_TRUE(r) << b.why;
        EXPECT_EQ(r->status, b.status) << b.why;
    }
    // The company check must match its snapshot from before the limits changed, so no refused
    // upload stored anything, and the service must still answer health checks.
    EXPECT_EQ(checkOf(kA, kFirmaA), before) << "nothing of the refused uploads was taken";
    auto c = svc->client();
    EXPECT_EQ(c.Get("/health")->status, 200) << "and the service serves on";
}

INSTANTIATE_TEST_SUITE_P(Backends, Security, ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backendName(info.param); });
