// The command line: its JSON answers, exit codes and error lines.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QProcess>

#include "support/tool_runner.h"

#include <gtest/gtest.h>

namespace {

using zel::test::tool;
using zel::test::ToolRun;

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
        {{"amount-parse", "-999 999 999 999,99"}, "amount", "-999999999999.9900"},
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
        {{"amount-parse", "1 000 000 000 000"}, 1},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << "no partial JSON on stdout";
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST(Tool, StoreCommandsOnADemoCompany)
{
    QTemporaryDir dir;
    const QString data = dir.path();
    auto run = [&](QStringList args) { return tool(QStringList{"--data", data} + args); };
    ToolRun demo = run({"demo", "--company", "CZ12345679", "--invoices", "25", "--partners", "4", "--seed", "9"});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    EXPECT_EQ(demo.json.value("invoices").toInt(), 25);

    ToolRun companies = run({"company", "list"});
    ASSERT_EQ(companies.code, 0);
    const QJsonArray list = companies.json.value("companies").toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject().value("id").toString(), "CZ12345679");

    ToolRun invoices = run({"invoice", "list", "--company", "CZ12345679", "--direction", "customer"});
    ASSERT_EQ(invoices.code, 0);
    const QJsonArray all = invoices.json.value("invoices").toArray();
    ASSERT_FALSE(all.isEmpty());
    for (const auto& v : all)
        EXPECT_EQ(v.toObject().value("direction").toString(), "customer");
    const QString number = all[0].toObject().value("number").toString();

    ToolRun shown = run({"invoice", "show", "--company", "CZ12345679", "--direction", "customer", "--number", number});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.json.value("number").toString(), number);
    EXPECT_EQ(shown.json.value("total").toString(), all[0].toObject().value("total").toString());
    EXPECT_TRUE(shown.json.value("total").toString().contains(QRegularExpression("^-?\\d+\\.\\d{4}$")));
    EXPECT_FALSE(shown.json.value("items").toArray().isEmpty());

    ToolRun next = run({"next-number", "--company", "CZ12345679", "--type", "standard", "--direction", "customer",
                        "--date", "2031-01-02"});
    ASSERT_EQ(next.code, 0);
    EXPECT_EQ(next.json.value("number").toString(), "3101020001");
    EXPECT_EQ(next.json.value("format").toString(), "{R}{M}{D}{PPPP}");

    ToolRun clean = run({"check"});
    EXPECT_EQ(clean.code, 0);
    EXPECT_TRUE(clean.json.value("unreadable").toArray().isEmpty());
    EXPECT_GT(clean.json.value("files").toInt(), 25);
    QFile broken(data + "/my companies/CZ12345679/supplier invoices/faktura_BAD.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<invoice><type>nonsense");
    broken.close();
    ToolRun findings = run({"check"});
    EXPECT_EQ(findings.code, 3);
    ASSERT_EQ(findings.json.value("unreadable").toArray().size(), 1);
    EXPECT_TRUE(findings.json.value("unreadable").toArray()[0].toObject().value("file").toString().endsWith("faktura_BAD.xml"));

    // Errors: unknown company, bad type, missing option.
    EXPECT_EQ(run({"invoice", "list", "--company", "CZ99999999"}).code, 1);
    EXPECT_EQ(run({"next-number", "--company", "CZ12345679", "--type", "bogus", "--direction", "customer", "--date", "2024-01-01"}).code, 1);
    EXPECT_EQ(run({"invoice", "show", "--company", "CZ12345679"}).code, 2);
}

TEST(Tool, OutputCommandsOnStoredDocuments)
{
    QTemporaryDir dir;
    auto run = [&](QStringList args) { return tool(QStringList{"--data", dir.path()} + args); };
    ASSERT_EQ(run({"demo", "--company", "CZ12345679", "--invoices", "80", "--partners", "4", "--seed", "3"}).code, 0);
    ToolRun list = run({"invoice", "list", "--company", "CZ12345679", "--direction", "customer"});
    QString number;
    for (const auto& v : list.json.value("invoices").toArray())
        if (v.toObject().value("type").toString() == "standard" && number.isEmpty())
            number = v.toObject().value("number").toString();
    ASSERT_FALSE(number.isEmpty());

    ToolRun qr = run({"qr-payload", "--company", "CZ12345679", "--number", number});
    ASSERT_EQ(qr.code, 0) << qr.err.toStdString();
    EXPECT_TRUE(qr.json.value("payload").toString().startsWith("SPD*1.0*"));
    EXPECT_TRUE(qr.err.isEmpty()) << qr.err.toStdString();

    const QString out = dir.filePath("out.pdf");
    ToolRun pdf = run({"pdf", "--company", "CZ12345679", "--direction", "customer", "--number", number, "-o", out});
    ASSERT_EQ(pdf.code, 0) << pdf.err.toStdString();
    EXPECT_EQ(pdf.json.value("file").toString(), out);
    EXPECT_TRUE(pdf.err.isEmpty()) << pdf.err.toStdString();
    QProcess text;
    text.start("pdftotext", {out, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(number));
    // Without -o the PDF goes beside the invoice's file.
    ToolRun stored = run({"pdf", "--company", "CZ12345679", "--number", number, "--delivery-note"});
    ASSERT_EQ(stored.code, 0) << stored.err.toStdString();
    EXPECT_TRUE(QFile::exists(stored.json.value("file").toString()));

    const QStringList receipts = QDir(dir.path() + "/my companies/CZ12345679/in cash receipts").entryList({"*.xml"});
    ASSERT_FALSE(receipts.isEmpty());
    const QString receipt = receipts.first().mid(QString("prijmovy_pokladni_doklad_").size()).chopped(4);
    ToolRun rpdf = run({"receipt-pdf", "--company", "CZ12345679", "--direction", "in", "--number", receipt});
    ASSERT_EQ(rpdf.code, 0) << rpdf.err.toStdString();
    EXPECT_TRUE(rpdf.json.value("file").toString().endsWith(".pdf"));
    EXPECT_EQ(run({"pdf", "--company", "CZ12345679", "--number", "NONE"}).code, 1);
    EXPECT_EQ(run({"receipt-pdf", "--company", "CZ12345679", "--direction", "sideways", "--number", "1"}).code, 1);
}

TEST(Tool, PdfRefusesToWriteThroughALinkOutOfTheDataFolder)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    auto run = [&](QStringList args) { return tool(QStringList{"--data", dir.path()} + args); };
    ASSERT_EQ(run({"demo", "--company", "CZ12345679", "--invoices", "12", "--partners", "3", "--seed", "5"}).code, 0);
    ToolRun list = run({"invoice", "list", "--company", "CZ12345679", "--direction", "customer"});
    ASSERT_FALSE(list.json.value("invoices").toArray().isEmpty());
    const QString number = list.json.value("invoices").toArray()[0].toObject().value("number").toString();

    const QString victim = outside.filePath("victim.txt");
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep me");
    v.close();
    const QString company = dir.path() + "/my companies/CZ12345679/";
    QDir().mkpath(company + "customer invoices");
    QFile::remove(company + "customer invoices/faktura_" + number + ".pdf");
    ASSERT_TRUE(QFile::link(victim, company + "customer invoices/faktura_" + number + ".pdf"));
    ToolRun pdf = run({"pdf", "--company", "CZ12345679", "--number", number});
    EXPECT_EQ(pdf.code, 1);
    EXPECT_FALSE(pdf.err.isEmpty());
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), "keep me");

    ASSERT_TRUE(QFile::link(outside.path(), company + "delivery notes"));
    EXPECT_EQ(run({"pdf", "--company", "CZ12345679", "--number", number, "--delivery-note"}).code, 1);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"victim.txt"});
}
