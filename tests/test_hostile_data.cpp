// A data folder an attacker or an accident has shaped: the command line must
// neither crash nor hang on it, and must say what it left out.

#include "support/fixtures.h"
#include "support/named_pipe.h"
#include "support/tool_runner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
        for (const auto& v :
             run({"invoice", "list", "--company", kCompany, "--direction", direction}).json.value("invoices").toArray())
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
    const QString reasons =
        unreadable[0].toObject().value("reason").toString() + " " + unreadable[1].toObject().value("reason").toString();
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

namespace {

// An invoice whose DOCTYPE declares that many attributes with defaults for
// its root element (100,000 make about 1.7 MB).
QByteArray declaredDefaults(int count)
{
    QByteArray list = "<!ATTLIST invoice";
    for (int i = 0; i < count; ++i)
        list += " a" + QByteArray::number(i) + " CDATA \"1\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE invoice [" + list + ">]><invoice><ID>1</ID></invoice>";
}

} // namespace

// A named pipe named as a document, a sparse invoice of 2 GB and one whose
// DOCTYPE declares 100,000 attribute defaults: each is refused at once with
// its reason, by the check, the company load and the document's own show.
TEST(HostileData, PipesHugeFilesAndDeclaredAttributesAreRefusedWithTheirReason)
{
    DemoFolder d;
    ASSERT_EQ(d.run({"demo", "--company", kCompany, "--invoices", "10", "--partners", "2", "--seed", "4"}).code, 0);
    const QStringList issued = d.numbers("customer");
    ASSERT_GE(issued.size(), 2);
    const QString folder = d.company() + "customer invoices/";

    zel::test::NamedPipe pipe(folder + "faktura_FIFO.xml");
    zel::test::NamedPipe partnerPipe(d.company() + "partners/FIFO.xml");
    const QString sparse = d.invoiceFile("customer invoices", issued[0]);
    ASSERT_EQ(::truncate(QFile::encodeName(sparse).constData(), 2LL * 1024 * 1024 * 1024), 0);
    overwrite(d.invoiceFile("customer invoices", issued[1]), declaredDefaults(100000));

    const ToolRun check = d.run({"check"}, 20000);
    ASSERT_TRUE(check.finished);
    EXPECT_EQ(check.code, 3) << check.err.toStdString();
    QMap<QString, QString> reasons;
    for (const auto& v : check.json.value("unreadable").toArray())
        reasons[QFileInfo(v.toObject().value("file").toString()).fileName()] = v.toObject().value("reason").toString();
    ASSERT_EQ(reasons.size(), 4) << QJsonDocument(check.json).toJson().toStdString();
    EXPECT_TRUE(reasons["faktura_FIFO.xml"].contains("není to soubor")) << reasons["faktura_FIFO.xml"].toStdString();
    EXPECT_TRUE(reasons["FIFO.xml"].contains("není to soubor")) << reasons["FIFO.xml"].toStdString();
    EXPECT_TRUE(reasons[QFileInfo(sparse).fileName()].contains("příliš velký"));
    EXPECT_TRUE(reasons["faktura_" + issued[1] + ".xml"].contains("deklarace atributů"));

    // Loading the company names all four and leaves them out.
    const ToolRun list = d.run({"invoice", "list", "--company", kCompany, "--direction", "customer"}, 20000);
    ASSERT_TRUE(list.finished);
    EXPECT_EQ(list.code, 3);
    EXPECT_EQ(list.json.value("invoices").toArray().size(), issued.size() - 2);
    EXPECT_TRUE(list.err.contains("FIFO")) << list.err.toStdString();

    // The document itself says why it cannot be shown.
    const struct {
        QString number;
        const char* reason;
    } shows[] = {{"FIFO", "není to soubor"},
                 {issued[0], "příliš velký"},
                 {issued[1], "deklarace atributů"},
                 {"0000", "no invoice 0000"}};
    for (const auto& s : shows) {
        const ToolRun show =
            d.run({"invoice", "show", "--company", kCompany, "--direction", "customer", "--number", s.number}, 20000);
        ASSERT_TRUE(show.finished);
        EXPECT_EQ(show.code, 1) << s.number.toStdString();
        EXPECT_TRUE(show.err.contains(s.reason)) << show.err.toStdString();
        EXPECT_TRUE(show.out.isEmpty());
    }
}

// The company's logo and signature are links to named pipes: the PDF is made
// without them, at once (the image reader used to wait for a writer).
TEST(HostileData, PicturesThatArePipesLeaveThePdfWithoutThem)
{
    DemoFolder d;
    ASSERT_EQ(d.run({"demo", "--company", kCompany, "--invoices", "3", "--partners", "1", "--seed", "4"}).code, 0);
    const QStringList issued = d.numbers("customer");
    ASSERT_FALSE(issued.isEmpty());
    zel::test::NamedPipe pipe(d.dir.filePath("picture.fifo"));
    ASSERT_TRUE(QFile::link(pipe.path(), d.company() + "logo.png"));
    ASSERT_TRUE(QFile::link(pipe.path(), d.company() + "signature.png"));
    const ToolRun pdf =
        d.run({"pdf", "--company", kCompany, "--number", issued[0], "-o", d.dir.filePath("x.pdf")}, 20000);
    ASSERT_TRUE(pdf.finished) << "the picture pipe was waited for";
    EXPECT_EQ(pdf.code, 0) << pdf.err.toStdString();
    EXPECT_GT(QFileInfo(d.dir.filePath("x.pdf")).size(), 1000);
}

// Under the usual umask every file the program writes into the data folder
// is the owner's only, and so is every folder it makes there.
TEST(HostileData, TheDataFolderIsTheOwnersOnly)
{
    const mode_t before = ::umask(022);
    QTemporaryDir parent;
    const QString data = parent.filePath("new data"); // made by the program
    const ToolRun demo = tool({"--data", data, "demo", "--company", kCompany, "--invoices", "5", "--partners", "2"});
    ::umask(before);
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    int files = 0;
    QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        const mode_t mode = info.st_mode & 0777;
        if (S_ISDIR(info.st_mode)) {
            EXPECT_EQ(mode, 0700u) << path.toStdString();
        } else {
            ++files;
            EXPECT_EQ(mode, 0600u) << path.toStdString();
        }
    }
    EXPECT_GT(files, 10);
}
