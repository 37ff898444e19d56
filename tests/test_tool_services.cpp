// The public-service commands of the command line, pointed with --host at a
// fake server on 127.0.0.1: their JSON answers, not-found answers, failures
// and usage errors.

#include "support/fixtures.h"
#include "support/service_fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "support/tool_runner.h"

#include <gtest/gtest.h>

using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

namespace {

using zel::test::tool;
using zel::test::ToolRun;

// Returns the fake server's base URL (empty path) for the --host option, so every command below
// talks to 127.0.0.1.
QString host(const FakeHttpServer& server)
{
    return server.url(QString());
}

} // namespace

// The number is given with spaces, yet the fake server only answers paths ending in 29504856. A
// found, complete result therefore shows that the tool strips the spaces before it builds both
// lookups.
TEST(ToolServices, AresFillsTheCompanyAndItsStatement)
{
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path.endsWith("/ekonomicke-subjekty-vr/29504856"))
            return jsonReply(200, serviceFixture("ares-subject-vr.json"));
        if (r.path.endsWith("/ekonomicke-subjekty/29504856"))
            return jsonReply(200, serviceFixture("ares-subject.json"));
        // Any other path gets the recorded 404 body, so a wrongly built request would surface as
        // found being false rather than as a crash.
        return jsonReply(404, serviceFixture("ares-error-404.json"));
    });
    QTemporaryDir data;
    const ToolRun r = tool({"--data", data.path(), "ares", "295 04 856", "--host", host(server)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.json.value("found").toBool());
    EXPECT_TRUE(r.json.value("complete").toBool());
    const QJsonObject company = r.json.value("company").toObject();
    // VAT_payer is the number 1, not true. QJsonValue comparison tells the two apart, so a change
    // to a boolean fails here.
    const QJsonObject expected{
        {"name", QStringLiteral("Modrá Sova Software s.r.o.")},
        {"street", QStringLiteral("Fiktivní")},
        {"land_registry_number", "1234"},
        {"house_number", "56a"},
        {"postal_code", "61200"},
        {"town", "Brno"},
        {"town_district", QStringLiteral("Královo Pole")},
        {"country", QStringLiteral("Česká republika")},
        {"IC", "29504856"},
        {"DIC", "CZ29504856"},
        {"VAT_payer", 1},
    };
    // Checked one key at a time so that a failure names the key; extra keys in company are not
    // checked.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(company.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(
        r.json.value("registration").toString(),
        QStringLiteral(
            "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně v odd. C, vložce 98765."));
    // A successful lookup also leaves ARES.txt in the --data directory.
    EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath("ARES.txt")));
}

TEST(ToolServices, AresNotFoundAndFailure)
{
    QTemporaryDir data;
    FakeHttpServer notFound([](const FakeRequest&) { return jsonReply(404, serviceFixture("ares-error-404.json")); });
    const ToolRun missing = tool({"--data", data.path(), "ares", "12345679", "--host", host(notFound)});
    // Not found is a normal answer: exit code 0 with a message, not a failure.
    EXPECT_EQ(missing.code, 0) << missing.err.toStdString();
    // toBool(true) makes a missing key fail the check instead of passing as false.
    EXPECT_FALSE(missing.json.value("found").toBool(true));
    EXPECT_FALSE(missing.json.value("complete").toBool(true));
    EXPECT_EQ(missing.json.value("message").toString(), QStringLiteral("Firma nebyla v ARESu nalezena."));

    // A 500 with an empty body is a failure, unlike the 404 above.
    FakeHttpServer broken([](const FakeRequest&) { return jsonReply(500, ""); });
    const ToolRun failed = tool({"--data", data.path(), "ares", "29504856", "--host", host(broken)});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.out.isEmpty()) << "no partial JSON";
    EXPECT_FALSE(failed.err.isEmpty());
    // Two requests: the first failure is retried once without asking. With no user to ask, the
    // command then stops.
    EXPECT_EQ(broken.requestCount(), 2) << "one silent retry, then nobody to ask";
}

TEST(ToolServices, VatCheckThreeAnswers)
{
    struct Case {
        const char* dic;
        const char* fixture;
        // true, false or null; null covers both the not-found and the maintenance answer.
        QJsonValue unreliable;
    } cases[] = {
        {"CZ28361091", "vat-reliability-response-unreliable.xml", true},
        {"CZ29504856", "vat-reliability-response-reliable.xml", false},
        {"CZ05521173", "vat-reliability-response-notfound.xml", QJsonValue::Null},
        {"CZ29504856", "vat-reliability-response-maintenance.xml", QJsonValue::Null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Capturing c by reference is sound here because the server is destroyed at the end of
        // each iteration, before c moves on.
        FakeHttpServer server([&c](const FakeRequest&) {
            FakeReply r;
            r.headers = {{"Content-Type", "text/xml; charset=UTF-8"}};
            r.body = serviceFixture(QString::fromLatin1(c.fixture));
            return r;
        });
        const ToolRun r = tool({"vat-check", c.dic, "--host", host(server)});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.json.value("dic").toString(), QString::fromLatin1(c.dic));
        // The key must be present even when its value is null, so a client can tell "unknown" from
        // a missing field.
        ASSERT_TRUE(r.json.contains("unreliable"));
        EXPECT_EQ(r.json.value("unreliable"), c.unreliable);
    }
    // A server error ends vat-check with exit code 1 and no JSON at all, unlike the null of an
    // answered but unknown case.
    FakeHttpServer broken([](const FakeRequest&) { return jsonReply(500, "oops"); });
    const ToolRun failed = tool({"vat-check", "CZ28361091", "--host", host(broken)});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.out.isEmpty());
}

TEST(ToolServices, RateFromTheBankPerUnit)
{
    FakeHttpServer server([](const FakeRequest&) {
        FakeReply r;
        r.body = serviceFixture("cnb-denni-kurz.txt");
        return r;
    });
    QTemporaryDir data;
    struct Case {
        const char* code;
        const char* day;
        const char* rate;
    } cases[] = {
        {"EUR", "2025-03-14", "25.0150"},
        {"JPY", "2025-03-14", "0.1549"},
        {"HUF", "2025-03-16", "0.0627"}, // Sunday: Friday's fixing
        {"CZK", "2025-03-14", "1.0000"},
    };
    for (const Case& c : cases) {
        const ToolRun r = tool({"--data", data.path(), "rate", c.code, c.day, "--host", host(server)});
        ASSERT_EQ(r.code, 0) << c.code << r.err.toStdString();
        EXPECT_EQ(r.json.value("rate").toString(), QString::fromLatin1(c.rate)) << c.code;
    }
    // Three requests for EUR, JPY and HUF, since each rate run asked the bank here; the CZK rate
    // of 1.0000 needs none.
    EXPECT_EQ(server.requestCount(), 3) << "CZK needs no bank";

    // A history entry of the day is used without asking the bank.
    zel::test::writeFile(data.path(), "currency_conversion_history.dat", "CZK;USD;20250314;23,5\r\n");
    const ToolRun fromHistory = tool({"--data", data.path(), "rate", "USD", "2025-03-14", "--host", host(server)});
    EXPECT_EQ(fromHistory.json.value("rate").toString(), "23.5000");
    // The count is unchanged, so the history entry answered without a request.
    EXPECT_EQ(server.requestCount(), 3);
}

// Failures exit with 1 and usage errors with 2. In every case stdout stays empty and stderr holds
// the message.
TEST(ToolServices, RateAndUsageErrors)
{
    FakeHttpServer server([](const FakeRequest&) {
        FakeReply r;
        r.body = serviceFixture("cnb-denni-kurz.txt");
        return r;
    });
    QTemporaryDir data;
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{"rate", "ISK", "2025-03-14", "--host", host(server)}, 1}, // no such currency in the list
        {{"rate", "EUR", "2025-03-21", "--host", host(server)}, 1}, // the bank's file is a week older
        {{"rate", "EUR", "14.03.2025", "--host", host(server)}, 1},
        {{"rate", "EUR"}, 2},
        {{"ares"}, 2},
        {{"ares", "29504856", "--host"}, 2},
        {{"ares", "29504856", "--host", "file:///etc/passwd"}, 2},
        {{"vat-check", "CZ1", "CZ2"}, 2},
    };
    for (const Case& c : cases) {
        // Every case gets its own --data prefix, so none of them reads or writes outside the
        // temporary directory.
        const ToolRun r = tool(QStringList{"--data", data.path()} + c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}
