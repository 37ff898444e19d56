// The command line: its JSON answers, exit codes and error lines.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int code;
    QJsonObject json;
    QByteArray out;
    QByteArray err;
};

ToolRun tool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZELVARINKA_TOOL), args);
    p.waitForFinished(30000);
    ToolRun r{p.exitCode(), {}, p.readAllStandardOutput(), p.readAllStandardError()};
    r.json = QJsonDocument::fromJson(r.out).object();
    return r;
}

} // namespace

TEST(Tool, CoreCommands)
{
    struct Case {
        QStringList args;
        const char* key;
        const char* value;
    } cases[] = {
        {{"vs", "PP2403310012"}, "vs", "2403310012"},
        {{"vs", "FA-24/017"}, "vs", "24017"},
        {{"amount-format", "1234.5", "CZK"}, "text", "1 234,50 Kč"},
        {{"amount-format", "-1234.5", "EUR"}, "text", "-1 234,50 €"},
        {{"amount-format", "0.005", "USD"}, "text", "$0.01"},
        {{"amount-parse", "1 234,50"}, "amount", "1234.5000"},
        {{"amount-parse", "1234.50"}, "amount", "0.0000"},
        {{"amount-parse", "-10,7"}, "amount", "-10.7000"},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.json.value(c.key).toString(), QString::fromUtf8(c.value)) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty());
    }
}

TEST(Tool, Errors)
{
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"no-such-command"}, 2},
        {{"vs"}, 2},
        {{"--bogus", "vs", "1"}, 2},
        {{"amount-format", "12,5", "CZK"}, 1},
        {{"amount-format", "12.5", "XXX"}, 1},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << "no partial JSON on stdout";
        EXPECT_FALSE(r.err.isEmpty());
    }
}
