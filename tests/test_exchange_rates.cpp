// Exchange rates: rate texts, the history file and its size rule, the rate
// for a day with its back-off, the bank's daily file (per-100 currencies,
// weekends, absent currencies) and the vendor's rate update with its worker,
// each against a fake server on 127.0.0.1 where the network is involved.

#include "core/registry.h"
#include "services/cnb_rates.h"
#include "services/rate_history.h"
#include "services/rates_worker.h"
#include "support/fixtures.h"
#include "support/service_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

using namespace std::chrono_literals;
using zel::Money;
using zel::Registr;
using zel::Tkurz;
using zel::Tmena;
using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;
using zel::test::M;
using zel::test::serviceFixture;

namespace {

// The path every bank-rate request must hit; BankRates.RateForADay expects "?date=" and the asked
// day in dd.MM.yyyy appended, so 14 March 2025 gives "?date=14.03.2025".
const QByteArray kCnbPath = "/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/denni_kurz.txt";

// Builds a Registr whose meny holds one new Tmena per code, in the given order, with only kod set
// and no rate entries, so each test starts from a known, empty history.
std::unique_ptr<Registr> registryWith(std::initializer_list<const char*> codes)
{
    auto r = std::make_unique<Registr>();
    for (const char* code : codes) {
        auto m = std::make_unique<Tmena>();
        m->kod = QString::fromLatin1(code);
        r->meny.push_back(std::move(m));
    }
    return r;
}

// Searches r.meny linearly for an exact kod match and returns a reference into the owned object,
// so tests can set kurz in place. It throws rather than returning a dummy, so a mistyped code
// fails the test at once.
Tmena& currency(Registr& r, const char* code)
{
    for (auto& m : r.meny)
        if (m->kod == QLatin1String(code))
            return *m;
    throw std::runtime_error("no such currency");
}

// Pairs the day, converted through DateTime::fromQDate, with a value parsed by M; for example,
// rate({2025, 3, 14}, "25.015") is one history entry.
Tkurz rate(QDate day, const char* value)
{
    return {zel::DateTime::fromQDate(day), M(value)};
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unopenable or missing file yields an empty array. The comparisons against expected
    // non-empty text then fail instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every reply built here carries a UTF-8 plain-text Content-Type, so only the status and body vary
// between cases.
FakeReply textReply(int status, const QByteArray& body)
{
    FakeReply r;
    r.status = status;
    r.headers = {{"Content-Type", "text/plain; charset=UTF-8"}};
    r.body = body;
    return r;
}

// Records the questions asked on the caller's thread and answers No.
struct Questions : zel::Interakce {
    // Holds one entry per call, in call order, as the window title followed by the message text;
    // the bank tests check its size to prove exactly one question, or none.
    std::vector<std::pair<QString, QString>> asked;

protected:
    int Ukazat(const zel::Zprava& z) override
    {
        asked.emplace_back(z.nazev_okna, z.text_zpravy);
        return 1;
    }
};

} // namespace

// Parsing rounds to four decimals with ties to even: "0,15487" gives 0.1549, "0,00005" gives 0 and
// "0,00015" gives 0.0002. The separator must match the one passed, so "25.015" with ',' is
// refused. Blanks, letters, several separators, a bare separator at either end, eleven integer
// digits and nine fraction digits are also refused.
TEST(RateText, ReadsAndWritesDecimalTexts)
{
    struct Case {
        const char* text;
        char separator;
        const char* value; // nullptr: refused
    } cases[] = {
        {"25,015", ',', "25.015"},     {"25", ',', "25"},
        {"-1,5", ',', "-1.5"},         {"0,15487", ',', "0.1549"},
        {"0,00005", ',', "0"}, // R4: ties to even
        {"0,00015", ',', "0.0002"},    {"23.012", '.', "23.012"},
        {"25.015", ',', nullptr},      {"", ',', nullptr},
        {",5", ',', nullptr},          {"5,", ',', nullptr},
        {"1,2,3", ',', nullptr},       {" 25,0", ',', nullptr},
        {"2 5,0", ',', nullptr},       {"abc", ',', nullptr},
        {"12345678901", ',', nullptr}, {"1,123456789", ',', nullptr},
    };
    for (const Case& c : cases) {
        Money got;
        const bool ok = zel::Text_na_kurz(QString::fromLatin1(c.text), QChar::fromLatin1(c.separator), &got);
        EXPECT_EQ(ok, c.value != nullptr) << c.text;
        // The extra c.value check keeps M from getting a null pointer when an entry meant to be
        // refused wrongly parses; that failure is already reported by the line above.
        if (ok && c.value) {
            EXPECT_EQ(got, M(c.value)) << c.text;
        }
    }
    // Writing uses a comma and drops trailing zeros, and it drops the decimal part of whole
    // values: 25.5 gives "25,5", while 25 and 0 stay "25" and "0".
    const std::pair<const char*, const char*> written[] = {
        {"25.5", "25,5"}, {"24.125", "24,125"}, {"25", "25"}, {"0.0001", "0,0001"}, {"-1.5", "-1,5"}, {"0", "0"},
    };
    for (const auto& [value, text] : written)
        EXPECT_EQ(zel::Kurz_na_text(M(value)), QString::fromLatin1(text)) << value;
}

// Each saved line is "CZK;code;yyyyMMdd;rate" ending in CRLF. Entries keep their stored order, so
// EUR's 14th comes before its 13th, and currencies without entries write nothing. The directory
// listing proves no second file is left beside the history. Reading back into a fresh registry
// must reproduce the same bytes.
TEST(RateHistory, WrittenAtomicallyAndReadBack)
{
    QTemporaryDir data;
    auto r = registryWith({"CZK", "EUR", "USD", "JPY"});
    currency(*r, "EUR").kurz = {rate({2025, 3, 14}, "25.015"), rate({2025, 3, 13}, "25.5")};
    currency(*r, "JPY").kurz = {rate({2025, 3, 14}, "0.1549")};
    ASSERT_TRUE(zel::Ulozit_historii_kurzu(*r, data.path()).ok());

    const QByteArray expected = "CZK;EUR;20250314;25,015\r\nCZK;EUR;20250313;25,5\r\nCZK;JPY;20250314;0,1549\r\n";
    EXPECT_EQ(readFile(data.filePath("currency_conversion_history.dat")), expected);
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList{"currency_conversion_history.dat"});

    auto back = registryWith({"CZK", "EUR", "USD", "JPY"});
    zel::Nacist_historii_kurzu(*back, data.path(), true);
    EXPECT_EQ(zel::Text_historie_kurzu(*back), expected);
}

TEST(RateHistory, ReadingSkipsWhatItCannotUse)
{
    QTemporaryDir data;
    zel::test::writeFile(data.path(), "currency_conversion_history.dat",
                         "CZK;EUR;20250314;25,015\r\n"
                         "CZK;XXX;20250314;1,5\r\n"  // not in the list
                         "CZK;CZK;20250314;1\r\n"    // CZK has no history
                         "CZK;EUR;2025031;25,1\r\n"  // short date
                         "CZK;EUR;20250230;25,2\r\n" // no such day
                         "CZK;EUR;20250315;abc\r\n"  // not a number
                         "CZK;EUR;20250316\r\n"      // missing rate
                         "\r\n"
                         "CZK;USD;20250314;23,012\n"); // LF only
    // A file by this name must be gone after a start-up read (third argument true), even though
    // its content is never parsed.
    zel::test::writeFile(data.path(), "currency_conversion.dat", "obsolete");
    auto r = registryWith({"CZK", "EUR", "USD"});
    zel::Nacist_historii_kurzu(*r, data.path(), true);
    // Only the first EUR line and the LF-only USD line survive, and the output uses CRLF even for
    // the line read with LF.
    EXPECT_EQ(zel::Text_historie_kurzu(*r), "CZK;EUR;20250314;25,015\r\nCZK;USD;20250314;23,012\r\n");
    EXPECT_FALSE(QFile::exists(data.filePath("currency_conversion.dat")));
}

TEST(RateHistory, SizeLimit)
{
    const QByteArray line = "CZK;EUR;20250314;25,015\r\n";
    // The limit sits between these two sizes: exactly 500000 bytes is read, and one byte more is
    // not.
    for (const qint64 size : {qint64(500000), qint64(500001)}) {
        SCOPED_TRACE(size);
        QTemporaryDir data;
        QByteArray content = line;
        // The filler length is size minus the 25-byte first line minus the closing CRLF: 499973
        // 'x' for 500000. The file is therefore exactly size bytes, and only the first line is
        // usable.
        content += QByteArray(size - line.size() - 2, 'x') + "\r\n"; // one long unreadable line
        ASSERT_EQ(content.size(), size);
        zel::test::writeFile(data.path(), "currency_conversion_history.dat", content);
        auto r = registryWith({"CZK", "EUR"});
        // Any reader but the start-up leaves the oversized file alone.
        auto other = registryWith({"CZK", "EUR"});
        // With false, the file is read or ignored by size but is never deleted.
        zel::Nacist_historii_kurzu(*other, data.path(), false);
        const bool loaded = size <= 500000;
        EXPECT_EQ(currency(*other, "EUR").kurz.size(), loaded ? 1u : 0u);
        EXPECT_TRUE(QFile::exists(data.filePath("currency_conversion_history.dat")));
        // With true, an oversized file loads nothing and is removed, while a file at the limit
        // loads its one entry and stays.
        zel::Nacist_historii_kurzu(*r, data.path(), true);
        EXPECT_EQ(currency(*r, "EUR").kurz.size(), loaded ? 1u : 0u);
        EXPECT_EQ(QFile::exists(data.filePath("currency_conversion_history.dat")), loaded);
    }
}

// Kurz_ke_dni tries the exact day first. It then goes back up to six days: Saturday the 15th and
// Monday the 17th find Friday the 14th, and the 26th still finds the 20th. Past that, it falls
// back to the latest entry not after today: the 30th and 1 January both get the 20th, because 10
// April is after 5 April. An exact match on 10 April is still returned even though that day is
// after today.
TEST(RateForADay, ExactThenSixDaysBackThenLatestNotAfterToday)
{
    Tmena eur;
    eur.kod = "EUR";
    eur.kurz = {
        rate({2025, 3, 10}, "24.9"), rate({2025, 3, 14}, "25.1"), // Friday
        rate({2025, 3, 14}, "99"),                                // a second entry of the day: never used
        rate({2025, 3, 20}, "25.3"), rate({2025, 4, 10}, "26"),   // after "today"
    };
    const QDate today(2025, 4, 5);
    struct Case {
        const char* name;
        QDate day;
        const char* expected; // nullptr: none
    } cases[] = {
        {"the day itself", {2025, 3, 14}, "25.1"},
        {"Saturday takes Friday", {2025, 3, 15}, "25.1"},
        {"Monday takes Friday", {2025, 3, 17}, "25.1"},
        {"three days after the last", {2025, 3, 23}, "25.3"},
        {"six days back is the limit", {2025, 3, 26}, "25.3"},
        {"ten days after: latest not after today", {2025, 3, 30}, "25.3"},
        {"not the entry after today", {2025, 4, 3}, "25.3"},
        {"an entry of that very day, even after today", {2025, 4, 10}, "26"},
        {"before every entry: latest not after today", {2025, 1, 1}, "25.3"},
    };
    for (const Case& c : cases) {
        const Tkurz* k = zel::Kurz_ke_dni(eur, c.day, today);
        ASSERT_NE(k, nullptr) << c.name;
        EXPECT_EQ(k->hodnota, M(c.expected)) << c.name;
    }
    Tmena empty;
    // With no entries at all the result is null rather than a zero entry.
    EXPECT_EQ(zel::Kurz_ke_dni(empty, today, today), nullptr);
    Tmena future;
    future.kurz = {rate({2025, 5, 1}, "1")};
    EXPECT_EQ(zel::Kurz_ke_dni(future, today, today), nullptr) << "every entry after today";
}

// The first three whitespace-separated words are not checked, as "a b c" in the damaged cases
// shows. Records are code|yyyyMMdd|value with a '.' separator, split by spaces or line ends, with
// CR tolerated. Codes outside the list, such as XXX, are skipped, and values round to four
// decimals, so 0.15487 becomes 0.1549.
TEST(RateUpdate, ReadsTheServiceAnswer)
{
    const QStringList codes{"EUR", "USD", "JPY"};
    const QByteArray answer = "OK 20250314 3\nEUR|20250314|25.015 USD|20250314|23.012\r\n"
                              "XXX|whatever\nJPY|20250314|0.15487\n";
    const auto rates = zel::Precist_kurzy_sluzby(answer, codes);
    ASSERT_TRUE(rates.ok()) << rates.error().toStdString();
    ASSERT_EQ(rates->size(), 3u);
    EXPECT_EQ((*rates)[0].kod, "EUR");
    EXPECT_EQ((*rates)[0].datum, QDate(2025, 3, 14));
    EXPECT_EQ((*rates)[0].hodnota, M("25.015"));
    EXPECT_EQ((*rates)[2].hodnota, M("0.1549"));

    // Having no records at all is still success.
    EXPECT_TRUE(zel::Precist_kurzy_sluzby("a b", codes).ok());
    // One bad record of a listed code fails the whole answer: a comma separator, a seven-digit
    // date, a missing value or a negative value.
    for (const char* damaged :
         {"a b c EUR|20250314|25,015", "a b c EUR|2025031|25.0", "a b c EUR|20250314", "a b c EUR|20250314|-1.0"})
        EXPECT_FALSE(zel::Precist_kurzy_sluzby(damaged, codes).ok()) << damaged;
}

TEST(RateUpdate, DownloadedRatesReplaceTheDayOrAddOne)
{
    auto r = registryWith({"CZK", "EUR", "USD"});
    currency(*r, "EUR").kurz = {rate({2025, 3, 13}, "25.5"), rate({2025, 3, 14}, "25")};
    // Returns 2. EUR's entry for the 14th changes from 25 to 25.015 instead of gaining a second
    // entry, and USD gains one. XXX is not in the registry and CZK keeps no history, so neither
    // counts.
    const int taken = zel::Prevzit_kurzy(*r, {{"EUR", {2025, 3, 14}, M("25.015")},
                                              {"USD", {2025, 3, 14}, M("23.012")},
                                              {"XXX", {2025, 3, 14}, M("1")},
                                              {"CZK", {2025, 3, 14}, M("1")}});
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(zel::Text_historie_kurzu(*r),
              "CZK;EUR;20250313;25,5\r\nCZK;EUR;20250314;25,015\r\nCZK;USD;20250314;23,012\r\n");
}

namespace {

// Records each worker signal as text: "on"/"off", "taken N" plus " unsaved" when the error text is
// non-empty, and "decision". Each handler runs in this object's context, so onMainThread stays
// true only if every signal reached the thread that owns it. ended flips on the first "off", which
// runEventsUntil polls.
struct UpdateSteps : QObject {
    std::vector<QString> seen;
    std::vector<zel::Zprava> decisions; // the questions the worker left to its owner
    bool ended = false;
    bool onMainThread = true;
    void attach(zel::Tkurzy& worker)
    {
        QObject::connect(&worker, &zel::Tkurzy::Probiha_aktualizace_kurzu, this, [this](bool on) {
            seen.push_back(on ? QStringLiteral("on") : QStringLiteral("off"));
            ended = ended || !on;
            onMainThread = onMainThread && QThread::currentThread() == thread();
        });
        QObject::connect(&worker, &zel::Tkurzy::Kurzy_prevzaty, this, [this](int n, const QString& error) {
            seen.push_back(QStringLiteral("taken %1%2").arg(n).arg(error.isEmpty() ? "" : " unsaved"));
            onMainThread = onMainThread && QThread::currentThread() == thread();
        });
        QObject::connect(&worker, &zel::Tkurzy::Potreba_rozhodnuti, this, [this](const zel::Zprava& otazka) {
            seen.push_back(QStringLiteral("decision"));
            decisions.push_back(otazka);
            onMainThread = onMainThread && QThread::currentThread() == thread();
        });
    }
};

// All three time-outs get the same ms, so the back-off test's base applies whichever of them the
// worker uses. The address is the fake server's root, and the worker adds its own path. The 64 KiB
// response cap is what the 1 MiB filler in the failure test exceeds.
zel::Nastaveni_kurzu updateSettings(const FakeHttpServer& server, const QString& data, int ms = 2000)
{
    zel::Nastaveni_kurzu n;
    n.adresa = server.url(QString());
    n.datova_slozka = data;
    n.connect_timeout_ms = ms;
    n.read_timeout_ms = ms;
    n.zakladni_timeout_ms = ms;
    n.max_odpoved = 64 * 1024;
    return n;
}

} // namespace

TEST(RateUpdateWorker, OfflineDoesNothing)
{
    auto r = registryWith({"CZK", "EUR"});
    // A default Nastaveni_kurzu has no address, so Spustit refuses to start; even after events are
    // processed, no signal arrives.
    zel::Tkurzy worker(*r, zel::Nastaveni_kurzu{});
    UpdateSteps steps;
    steps.attach(worker);
    EXPECT_FALSE(worker.Spustit());
    QCoreApplication::processEvents();
    EXPECT_TRUE(steps.seen.empty());
}

TEST(RateUpdateWorker, TakesRatesOverOnTheOwningThreadAndWritesTheHistory)
{
    zel::test::coreApp();
    QTemporaryDir data;
    FakeHttpServer server(
        [](const FakeRequest&) { return textReply(200, "OK 20250314 2\nEUR|20250314|25.015\nUSD|20250314|23.012\n"); });
    auto r = registryWith({"CZK", "EUR", "USD"});
    currency(*r, "EUR").kurz = {rate({2025, 3, 14}, "24")};
    zel::Tkurzy worker(*r, updateSettings(server, data.path()));
    UpdateSteps steps;
    steps.attach(worker);
    // On success the existing entry of 24 for the 14th is replaced by 25.015. USD is added, and
    // the history file is written with exactly the registry's text.
    ASSERT_TRUE(worker.Spustit());
    ASSERT_TRUE(zel::test::runEventsUntil([&] { return steps.ended; }));
    EXPECT_EQ(steps.seen, (std::vector<QString>{"on", "taken 2", "off"}));
    EXPECT_TRUE(steps.onMainThread);
    EXPECT_EQ(server.requests().at(0).path, "/ex/stazeni_kurzu.php");
    const QByteArray expected = "CZK;EUR;20250314;25,015\r\nCZK;USD;20250314;23,012\r\n";
    EXPECT_EQ(zel::Text_historie_kurzu(*r), expected);
    EXPECT_EQ(readFile(data.filePath("currency_conversion_history.dat")), expected);
    EXPECT_TRUE(steps.decisions.empty());
}

// The worker never blocks on the question: after the silent retries it ends
// with the question for its owner, who asks it on its own thread.
TEST(RateUpdateWorker, FailuresRetryFourTimesThenLeaveTheQuestionAndChangeNothing)
{
    zel::test::coreApp();
    // The server accepts the request and closes the connection without any reply.
    FakeReply closed;
    closed.closeWithoutAnswer = true;
    // The chunked filler of 1 MiB exceeds the 64 KiB max_odpoved set by updateSettings.
    FakeReply huge = textReply(200, "a b c ");
    huge.chunked = true;
    huge.fillerBytes = 1024 * 1024;
    struct Case {
        const char* name;
        FakeReply reply;
    } cases[] = {
        {"connection closed", closed},
        {"server error", textReply(500, "")},
        {"damaged rate", textReply(200, "a b c EUR|20250314|25,015")},
        {"huge body", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        FakeHttpServer server([&c](const FakeRequest&) { return c.reply; });
        auto r = registryWith({"CZK", "EUR"});
        currency(*r, "EUR").kurz = {rate({2025, 3, 14}, "24")};
        zel::Tkurzy worker(*r, updateSettings(server, data.path()));
        UpdateSteps steps;
        steps.attach(worker);
        ASSERT_TRUE(worker.Spustit());
        ASSERT_TRUE(zel::test::runEventsUntil([&] { return steps.ended; }));
        EXPECT_EQ(steps.seen, (std::vector<QString>{"on", "decision", "off"}));
        EXPECT_TRUE(steps.onMainThread);
        // Five requests means the first attempt and four silent retries, with no question put
        // before the last one fails.
        EXPECT_EQ(server.requestCount(), 5) << "four silent retries";
        ASSERT_EQ(steps.decisions.size(), 1u);
        EXPECT_EQ(steps.decisions[0].nazev_okna, QStringLiteral("Aktualizace měnových kurzů"));
        EXPECT_EQ(steps.decisions[0].text_zpravy,
                  QStringLiteral("Nepodařilo se aktualizovat měnové kurzy. Přeješ si to zkusit znovu?"));
        EXPECT_EQ(steps.decisions[0].nazvy_tlacitek, (QStringList{"&Ano", "&Ne"}));
        // After all attempts fail, EUR keeps its old entry and the data folder stays empty.
        EXPECT_EQ(zel::Text_historie_kurzu(*r), "CZK;EUR;20250314;24\r\n");
        EXPECT_TRUE(QDir(data.path()).isEmpty()) << "no history written";
    }
}

// With a base of 40 ms, the gaps between successive requests must be about 40, 80, 160 and 320 ms.
// Each gap is allowed 15 ms less or up to 500 ms more.
TEST(RateUpdateWorker, SilentRetriesWaitTwiceAsLongEachTime)
{
    zel::test::coreApp();
    FakeReply silent = textReply(200, "a b c");
    // The reply waits 10 s, far beyond the 40 ms time-outs, so no attempt gets an answer in time.
    silent.delay = 10s;
    FakeHttpServer server([&](const FakeRequest&) { return silent; });
    QTemporaryDir data;
    auto r = registryWith({"CZK", "EUR"});
    const int base = 40;
    zel::Tkurzy worker(*r, updateSettings(server, data.path(), base));
    UpdateSteps steps;
    steps.attach(worker);
    ASSERT_TRUE(worker.Spustit());
    ASSERT_TRUE(zel::test::runEventsUntil([&] { return steps.ended; }));
    const auto log = server.requests();
    ASSERT_EQ(log.size(), 5u);
    int wait = base;
    for (size_t i = 1; i < log.size(); ++i, wait *= 2) {
        const long long gap = zel::test::msBetween(log[i - 1], log[i]);
        EXPECT_GE(gap, wait - 15) << "attempt " << i;
        EXPECT_LT(gap, wait + 500) << "attempt " << i;
    }
    EXPECT_EQ(steps.decisions.size(), 1u);
}

// The same file must parse with LF and with CRLF. Rows for several units are divided and rounded
// to four decimals: 15,487/100 gives 0.1549, 6,268/100 gives 0.0627 and 1,402/1000 gives 0.0014. A
// code missing from the file gives zero Money.
TEST(BankRates, ReadsTheDailyFile)
{
    const QByteArray file = serviceFixture("cnb-denni-kurz.txt");
    QByteArray crlf = file;
    crlf.replace("\n", "\r\n");
    for (const QByteArray& text : {file, crlf}) {
        const auto listek = zel::Precist_kurzovni_listek(text);
        ASSERT_TRUE(listek.ok()) << listek.error().toStdString();
        EXPECT_EQ(listek->datum, QDate(2025, 3, 14));
        EXPECT_EQ(listek->radky.size(), 14u);
        const std::pair<const char*, const char*> rates[] = {
            {"EUR", "25.015"}, {"GBP", "29.786"}, // "Velká Británie": a country with a blank
            {"NZD", "13.195"}, {"JPY", "0.1549"}, // 15,487 for 100 yen
            {"HUF", "0.0627"},                    // 6,268 for 100 forints
            {"IDR", "0.0014"},                    // 1,402 for 1000 rupiahs
            {"ISK", "0"},                         // not in the file
        };
        for (const auto& [code, value] : rates)
            EXPECT_EQ(zel::Kurz_z_listku(*listek, QString::fromLatin1(code)), M(value)) << code;
    }
    // Refused inputs: an empty text, an HTML page, a date line with no column header line, and a
    // header dated 32.13.2025.
    for (const char* damaged :
         {"", "<html>Stránka nenalezena</html>", "14.03.2025 #52", "32.13.2025 #52\nzemě|měna|množství|kód|kurz\n"})
        EXPECT_FALSE(zel::Precist_kurzovni_listek(damaged).ok()) << damaged;
    // A bad row does not fail the file; only that code's rate becomes zero, whether from a
    // non-numeric rate or from an amount of 0.
    const auto odd = zel::Precist_kurzovni_listek("14.03.2025 #52\nzemě|měna|množství|kód|kurz\n"
                                                  "EMU|euro|1|EUR|abc\nJaponsko|jen|0|JPY|15,487\n");
    ASSERT_TRUE(odd.ok());
    EXPECT_EQ(zel::Kurz_z_listku(*odd, "EUR"), Money()) << "a rate that is not a number";
    EXPECT_EQ(zel::Kurz_z_listku(*odd, "JPY"), Money()) << "an amount of zero";
}

TEST(BankRates, RateForADay)
{
    const QByteArray friday = serviceFixture("cnb-denni-kurz.txt");
    QByteArray later = friday;
    later.replace("14.03.2025", "24.03.2025");
    struct Case {
        const char* name;
        const char* code;
        QDate day;
        QByteArray file;
        const char* expected;
    } cases[] = {
        {"day present", "EUR", {2025, 3, 14}, friday, "25.015"},
        {"per 100 units", "JPY", {2025, 3, 14}, friday, "0.1549"},
        {"Sunday: Friday's fixing", "EUR", {2025, 3, 16}, friday, "25.015"},
        {"Thursday a week later: too old", "EUR", {2025, 3, 21}, friday, "0"},
        {"a file after the day asked", "EUR", {2025, 3, 14}, later, "0"},
        {"currency absent", "ISK", {2025, 3, 14}, friday, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server answers the same file whatever date is asked, so the day rules below rest
        // only on the date inside the file.
        FakeHttpServer server([&c](const FakeRequest&) { return textReply(200, c.file); });
        Tmena mena;
        mena.kod = QString::fromLatin1(c.code);
        zel::Nastaveni_CNB n;
        n.adresa = server.url(QString());
        Questions q;
        n.interakce = &q;
        // The Sunday the 16th accepts the Friday file dated two days earlier, while the 21st,
        // seven days after it, gets zero. A file dated after the asked day also gives zero. None
        // of these, not even a zero result, puts a question.
        EXPECT_EQ(zel::Kurz_CNB_ke_dni(mena, c.day, n), M(c.expected));
        const auto log = server.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].path, kCnbPath + "?date=" + c.day.toString("dd.MM.yyyy").toLatin1());
        EXPECT_TRUE(q.asked.empty());
    }
}

TEST(BankRates, HistoryEntryOfTheDayAsksNothing)
{
    FakeHttpServer server;
    auto r = registryWith({"CZK", "EUR"});
    currency(*r, "EUR").kurz = {rate({2025, 3, 13}, "25.5"), rate({2025, 3, 14}, "25.1")};
    zel::Tfaktura invoice;
    invoice.mena = &currency(*r, "EUR");
    invoice.DUZP = zel::DateTime::fromQDate({2025, 3, 14});
    zel::Nastaveni_CNB n;
    n.adresa = server.url(QString());
    // The registry's entry for the invoice's DUZP day is returned directly. No connection is made,
    // and no interakce is set because nothing is asked.
    EXPECT_EQ(zel::Kurz_z_CNB(invoice, n), M("25.1"));
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST(BankRates, FailuresRetryFourTimesThenAskAndGiveZero)
{
    FakeReply closed;
    closed.closeWithoutAnswer = true;
    FakeReply huge = textReply(200, "14.03.2025 #52\n");
    huge.chunked = true;
    huge.fillerBytes = 2 * 1024 * 1024;
    FakeReply late = textReply(200, serviceFixture("cnb-denni-kurz.txt"));
    late.delay = 5s;
    struct Case {
        const char* name;
        FakeReply reply;
    } cases[] = {
        {"connection closed", closed},
        {"server error", textReply(500, "")},
        {"not found page", textReply(404, "<html>nenalezeno</html>")},
        {"not the bank's file", textReply(200, "<html><body>Údržba</body></html>")},
        {"huge body", huge},
        {"answer after the time-out", late},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server([&c](const FakeRequest&) { return c.reply; });
        Tmena eur;
        eur.kod = "EUR";
        zel::Nastaveni_CNB n;
        n.adresa = server.url(QString());
        // The 20 ms time-outs make the 5 s late reply count as a failure, and they keep five
        // attempts short.
        n.connect_timeout_ms = n.read_timeout_ms = n.zakladni_timeout_ms = 20;
        Questions q;
        n.interakce = &q;
        EXPECT_EQ(zel::Kurz_CNB_ke_dni(eur, {2025, 3, 14}, n), Money());
        // Every failure kind leads to five requests, one question naming the host from the
        // address, and a zero result.
        EXPECT_EQ(server.requestCount(), 5);
        ASSERT_EQ(q.asked.size(), 1u);
        EXPECT_EQ(q.asked[0].first, QStringLiteral("Načítání měnového kurzu"));
        EXPECT_EQ(q.asked[0].second,
                  QStringLiteral("Nepodařilo se stáhnout měnový kurz z 127.0.0.1. Přeješ si to zkusit znovu?"));
        EXPECT_TRUE(eur.kurz.empty()) << "the bank's rate is not added to the history";
    }
}
