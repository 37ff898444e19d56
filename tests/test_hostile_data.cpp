// A data folder an attacker or an accident has shaped: the command line must
// neither crash nor hang on it, and must say what it left out.

#include "support/fixtures.h"
#include "support/tool_runner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using zel::test::tool;
using zel::test::ToolRun;

const char* const kCompany = "CZ12345679";

struct DemoFolder {
    QTemporaryDir dir;
    QString company() const { return dir.path() + "/my companies/" + kCompany + "/"; }
    ToolRun run(const QStringList& args, int timeoutMs = 60000) const
    {
        return tool(QStringList{"--data", dir.path()} + args, timeoutMs);
    }
    QStringList numbers(const char* direction) const
    {
        QStringList out;
        for (const auto& v : run({"invoice", "list", "--company", kCompany, "--direction", direction})
                                 .json.value("invoices")
                                 .toArray())
            out << v.toObject().value("number").toString();
        return out;
    }
    QString invoiceFile(const char* folder, const QString& number) const
    {
        const QStringList files = QDir(company() + folder).entryList({"faktura_*.xml"});
        for (const QString& f : files)
            if (f.contains(number))
                return company() + folder + "/" + f;
        return {};
    }
};

void overwrite(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

QByteArray nested(int depth)
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    for (int i = 0; i < depth; ++i)
        doc += "<invoice>";
    for (int i = 0; i < depth; ++i)
        doc += "</invoice>";
    return doc;
}

} // namespace

TEST(HostileData, DeepAndWideFilesAreSkippedAndReported)
{
    DemoFolder d;
    ASSERT_EQ(d.run({"demo", "--company", kCompany, "--invoices", "30", "--partners", "3", "--seed", "4"}).code, 0);
    const QStringList issued = d.numbers("customer");
    ASSERT_GE(issued.size(), 3);

    // 300,000 nested elements (2 MB) in one invoice, 100,000 attributes on
    // one element of another.
    overwrite(d.invoiceFile("customer invoices", issued[0]), nested(300000));
    QByteArray wide = "<invoice";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"1\"";
    overwrite(d.invoiceFile("customer invoices", issued[1]), wide + "/>");

    const ToolRun check = d.run({"check"});
    EXPECT_EQ(check.code, 3) << check.err.toStdString();
    const QJsonArray unreadable = check.json.value("unreadable").toArray();
    ASSERT_EQ(unreadable.size(), 2);
    const QString reasons = unreadable[0].toObject().value("reason").toString() + " "
                            + unreadable[1].toObject().value("reason").toString();
    EXPECT_TRUE(reasons.contains("hluboko")) << reasons.toStdString();
    EXPECT_TRUE(reasons.contains("atributů")) << reasons.toStdString();

    // Listing still answers with the readable documents, names the two it
    // left out, and exits with the findings code.
    const ToolRun list = d.run({"invoice", "list", "--company", kCompany, "--direction", "customer"});
    EXPECT_EQ(list.code, 3);
    EXPECT_EQ(list.json.value("invoices").toArray().size(), issued.size() - 2);
    EXPECT_TRUE(list.err.contains(issued[0].toUtf8())) << list.err.toStdString();
    EXPECT_TRUE(list.err.contains(issued[1].toUtf8())) << list.err.toStdString();
    EXPECT_EQ(list.err.count('\n'), 1) << "one error line";

    // A partner file that cannot be read: its documents are left out, and said so.
    const QStringList partners = QDir(d.company() + "partners").entryList({"*.xml"});
    ASSERT_FALSE(partners.isEmpty());
    overwrite(d.company() + "partners/" + partners.first(), nested(300000));
    const ToolRun withPartner = d.run({"invoice", "list", "--company", kCompany});
    EXPECT_EQ(withPartner.code, 3);
    EXPECT_TRUE(withPartner.err.contains("partner")) << withPartner.err.toStdString();
    EXPECT_EQ(d.run({"pdf", "--company", kCompany, "--number", issued[2], "-o", d.dir.filePath("x.pdf")}).code, 3);
}

TEST(HostileData, NamedPipesAndHugeSettingsNeitherHangNorStall)
{
    DemoFolder d;
    ASSERT_EQ(d.run({"demo", "--company", kCompany, "--invoices", "10", "--partners", "2", "--seed", "4"}).code, 0);
    const int all = d.numbers("customer").size() + d.numbers("supplier").size();

    // The company's settings: 100,000 sections, then a named pipe in its place.
    QByteArray sections;
    for (int i = 0; i < 100000; ++i)
        sections += "[section " + QByteArray::number(i) + "]\r\nkey=value\r\n";
    overwrite(d.company() + "settings.ini", sections);
    const ToolRun huge = d.run({"invoice", "list", "--company", kCompany}, 30000);
    ASSERT_TRUE(huge.finished);
    EXPECT_EQ(huge.code, 0) << huge.err.toStdString();
    EXPECT_EQ(huge.json.value("invoices").toArray().size(), all);

    for (const char* name : {"settings.ini", "mail_settings.xml", "bank_accounts.xml"}) {
        QFile::remove(d.company() + name);
        ASSERT_EQ(mkfifo(QFile::encodeName(d.company() + name).constData(), 0644), 0);
    }
    const ToolRun piped = d.run({"invoice", "list", "--company", kCompany}, 20000);
    ASSERT_TRUE(piped.finished) << "reading a named pipe waited for a writer";
    EXPECT_EQ(piped.json.value("invoices").toArray().size(), all);

    QFile::remove(d.company() + "my_company.xml");
    ASSERT_EQ(mkfifo(QFile::encodeName(d.company() + "my_company.xml").constData(), 0644), 0);
    for (const QStringList& args : {QStringList{"check"}, QStringList{"invoice", "list", "--company", kCompany}}) {
        const ToolRun r = d.run(args, 20000);
        ASSERT_TRUE(r.finished) << args.join(' ').toStdString();
        EXPECT_NE(r.code, 0) << args.join(' ').toStdString();
    }
}

TEST(HostileData, MissingDataFolderAndFalseIdentifiersAreErrors)
{
    for (const char* folder : {"/nonexistent/zelvarinka", "/etc/passwd"}) {
        const ToolRun r = tool({"--data", folder, "check"});
        EXPECT_EQ(r.code, 1) << folder;
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(tool({"--data", folder, "company", "list"}).code, 1) << folder;
    }
    QTemporaryDir dir;
    for (const char* id : {"CZ1234567/", "CZ12345678", "CZ1234567a", "SK12345679"}) {
        const ToolRun r = tool({"--data", dir.path(), "demo", "--company", id, "--invoices", "2", "--partners", "1"});
        EXPECT_EQ(r.code, 1) << id;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << "nothing written";
}
