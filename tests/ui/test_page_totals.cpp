// The totals the invoice page shows, against the total the command line
// gives for the same document once it is saved: the page states the
// document's recapitulation, so both state the same amount to pay.

#include "settings_program.h"

#include "app/bank_accounts.h"
#include "core/format.h"
#include "models/draft_document.h"
#include "models/item_model.h"
#include "store/reference_data.h"
#include "support/tool_runner.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QComboBox>
#include <QLabel>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

Money M(const char* t)
{
    return Text_na_castku_s_teckou(QString::fromLatin1(t));
}

struct Radek {
    const char* pocet;
    const char* cena;
    Ttyp_ceny typ;
    const char* DPH;
};

struct Pripad {
    const char* nazev;
    bool odberatel_platce;
    const char* zaokrouhleni; // as typed into "Zaokrouhlení:"
    std::vector<Radek> radky;
    // What the page shows under the rows; the command line's total is the same.
    const char* zaklad;
    const char* DPH;
    const char* cena;
};

Tfirma Zakaznik(bool platce)
{
    Tfirma f;
    f.nazev = QString::fromUtf8(platce ? "Plátce s.r.o." : "Neplátce Jan");
    f.IC = QString::fromLatin1(platce ? "27082440" : "45317054");
    f.DIC = platce ? QStringLiteral("CZ27082440") : QString();
    f.ulice = QStringLiteral("Dlouhá");
    f.cislo_domovni = QStringLiteral("12");
    f.PSC = QStringLiteral("60200");
    f.obec = QStringLiteral("Brno");
    f.zeme = QString::fromUtf8("Česká republika");
    f.platce_DPH = platce ? Tplatce_DPH::ano : Tplatce_DPH::ne;
    return f;
}

// The partner of that IČ once a document saved it, else the company.
Tfirma Firma_partnera(const Registr& r, const Tfirma& firma)
{
    for (const Tpartner* p : r.partneri())
        if (p->firma && p->firma->IC == firma.IC)
            return *p->firma;
    return firma;
}

Money Celkem_nastroje(const Docasny_program& slozka, Tsmer smer, const QString& cislo)
{
    const zel::test::ToolRun r =
        zel::test::tool({QStringLiteral("--program"), slozka.program(), QStringLiteral("--data"), slozka.data(),
                         QStringLiteral("invoice"), QStringLiteral("show"), QStringLiteral("--company"),
                         QStringLiteral("CZ12345679"), QStringLiteral("--direction"),
                         smer == Tsmer::odchozi ? QStringLiteral("customer") : QStringLiteral("supplier"),
                         QStringLiteral("--number"), cislo});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return Text_na_castku_s_teckou(r.json.value(QStringLiteral("total")).toString());
}

QString Text(const char* castka, const Tmena* mena)
{
    return Castka_s_menou_na_text(M(castka), mena);
}

} // namespace

TEST(PageTotals, ThePageAndTheCommandLineStateTheSameAmounts)
{
    using T = Ttyp_ceny;
    const Pripad pripady[] = {
        {"one item, one rate", true, "0,01", {{"1", "100", T::bez_dane, "21"}}, "100", "21", "121"},
        // The typed 99.99 stays; its VAT R2(99.99 * 21 / 121) = 17.35, the base the rest.
        {"with VAT, 3 x 33.33", true, "0,01", {{"3", "33.33", T::s_dani, "21"}}, "82.64", "17.35", "99.99"},
        // Rounded to whole crowns: the base total takes the difference.
        {"with VAT, rounded to 1", true, "1", {{"3", "33.33", T::s_dani, "21"}}, "82.65", "17.35", "100"},
        // 1.5 x 6.67 = 10.005 shows as 10.01 (half away from zero).
        {"a tie of half a haléř", true, "0,01", {{"1.5", "6.67", T::bez_dane, "21"}}, "10.01", "2.10", "12.11"},
        // 12.221 + 11.312 = 23.533 rounds up by 0.467 to 24.
        {"two rates, rounded to 1",
         true,
         "1",
         {{"1", "10.10", T::bez_dane, "21"}, {"1", "10.10", T::bez_dane, "12"}},
         "20.67",
         "3.33",
         "24"},
        // 10.2608 is 0.2608 past 10, at least half of 0.50: up to 10.50;
        // base and VAT follow from the rounded price.
        {"rounded to 0.50", true, "0,5", {{"1", "8.48", T::bez_dane, "21"}}, "8.68", "1.82", "10.50"},
        // -10.6964 rounds toward zero.
        {"a negative total", true, "1", {{"1", "-8.84", T::bez_dane, "21"}}, "-8.14", "-1.86", "-10"},
        // Three rows of 0.165: the rate's base 0.495, its VAT 0.10, its price 0.60.
        {"rows' bases rounded together",
         true,
         "0,01",
         {{"0.5", "0.33", T::bez_dane, "21"}, {"0.5", "0.33", T::bez_dane, "21"}, {"0.5", "0.33", T::bez_dane, "21"}},
         "0.50",
         "0.10",
         "0.60"},
        // Each rate's VAT in hundredths is 0.00; the price 0.0466 is 0.05 to
        // pay, and a base takes the hundredth the two rates' 0.02 leave over.
        {"VAT of each rate in hundredths",
         true,
         "0,01",
         {{"1", "0.02", T::bez_dane, "21"}, {"1", "0.02", T::bez_dane, "12"}},
         "0.05",
         "0.00",
         "0.05"},
        {"base only", true, "0,01", {{"1", "100", T::jen_zaklad, "21"}}, "100", "0", "100"},
        // The 100.00 typed with VAT stays, with its VAT of 17.36.
        {"a price with VAT for a non-payer",
         false,
         "0,01",
         {{"2", "50", T::s_dani, "21"}, {"1", "100", T::bez_dane, "12"}},
         "182.64",
         "29.36",
         "212"},
    };

    Docasny_program slozka;
    Pripravit_firmu(slozka);
    Program p(slozka);
    ASSERT_TRUE(p.stav.firma.has_value());
    const Tbanka* banka = Banka_dle_kodu(QStringLiteral("0800"), QStringLiteral("CZ"), p.stav.registr);
    ASSERT_TRUE(banka);
    if (p.stav.registr.vlastni_ucty().empty()) {
        ASSERT_TRUE(Pridat_bankovni_ucet(p.stav, QStringLiteral("2000145399"), *banka, {}).ok());
    }
    Stranka_faktury* s = p.okno->faktura();
    p.okno->Prepnout_na(Tstranka::invoice);

    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.nazev);
        s->Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna);
        ASSERT_TRUE(s->editor().Zobrazit_firmu(Firma_partnera(p.stav.registr, Zakaznik(c.odberatel_platce))));
        ASSERT_TRUE(s->editor().Pocita_s_DPH());
        Prepsat(s->zaokrouhleni(), QString::fromUtf8(c.zaokrouhleni));
        ASSERT_EQ(s->editor().faktura().zaokrouhleni, Text_na_castku(QString::fromUtf8(c.zaokrouhleni)));
        Model_polozek& m = s->editor().doklad().Polozky();
        for (std::size_t i = 0; i < c.radky.size(); ++i) {
            const Radek& r = c.radky[i];
            const Tpolozka polozka(QStringLiteral("Položka %1").arg(i + 1), Text_na_cislo(QString::fromLatin1(r.pocet)),
                                   QStringLiteral("ks"), M(r.cena), M(r.DPH), r.typ, Ttyp_polozky::standardni);
            if (i == 0)
                m.Zmenit(0, polozka);
            else
                m.Vlozit(static_cast<int>(i), polozka);
        }
        ASSERT_EQ(s->polozky()->pocet(), static_cast<int>(c.radky.size()));
        const Tmena* mena = s->editor().faktura().mena;
        EXPECT_EQ(s->zaklad_celkem()->text(), Text(c.zaklad, mena));
        EXPECT_EQ(s->DPH_celkem()->text(), Text(c.DPH, mena));
        EXPECT_EQ(s->cena_celkem()->text(), Text(c.cena, mena));

        ASSERT_TRUE(s->Ulozit()) << p.texty_zprav().join(u'\n').toStdString();
        EXPECT_EQ(Celkem_nastroje(slozka, Tsmer::odchozi, s->editor().faktura().cislo), M(c.cena));
    }

    // An incoming document by totals (never rounded): a base typed at 21 %
    // and a price with VAT at 12 %. The command line comes to the same 124.11.
    s->Novy_doklad(Tsmer::prichozi, Ttyp_dokladu::bezna);
    ASSERT_TRUE(s->editor().Zobrazit_firmu(Firma_partnera(p.stav.registr, Zakaznik(true))));
    ASSERT_TRUE(s->sazby()->isVisible());
    int i21 = -1, i12 = -1;
    for (int i = 0; i < s->sazby()->pocet(); ++i) {
        if (s->sazby()->sazba(i)->procenta == M("21"))
            i21 = i;
        if (s->sazby()->sazba(i)->procenta == M("12"))
            i12 = i;
    }
    ASSERT_GE(i21, 0);
    ASSERT_GE(i12, 0);
    s->sazby()->sazba(i21)->zaklad->setFocus();
    Napsat(s->sazby()->sazba(i21)->zaklad, QStringLiteral("10,01"));
    s->sazby()->sazba(i12)->cena->setFocus();
    Napsat(s->sazby()->sazba(i12)->cena, QStringLiteral("112"));
    const Tmena* mena = s->editor().faktura().mena;
    EXPECT_EQ(s->sazby()->sazba(i21)->DPH->text(), Castka_na_text(M("2.10")));
    EXPECT_EQ(s->sazby()->sazba(i12)->zaklad->text(), Castka_na_text(M("100")));
    EXPECT_EQ(s->zaklad_celkem()->text(), Text("110.01", mena));
    EXPECT_EQ(s->DPH_celkem()->text(), Text("14.10", mena));
    EXPECT_EQ(s->cena_celkem()->text(), Text("124.11", mena));
    s->forma_uhrady()->setCurrentIndex(1);
    ASSERT_TRUE(s->Ulozit()) << p.texty_zprav().join(u'\n').toStdString();
    EXPECT_EQ(Celkem_nastroje(slozka, Tsmer::prichozi, s->editor().faktura().cislo), M("124.11"));
}
