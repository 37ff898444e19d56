// Hostile data files against the time a reader may spend on them: one element
// with 100,000 attributes (through the fast reader and, with a Windows-1250
// declaration, through the general one), 300,000 nested elements, and a
// settings.ini with 100,000 sections read and looked up. Each is measured
// best of five, beside one run of xmllint --noout on the same XML files in
// the same run (cut at 20 s). Then the program folder's and the data
// folder's other traps: an invoice whose DOCTYPE declares 100,000 attribute
// defaults, tips.xml with 100,000 attributes or declared defaults, a VAT
// rate list of 160,000 lines, and a sparse invoice of 2 GB.
//
//   bench_hostile

#include "core/registry.h"
#include "core/vat_rates.h"
#include "store/file_read.h"
#include "store/ini_file.h"
#include "store/reference_data.h"
#include "store/xml_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace zel;

namespace {

// Runs the work the given number of times and keeps the shortest wall-clock time in milliseconds,
// so one slow run caused by a cold cache or the scheduler does not set the figure; with zero runs
// the 1e300 starting value comes back unchanged.
double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

double xmllint(const QString& file)
{
    // A result of -1 means xmllint was not found on the PATH; the table then prints 0 in the ratio
    // column instead of dividing by it.
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return -1;
    // Once, and given up after 20 s: a general parser may itself be
    // quadratic on such a file.
    QProcess p;
    QElapsedTimer t;
    t.start();
    // The --huge option lifts libxml2's built-in size and depth limits, so xmllint parses the same
    // files that the program's own reader is given.
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--huge"), file});
    if (!p.waitForFinished(20000)) {
        p.kill();
        // After the kill the process is waited for again, so it is reaped before QProcess goes out
        // of scope.
        p.waitForFinished();
        // A timed-out run reports exactly the 20,000 ms cap, so a value of 20000 in the table
        // means at least that long.
        return 20000;
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    // The element is written as <invoice a0="1" a1="1" … a99999="1"/>, so each attribute name is
    // distinct.
    QByteArray wide = "<invoice";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"1\"";
    wide += "/>";
    // All 300,000 opening tags come first, then all the closing tags, which gives a single chain
    // 300,000 deep.
    QByteArray deep;
    for (int i = 0; i < 300000; ++i)
        deep += "<invoice>";
    for (int i = 0; i < 300000; ++i)
        deep += "</invoice>";
    // Prepending this declaration to the same bytes gives the Windows-1250 variants of the two
    // cases.
    const QByteArray cp1250 = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
    QByteArray ini;
    for (int i = 0; i < 100000; ++i)
        ini += "[section " + QByteArray::number(i) + "]\r\nkey=value\r\n";

    struct XmlCase {
        const char* name;
        QByteArray doc;
    } xmlCases[] = {
        {"100,000 attributes", wide},
        {"100,000 attributes, Windows-1250", cp1250 + wide},
        {"300,000 nested elements", deep},
        {"300,000 nested elements, Windows-1250", cp1250 + deep},
    };
    std::printf("%-40s %12s %12s %8s\n", "file", "reader ms", "xmllint ms", "ratio");
    for (const auto& c : xmlCases) {
        // Every case overwrites the same case.xml. That file is only for xmllint; the program's
        // reader is given the bytes in memory.
        const QString file = dir.filePath(QStringLiteral("case.xml"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(c.doc) != c.doc.size())
            return 1;
        f.close();
        bool refused = true;
        // refused keeps the outcome of the last of the five runs, that is whether its result was
        // not ok.
        const double ours = bestOf(5, [&] { refused = !Precist_xml(c.doc).ok(); });
        const double lint = xmllint(file);
        std::printf("%-40s %12.2f %12.2f %8.3f%s\n", c.name, ours, lint, lint > 0 ? ours / lint : 0.0,
                    refused ? "  (refused)" : "");
    }
    Ini_soubor read;
    // The text is decoded from UTF-8 once, outside the timed work, so only parsing and lookups are
    // measured.
    const QString text = QString::fromUtf8(ini);
    // The 100 lookups ask for sections k*997, which range from 0 to 98,703 (k = 99), so every
    // number asked for was written to the file.
    const double iniMs = bestOf(5, [&] {
        read = Ini_soubor::Z_textu(text);
        for (int k = 0; k < 100; ++k)
            (void)read.cist(QStringLiteral("Section %1").arg(k * 997), QStringLiteral("KEY"));
    });
    // The section count printed is the one from the registry filled by the last of the five runs.
    std::printf("%-40s %12.2f %12s %8s  (%zu sections)\n", "settings.ini, 100,000 sections", iniMs, "-", "-",
                read.sekce().size());

    // The helper creates any missing parent folders and returns true only if the file opened and
    // every byte was written.
    auto writeFile = [&](const QString& relative, const QByteArray& content) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    };
    QByteArray declared;
    for (int i = 0; i < 100000; ++i)
        declared += " a" + QByteArray::number(i) + " CDATA \"1\"";
    // The internal DOCTYPE subset holds one ATTLIST with 100,000 CDATA defaults, followed by a
    // small invoice.
    const QByteArray attlistInvoice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE invoice [<!ATTLIST invoice"
                                      + declared + ">]><invoice><ID>1</ID></invoice>";
    bool refused = true;
    double ms = bestOf(5, [&] { refused = !Precist_xml(attlistInvoice).ok(); });
    std::printf("%-40s %12.2f %12s %8s%s\n", "invoice, 100,000 declared defaults", ms, "-", "-",
                refused ? "  (refused)" : "");
    ms = bestOf(5, [&] { refused = !Precist_xml_obecne(attlistInvoice).ok(); });
    std::printf("%-40s %12.2f %12s %8s%s\n", "  the same, general reader", ms, "-", "-", refused ? "  (refused)" : "");

    // wide.mid(8, size - 10) drops the leading "<invoice" (8 bytes) and the trailing "/>" (2
    // bytes), which leaves only the attribute list to attach to <tip.
    const struct {
        const char* name;
        QByteArray tips;
    } tipCases[] = {
        {"tips.xml, 100,000 attributes",
         "<?xml version=\"1.0\"?><tips><tip" + wide.mid(8, wide.size() - 10) + "><text_cs>x</text_cs></tip></tips>"},
        {"tips.xml, 100,000 declared defaults", "<?xml version=\"1.0\"?><!DOCTYPE tips [<!ATTLIST tip" + declared
                                                    + ">]><tips><tip><text_cs>x</text_cs></tip></tips>"},
    };
    for (const auto& c : tipCases) {
        // Both cases write program/tips.xml, and Nacist_tipy is given the program folder that
        // contains it.
        if (!writeFile(QStringLiteral("program/tips.xml"), c.tips))
            return 1;
        // One registry is used for all five runs of a case, so the tip count printed is its state
        // after the fifth load.
        Registr r;
        ms = bestOf(5, [&] { Nacist_tipy(r, dir.filePath(QStringLiteral("program"))); });
        std::printf("%-40s %12.2f %12s %8s  (%zu tips)\n", c.name, ms, "-", "-", r.tipy.size());
    }

    QByteArray rates;
    // The lines are 0, 1, … 159999, each ending in CRLF.
    for (int i = 0; i < 160000; ++i)
        rates += QByteArray::number(i) + "\r\n";
    if (!writeFile(QStringLiteral("program/VAT rates/CZ.dat"), rates))
        return 1;
    Registr r;
    ms = bestOf(5, [&] {
        Nacist_sazby_DPH(r, dir.filePath(QStringLiteral("program")));
        (void)Vsechny_sazby_DPH(r);
    });
    std::printf("%-40s %12.2f %12s %8s  (%lld rates)\n", "VAT rates/CZ.dat, 160,000 lines", ms, "-", "-",
                static_cast<long long>(r.sazby_DPH.size()));

    // The file holds only "<invoice/>" and is then extended by truncate to 2LL*1024*1024*1024 =
    // 2,147,483,648 bytes. Written as int, that product would exceed INT_MAX (2,147,483,647),
    // hence the long long.
    const QString sparse = dir.filePath(QStringLiteral("faktura_1.xml"));
    if (!writeFile(QStringLiteral("faktura_1.xml"), "<invoice/>")
        || ::truncate(QFile::encodeName(sparse).constData(), 2LL * 1024 * 1024 * 1024) != 0)
        return 1;
    // Precist_soubor reads the file by its path, so the reader faces the full 2 GB size.
    ms = bestOf(5, [&] { refused = !Precist_soubor(sparse).ok(); });
    std::printf("%-40s %12.2f %12s %8s%s\n", "invoice, sparse 2 GB", ms, "-", "-", refused ? "  (refused)" : "");
    return 0;
}
