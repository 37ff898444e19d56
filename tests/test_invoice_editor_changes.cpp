// What changes around the invoice page while a document is on it: a new day,
// an own bank account added or removed on the settings page, a currency's
// rounding step changed there. A new document follows; what the user typed
// and a stored document stay as they are.

#include "editing/invoice_editor.h"

#include "app/bank_accounts.h"
#include "app/settings_actions.h"
#include "core/format.h"
#include "core/numbering.h"
#include "core/pricing.h"
#include "models/item_model.h"
#include "support/company_context.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

class Invoice_editor_changes : public ::testing::Test {
public:
    Invoice_editor_changes()
    {
        e.Nastavit_hodiny([this] { return hodiny; });
        e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    }
    Registr& r() { return k.app.registr; }
    const Tfaktura& f() const { return e.faktura(); }
    int doba() const { return k.app.firma->nastaveni.nastaveni.doba_splatnosti; }
    QString cislo_ke_dni(const QDate& den) const
    {
        return Nove_cislo(k.app.registr, f().typ, f().smer,
                          Format_cisla_typu(k.app.firma->nastaveni.nastaveni, f().typ), den)
            .value();
    }
    void Pulnoc() { hodiny = QDateTime(vcera.addDays(1), QTime(0, 0, 10)); }
    const Tfaktura* ulozena(Tsmer smer = Tsmer::odchozi)
    {
        for (const Tfaktura* d : r().faktury())
            if (d->smer == smer && d->typ == Ttyp_dokladu::bezna && d->partner && !d->polozky.empty())
                return d;
        return nullptr;
    }
    Tbankovni_ucet Pridat_ucet(const char* BAN, const char* BC)
    {
        const Tbanka* banka = Banka_dle_kodu(QString::fromLatin1(BC), QStringLiteral("CZ"), r());
        EXPECT_NE(banka, nullptr);
        const auto u = Pridat_bankovni_ucet(k.app, QString::fromLatin1(BAN), *banka, QString());
        EXPECT_TRUE(u.ok());
        return u.ok() ? u.value().ucet : Tbankovni_ucet{};
    }

    Kontext_s_firmou k{4, {}, 12};
    Editor_faktury e{k.app};
    const QDate vcera{2026, 12, 14};
    QDateTime hodiny{vcera, QTime(23, 50, 0)};
};

} // namespace

TEST_F(Invoice_editor_changes, AnUntouchedNewDocumentMovesToTheNewDay)
{
    for (const Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
        SCOPED_TRACE(smer == Tsmer::odchozi ? "outgoing" : "incoming");
        hodiny = QDateTime(vcera, QTime(23, 50, 0));
        e.Vymazat(smer, Ttyp_dokladu::bezna, false);
        ASSERT_EQ(f().cislo, cislo_ke_dni(vcera));
        ASSERT_FALSE(e.Faktura_zadana());

        Pulnoc();
        // Past midnight the page held yesterday's document: as if typed into.
        EXPECT_TRUE(e.Faktura_zadana());
        e.Zmena_dne(vcera);
        const QDate dnes = vcera.addDays(1);
        EXPECT_EQ(f().datum_vystaveni.toQDate(), dnes);
        EXPECT_EQ(f().DUZP.toQDate(), dnes);
        EXPECT_EQ(f().datum_splatnosti.toQDate(), dnes.addDays(doba()));
        EXPECT_EQ(f().cislo, cislo_ke_dni(dnes));
        EXPECT_NE(f().cislo, cislo_ke_dni(vcera)) << "the default formats carry the day";
        EXPECT_FALSE(e.Faktura_zadana());
        EXPECT_EQ(e.Rozdelana(), Rozdelana_faktura::zadna);
        // The same day again changes nothing.
        const QString cislo = f().cislo;
        e.Zmena_dne(dnes);
        EXPECT_EQ(f().cislo, cislo);
    }
}

TEST_F(Invoice_editor_changes, WhatTheUserTypedStaysWhenTheDayChanges)
{
    ASSERT_TRUE(e.Nastavit_partnera(r().partneri()[0]));
    e.doklad().Zmenit([](Tfaktura& g) { g.popis = QStringLiteral("Práce na zakázce"); });
    Model_polozek& m = e.doklad().Polozky();
    ASSERT_TRUE(m.setData(m.index(0, Model_polozek::popis), QStringLiteral("Konzultace")));
    ASSERT_TRUE(m.setData(m.index(0, Model_polozek::cena), QVariant::fromValue(M("1500"))));
    e.Nastavit_dobu_splatnosti(30);

    Pulnoc();
    e.Zmena_dne(vcera);
    const QDate dnes = vcera.addDays(1);
    EXPECT_EQ(f().popis, QStringLiteral("Práce na zakázce"));
    EXPECT_EQ(e.partner(), r().partneri()[0]);
    ASSERT_EQ(f().polozky.size(), 1u);
    EXPECT_EQ(f().polozky[0].popis, QStringLiteral("Konzultace"));
    EXPECT_EQ(f().polozky[0].cena, M("1500"));
    // The dates still at yesterday's default are today's; the period the
    // user chose stays.
    EXPECT_EQ(f().datum_vystaveni.toQDate(), dnes);
    EXPECT_EQ(f().DUZP.toQDate(), dnes);
    EXPECT_EQ(e.Doba_splatnosti(), 30);
    EXPECT_EQ(f().cislo, cislo_ke_dni(dnes));
    EXPECT_EQ(e.Rozdelana(), Rozdelana_faktura::nova);
}

TEST_F(Invoice_editor_changes, ADateOrNumberSetByHandStaysWhenTheDayChanges)
{
    // A number typed by hand: the dates move, the number stays.
    e.Nastavit_rucni_cislo(QStringLiteral("X-1"), {});
    Pulnoc();
    e.Zmena_dne(vcera);
    EXPECT_EQ(f().cislo, QStringLiteral("X-1"));
    EXPECT_EQ(f().datum_vystaveni.toQDate(), vcera.addDays(1));

    // An issue date picked by hand stays, and so does the number it gave.
    hodiny = QDateTime(vcera, QTime(23, 50, 0));
    e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    e.Zmenit_datum_vystaveni(QDate(2026, 12, 10));
    ASSERT_TRUE(e.Nastavit_DUZP(QDate(2026, 12, 9)));
    const QString cislo = f().cislo;
    ASSERT_EQ(cislo, cislo_ke_dni(QDate(2026, 12, 10)));
    Pulnoc();
    e.Zmena_dne(vcera);
    EXPECT_EQ(f().datum_vystaveni.toQDate(), QDate(2026, 12, 10));
    EXPECT_EQ(f().DUZP.toQDate(), QDate(2026, 12, 9));
    EXPECT_EQ(f().cislo, cislo);

    // A number being typed (the field not yet left) is not replaced.
    hodiny = QDateTime(vcera, QTime(23, 50, 0));
    e.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    e.Psat_cislo(QStringLiteral("2026"));
    Pulnoc();
    e.Zmena_dne(vcera);
    EXPECT_EQ(f().cislo, QStringLiteral("2026"));
}

TEST_F(Invoice_editor_changes, AStoredDocumentKeepsItsDatesOverTheNewDay)
{
    const Tfaktura* ulozeny = ulozena();
    ASSERT_NE(ulozeny, nullptr);
    const DateTime vystaveni = ulozeny->datum_vystaveni;
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, ulozeny->cislo, false));
    Pulnoc();
    e.Zmena_dne(vystaveni.toQDate());
    EXPECT_EQ(f().datum_vystaveni, vystaveni);
    EXPECT_EQ(f().cislo, ulozeny->cislo);
    EXPECT_FALSE(e.Je_zmena());
}

TEST_F(Invoice_editor_changes, ANewDocumentTakesTheOwnAccountsAsTheyComeAndGo)
{
    ASSERT_TRUE(k.app.firma->nastaveni.bankovni_ucty.empty()) << "the generated company has no account";
    ASSERT_TRUE(f().BAN.isEmpty());

    const Tbankovni_ucet prvni = Pridat_ucet("2001234561", "2010");
    e.Pridan_vlastni_ucet();
    EXPECT_EQ(f().BAN, QStringLiteral("2001234561"));
    EXPECT_EQ(f().BC, QStringLiteral("2010"));
    // Another account: the document keeps the one it has.
    const Tbankovni_ucet druhy = Pridat_ucet("19-2000145399", "0800");
    e.Pridan_vlastni_ucet();
    EXPECT_EQ(f().BAN, QStringLiteral("2001234561"));

    // An account the document does not have goes: nothing changes.
    ASSERT_TRUE(Odebrat_bankovni_ucet(k.app, druhy).ok());
    e.Odebran_vlastni_ucet(druhy);
    EXPECT_EQ(f().BAN, QStringLiteral("2001234561"));
    // The document's account goes: it takes the default one left, or none.
    const Tbankovni_ucet treti = Pridat_ucet("2400123455", "2010");
    ASSERT_TRUE(Odebrat_bankovni_ucet(k.app, prvni).ok());
    e.Odebran_vlastni_ucet(prvni);
    EXPECT_EQ(f().BAN, QStringLiteral("2400123455"));
    ASSERT_TRUE(Odebrat_bankovni_ucet(k.app, treti).ok());
    e.Odebran_vlastni_ucet(treti);
    EXPECT_TRUE(f().BAN.isEmpty());
    EXPECT_TRUE(f().BC.isEmpty());

    // A stored document keeps the account it names.
    const Tbankovni_ucet ctvrty = Pridat_ucet("2001234561", "2010");
    const Tfaktura* ulozeny = ulozena();
    ASSERT_NE(ulozeny, nullptr);
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, ulozeny->cislo, false));
    e.Nastavit_ucet(ctvrty);
    ASSERT_TRUE(Odebrat_bankovni_ucet(k.app, ctvrty).ok());
    e.Odebran_vlastni_ucet(ctvrty);
    EXPECT_EQ(f().BAN, QStringLiteral("2001234561"));
    // An incoming document's account is the supplier's.
    e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    Pridat_ucet("2400123455", "2010");
    e.Pridan_vlastni_ucet();
    EXPECT_TRUE(f().BAN.isEmpty());
}

TEST_F(Invoice_editor_changes, ANewStepOfTheCurrencyRoundsTheNewDocumentInIt)
{
    const Tmena* czk = r().Najit_menu(QStringLiteral("CZK"));
    ASSERT_EQ(f().mena, czk);
    ASSERT_EQ(f().zaokrouhleni, Money::fromCents(1));
    Model_polozek& m = e.doklad().Polozky();
    ASSERT_TRUE(m.setData(m.index(0, Model_polozek::cena), QVariant::fromValue(M("100.30"))));
    const Money bez_zaokrouhleni = e.doklad().Castky().cena;

    // Another currency's step: nothing here.
    Nastavit_zaokrouhleni(k.app, QStringLiteral("EUR"), Money::fromCents(5));
    e.Zmeneno_zaokrouhleni_meny(QStringLiteral("EUR"));
    EXPECT_EQ(f().zaokrouhleni, Money::fromCents(1));
    // The page's currency: the step and the total follow.
    Nastavit_zaokrouhleni(k.app, QStringLiteral("CZK"), Money::fromWhole(1));
    e.Zmeneno_zaokrouhleni_meny(QStringLiteral("CZK"));
    EXPECT_EQ(f().zaokrouhleni, Money::fromWhole(1));
    ASSERT_NE(Zbytek(bez_zaokrouhleni, Money::fromWhole(1)), Money());
    EXPECT_EQ(Zbytek(e.doklad().Castky().cena, Money::fromWhole(1)), Money());
    EXPECT_LE(e.doklad().Castky().cena - bez_zaokrouhleni, Money::fromCents(50));
    EXPECT_LE(bez_zaokrouhleni - e.doklad().Castky().cena, Money::fromCents(50));

    // A stored document keeps its rounding and its total.
    const Tfaktura* ulozeny = ulozena();
    ASSERT_NE(ulozeny, nullptr);
    ASSERT_TRUE(e.Nacist_fakturu(Tsmer::odchozi, ulozeny->cislo, false));
    const Money krok = f().zaokrouhleni;
    const Money cena = e.doklad().Castky().cena;
    const QString kod = f().mena->kod;
    Nastavit_zaokrouhleni(k.app, kod, krok == Money::fromWhole(5) ? Money::fromWhole(10) : Money::fromWhole(5));
    e.Zmeneno_zaokrouhleni_meny(kod);
    EXPECT_EQ(f().zaokrouhleni, krok);
    EXPECT_EQ(e.doklad().Castky().cena, cena);
    EXPECT_FALSE(e.Je_zmena());

    // An incoming document is never rounded.
    e.Vymazat(Tsmer::prichozi, Ttyp_dokladu::bezna, false);
    Nastavit_zaokrouhleni(k.app, QStringLiteral("CZK"), Money::fromWhole(10));
    e.Zmeneno_zaokrouhleni_meny(QStringLiteral("CZK"));
    EXPECT_EQ(f().zaokrouhleni, Money::fromCents(1));
}
