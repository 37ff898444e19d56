// The document being edited: its totals as the invoice page computes them
// while its item rows are edited, whether it changed, and saving it: the file
// first, then the registry (which announces it), and nothing of either when
// the file cannot be written.

#include "models/draft_document.h"
#include "editing/invoice_editor.h"
#include "models/invoice_register_model.h"
#include "models/item_model.h"

#include "core/format.h"
#include "core/vat_rates.h"
#include "store/invoice_file.h"
#include "store/reference_data.h"
#include "support/small_quota.h"
#include "support/fixtures.h"
#include "support/invoice_fixtures.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

using Rezim = QAbstractItemModelTester::FailureReportingMode;

// Reads a whole file, or an empty array when it cannot be opened. Comparing the result shows
// whether a file was left as it was.
QByteArray obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Invoice_folder supplies the registry, the company context and a partner. Saves go through the
// document store, which reads the context when it is called.
class Draft : public Invoice_folder {
protected:
    // Saving goes through the document store, as the invoice page saves.
    Sklad_dokladu sklad{[this] { return ctx; }};
    // A stored outgoing invoice of a VAT payer, in the registry and in its file.
    const Tfaktura& ulozeny(const QString& cislo, std::vector<Tpolozka> polozky = {})
    {
        // Builds an outgoing invoice issued on 1 March 2024 with cent rounding, adds it to the
        // registry, writes its file, and returns the registry's own record.
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->smer = Tsmer::odchozi;
        f->cislo = cislo;
        f->popis = QStringLiteral("Vývoj");
        f->dodavatel = modra_sova();
        f->odberatel = zeleny_kopec();
        f->partner = partner;
        f->datum_vystaveni = f->DUZP = den(2024, 3, 1);
        f->datum_splatnosti = den(2024, 3, 15);
        f->forma_uhrady = Tforma_uhrady::bankovni_prevod;
        f->mena = registr.Najit_menu(QStringLiteral("CZK"));
        f->jazyk = QStringLiteral("cs");
        f->zaokrouhleni = Money::fromCents(1);
        f->datum = cas(2024, 3, 1, 10, 0, 0);
        // The default item is two hours at 500 before tax at 21 %.
        if (polozky.empty())
            polozky.emplace_back(QStringLiteral("Práce"), Quantity::fromWhole(2), QStringLiteral("h"), M("500"),
                                 M("21"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
        f->polozky = std::move(polozky);
        // The record moves into the registry, so the reference returned is looked up again rather
        // than taken from `f`.
        registr.Pridat_fakturu(std::move(f));
        // A failed write is reported but does not stop the test's setup.
        EXPECT_TRUE(Ulozit_fakturu_do_souboru(ctx, Tsmer::odchozi, cislo).ok());
        return *registr.Najit_fakturu(Tsmer::odchozi, cislo);
    }
    QString soubor(const QString& cislo) const { return Cesta_faktury(ctx, Tsmer::odchozi, cislo); }
};

QModelIndex bunka(Model_polozek& m, int radek, int sloupec)
{
    return m.index(radek, sloupec);
}

TEST_F(Draft, NewDocumentIsSavedAndAnnounced)
{
    Model_faktur rejstrik(registr, Tsmer::odchozi);
    QSignalSpy oznameni(&registr, &Registr::Zmeneno);
    QSignalSpy vlozeno(&rejstrik, &QAbstractItemModel::rowsInserted);
    // A draft works on its own copy. Nothing reaches the registry until
    // Ulozit_rozpracovany_doklad.
    Rozpracovany_doklad d(registr);
    d.Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
    d.Zmenit([&](Tfaktura& f) {
        f.cislo = QStringLiteral("2403310001");
        f.dodavatel = modra_sova();
        f.odberatel = zeleny_kopec();
        f.partner = partner;
        f.datum_vystaveni = f.DUZP = den(2024, 3, 31);
        f.datum_splatnosti = den(2024, 4, 14);
    });
    Model_polozek& p = d.Polozky();
    // A new document starts with one empty item row.
    ASSERT_EQ(p.rowCount(), 1);
    ASSERT_TRUE(p.setData(bunka(p, 0, Model_polozek::popis), QStringLiteral("Konzultace")));
    ASSERT_TRUE(p.setData(bunka(p, 0, Model_polozek::cena), QVariant::fromValue(M("1000"))));
    EXPECT_TRUE(d.Je_novy());
    EXPECT_TRUE(d.Je_zmena());
    EXPECT_EQ(oznameni.size(), 0); // nothing reaches the registry before the save

    // The given time becomes the record's `datum`, as checked below.
    const auto ulozeno = Ulozit_rozpracovany_doklad(sklad, d, cas(2024, 3, 31, 14, 5, 9));
    ASSERT_TRUE(ulozeno.ok()) << ulozeno.error().toStdString();

    ASSERT_EQ(oznameni.size(), 1);
    // The one notification says an invoice was added under its number.
    const auto z = oznameni[0][0].value<Zmena_registru>();
    EXPECT_EQ(z.co, Zmena_registru::Co::faktura);
    EXPECT_EQ(z.jak, Zmena_registru::Jak::pridano);
    EXPECT_EQ(z.klic, "2403310001");
    // The register's model shows the new document as one inserted row.
    EXPECT_EQ(vlozeno.size(), 1);
    const Tfaktura* f = registr.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2403310001"));
    ASSERT_TRUE(f);
    // The registry keeps a separate record, not the draft's object.
    EXPECT_NE(f, &d.faktura()); // the registry holds its own record
    EXPECT_EQ(f->polozky.at(0).popis, "Konzultace");
    EXPECT_EQ(f->datum, cas(2024, 3, 31, 14, 5, 9));
    EXPECT_TRUE(registr.Ulozena_faktura(Tsmer::odchozi, QStringLiteral("2403310001")));
    EXPECT_TRUE(obsah(soubor("2403310001")).contains("<description>Konzultace</description>"));
    // After saving, the draft is neither new nor changed.
    EXPECT_FALSE(d.Je_novy());
    EXPECT_FALSE(d.Je_zmena());
}

TEST_F(Draft, StoredDocumentKeepsItsRecordAndRow)
{
    const Tfaktura& f = ulozeny(QStringLiteral("2024001"));
    Model_faktur rejstrik(registr, Tsmer::odchozi);
    // In Fatal mode the tester aborts the test on any inconsistent model signal during the save.
    QAbstractItemModelTester tester(&rejstrik, Rezim::Fatal);
    Rozpracovany_doklad d(registr);
    ASSERT_TRUE(d.Nacist(Tsmer::odchozi, QStringLiteral("2024001")));
    EXPECT_FALSE(d.Je_zmena());
    d.Zmenit([](Tfaktura& x) { x.popis = QStringLiteral("Nový popis"); });
    EXPECT_TRUE(d.Je_zmena());
    // The draft holds a copy, so its edit leaves the registry's record unchanged.
    EXPECT_EQ(f.popis, "Vývoj"); // detached: the registry's record is as it was

    QSignalSpy oznameni(&registr, &Registr::Zmeneno);
    QSignalSpy zmeneno(&rejstrik, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(Ulozit_rozpracovany_doklad(sklad, d, cas(2024, 3, 31, 14, 5, 9)).ok());
    ASSERT_EQ(oznameni.size(), 1);
    EXPECT_EQ(oznameni[0][0].value<Zmena_registru>().jak, Zmena_registru::Jak::zmeneno);
    // The stored record is updated in place: the pointer stays the same and the row is refreshed
    // by one dataChanged.
    EXPECT_EQ(registr.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2024001")), &f);
    EXPECT_EQ(f.popis, "Nový popis");
    EXPECT_EQ(zmeneno.size(), 1);
    EXPECT_EQ(rejstrik.data(rejstrik.index(0, Model_faktur::popis)).toString(), "Nový popis");
    EXPECT_TRUE(obsah(soubor("2024001")).contains("<description>Nový popis</description>"));
    EXPECT_FALSE(d.Je_zmena());
}

TEST_F(Draft, RenumberedDocumentReplacesItsOldNumber)
{
    ulozeny(QStringLiteral("2024001"));
    ulozeny(QStringLiteral("2024002"));
    Model_faktur rejstrik(registr, Tsmer::odchozi);
    QAbstractItemModelTester tester(&rejstrik, Rezim::Fatal);
    QSignalSpy vlozeno(&rejstrik, &QAbstractItemModel::rowsInserted);
    QSignalSpy odebrano(&rejstrik, &QAbstractItemModel::rowsRemoved);
    Rozpracovany_doklad d(registr);
    ASSERT_TRUE(d.Nacist(Tsmer::odchozi, QStringLiteral("2024001")));

    // A number another document has is refused before anything is written.
    d.Zmenit([](Tfaktura& f) { f.cislo = QStringLiteral("2024002"); });
    const QByteArray druhy = obsah(soubor("2024002"));
    EXPECT_FALSE(Ulozit_rozpracovany_doklad(sklad, d, cas(2024, 3, 31, 14, 5, 9)).ok());
    EXPECT_EQ(obsah(soubor("2024002")), druhy);

    d.Zmenit([](Tfaktura& f) { f.cislo = QStringLiteral("2024009"); });
    // Renumbering to a free number removes the old record and file and adds the new ones.
    ASSERT_TRUE(Ulozit_rozpracovany_doklad(sklad, d, cas(2024, 3, 31, 14, 5, 9)).ok());
    EXPECT_FALSE(registr.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2024001")));
    EXPECT_TRUE(registr.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2024009")));
    EXPECT_FALSE(QFile::exists(soubor("2024001")));
    EXPECT_TRUE(QFile::exists(soubor("2024009")));
    EXPECT_EQ(rejstrik.Radek(Tsmer::odchozi, QStringLiteral("2024009")), 0);
    // The row keeps its place at 0, with no row inserted or removed.
    EXPECT_EQ(vlozeno.size() + odebrano.size(), 0);
    // The old number is listed as deleted, in memory and in the deleted-documents file of the
    // outgoing folder.
    ASSERT_EQ(registr.smazane_faktury().size(), 1u);
    EXPECT_EQ(registr.smazane_faktury().front().cislo, "2024001");
    EXPECT_TRUE(obsah(ctx.slozka_firmy + QStringLiteral("customer invoices/deleted.dat")).contains(";2024001"));
    EXPECT_FALSE(registr.Ulozena_faktura(Tsmer::odchozi, QStringLiteral("2024001")));
}

TEST_F(Draft, ChangedTypeGivesARecordOfItsClass)
{
    ulozeny(QStringLiteral("2024001"));
    Model_faktur rejstrik(registr, Tsmer::odchozi);
    QSignalSpy zmeneno(&rejstrik, &QAbstractItemModel::dataChanged);
    QSignalSpy vlozeno(&rejstrik, &QAbstractItemModel::rowsInserted);
    Rozpracovany_doklad d(registr);
    ASSERT_TRUE(d.Nacist(Tsmer::odchozi, QStringLiteral("2024001")));
    // Changing the type switches the record's class to Tproforma and keeps its items.
    d.Zmenit_typ(Ttyp_dokladu::proforma);
    EXPECT_TRUE(d.Je_zmena());
    EXPECT_TRUE(dynamic_cast<const Tproforma*>(&d.faktura()));
    EXPECT_EQ(d.faktura().polozky.size(), 1u);
    ASSERT_TRUE(Ulozit_rozpracovany_doklad(sklad, d, cas(2024, 3, 31, 14, 5, 9)).ok());
    const Tfaktura* f = registr.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2024001"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(dynamic_cast<const Tproforma*>(f));
    // Saving a changed class still refreshes the same row, with no row inserted.
    EXPECT_EQ(zmeneno.size(), 1);
    EXPECT_EQ(vlozeno.size(), 0);
    // The type reaches the view through Role_typ_dokladu.
    EXPECT_EQ(rejstrik.data(rejstrik.index(0, 0), Role_typ_dokladu).toInt(), static_cast<int>(Ttyp_dokladu::proforma));
    EXPECT_TRUE(obsah(soubor("2024001")).contains("<type>proforma</type>"));
}

TEST_F(Draft, FailedWriteLeavesTheRegistryAndTheOldFile)
{
    struct Pripad {
        const char* nazev;
        const char* cislo; // the number the draft is saved under
        bool novy;
        bool kvota;         // files of the process are limited in size
        const char* slozka; // a folder made in the place of this file of the company folder
        const char* soubor; // a file made in the place of this folder of the company folder
    };
    const Pripad pripady[] = {
        {"the file cannot grow (a full disk)", "2024001", false, true, nullptr, nullptr},
        {"a folder stands where the renumbered file goes", "2024005", false, false,
         "customer invoices/faktura_2024005.xml", nullptr},
        {"a file stands where the new document's folder goes", "2024007", true, false, nullptr, "supplier invoices"},
    };
    for (const Pripad& p : pripady) {
        Registr& r = registr;
        // Only the first pass stores 2024001. Later passes reuse that record, which the earlier
        // failed saves must have left untouched.
        if (!r.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2024001")))
            ulozeny(QStringLiteral("2024001"));
        const Tfaktura* stary = r.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2024001"));
        const QByteArray stary_soubor = obsah(soubor("2024001"));
        // The old file must have content, or comparing it afterwards would prove nothing.
        ASSERT_FALSE(stary_soubor.isEmpty());
        if (p.slozka) {
            // A directory created at the path the renumbered file needs.
            ASSERT_TRUE(QDir().mkpath(ctx.slozka_firmy + QLatin1String(p.slozka)));
        }
        if (p.soubor)
            writeFile(ctx.slozka_firmy, QLatin1String(p.soubor), "x");

        Rozpracovany_doklad d(r);
        if (p.novy) {
            // A new incoming document must be written under the incoming folder, which the
            // blocking file occupies.
            d.Novy(Tsmer::prichozi, Ttyp_dokladu::bezna);
            d.Zmenit([&](Tfaktura& f) {
                f.dodavatel = zeleny_kopec();
                f.odberatel = modra_sova();
                f.partner = partner;
            });
        } else {
            ASSERT_TRUE(d.Nacist(Tsmer::odchozi, QStringLiteral("2024001")));
        }
        // A number and description that must reach neither the registry nor any file.
        d.Zmenit([&](Tfaktura& f) {
            f.cislo = QLatin1String(p.cislo);
            f.popis = QStringLiteral("Neuloží se");
        });
        QSignalSpy oznameni(&r, &Registr::Zmeneno);
        Result<void> vysledek;
        {
            // The size limit applies only inside this block. The result is kept outside so the
            // checks run after the limit's scope has ended.
            std::optional<Mala_kvota> kvota;
            if (p.kvota)
                kvota.emplace();
            vysledek = Ulozit_rozpracovany_doklad(sklad, d, cas(2024, 3, 31, 14, 5, 9));
        }
        EXPECT_FALSE(vysledek.ok()) << p.nazev;
        EXPECT_FALSE(vysledek.error().isEmpty()) << p.nazev;
        EXPECT_EQ(oznameni.size(), 0) << p.nazev;
        EXPECT_EQ(r.Najit_fakturu(Tsmer::odchozi, QStringLiteral("2024001")), stary) << p.nazev;
        EXPECT_EQ(stary->popis, "Vývoj") << p.nazev;
        // No record may appear under the new number, except in the first case, where the new
        // number is 2024001 itself.
        EXPECT_FALSE(r.Najit_fakturu(Tsmer::odchozi, QLatin1String(p.cislo)) && QLatin1String(p.cislo) != "2024001")
            << p.nazev;
        EXPECT_FALSE(r.Najit_fakturu(Tsmer::prichozi, QLatin1String(p.cislo))) << p.nazev;
        EXPECT_EQ(obsah(soubor("2024001")), stary_soubor) << p.nazev;
        // The old number was not recorded as deleted, so a failed renumber did not remove it.
        EXPECT_TRUE(r.smazane_faktury().empty()) << p.nazev;
        // The draft stays changed, so the user's edits are still there for another try.
        EXPECT_TRUE(d.Je_zmena()) << p.nazev;
        // No temporary file is left behind.
        EXPECT_EQ(QDir(ctx.slozka_firmy + QStringLiteral("customer invoices")).entryList(QDir::Files),
                  QStringList{QStringLiteral("faktura_2024001.xml")})
            << p.nazev;
    }
}

// Items and totals -------------------------------------------------------------

struct Ocekavane_castky {
    // Expected amounts as decimal strings for M: base, VAT, price and rounding difference.
    const char* zaklad;
    const char* DPH;
    const char* cena;
    const char* rozdil;
};

// Compares the four totals and prints each actual value with four decimals when it differs.
void Ocekavat(const Celkove_castky& c, const Ocekavane_castky& o, const char* nazev)
{
    EXPECT_EQ(c.zaklad, M(o.zaklad)) << nazev << " base " << c.zaklad.toFixed4().toStdString();
    EXPECT_EQ(c.DPH, M(o.DPH)) << nazev << " VAT " << c.DPH.toFixed4().toStdString();
    EXPECT_EQ(c.cena, M(o.cena)) << nazev << " price " << c.cena.toFixed4().toStdString();
    EXPECT_EQ(c.rozdil, M(o.rozdil)) << nazev << " rounding " << c.rozdil.toFixed4().toStdString();
}

class Items : public Invoice_folder {
protected:
    // Each test starts from a new outgoing regular document whose supplier is a VAT payer.
    Items() : d(registr)
    {
        d.Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
        d.Zmenit([&](Tfaktura& f) {
            f.dodavatel = modra_sova(); // a VAT payer
            f.odberatel = zeleny_kopec();
            f.partner = partner;
        });
    }
    Rozpracovany_doklad d;
};

TEST_F(Items, EditsGiveThePagesTotals)
{
    Model_polozek& m = d.Polozky();
    QAbstractItemModelTester tester(&m, Rezim::Fatal);
    ASSERT_TRUE(d.Pocita_s_DPH());
    using S = Model_polozek::Sloupec;
    struct Uprava {
        int radek;
        S sloupec;
        QVariant hodnota;
    };
    struct Pripad {
        const char* nazev;
        std::vector<Uprava> upravy;
        Ocekavane_castky castky;
        const char* zaklad_radku; // the last edited row's base, as Money
        const char* cena_radku;
    };
    // `q` turns text into a number with Text_na_cislo, and `m_` turns it into a Money with M, both
    // wrapped as the cell values the page would set.
    const auto q = [](const char* t) { return QVariant::fromValue(Text_na_cislo(QLatin1String(t))); };
    const auto m_ = [](const char* t) { return QVariant::fromValue(M(t)); };
    // Case 2: 3 × 33.33 = 99.99 including VAT. Its VAT is 99.99 − 82.64 = 17.35, and the row's
    // base is 99.99 / 1.21 = 82.6364 at four decimals. Case 4: 2.5 × 1 000.50 = 2 501.25, with 12
    // % VAT of 300.15.
    const Pripad pripady[] = {
        {"1 x 100 without VAT at 21 %",
         {{0, S::pocet, q("1")}, {0, S::cena, m_("100")}, {0, S::DPH, m_("21")}},
         {"100", "21", "121", "0"},
         "100",
         "121"},
        {"3 x 33,33 with VAT at 21 %: the typed 99,99 with its VAT in hundredths",
         {{0, S::pocet, q("3")},
          {0, S::cena, m_("33.33")},
          {0, S::DPH, m_("21")},
          {0, S::typ_ceny, QVariant::fromValue(Ttyp_ceny::s_dani)}},
         {"82.64", "17.35", "99.99", "0"},
         "82.6364",
         "99.99"},
        {"base only at 21 % carries no VAT, on the page as in the document",
         {{0, S::pocet, q("1")},
          {0, S::cena, m_("100")},
          {0, S::DPH, m_("21")},
          {0, S::typ_ceny, QVariant::fromValue(Ttyp_ceny::jen_zaklad)}},
         {"100", "0", "100", "0"},
         "100",
         "100"},
        {"texts as the page's fields take them",
         {{0, S::pocet, QStringLiteral("2,5")},
          {0, S::cena, QStringLiteral("1 000,50")},
          {0, S::typ_ceny, QStringLiteral("bez daně")},
          {0, S::DPH, QStringLiteral("12")}},
         {"2501.25", "300.15", "2801.40", "0"},
         "2501.25",
         "2801.4"},
    };
    for (const Pripad& p : pripady) {
        // Every case restarts with a new document at cent rounding, so no rounding difference
        // arises.
        d.Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
        d.Zmenit([&](Tfaktura& f) {
            f.dodavatel = modra_sova();
            f.odberatel = zeleny_kopec();
            f.zaokrouhleni = Money::fromCents(1);
        });
        QSignalSpy castky(&d, &Rozpracovany_doklad::Castky_zmeneny);
        for (const Uprava& u : p.upravy)
            ASSERT_TRUE(m.setData(m.index(u.radek, u.sloupec), u.hodnota)) << p.nazev;
        Ocekavat(d.Castky(), p.castky, p.nazev);
        EXPECT_GE(castky.size(), 1) << p.nazev;
        // The row's base is held at four decimals, while the totals round it to hundredths.
        EXPECT_EQ(m.data(m.index(0, S::zaklad), Role_hodnota).value<Money>(), M(p.zaklad_radku)) << p.nazev;
        EXPECT_EQ(m.data(m.index(0, S::cena_celkem), Role_hodnota).value<Money>(), M(p.cena_radku)) << p.nazev;
        // The displayed text is the price formatted by Castka_na_text.
        EXPECT_EQ(m.data(m.index(0, S::cena_celkem)).toString(), Castka_na_text(M(p.cena_radku))) << p.nazev;
    }

    // A description changes no total.
    QSignalSpy castky(&d, &Rozpracovany_doklad::Castky_zmeneny);
    ASSERT_TRUE(m.setData(m.index(0, S::popis), QStringLiteral("Licence")));
    EXPECT_EQ(castky.size(), 0);
    // What is no number is refused and changes nothing.
    EXPECT_FALSE(m.setData(m.index(0, S::cena), QStringLiteral("12.5.3")));
    // The base column is computed, so setting it is refused.
    EXPECT_FALSE(m.setData(m.index(0, S::zaklad), m_("1")));
    EXPECT_EQ(castky.size(), 0);
}

TEST_F(Items, RowsInsertedRemovedAndMovedKeepTheTotals)
{
    Model_polozek& m = d.Polozky();
    QAbstractItemModelTester tester(&m, Rezim::Fatal);
    using S = Model_polozek::Sloupec;
    // Rounding to whole crowns forces a rounding difference.
    d.Zmenit([](Tfaktura& f) { f.zaokrouhleni = Money::fromWhole(1); });

    ASSERT_TRUE(m.insertRows(1, 2));
    ASSERT_EQ(m.rowCount(), 3);
    // New rows: quantity 1, "bez daně", the supplier country's basic rate.
    EXPECT_EQ(m.data(m.index(2, S::pocet), Role_hodnota).value<Quantity>(), Quantity::fromWhole(1));
    EXPECT_EQ(m.data(m.index(2, S::typ_ceny), Role_hodnota).value<Ttyp_ceny>(), Ttyp_ceny::bez_dane);
    EXPECT_EQ(m.data(m.index(2, S::DPH), Role_hodnota).value<Money>(), Vychozi_sazba_DPH(registr, d.faktura()));

    const char* ceny[] = {"100", "10.5", "7"};
    const char* sazby[] = {"21", "12", "0"};
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(m.setData(m.index(r, S::popis), QStringLiteral("Řádek %1").arg(r)));
        ASSERT_TRUE(m.setData(m.index(r, S::cena), QVariant::fromValue(M(ceny[r]))));
        ASSERT_TRUE(m.setData(m.index(r, S::DPH), QVariant::fromValue(M(sazby[r]))));
    }
    // 121 + 11,76 + 7 = 139,76, rounded to whole crowns: the base absorbs it.
    Ocekavat(d.Castky(), {"117.7400", "22.26", "140", "0.24"}, "three rows");
    // The page's total equals the amount the saved document will ask the customer to pay.
    EXPECT_EQ(d.Castky().cena, Castka_k_uhrade(d.faktura(), registr)) << "the amount the saved document will ask";

    // Moving row 2 to the front gives the order 7, 100, 10.5.
    ASSERT_TRUE(m.moveRows({}, 2, 1, {}, 0));
    EXPECT_EQ(d.faktura().polozky[0].popis, "Řádek 2");
    EXPECT_EQ(m.data(m.index(0, S::cena_celkem)).toString(), "7,00");
    EXPECT_EQ(d.Castky().cena, M("140"));
    // Destination 3 is the end, giving 100, 10.5, 7, so row 0 is now the 100 at 21 %.
    ASSERT_TRUE(m.moveRows({}, 0, 1, {}, 3));
    EXPECT_EQ(d.faktura().polozky[2].popis, "Řádek 2");

    QSignalSpy castky(&d, &Rozpracovany_doklad::Castky_zmeneny);
    // Removing row 0 drops the 100 at 21 % and sends one totals signal.
    ASSERT_TRUE(m.removeRows(0, 1));
    EXPECT_EQ(castky.size(), 1);
    // 11,76 + 7 = 18,76 -> 19,00
    Ocekavat(d.Castky(), {"17.7400", "1.26", "19", "0.24"}, "row removed");

    // A deduction row is read-only.
    Tpolozka odpocet(QStringLiteral("Odpočet zálohy"), Quantity::fromWhole(1), {}, M("-5"), M("0"), Ttyp_ceny::bez_dane,
                     Ttyp_polozky::odpocet);
    // Inserted through Vlozit, because a deduction row cannot be typed into the grid.
    ASSERT_TRUE(m.Vlozit(2, odpocet));
    EXPECT_FALSE(m.flags(m.index(2, S::cena)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(2, S::cena), QVariant::fromValue(M("-1"))));
    // 18.76 − 5 = 13.76, rounded to 14.
    EXPECT_EQ(d.Castky().cena, M("14"));

    // Loading another document resets the rows.
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    // A new document resets the model to a single row.
    d.Novy(Tsmer::prichozi, Ttyp_dokladu::bezna);
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(m.rowCount(), 1);
}

TEST_F(Items, StoredAndEditedRowsStateWhatThePdfRowStates)
{
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->cislo = QStringLiteral("2024001");
    f->dodavatel = modra_sova();
    f->odberatel = zeleny_kopec();
    f->partner = partner;
    f->zaokrouhleni = Money::fromCents(1);
    // Three at 33.33 including 21 % VAT, the same figures the page computed in
    // EditsGiveThePagesTotals.
    f->polozky.emplace_back(QStringLiteral("Práce"), Quantity::fromWhole(3), QStringLiteral("h"), M("33.33"), M("21"),
                            Ttyp_ceny::s_dani, Ttyp_polozky::standardni);
    registr.Pridat_fakturu(std::move(f));
    ASSERT_TRUE(d.Nacist(Tsmer::odchozi, QStringLiteral("2024001")));
    Model_polozek& m = d.Polozky();
    using S = Model_polozek::Sloupec;
    // The line value 99,99 less the VAT it contains: R4(99,99 / 1,21).
    EXPECT_EQ(m.data(m.index(0, S::zaklad), Role_hodnota).value<Money>(), M("82.6364"));
    EXPECT_EQ(m.data(m.index(0, S::cena_celkem), Role_hodnota).value<Money>(), M("99.99"));
    EXPECT_FALSE(d.Je_zmena());

    ASSERT_TRUE(m.setData(m.index(0, S::popis), QStringLiteral("Práce navíc")));
    EXPECT_TRUE(d.Je_zmena());
    // Restoring the description clears the change, because the draft is compared with the stored
    // record.
    ASSERT_TRUE(m.setData(m.index(0, S::popis), QStringLiteral("Práce")));
    EXPECT_FALSE(d.Je_zmena());

    // Edited back to the same quantity: the same labels.
    ASSERT_TRUE(m.setData(m.index(0, S::pocet), QVariant::fromValue(Quantity::fromWhole(2))));
    ASSERT_TRUE(m.setData(m.index(0, S::pocet), QVariant::fromValue(Quantity::fromWhole(3))));
    EXPECT_EQ(m.data(m.index(0, S::zaklad), Role_hodnota).value<Money>(), M("82.6364"));
    EXPECT_FALSE(d.Je_zmena());
}

TEST_F(Draft, ChangeIsTheFieldsThePageEdits)
{
    ulozeny(QStringLiteral("2024001"));
    struct Pripad {
        const char* nazev;
        std::function<void(Tfaktura&)> zmena;
        bool zmena_dokladu;
    };
    // Only fields the page edits count as a change. The time part of the issue date, blank notes,
    // rounding below a hundredth and the paid state do not.
    const Pripad pripady[] = {
        {"nothing", [](Tfaktura&) {}, false},
        {"number", [](Tfaktura& f) { f.cislo = "2024002"; }, true},
        {"description", [](Tfaktura& f) { f.popis += "!"; }, true},
        {"issue date", [](Tfaktura& f) { f.datum_vystaveni = den(2024, 3, 2); }, true},
        {"the time of the issue date", [](Tfaktura& f) { f.datum_vystaveni = cas(2024, 3, 1, 12, 0, 0); }, false},
        {"DUZP of a payer", [](Tfaktura& f) { f.DUZP = den(2024, 3, 2); }, true},
        {"form of payment", [](Tfaktura& f) { f.forma_uhrady = Tforma_uhrady::hotovost; }, true},
        {"account", [](Tfaktura& f) { f.BAN = "19-123"; }, true},
        {"note, trailing blanks", [](Tfaktura& f) { f.poznamka_na_konci = "  "; }, false},
        {"note", [](Tfaktura& f) { f.poznamka_na_konci = "Děkujeme"; }, true},
        {"rounding below a hundredth", [](Tfaktura& f) { f.zaokrouhleni = M("0.0101"); }, false},
        {"rounding", [](Tfaktura& f) { f.zaokrouhleni = M("1"); }, true},
        {"currency", [&](Tfaktura& f) { f.mena = registr.Najit_menu("EUR"); }, true},
        {"paid state (not the page's)", [](Tfaktura& f) { f.zaplacena = Tstav_zaplaceni::Zaplacena(); }, false},
        {"item price", [](Tfaktura& f) { f.polozky[0].cena = M("501"); }, true},
        {"type", [](Tfaktura& f) { f.typ = Ttyp_dokladu::proforma; }, true},
    };
    // Each case loads a fresh draft of the same stored document, so the cases do not affect one
    // another.
    for (const Pripad& p : pripady) {
        Rozpracovany_doklad d(registr);
        ASSERT_TRUE(d.Nacist(Tsmer::odchozi, QStringLiteral("2024001")));
        d.Zmenit(p.zmena);
        EXPECT_EQ(d.Je_zmena(), p.zmena_dokladu) << p.nazev;
    }
}

} // namespace
