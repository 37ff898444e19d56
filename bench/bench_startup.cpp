// Time from the start to a shown, enabled main window on a company of 5,000
// invoices, against a bare Qt Widgets window shown in the same run. Both run
// in this process on the same platform (offscreen unless a display is set).
//
//   bench_startup [INVOICES]

#include "store/company_file.h"
#include "store/company_load.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "store/secret_store.h"
#include "ui/main_window.h"
#include "ui/program_info.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

using namespace zel;

namespace {

// Processes events until the condition holds (or ten seconds pass).
template <typename Ready> bool waitFor(Ready ready)
{
    QElapsedTimer t;
    t.start();
    while (!ready() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return ready();
}

double bareWindow()
{
    QElapsedTimer t;
    t.start();
    QWidget w;
    w.resize(1017, 654);
    w.show();
    waitFor([&] { return w.isVisible() && w.isEnabled(); });
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int invoices = argc > 1 ? std::atoi(argv[1]) : 5000;

    // A program folder of our own: the reference files and "my data/" with
    // the generated company beside them.
    QTemporaryDir program;
    const QString bin = QCoreApplication::applicationDirPath();
    QProcess::execute(QStringLiteral("cp"),
                      {QStringLiteral("-r"), bin + QStringLiteral("/banks"), bin + QStringLiteral("/fonts"),
                       bin + QStringLiteral("/languages"), bin + QStringLiteral("/VAT rates"),
                       bin + QStringLiteral("/currencies.dat"), bin + QStringLiteral("/countries-cs.dat"),
                       bin + QStringLiteral("/countries-en.dat"), bin + QStringLiteral("/tips.xml"), program.path()});
    {
        Registr r;
        Nacist_referencni_data(r, program.path());
        Kontext_uloziste ctx{r, program.path() + QStringLiteral("/my data/"), {}};
        Parametry_dema p;
        p.faktury = invoices;
        p.partneri = std::max(10, invoices / 20);
        std::fprintf(stderr, "writing %d invoices...\n", invoices);
        if (!Zapsat_demo(ctx, p).ok())
            return 1;
        // A settings.ini marks a later start of this very version (neither the
        // welcome nor the new-version dialog) and names the company.
        QFile settings(ctx.datova_slozka + QStringLiteral("settings.ini"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write(QByteArray("[Basic data]\r\ndefault_company=CZ12345679\r\nlast_version=") + ui::kVerze
                           + "\r\n");
    }

    double best = 1e18;
    double bestBare = 1e18;
    for (int round = 0; round < 3; ++round) {
        bestBare = std::min(bestBare, bareWindow());
        QElapsedTimer t;
        t.start();
        Pametove_uloziste_tajemstvi secrets;
        ui::Stav_programu stav;
        stav.tajemstvi = &secrets;
        ui::Volby_startu volby;
        volby.slozka_programu = program.path();
        if (ui::Spustit(stav, volby) != ui::Vysledek_startu::pokracovat)
            return 1;
        ui::Hlavni_okno okno(stav);
        okno.Spustit();
        if (!waitFor([&] { return okno.isVisible() && okno.isEnabled(); }))
            return 1;
        best = std::min(best, t.nsecsElapsed() / 1e6);
        okno.hide();
    }
    // The company load alone, as the store measures it.
    double bestLoad = 1e18;
    for (int round = 0; round < 3; ++round) {
        Registr r;
        Nacist_referencni_data(r, program.path());
        Kontext_uloziste ctx{r, program.path() + QStringLiteral("/my data/"), {}};
        QElapsedTimer t;
        t.start();
        Nacist_zname_firmy(ctx);
        if (!Nacist_moji_firmu(ctx, QStringLiteral("CZ12345679")).ok())
            return 1;
        bestLoad = std::min(bestLoad, t.nsecsElapsed() / 1e6);
    }
    std::printf("invoices: %d\n", invoices);
    std::printf("company load alone: %.1f ms\n", bestLoad);
    std::printf("start-up without the company load: %.1f ms (%.1f times the bare window)\n", best - bestLoad,
                (best - bestLoad) / bestBare);
    std::printf("bare window shown: %.1f ms\n", bestBare);
    std::printf("main window shown and enabled: %.1f ms\n", best);
    std::printf("ratio: %.1f\n", best / bestBare);
    return 0;
}
