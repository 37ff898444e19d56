// Hostile data files against the time a reader may spend on them: one element
// with 100,000 attributes (through the fast reader and, with a Windows-1250
// declaration, through the general one), 300,000 nested elements, and a
// settings.ini with 100,000 sections read and looked up. Each is measured
// best of five, beside one run of xmllint --noout on the same XML files in
// the same run (cut at 20 s).
//
//   bench_hostile

#include "store/ini_file.h"
#include "store/xml_tree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zel;

namespace {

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
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return -1;
    // Once, and given up after 20 s: a general parser may itself be
    // quadratic on such a file.
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--huge"), file});
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return 20000;
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    QByteArray wide = "<invoice";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"1\"";
    wide += "/>";
    QByteArray deep;
    for (int i = 0; i < 300000; ++i)
        deep += "<invoice>";
    for (int i = 0; i < 300000; ++i)
        deep += "</invoice>";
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
        const QString file = dir.filePath(QStringLiteral("case.xml"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(c.doc) != c.doc.size())
            return 1;
        f.close();
        bool refused = true;
        const double ours = bestOf(5, [&] { refused = !Precist_xml(c.doc).ok(); });
        const double lint = xmllint(file);
        std::printf("%-40s %12.2f %12.2f %8.3f%s\n", c.name, ours, lint, lint > 0 ? ours / lint : 0.0,
                    refused ? "  (refused)" : "");
    }
    Ini_soubor read;
    const QString text = QString::fromUtf8(ini);
    const double iniMs = bestOf(5, [&] {
        read = Ini_soubor::Z_textu(text);
        for (int k = 0; k < 100; ++k)
            (void)read.cist(QStringLiteral("Section %1").arg(k * 997), QStringLiteral("KEY"));
    });
    std::printf("%-40s %12.2f %12s %8s  (%zu sections)\n", "settings.ini, 100,000 sections", iniMs, "-", "-",
                read.sekce().size());
    return 0;
}
