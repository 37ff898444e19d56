// Loading a whole own company: the demo company written through the store
// reads back into a fresh registry with every document, partner, receipt
// and total; the own-company list finds it.

#include "store/company_load.h"

#include "core/pricing.h"
#include "store/company_file.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "support/fixtures.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

namespace {

struct Folder {
    QTemporaryDir dir;
    Registr registr;
    std::vector<test::Hlaseni> hlaseni;
    test::Zaznam_hlaseni interakce{[this](const test::Hlaseni& h) { hlaseni.push_back(h); }};
    Kontext_uloziste ctx{registr, dir.path() + "/", {}, &interakce};
    Folder() { Nacist_referencni_data(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR)); }
};

} // namespace

TEST(CompanyLoad, DemoCompanyReadsBackWhole)
{
    Folder written;
    Parametry_dema p;
    p.faktury = 120;
    p.partneri = 12;
    p.seed = 5;
    ASSERT_TRUE(Zapsat_demo(written.ctx, p).ok());
    EXPECT_TRUE(written.hlaseni.empty());

    Registr fresh;
    Nacist_referencni_data(fresh, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    std::vector<test::Hlaseni> messages;
    test::Zaznam_hlaseni interakce{[&](const test::Hlaseni& h) { messages.push_back(h); }};
    Kontext_uloziste ctx{fresh, written.ctx.datova_slozka, {}, &interakce};
    Nacist_zname_firmy(ctx);
    auto loaded = Nacist_moji_firmu(ctx, "CZ12345679");
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    for (const auto& m : messages)
        ADD_FAILURE() << m.titulek.toStdString() << ": " << m.text.toStdString();
    EXPECT_FALSE(loaded->nova);
    EXPECT_TRUE(loaded->existuji_nastaveni);
    EXPECT_EQ(loaded->firma.nazev, "Zahradnictví Lípa s.r.o.");
    EXPECT_TRUE(loaded->nastaveni.nastaveni.zobrazit_QR_kod);
    EXPECT_EQ(fresh.partneri().size(), written.registr.partneri().size());
    EXPECT_EQ(fresh.faktury().size(), written.registr.faktury().size());
    EXPECT_EQ(fresh.pokladni_doklady().size(), written.registr.pokladni_doklady().size());
    EXPECT_EQ(loaded->odchozi.size() + loaded->prichozi.size(), fresh.faktury().size());
    // Every document's total is the same after the round trip through files.
    for (const auto& f : written.registr.faktury()) {
        const Tfaktura* back = fresh.Najit_fakturu(f->smer, f->cislo);
        ASSERT_TRUE(back) << f->cislo.toStdString();
        EXPECT_EQ(Rekapitulace_dokladu(*back, fresh, Ucel_rekapitulace::pdf).celkem,
                  Rekapitulace_dokladu(*f, written.registr, Ucel_rekapitulace::pdf).celkem)
            << f->cislo.toStdString();
        ASSERT_TRUE(back->partner);
        EXPECT_EQ(back->partner->firma.get(), fresh.Najit_firmu(back->partner->firma->ID)) << "shared company record";
    }
    // Receipts find their invoices again.
    for (const auto& d : fresh.pokladni_doklady())
        EXPECT_TRUE(d->faktura) << d->cislo.toStdString();
}

TEST(CompanyLoad, NewCompanyAndOwnCompanyList)
{
    Folder f;
    // A new company: its folder is made, defaults apply.
    auto fresh = Nacist_moji_firmu(f.ctx, "CZ87654321");
    ASSERT_TRUE(fresh.ok());
    EXPECT_TRUE(fresh->nova);
    EXPECT_FALSE(fresh->existuji_nastaveni);
    EXPECT_EQ(fresh->nastaveni.nastaveni.doba_splatnosti, 14);
    EXPECT_EQ(fresh->nastaveni.odchozi_doklad.predmet, "{nazev_firmy} - {doklad} {cislo}");
    EXPECT_TRUE(QDir(f.ctx.slozka_firmy).exists());
    EXPECT_FALSE(Nacist_moji_firmu(f.ctx, "../escape").ok());

    // The list: the empty folder just made is removed; a real one is listed.
    Parametry_dema p;
    p.faktury = 3;
    p.partneri = 1;
    ASSERT_TRUE(Zapsat_demo(f.ctx, p).ok());
    QString defaultId;
    EXPECT_EQ(Nacist_seznam_mych_firem(f.ctx, defaultId), 0);
    EXPECT_EQ(defaultId, "CZ12345679");
    ASSERT_EQ(f.registr.moje_firmy().size(), 1u);
    EXPECT_EQ(f.registr.moje_firmy()[0].zeme, "CZ");
    EXPECT_EQ(f.registr.moje_firmy()[0].nazev, "Zahradnictví Lípa s.r.o.");
    EXPECT_FALSE(QDir(f.ctx.datova_slozka + "my companies/CZ87654321").exists());
    // A default naming no existing company selects nothing.
    QString missing = "CZ00000000";
    EXPECT_EQ(Nacist_seznam_mych_firem(f.ctx, missing), -1);
    EXPECT_EQ(missing, "CZ00000000");
}
