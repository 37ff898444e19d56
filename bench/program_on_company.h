#pragma once
// The whole program on a generated company, for the window benchmarks: a
// program folder with the reference files in a temporary folder, a demo
// company written through the store, the start-up path and the main window,
// which loads the company as it starts (that load is timed).

#include "core/interaction.h"
#include "services/required_files.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "store/secret_store.h"
#include "store/store_context.h"
#include "ui/main_window.h"
#include "ui/program_info.h"
#include "ui/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace zel::bench {

struct Program_na_firme {
    QTemporaryDir dir;
    ui::Stav_programu stav;
    Pametove_uloziste_tajemstvi klicenka;
    Pevna_odpoved interakce;
    std::unique_ptr<ui::Hlavni_okno> okno;
    double nacteni_ms = 0; // the window's start with the company load

    // False (with the reason printed) when the program did not start.
    bool Spustit(int faktury, int partneri)
    {
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString data = program + QStringLiteral("my data/");
        for (const QString& soubor : Potrebne_soubory()) {
            QDir().mkpath(QFileInfo(program + soubor).absolutePath());
            QFile::copy(QCoreApplication::applicationDirPath() + u'/' + soubor, program + soubor);
        }
        QDir().mkpath(data);
        {
            Registr r;
            Nacist_referencni_data(r, program);
            Kontext_uloziste ctx{r, data, {}};
            Parametry_dema p;
            p.faktury = faktury;
            p.partneri = partneri;
            if (!Zapsat_demo(ctx, p).ok()) {
                std::fprintf(stderr, "the demo company could not be written\n");
                return false;
            }
            QFile ini(data + QStringLiteral("settings.ini"));
            ini.open(QIODevice::WriteOnly);
            ini.write(QByteArray("[Basic data]\r\ndefault_company=CZ12345679\r\nlast_version=") + ui::kVerze + "\r\n");
        }
        stav.tajemstvi = &klicenka;
        stav.Nastavit_interakci(interakce);
        ui::Volby_startu volby;
        volby.slozka_programu = program;
        volby.aplikacni_data = dir.path() + QStringLiteral("/appdata");
        if (ui::Spustit(stav, volby) != ui::Vysledek_startu::pokracovat) {
            std::fprintf(stderr, "the program did not start\n");
            return false;
        }
        okno = std::make_unique<ui::Hlavni_okno>(stav);
        okno->napojeni.uvitani = [] {};
        QElapsedTimer t;
        t.start();
        okno->Spustit();
        const bool nacteno = QTest::qWaitFor([&] { return okno->isEnabled() && stav.firma; }, 600000);
        nacteni_ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (!nacteno) {
            std::fprintf(stderr, "the company did not load\n");
            for (const Zprava& z : interakce.zpravy())
                std::fprintf(stderr, "  %s\n", qPrintable(z.text_zpravy));
        }
        return nacteno;
    }
};

} // namespace zel::bench
