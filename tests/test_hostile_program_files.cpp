// The program folder's files an accident or an attacker has shaped: a named
// pipe (or a link to one) in the place of a reference file or a picture, and
// reference files built to make a reader slow. Reading must neither wait for
// a writer nor take time beyond proportion to the file.

#include "core/registry.h"
#include "core/vat_rates.h"
#include "output/company_image.h"
#include "output/pdf_canvas.h"
#include "output/qr_payload.h"
#include "services/required_files.h"
#include "store/reference_data.h"
#include "support/fixtures.h"
#include "support/named_pipe.h"
#include "support/tool_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;
using zel::test::finishesWithin;
using zel::test::NamedPipe;

namespace {

// A program folder with the shipped reference files and fonts.
struct ProgramFolder {
    QTemporaryDir dir;
    ProgramFolder()
    {
        const QString from = QStringLiteral(ZELVARINKA_PROGRAM_DIR) + u'/';
        for (const QString& file : Potrebne_soubory()) {
            QDir().mkpath(QFileInfo(path(file)).absolutePath());
            QFile::copy(from + file, path(file));
        }
    }
    QString path(const QString& relative = QString()) const { return QDir(dir.path()).filePath(relative); }
    void write(const QString& relative, const QByteArray& content) const
    {
        QFile::remove(path(relative));
        zel::test::writeFile(dir.path(), relative, content);
    }
};

QByteArray manyLines(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(i) + "\r\n";
    return out;
}

QByteArray tipsWithAttributes(int count)
{
    QByteArray tip = "<tip";
    for (int i = 0; i < count; ++i)
        tip += " a" + QByteArray::number(i) + "=\"1\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tips>" + tip + "><text_cs>Tip</text_cs></tip></tips>";
}

QByteArray tipsWithDeclaredDefaults(int count)
{
    QByteArray list = "<!ATTLIST tip";
    for (int i = 0; i < count; ++i)
        list += " a" + QByteArray::number(i) + " CDATA \"1\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE tips [" + list
           + ">]><tips><tip><text_cs>Tip</text_cs></tip><tip><text_cs>Další</text_cs></tip></tips>";
}

} // namespace

// Each reference file in turn is a named pipe, or a link to one: loading the
// reference data ends at once, and the other files are still read.
TEST(HostileProgramFiles, PipesInThePlaceOfReferenceFilesAreNotWaitedFor)
{
    const char* const files[] = {"tips.xml",       "VAT rates/CZ.dat", "banks/CZ.dat",
                                 "currencies.dat", "countries-cs.dat", "languages/documents/cs.ini"};
    for (const char* file : files) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(std::string(file) + (link ? " (link)" : ""));
            ProgramFolder p;
            QFile::remove(p.path(file));
            NamedPipe pipe(link ? p.path("elsewhere.fifo") : p.path(file));
            if (link)
                ASSERT_TRUE(QFile::link(pipe.path(), p.path(file)));
            Registr r;
            EXPECT_TRUE(finishesWithin(5000, [&] { Nacist_referencni_data(r, p.path()); }, {&pipe}));
            if (QString::fromLatin1(file) != "currencies.dat")
                EXPECT_FALSE(r.meny.empty());
            if (QString::fromLatin1(file) == "VAT rates/CZ.dat")
                EXPECT_TRUE(finishesWithin(5000, [&] { (void)Nacist_sazby_zeme(p.path(), "CZ"); }, {&pipe}));
        }
    }
}

// The logo and the signature are read as data files are: a pipe or a link to
// one gives no picture (the document is drawn without it), at once.
TEST(HostileProgramFiles, PicturesThatArePipesGiveNoPictureAtOnce)
{
    QTemporaryDir dir;
    NamedPipe pipe(dir.filePath("logo.png"));
    ASSERT_TRUE(QFile::link(pipe.path(), dir.filePath("signature.png")));
    for (const QString& file : {pipe.path(), dir.filePath("signature.png")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(finishesWithin(5000, [&] { EXPECT_TRUE(Nacist_obrazek(file).isNull()); }, {&pipe}));
        EXPECT_TRUE(finishesWithin(5000, [&] { EXPECT_FALSE(Precist_obrazek(file).ok()); }, {&pipe}));
    }
}

// VAT rate lists of 160,000 lines, tips with 100,000 attributes on one tip
// or 100,000 attributes declared with defaults: read (or refused) in time
// proportional to their size. Before, these took 46 s, 54 s and minutes.
TEST(HostileProgramFiles, LongRateListsAndOverloadedTipsStayLinear)
{
    {
        ProgramFolder p;
        p.write("VAT rates/CZ.dat", manyLines(160000));
        Registr r;
        ASSERT_TRUE(finishesWithin(20000, [&] { Nacist_referencni_data(r, p.path()); }, {}));
        EXPECT_EQ(r.sazby_DPH.size(), 160000) << "the Slovak rates are among them";
        EXPECT_TRUE(finishesWithin(20000,
                                   [&] {
                                       EXPECT_EQ(Vsechny_sazby_DPH(r).size(), 160000);
                                       EXPECT_EQ(Nacist_sazby_zeme(p.path(), "CZ").size(), 160000);
                                   },
                                   {}));
    }
    for (const QByteArray& tips : {tipsWithAttributes(100000), tipsWithDeclaredDefaults(100000)}) {
        ProgramFolder p;
        p.write("tips.xml", tips);
        Registr r;
        ASSERT_TRUE(finishesWithin(20000, [&] { Nacist_tipy(r, p.path()); }, {}));
        EXPECT_TRUE(r.tipy.empty()) << "a file beyond the limits gives no tips";
    }
    // The same declarations of a few attributes are refused too: the
    // program's files never declare any.
    ProgramFolder p;
    p.write("tips.xml", tipsWithDeclaredDefaults(2));
    Registr r;
    Nacist_tipy(r, p.path());
    EXPECT_TRUE(r.tipy.empty());
}

// The command line over a program folder whose fonts, VAT rates and tips are
// pipes: it answers (or fails) and never waits.
TEST(HostileProgramFiles, TheCommandLineNeverWaitsOnTheProgramFolder)
{
    ProgramFolder p;
    for (const char* file : {"fonts/OpenSans-Regular.ttf", "tips.xml", "VAT rates/CZ.dat"})
        QFile::remove(p.path(file));
    NamedPipe font(p.path("fonts/OpenSans-Regular.ttf"));
    NamedPipe tips(p.path("tips.xml"));
    NamedPipe rates(p.path("VAT rates/CZ.dat"));
    QTemporaryDir data;
    const zel::test::ToolRun demo = zel::test::tool({"--program", p.path(), "--data", data.path(), "demo", "--company",
                                                     "CZ12345679", "--invoices", "2", "--partners", "1"},
                                                    20000);
    ASSERT_TRUE(demo.finished);
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    const zel::test::ToolRun list = zel::test::tool(
        {"--program", p.path(), "--data", data.path(), "invoice", "list", "--company", "CZ12345679"}, 20000);
    ASSERT_TRUE(list.finished);
    const QString number = list.json.value("invoices").toArray().first().toObject().value("number").toString();
    const zel::test::ToolRun pdf = zel::test::tool({"--program", p.path(), "--data", data.path(), "pdf", "--company",
                                                    "CZ12345679", "--number", number, "-o", data.filePath("x.pdf")},
                                                   20000);
    ASSERT_TRUE(pdf.finished) << "the font pipe was waited for";
    EXPECT_EQ(pdf.code, 1);
    EXPECT_TRUE(pdf.err.contains("OpenSans-Regular.ttf")) << pdf.err.toStdString();
}
