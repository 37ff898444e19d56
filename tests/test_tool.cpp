// The command line: its JSON answers, exit codes and error lines.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QProcess>

#include "support/pdf_tools.h"
#include "support/tool_runner.h"

#include <gtest/gtest.h>

namespace {

using zel::test::tool;
using zel::test::ToolRun;

} // namespace

// Each case runs one command and compares one member of its JSON answer with the expected text; a
// successful run must leave stderr empty.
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

// Exit code 2 marks a usage error (no command, an unknown command or option, a missing argument);
// code 1 marks an argument that could not be used, such as a dot decimal in amount-format, an
// unknown currency or an amount out of range.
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
        {{"amount-parse", "99999999999999999999"}, 1},
        {{"amount-parse", "-99999999999999999999,5"}, 1},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        // A failing run must print nothing to stdout and must explain itself on stderr.
        EXPECT_TRUE(r.out.isEmpty()) << "no partial JSON on stdout";
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST(Tool, StoreCommandsOnADemoCompany)
{
    QTemporaryDir dir;
    const QString data = dir.path();
    // Every run points at the same temporary data folder, so each later command sees what demo
    // created there.
    auto run = [&](QStringList args) { return tool(QStringList{"--data", data} + args); };
    // A fixed seed makes the generated company the same on every run.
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
    // Both list and show must report the same total, and that total is a plain decimal with four
    // places and an optional minus sign.
    EXPECT_EQ(shown.json.value("total").toString(), all[0].toObject().value("total").toString());
    EXPECT_TRUE(shown.json.value("total").toString().contains(QRegularExpression("^-?\\d+\\.\\d{4}$")));
    EXPECT_FALSE(shown.json.value("items").toArray().isEmpty());

    ToolRun next = run({"next-number", "--company", "CZ12345679", "--type", "standard", "--direction", "customer",
                        "--date", "2031-01-02"});
    ASSERT_EQ(next.code, 0);
    // The format {R}{M}{D}{PPPP} applied to 2031-01-02 gives 31, 01, 02 and then the first
    // counter, 0001; a date with no earlier documents in the company starts the counter at one.
    EXPECT_EQ(next.json.value("number").toString(), "3101020001");
    EXPECT_EQ(next.json.value("format").toString(), "{R}{M}{D}{PPPP}");

    ToolRun clean = run({"check"});
    EXPECT_EQ(clean.code, 0);
    EXPECT_TRUE(clean.json.value("unreadable").toArray().isEmpty());
    // More files than invoices are counted, so the check looks at more than the 25 invoices alone.
    EXPECT_GT(clean.json.value("files").toInt(), 25);
    // A file cut off inside its first element is planted in the company's supplier folder; check
    // must now return exit code 3 and list that one file as unreadable.
    QFile broken(data + "/my companies/CZ12345679/supplier invoices/faktura_BAD.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<invoice><type>nonsense");
    broken.close();
    ToolRun findings = run({"check"});
    EXPECT_EQ(findings.code, 3);
    ASSERT_EQ(findings.json.value("unreadable").toArray().size(), 1);
    EXPECT_TRUE(
        findings.json.value("unreadable").toArray()[0].toObject().value("file").toString().endsWith("faktura_BAD.xml"));

    // Errors: unknown company, bad type, missing option.
    EXPECT_EQ(run({"invoice", "list", "--company", "CZ99999999"}).code, 1);
    // An unknown document type is a bad value (code 1), while the missing direction and number
    // below are a usage error (code 2).
    EXPECT_EQ(run({"next-number", "--company", "CZ12345679", "--type", "bogus", "--direction", "customer", "--date",
                   "2024-01-01"})
                  .code,
              1);
    EXPECT_EQ(run({"invoice", "show", "--company", "CZ12345679"}).code, 2);
}

TEST(Tool, OutputCommandsOnStoredDocuments)
{
    QTemporaryDir dir;
    auto run = [&](QStringList args) { return tool(QStringList{"--data", dir.path()} + args); };
    ASSERT_EQ(run({"demo", "--company", "CZ12345679", "--invoices", "80", "--partners", "4", "--seed", "3"}).code, 0);
    ToolRun list = run({"invoice", "list", "--company", "CZ12345679", "--direction", "customer"});
    QString number;
    // An unpaid one: a document paid in full asks for no payment.
    for (const auto& v : list.json.value("invoices").toArray())
        if (v.toObject().value("type").toString() == "standard" && v.toObject().value("paid") == QJsonValue(false)
            && number.isEmpty())
            number = v.toObject().value("number").toString();
    // The demo with 80 invoices and seed 3 must contain at least one unpaid standard customer
    // document.
    ASSERT_FALSE(number.isEmpty());

    ToolRun qr = run({"qr-payload", "--company", "CZ12345679", "--number", number});
    ASSERT_EQ(qr.code, 0) << qr.err.toStdString();
    // The payload must start with the SPD header and version, and the run must print no warnings.
    EXPECT_TRUE(qr.json.value("payload").toString().startsWith("SPD*1.0*"));
    EXPECT_TRUE(qr.err.isEmpty()) << qr.err.toStdString();

    const QString out = dir.filePath("out.pdf");
    ToolRun pdf = run({"pdf", "--company", "CZ12345679", "--direction", "customer", "--number", number, "-o", out});
    ASSERT_EQ(pdf.code, 0) << pdf.err.toStdString();
    EXPECT_EQ(pdf.json.value("file").toString(), out);
    EXPECT_TRUE(pdf.err.isEmpty()) << pdf.err.toStdString();
    // pdftotext writes the text of the PDF to stdout, so the document number must appear in the
    // rendered page.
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
    // Strips the file-name prefix and the four characters of ".xml" to get the receipt number.
    const QString receipt = receipts.first().mid(QString("prijmovy_pokladni_doklad_").size()).chopped(4);
    ToolRun rpdf = run({"receipt-pdf", "--company", "CZ12345679", "--direction", "in", "--number", receipt});
    ASSERT_EQ(rpdf.code, 0) << rpdf.err.toStdString();
    EXPECT_TRUE(rpdf.json.value("file").toString().endsWith(".pdf"));
    // An unknown number and a direction that is neither in nor out both fail with code 1.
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
    // The file the PDF would be written to is replaced by a symbolic link to a file outside the
    // data folder; the command must fail and leave that file as it was.
    QDir().mkpath(company + "customer invoices");
    QFile::remove(company + "customer invoices/faktura_" + number + ".pdf");
    ASSERT_TRUE(QFile::link(victim, company + "customer invoices/faktura_" + number + ".pdf"));
    ToolRun pdf = run({"pdf", "--company", "CZ12345679", "--number", number});
    EXPECT_EQ(pdf.code, 1);
    EXPECT_FALSE(pdf.err.isEmpty());
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), "keep me");

    // The delivery-note folder itself is then made a link to the outside folder; the command must
    // fail and create no file there.
    ASSERT_TRUE(QFile::link(outside.path(), company + "delivery notes"));
    EXPECT_EQ(run({"pdf", "--company", "CZ12345679", "--number", number, "--delivery-note"}).code, 1);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"victim.txt"});
}

namespace {

// A rate history for every day of the last two and a half years: each day
// its own rate in whole hundredths, so the day a rate was taken for shows.
QString rateOfDay(QDate day)
{
    // Julian day modulo 500, divided by 100, gives 0.00 to 4.99, so the rates run from 20.00 to
    // 24.99; for example a remainder of 237 gives 22.37, and nearby days differ.
    return QString::number(20 + (day.toJulianDay() % 500) / 100.0, 'f', 2);
}

void writeRateHistory(const QString& dataFolder)
{
    QFile file(dataFolder + "/currency_conversion_history.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes one line for each of the last 900 days, as currency pair, date, and rate with a
    // decimal comma, ending in CR LF.
    for (QDate day = QDate::currentDate().addDays(-900); day <= QDate::currentDate(); day = day.addDays(1))
        file.write(
            ("CZK;EUR;" + day.toString("yyyyMMdd") + ";" + rateOfDay(day).replace('.', ',') + "\r\n").toLatin1());
}

QString pdfTextOf(const QString& file)
{
    // pdftotext with "-" as output prints the text to stdout; the wait is capped at 30 seconds.
    QProcess text;
    text.start("pdftotext", {file, "-"});
    EXPECT_TRUE(text.waitForFinished(30000));
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

TEST(Tool, QrPayloadIsThePdfsCodeForEveryDocumentType)
{
    // What qr-payload prints is what a reader scans from the document's PDF
    // (rendered at 150 dpi), for every type; a document the bank would
    // refuse (a cancellation asks for no money) prints no code at all. A
    // document in euros carries the rate of its taxable-supply date.
    QTemporaryDir dir;
    const QString company = "CZ12345679";
    auto run = [&](QStringList args) { return tool(QStringList{"--data", dir.path()} + args); };
    ASSERT_EQ(run({"demo", "--company", company, "--invoices", "80", "--partners", "6", "--seed", "3"}).code, 0);
    // The rate history is written after demo has run, so the euro documents take their rates from
    // this file.
    writeRateHistory(dir.path());

    // The first unpaid document of each type (one paid in full carries no code).
    QMap<QString, QString> firstOfType;
    // QMap keeps its keys sorted, so the expected key list below is in alphabetical order, and the
    // first unpaid document of each type is kept.
    for (const auto& v :
         run({"invoice", "list", "--company", company, "--direction", "customer"}).json.value("invoices").toArray())
        if (!firstOfType.contains(v.toObject().value("type").toString())
            && v.toObject().value("paid") == QJsonValue(false))
            firstOfType.insert(v.toObject().value("type").toString(), v.toObject().value("number").toString());
    EXPECT_EQ(firstOfType.keys(),
              (QStringList{"cancellation", "correction of invoice", "down payment", "proforma", "standard"}));

    // A document in euros to a Czech customer, paid by transfer, its supply before its issue.
    const QDir invoices(dir.path() + "/my companies/" + company + "/customer invoices");
    QString euro;
    QDate supplied, issued;
    // Scans the stored XML by plain text sections for a euro document paid by transfer to a
    // customer in the Czech Republic whose supply and issue dates differ and fall on days with
    // different rates, so the rate in the payload shows which date was used.
    for (const QString& name : invoices.entryList({"faktura_*.xml"})) {
        QFile file(invoices.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(file.readAll());
        const QString customer = xml.section("<customer>", 1).section("</customer>", 0, 0);
        const QDate duzp = QDate::fromString(xml.section("<time_of_supply>", 1).left(8), "yyyyMMdd");
        const QDate date = QDate::fromString(xml.section("<invoice_date>", 1).left(8), "yyyyMMdd");
        if (xml.contains("<currency>EUR</currency>") && xml.contains("<form_of_payment>bank transfer<")
            && xml.contains("<paid/>") && customer.contains("<country>Česká republika</country>") && duzp.isValid()
            && duzp != date && rateOfDay(duzp) != rateOfDay(date)) {
            // Drops the eight characters of "faktura_" and the four of ".xml", leaving the number.
            euro = name.mid(8).chopped(4);
            supplied = duzp;
            issued = date;
            break;
        }
    }
    ASSERT_FALSE(euro.isEmpty());
    firstOfType.insert("euro", euro);

    int scanned = 0;
    for (auto it = firstOfType.cbegin(); it != firstOfType.cend(); ++it) {
        const std::string where = it.key().toStdString() + " " + it.value().toStdString();
        const ToolRun qr = run({"qr-payload", "--company", company, "--number", it.value()});
        ASSERT_EQ(qr.code, 0) << where << qr.err.toStdString();
        const QString out = dir.filePath(it.value() + ".pdf");
        ASSERT_EQ(run({"pdf", "--company", company, "--number", it.value(), "-o", out}).code, 0) << where;
        QProcess info;
        info.start("pdfinfo", {out});
        ASSERT_TRUE(info.waitForFinished(30000));
        // Reads the page count from the Pages line that pdfinfo prints, so the codes are looked
        // for on every page.
        const int pages =
            QString::fromUtf8(info.readAllStandardOutput()).section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
        const QString code = zel::test::qrCodesOnPage(out, pages);
        const bool valid = qr.json.value("valid").toBool();
        // A valid payload must be the exact code found in the PDF, and an invalid one must leave
        // the PDF with no code.
        EXPECT_EQ(code, valid ? qr.json.value("payload").toString() : QString()) << where;
        if (it.key() == "cancellation") {
            EXPECT_FALSE(valid) << where;
        } else if (it.key() != "correction of invoice") { // a correction may ask for money or give it back
            EXPECT_TRUE(valid) << where;
        }
        // The bool adds one for each document that got a code.
        scanned += valid;
    }
    EXPECT_GE(scanned, 4); // standard, proforma, advance, the one in euros
    const QString payload =
        run({"qr-payload", "--company", company, "--number", euro}).json.value("payload").toString();
    // %2A is the percent-encoded asterisk, the same separator seen in the SPD prefix, so the
    // exchange rate field must hold the supply date's rate and not the issue date's.
    EXPECT_TRUE(payload.contains("%2AFX:" + rateOfDay(supplied) + "%2A"))
        << payload.toStdString() << " supplied " << supplied.toString().toStdString() << " issued "
        << issued.toString().toStdString();
}

TEST(Tool, IssuerLineNamesTheUserOfTheDataFolder)
{
    // "Moje jméno" of the program-wide settings, with the company's switch on.
    QTemporaryDir dir;
    auto run = [&](QStringList args) { return tool(QStringList{"--data", dir.path()} + args); };
    // Builds a small demo company and takes the number of its first customer document.
    ASSERT_EQ(run({"demo", "--company", "CZ12345679", "--invoices", "5", "--partners", "2", "--seed", "1"}).code, 0);
    const QString number = run({"invoice", "list", "--company", "CZ12345679", "--direction", "customer"})
                               .json.value("invoices")
                               .toArray()
                               .first()
                               .toObject()
                               .value("number")
                               .toString();
    const QString out = dir.filePath("doc.pdf");
    ASSERT_EQ(run({"pdf", "--company", "CZ12345679", "--number", number, "-o", out}).code, 0);
    // With no program-wide settings yet, the name that is written below must not appear on the
    // document.
    EXPECT_FALSE(pdfTextOf(out).contains("Jana Lípová"));
    QFile settings(dir.path() + "/settings.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The settings file names the default company and the user's name in its basic-data section,
    // using CRLF line ends.
    settings.write("[Basic data]\r\ndefault_company=CZ12345679\r\nname=Jana Lípová\r\n");
    settings.close();
    ASSERT_EQ(run({"pdf", "--company", "CZ12345679", "--number", number, "-o", out}).code, 0);
    const QString text = pdfTextOf(out);
    // Either language of the issuer label is accepted, so the check does not depend on the
    // language of the document.
    EXPECT_TRUE(text.contains("Vystavil: Jana Lípová") || text.contains("Issued by: Jana Lípová"))
        << text.toStdString();
}
