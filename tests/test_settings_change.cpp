// The change test of the company settings: each rule on its own turns an
// unchanged settings set into a changed one.

#include "store/settings_change.h"

#include "core/format.h"
#include "support/fixtures.h"

#include <functional>

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;
using zel::test::shipped;

namespace {

// An account with only the BAN and the bank looked up by code and country; no IBAN or token is
// set.
Tbankovni_ucet account(const char* BAN, const char* BC, const char* country)
{
    Tbankovni_ucet u;
    u.BAN = QString::fromLatin1(BAN);
    u.banka = Banka_dle_kodu(QString::fromLatin1(BC), QString::fromLatin1(country), shipped());
    return u;
}

// A settings set with two accounts, a default account copied from the first one, a note, an
// e-mail, one reminder and two rounding lines. Each rule below then has something to change, and
// is checked against a fresh sample.
Tzaloha_nastaveni sample()
{
    Tzaloha_nastaveni s;
    s.bankovni_ucty = {account("111", "0100", "CZ"), account("222", "0800", "CZ")};
    // bankovni_ucet holds its own copy, so a rule that changes it leaves bankovni_ucty as they
    // were.
    s.bankovni_ucet = s.bankovni_ucty[0];
    s.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme = "Poznámka";
    s.nastaveni.email = "a@b.cz";
    s.upominky = {Tupominka{"Upomínka", "Řádek 1\nŘádek 2", 7, nullptr}};
    s.zaokrouhleni = {{"CZK", M("1")}, {"EUR", M("0.01")}};
    return s;
}

// A named change; what is printed when the expectation fails.
struct Rule {
    const char* what;
    std::function<void(Tzaloha_nastaveni&)> change;
};

} // namespace

TEST(SettingsChange, UnchangedSettingsCountAsUnchanged)
{
    // Identical sets, two default-constructed ones included, are unchanged while the company
    // settings file exists.
    EXPECT_FALSE(Nastaveni_pozmeneno(sample(), sample(), true));
    EXPECT_FALSE(Nastaveni_pozmeneno(Tzaloha_nastaveni(), Tzaloha_nastaveni(), true));
}

TEST(SettingsChange, MissingCompanySettingsFileIsAChange)
{
    // With the third argument false there is no settings file yet, so even identical sets count as
    // changed and get saved.
    EXPECT_TRUE(Nastaveni_pozmeneno(sample(), sample(), false));
}

TEST(SettingsChange, EachRuleAloneIsAChange)
{
    // Each rule changes one thing. Line ends count in the template body here, while the same CR LF
    // change in a reminder body below is no change.
    const Rule rules[] = {
        {"default account number", [](auto& s) { s.bankovni_ucet->BAN = "999"; }},
        {"default account bank",
         [](auto& s) {
             // The default becomes the second account but gets the first account's BAN, so only
             // the bank differs from the sample's default.
             s.bankovni_ucet = s.bankovni_ucty[1];
             s.bankovni_ucet->BAN = "111";
         }},
        {"default account gone", [](auto& s) { s.bankovni_ucet.reset(); }},
        {"due period", [](auto& s) { s.nastaveni.doba_splatnosti = 15; }},
        {"standard format", [](auto& s) { s.nastaveni.format_cisla_bezne_faktury += "x"; }},
        {"proforma format", [](auto& s) { s.nastaveni.format_cisla_proforma_faktury += "x"; }},
        {"advance format", [](auto& s) { s.nastaveni.format_cisla_zalohove_faktury += "x"; }},
        {"corrective format", [](auto& s) { s.nastaveni.format_cisla_opravne_faktury += "x"; }},
        {"cancellation format", [](auto& s) { s.nastaveni.format_cisla_storno_faktury += "x"; }},
        {"income receipt format", [](auto& s) { s.nastaveni.format_cisla_prijmoveho_pokladniho_dokladu += "x"; }},
        {"expense receipt format", [](auto& s) { s.nastaveni.format_cisla_vydajoveho_pokladniho_dokladu += "x"; }},
        {"form of payment", [](auto& s) { s.nastaveni.forma_uhrady = Tforma_uhrady::hotovost; }},
        {"order number", [](auto& s) { s.nastaveni.cislo_objednavky = true; }},
        {"constant symbol", [](auto& s) { s.nastaveni.konstantni_symbol = true; }},
        {"quantities", [](auto& s) { s.nastaveni.vzdy_zobrazovat_mnozstvi = true; }},
        {"note", [](auto& s) { s.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme = "Jiná"; }},
        {"QR code", [](auto& s) { s.nastaveni.zobrazit_QR_kod = true; }},
        {"e-mail", [](auto& s) { s.nastaveni.email = "c@d.cz"; }},
        {"phone", [](auto& s) { s.nastaveni.telefon = "1"; }},
        {"issuer's name", [](auto& s) { s.nastaveni.zobrazit_jmeno_vystavitele = true; }},
        {"prices on delivery notes", [](auto& s) { s.nastaveni.zobrazit_ceny_na_dodacim_listu = true; }},
        {"IBAN and BIC", [](auto& s) { s.nastaveni.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene = true; }},
        {"registration statement", [](auto& s) { s.nastaveni.udaj_o_registraci = "Zapsáno"; }},
        {"standard font", [](auto& s) { s.pismo_standardni.nazev = "Arial"; }},
        {"bold font style", [](auto& s) { s.pismo_tucne.kurziva = true; }},
        {"template subject", [](auto& s) { s.odchozi_doklad.predmet += " "; }},
        {"template body", [](auto& s) { s.odchozi_doklad.telo.replace("\n", "\r\n"); }},
        {"rounding step", [](auto& s) { s.zaokrouhleni[1].zaokrouhleni = M("0.05"); }},
        {"rounding list length",
         [](auto& s) {
             // A line for another currency: the length of the rounding list counts as well.
             s.zaokrouhleni.push_back({"USD", M("0.01")});
         }},
        {"account count", [](auto& s) { s.bankovni_ucty.pop_back(); }},
        {"account number", [](auto& s) { s.bankovni_ucty[1].BAN = "333"; }},
        {"account bank", [](auto& s) { s.bankovni_ucty[1].banka = Banka_dle_kodu("0900", "SK", shipped()); }},
        {"reminder count", [](auto& s) { s.upominky.clear(); }},
        {"reminder subject", [](auto& s) { s.upominky[0].predmet = "Jiná"; }},
        {"reminder body", [](auto& s) { s.upominky[0].telo = "Řádek 1\nŘádek 3"; }},
        {"reminder days", [](auto& s) { s.upominky[0].pocet_dni = 8; }},
    };
    // Each rule starts from a fresh sample, so the rules never add up.
    for (const auto& rule : rules) {
        Tzaloha_nastaveni current = sample();
        rule.change(current);
        EXPECT_TRUE(Nastaveni_pozmeneno(current, sample(), true)) << rule.what;
    }
}

TEST(SettingsChange, DifferencesThatAreNoChange)
{
    // The note is compared without surrounding blanks, and line ends in reminder bodies do not
    // count. A font equal to the default, the logo path, the settings date and account tokens are
    // not compared.
    const Rule same[] = {
        {"note differs only in blanks",
         [](auto& s) { s.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme = "  Poznámka\r\n"; }},
        {"reminder body with CR LF", [](auto& s) { s.upominky[0].telo = "Řádek 1\r\nŘádek 2"; }},
        {"the same font chosen again", [](auto& s) { s.pismo_standardni = Vychozi_pismo_standardni(); }},
        {"logo path", [](auto& s) { s.nastaveni.logo_cesta = "/x.png"; }},
        {"settings date", [](auto& s) { s.datum = DateTime::fromDays(45000); }},
        {"token of an account", [](auto& s) { s.bankovni_ucty[0].token = "t"; }},
    };
    for (const auto& rule : same) {
        Tzaloha_nastaveni current = sample();
        rule.change(current);
        EXPECT_FALSE(Nastaveni_pozmeneno(current, sample(), true)) << rule.what;
    }
}

TEST(SettingsChange, DefaultAccountIsComparedOnlyWithAccountsAndACopiedDefault)
{
    Tzaloha_nastaveni copy = sample();
    // The copy has no default account.
    copy.bankovni_ucet.reset();
    Tzaloha_nastaveni current = sample();
    // So the current default account is not compared, and the sets count as unchanged.
    EXPECT_FALSE(Nastaveni_pozmeneno(current, copy, true)); // the copy had no default account

    Tzaloha_nastaveni none = Tzaloha_nastaveni();
    none.bankovni_ucet = account("111", "0100", "CZ");
    Tzaloha_nastaveni copyNone = Tzaloha_nastaveni();
    copyNone.bankovni_ucet = account("999", "0100", "CZ");
    // Without accounts, the default accounts are not compared even though their BANs differ.
    EXPECT_FALSE(Nastaveni_pozmeneno(none, copyNone, true)); // no accounts on the page
}
