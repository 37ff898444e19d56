// Loading a large own company: 20,000 invoices and 1,000 partners written
// through the store, then loaded with Nacist_moji_firmu, against the cost of
// merely parsing the same invoice files with xmllint --noout in the same run.
// Reports absolute times, the ratio, and the peak resident size of the load.
//
//   bench_load [INVOICES] [PARTNERS] [FOLDER]
//
// With FOLDER the generated data stays there, and a later run that finds a
// company in it measures that company without writing it again.

#include "store/company_file.h"
#include "store/company_load.h"
#include "store/demo_data.h"
#include "store/reference_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zel;

namespace {

double loadOnce(const QString& program, const QString& data, long* peakKb)
{
    // In a child, so the peak resident size is the load's own.
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        Registr r;
        Nacist_referencni_data(r, program);
        Kontext_uloziste ctx{r, data, {}};
        QElapsedTimer t;
        t.start();
        Nacist_zname_firmy(ctx);
        auto loaded = Nacist_moji_firmu(ctx, QStringLiteral("CZ12345679"));
        const double ms = t.nsecsElapsed() / 1e6;
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        const double result[3] = {loaded.ok() ? ms : -1, static_cast<double>(u.ru_maxrss),
                                  static_cast<double>(r.faktury().size())};
        (void)!write(pipeFd[1], result, sizeof result);
        _exit(0);
    }
    close(pipeFd[1]);
    double result[3] = {-1, 0, 0};
    (void)!read(pipeFd[0], result, sizeof result);
    close(pipeFd[0]);
    waitpid(pid, nullptr, 0);
    *peakKb = static_cast<long>(result[1]);
    std::fprintf(stderr, "  loaded %.0f invoices\n", result[2]);
    return result[0];
}

double xmllintOnce(const QStringList& files)
{
    QElapsedTimer t;
    t.start();
    // As few processes as the command line allows: the parse, not the start-up.
    for (qsizetype i = 0; i < files.size(); i += 2000) {
        QProcess p;
        p.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout")} + files.mid(i, 2000));
        p.waitForFinished(-1);
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int invoices = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int partners = argc > 2 ? std::atoi(argv[2]) : 1000;
    const QString program = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    const QString folder = argc > 3 ? QDir(QString::fromLocal8Bit(argv[3])).absolutePath() : dir.path();
    Registr r;
    Nacist_referencni_data(r, program);
    Kontext_uloziste ctx{r, folder + u'/', {}};
    Parametry_dema p;
    p.faktury = invoices;
    p.partneri = partners;
    if (argc > 3 && QDir(folder + QStringLiteral("/my companies/CZ12345679")).exists()) {
        std::fprintf(stderr, "measuring the company already in %s\n", argv[3]);
        ctx.slozka_firmy = Slozka_moji_firmy(ctx.datova_slozka, QStringLiteral("CZ12345679"));
    } else {
        std::fprintf(stderr, "writing %d invoices and %d partners...\n", invoices, partners);
        if (!QDir().mkpath(folder) || !Zapsat_demo(ctx, p).ok())
            return 1;
    }
    QStringList files;
    for (const char* folder : {"customer invoices", "supplier invoices"}) {
        const QDir d(ctx.slozka_firmy + QLatin1String(folder));
        for (const QString& name : d.entryList({QStringLiteral("faktura_*.xml")}, QDir::Files))
            files << d.filePath(name);
    }
    // Warm the page cache once for both, then take the best of three each.
    xmllintOnce(files);
    double best = 1e18, bestLint = 1e18;
    long peak = 0;
    for (int i = 0; i < 3; ++i) {
        long kb = 0;
        best = std::min(best, loadOnce(program, ctx.datova_slozka, &kb));
        peak = std::max(peak, kb);
    }
    const bool haveLint = !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
    if (haveLint)
        for (int i = 0; i < 3; ++i)
            bestLint = std::min(bestLint, xmllintOnce(files));
    std::printf("invoice files: %lld\n", static_cast<long long>(files.size()));
    std::printf("Nacist_moji_firmu: %.0f ms\n", best);
    std::printf("peak resident size of the load: %.1f MiB\n", peak / 1024.0);
    if (haveLint)
        std::printf("xmllint --noout: %.0f ms\nratio load / xmllint: %.2f\n", bestLint, best / bestLint);
    else
        std::printf("xmllint not installed (Debian: libxml2-utils): no comparison\n");
    return 0;
}
