// Own and partner bank accounts. The file is written before the registry
// takes the new account, so an account the program shows is one the data
// folder keeps.

#include "app/bank_accounts.h"

#include "app/partner_settings.h"
#include "core/bank_account_rules.h"
#include "core/format.h"
#include "store/bank_tokens.h"
#include "store/error_list.h"
#include "store/partner_file.h"
#include "store/secret_store.h"

namespace zel {

// The checks come first and change nothing. Each returns before any write: no own company loaded,
// a number that fails Overit_cislo_uctu, or a number and bank for which Existuje_bankovni_ucet
// finds an index of 0 or more in the registry. After them the token goes to the secret store, then
// the file is written, and only after a successful write do the registry and the settings take the
// account.
Result<Pridany_ucet> Pridat_bankovni_ucet(Kontext_aplikace& k, const QString& BAN, const Tbanka& banka,
                                          const QString& token)
{
    if (!k.firma)
        return fail(QStringLiteral("Není načtena žádná moje firma."));
    if (const Result<void> cislo = Overit_cislo_uctu(BAN, banka); !cislo)
        return fail(cislo.error());
    if (Existuje_bankovni_ucet(BAN, banka, k.registr) >= 0)
        return fail(QString::fromUtf8(kUcet_jiz_zadan));
    const QString slozka = k.Uloziste().slozka_firmy;

    Tbankovni_ucet novy;
    novy.BAN = BAN;
    novy.banka = &banka;
    novy.IBAN = IBAN(BAN, banka);
    novy.token = token;

    Result<void> tokenUlozen;
    // With an empty token the store is not asked, and tokenUlozen stays a default Result<void>,
    // which is success.
    if (!token.isEmpty()) {
        // A missing secret store counts as a failed save. Either failure is rewrapped into one
        // message that keeps the store's error. It does not stop the add: it comes back in
        // Pridany_ucet.token.
        tokenUlozen = k.tajemstvi ? Ulozit_token_uctu(slozka, novy, *k.tajemstvi)
                                  : Result<void>(fail(QStringLiteral("Úložiště hesel není dostupné.")));
        if (!tokenUlozen)
            tokenUlozen = fail(QStringLiteral("Token pro API bankovního účtu nelze uložit do úložiště hesel systému, "
                                              "platí jen do ukončení programu. %1")
                                   .arg(tokenUlozen.error()));
    }

    // The list written is every own account of the registry, in registry order, with the new one
    // last. A failed write returns here, so the registry and the settings stay untouched.
    std::vector<Tbankovni_ucet> ucty;
    for (const Tbankovni_ucet* u : k.registr.vlastni_ucty())
        ucty.push_back(*u);
    ucty.push_back(novy);
    if (const Result<void> zapis = Zapsat_vlastni_ucty(slozka, ucty); !zapis)
        return fail(zapis.error());

    // The registry gets fresh owned copies of exactly the list that was written, so the file and
    // the registry hold the same accounts.
    std::vector<std::unique_ptr<Tbankovni_ucet>> seznam;
    for (const Tbankovni_ucet& u : ucty)
        seznam.push_back(std::make_unique<Tbankovni_ucet>(u));
    k.registr.Nastavit_vlastni_ucty(std::move(seznam));
    Tzaloha_nastaveni& nastaveni = k.firma->nastaveni;
    nastaveni.bankovni_ucty.push_back(novy);
    // A missing default takes the first account of the settings' list. When that list was empty
    // before the push, this is the new account.
    if (!nastaveni.bankovni_ucet)
        nastaveni.bankovni_ucet = nastaveni.bankovni_ucty.front();
    return Pridany_ucet{novy, tokenUlozen};
}

Result<void> Odebrat_bankovni_ucet(Kontext_aplikace& k, const Tbankovni_ucet& ucet_k_odebrani)
{
    // A copy: the caller may name the account by the registry's own record.
    const Tbankovni_ucet ucet = ucet_k_odebrani;
    // Only the first matching account is dropped. A second equal account stays in zbyle.
    std::vector<Tbankovni_ucet> zbyle;
    bool nalezen = false;
    for (const Tbankovni_ucet* u : k.registr.vlastni_ucty()) {
        if (!nalezen && Stejny_ucet(*u, ucet))
            nalezen = true;
        else
            zbyle.push_back(*u);
    }
    // Nothing has changed yet when this fails. The message uses the BAN of the copy.
    if (!k.firma || !nalezen)
        return fail(QStringLiteral("Bankovní účet %1 není mezi účty firmy.").arg(ucet.BAN));

    std::vector<std::unique_ptr<Tbankovni_ucet>> seznam;
    for (const Tbankovni_ucet& u : zbyle)
        seznam.push_back(std::make_unique<Tbankovni_ucet>(u));
    k.registr.Nastavit_vlastni_ucty(std::move(seznam));
    Tzaloha_nastaveni& nastaveni = k.firma->nastaveni;
    // The settings lose every equal account, not only the first one.
    std::erase_if(nastaveni.bankovni_ucty, [&](const Tbankovni_ucet& u) { return Stejny_ucet(u, ucet); });
    // When the default was the removed account, it falls back to the first account left, or to
    // none.
    if (nastaveni.bankovni_ucet && Stejny_ucet(*nastaveni.bankovni_ucet, ucet)) {
        nastaveni.bankovni_ucet.reset();
        if (!nastaveni.bankovni_ucty.empty())
            nastaveni.bankovni_ucet = nastaveni.bankovni_ucty.front();
    }

    // The registry and the settings have already changed. The file error and the token-removal
    // error are gathered so that neither stops the other, and both come back together.
    Seznam_chyb chyby;
    const QString slozka = k.Uloziste().slozka_firmy;
    // An empty remainder goes through Zapsat_bez_uctu instead of writing an empty list with
    // Zapsat_vlastni_ucty.
    chyby.pridat(zbyle.empty() ? Zapsat_bez_uctu(slozka) : Zapsat_vlastni_ucty(slozka, zbyle));
    // Without a secret store no token removal is tried and no error is added.
    if (k.tajemstvi)
        chyby.pridat(k.tajemstvi->Odebrat(Klic_tokenu_uctu(slozka, ucet)));
    return chyby.vysledek();
}

Result<void> Nastavit_ucet_partnera(Kontext_aplikace& k, const QString& ID_partnera, const QString& BAN,
                                    const Tbanka& banka, DateTime ted)
{
    // The number is checked before the partner is looked up, so a bad number is reported even for
    // a missing partner.
    if (const Result<void> cislo = Overit_cislo_uctu(BAN, banka); !cislo)
        return fail(cislo.error());
    if (!k.firma || !k.registr.Najit_partnera(ID_partnera))
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID_partnera));
    // Zmenit_partnera applies the lambda in the registry, stamps datum from ted and writes the
    // company and partner files. When the write fails it puts the partner back from its backup.
    return k.sklad.Zmenit_partnera(
        ID_partnera,
        [&](Tpartner& p) {
            // An existing account object is reused in place. Its token is cleared, so a partner
            // account never keeps one from before.
            if (!p.bankovni_ucet)
                p.bankovni_ucet = std::make_unique<Tbankovni_ucet>();
            p.bankovni_ucet->BAN = BAN;
            p.bankovni_ucet->banka = &banka;
            p.bankovni_ucet->IBAN = IBAN(BAN, banka);
            p.bankovni_ucet->token.clear();
        },
        ted);
}

Result<void> Smazat_ucet_partnera(Kontext_aplikace& k, const QString& ID_partnera, DateTime ted)
{
    return Ulozit_zmenu_partnera(
        k, ID_partnera, [](Tpartner& p) { p.bankovni_ucet.reset(); }, ted);
}

} // namespace zel
