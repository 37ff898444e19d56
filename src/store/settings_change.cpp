// The change test of the company settings. Fonts are compared by their
// name and style, so choosing the same font again is no change.

#include "store/settings_change.h"

#include "core/format.h"

namespace zel {

namespace {

// An account without a bank gives an empty code and country, so two such accounts agree on these
// parts.
QString bankCode(const Tbankovni_ucet& u)
{
    return u.banka ? u.banka->BC : QString();
}
QString bankCountry(const Tbankovni_ucet& u)
{
    return u.banka ? u.banka->zeme : QString();
}

// Only the BAN, bank code and bank country identify an account; its other fields are never
// compared.
bool sameAccount(const Tbankovni_ucet& a, const Tbankovni_ucet& b)
{
    return a.BAN == b.BAN && bankCode(a) == bankCode(b) && bankCountry(a) == bankCountry(b);
}

} // namespace

bool Nastaveni_pozmeneno(const Tzaloha_nastaveni& aktualni, const Tzaloha_nastaveni& kopie,
                         bool nastaveni_firmy_existuji)
{
    const Nastaveni_firmy& a = aktualni.nastaveni;
    const Nastaveni_firmy& k = kopie.nastaveni;

    // Without stored settings any state counts as changed.
    if (!nastaveni_firmy_existuji)
        return true;
    // The default account is compared only when the page lists accounts and the copy has a
    // default. A page default with no default in the copy is not a change at this step.
    if (!aktualni.bankovni_ucty.empty() && kopie.bankovni_ucet) {
        // No default account on the page while the copy has one is a change too.
        if (!aktualni.bankovni_ucet || !sameAccount(*aktualni.bankovni_ucet, *kopie.bankovni_ucet))
            return true;
    }
    if (a.doba_splatnosti != k.doba_splatnosti)
        return true;
    if (a.format_cisla_bezne_faktury != k.format_cisla_bezne_faktury
        || a.format_cisla_proforma_faktury != k.format_cisla_proforma_faktury
        || a.format_cisla_zalohove_faktury != k.format_cisla_zalohove_faktury
        || a.format_cisla_opravne_faktury != k.format_cisla_opravne_faktury
        || a.format_cisla_storno_faktury != k.format_cisla_storno_faktury
        || a.format_cisla_prijmoveho_pokladniho_dokladu != k.format_cisla_prijmoveho_pokladniho_dokladu
        || a.format_cisla_vydajoveho_pokladniho_dokladu != k.format_cisla_vydajoveho_pokladniho_dokladu)
        return true;
    if (a.forma_uhrady != k.forma_uhrady)
        return true;
    if (a.cislo_objednavky != k.cislo_objednavky || a.konstantni_symbol != k.konstantni_symbol
        || a.vzdy_zobrazovat_mnozstvi != k.vzdy_zobrazovat_mnozstvi)
        return true;
    // Leading or trailing spaces added to the note are no change.
    if (a.poznamka_na_vyuctovaci_fakture_k_proforme.trimmed() != k.poznamka_na_vyuctovaci_fakture_k_proforme.trimmed())
        return true;
    if (a.zobrazit_QR_kod != k.zobrazit_QR_kod)
        return true;
    if (a.email != k.email || a.telefon != k.telefon)
        return true;
    if (a.zobrazit_jmeno_vystavitele != k.zobrazit_jmeno_vystavitele
        || a.zobrazit_ceny_na_dodacim_listu != k.zobrazit_ceny_na_dodacim_listu)
        return true;
    if (a.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene != k.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene)
        return true;
    if (a.udaj_o_registraci != k.udaj_o_registraci)
        return true;
    // Fonts are compared with their own equality operator.
    if (aktualni.pismo_standardni != kopie.pismo_standardni || aktualni.pismo_tucne != kopie.pismo_tucne)
        return true;
    if (aktualni.odchozi_doklad.predmet != kopie.odchozi_doklad.predmet
        || aktualni.odchozi_doklad.telo != kopie.odchozi_doklad.telo)
        return true;
    // Rounding steps by position; a list of another length (a currency added
    // or gone) counts as a change rather than being read past its end.
    if (aktualni.zaokrouhleni.size() != kopie.zaokrouhleni.size())
        return true;
    // Compared by position: the same currencies in another order, [CZK, EUR] against [EUR, CZK],
    // count as a change.
    for (size_t i = 0; i < aktualni.zaokrouhleni.size(); ++i)
        if (aktualni.zaokrouhleni[i].mena != kopie.zaokrouhleni[i].mena
            || aktualni.zaokrouhleni[i].zaokrouhleni != kopie.zaokrouhleni[i].zaokrouhleni)
            return true;
    if (aktualni.bankovni_ucty.size() != kopie.bankovni_ucty.size())
        return true;
    // Accounts are compared by position too, so a reordered list is a change.
    for (size_t i = 0; i < aktualni.bankovni_ucty.size(); ++i)
        if (!sameAccount(aktualni.bankovni_ucty[i], kopie.bankovni_ucty[i]))
            return true;
    if (aktualni.upominky.size() != kopie.upominky.size())
        return true;
    // Reminders are matched by position; the subject and body pass through Na_LF before comparing,
    // and the day counts are compared as they are.
    for (size_t i = 0; i < aktualni.upominky.size(); ++i) {
        const Tupominka& x = aktualni.upominky[i];
        const Tupominka& y = kopie.upominky[i];
        if (Na_LF(x.predmet) != Na_LF(y.predmet) || Na_LF(x.telo) != Na_LF(y.telo) || x.pocet_dni != y.pocet_dni)
            return true;
    }
    // Reached only when every compared field agrees.
    return false;
}

} // namespace zel
