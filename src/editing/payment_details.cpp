/*
 * Derives the payment part of the invoice page. It covers the due date from the issue date and a
 * period kept within 0 to 60 days, what a change of payment form or currency brings along, the
 * page language, and the account box. Ucet_dokladu rebuilds a stored document's account from its
 * number, bank code and country through the registry's bank list. The box builders add the
 * document's account and the own accounts or the partner's account through add, which skips
 * duplicates, and then sortAndSelect orders the entries and picks the selection.
 */
#include "editing/payment_details.h"

#include "core/bank_account_rules.h"
#include "core/format.h"
#include "core/registry.h"

#include <algorithm>

namespace zel {

namespace {

int withinPeriod(int doba)
{
    // For example, -5 becomes 0 and 90 becomes 60.
    return std::clamp(doba, 0, kNejvetsi_doba_splatnosti);
}

bool paidByTransfer(const Tfaktura& f)
{
    return f.forma_uhrady.Forma() == Tforma_uhrady::bankovni_prevod;
}

// Adds the account unless an equal one is there already.
void add(Ucty_stranky& box, const Tbankovni_ucet& ucet)
{
    // Equality is decided by Stejny_ucet, so the copy added first stays; the document's account is
    // added before equal own or partner accounts.
    for (const Polozka_uctu& p : box.polozky)
        if (Stejny_ucet(p.ucet, ucet))
            return;
    box.polozky.push_back({Text_polozky_uctu(ucet), ucet});
}

void sortAndSelect(Ucty_stranky& box, const std::optional<Tbankovni_ucet>& preferred, const Tbankovni_ucet* fallback)
{
    // stable_sort keeps insertion order for equal texts; QString's operator< compares UTF-16 code
    // units.
    std::stable_sort(box.polozky.begin(), box.polozky.end(),
                     [](const Polozka_uctu& a, const Polozka_uctu& b) { return a.text < b.text; });
    box.vybrany = box.polozky.empty() ? -1 : 0;
    const auto find = [&](const Tbankovni_ucet& u) {
        for (std::size_t i = 0; i < box.polozky.size(); ++i)
            if (Stejny_ucet(box.polozky[i].ucet, u))
                return static_cast<int>(i);
        return -1;
    };
    // The preferred account wins, then the fallback; if neither is in the box, row 0 stays
    // selected. For example, sorted entries [A, B] with B preferred select 1.
    int i = preferred ? find(*preferred) : -1;
    if (i < 0 && fallback)
        i = find(*fallback);
    if (i >= 0)
        box.vybrany = i;
}

} // namespace

QDate Datum_splatnosti(const QDate& vystaveni, int doba)
{
    return vystaveni.addDays(withinPeriod(doba));
}

QDate Nejzazsi_datum_splatnosti(const QDate& vystaveni)
{
    return vystaveni.addDays(kNejvetsi_doba_splatnosti);
}

QString Napoveda_doby_splatnosti(const QDate& vystaveni, int doba)
{
    return Datum_splatnosti(vystaveni, doba).toString(QStringLiteral("d.M.yyyy"));
}

bool Zacit_datem_splatnosti(Tsmer smer)
{
    return smer == Tsmer::prichozi;
}

Splatnost Splatnost_z_data(const QDate& vystaveni, const QDate& zvolene)
{
    // An invalid date counts as the issue date, giving period 0. For example, issue 1.3. and
    // chosen 15.3. give period 14; chosen 20.5. is lowered to 30.4., giving period 60.
    QDate datum = zvolene.isValid() ? zvolene : vystaveni;
    if (datum < vystaveni)
        datum = vystaveni;
    if (datum > Nejzazsi_datum_splatnosti(vystaveni))
        datum = Nejzazsi_datum_splatnosti(vystaveni);
    return {datum, static_cast<int>(vystaveni.daysTo(datum))};
}

int Doba_splatnosti_dle_nastaveni(const Tfaktura* ulozena, const Nastaveni_firmy& nastaveni)
{
    // Only a stored document's partner counts here; a new page always gets the settings' period.
    if (ulozena && ulozena->partner && !ulozena->partner->doba_splatnosti_obecna)
        return ulozena->partner->doba_splatnosti;
    return nastaveni.doba_splatnosti;
}

QString Nazev_formy_uhrady(Tforma_uhrady forma)
{
    switch (forma) {
    case Tforma_uhrady::bankovni_prevod:
        return QStringLiteral("Převod");
    case Tforma_uhrady::hotovost:
        return QStringLiteral("Hotovost");
    case Tforma_uhrady::gopay:
        return QStringLiteral("GoPay");
    }
    // A value outside the three forms gives empty text.
    return {};
}

bool Zobrazit_konstantni_symbol(Tforma_uhrady forma, const Nastaveni_firmy& nastaveni)
{
    return forma == Tforma_uhrady::bankovni_prevod && nastaveni.konstantni_symbol;
}

bool Zobrazit_ucet(Tforma_uhrady forma)
{
    return forma == Tforma_uhrady::bankovni_prevod;
}

Zmena_formy_uhrady Zmenit_formu_uhrady(Tforma_uhrady forma, const Tmena& mena, Money jednotka, const QDate& vystaveni,
                                       const Tfaktura* ulozena, const Nastaveni_firmy& nastaveni)
{
    const bool prevod = forma == Tforma_uhrady::bankovni_prevod;
    Zmena_formy_uhrady out;
    out.limity = Nastavit_zaokrouhlovani(prevod, mena);
    out.jednotka = jednotka;
    if (prevod) {
        // A transfer takes the currency's rounding unit and recomputes the due date from the issue
        // date.
        out.jednotka = mena.zaokrouhleni;
        out.doba_splatnosti = withinPeriod(Doba_splatnosti_dle_nastaveni(ulozena, nastaveni));
        out.datum_splatnosti = Datum_splatnosti(vystaveni, *out.doba_splatnosti);
    } else if (forma == Tforma_uhrady::hotovost) {
        out.doba_splatnosti = 0;
        out.datum_splatnosti = vystaveni;
        out.DUZP = vystaveni;
    }
    // This check applies to every form: a unit the new limits refuse is replaced by their minimum.
    if (!Prijmout_zaokrouhleni(out.jednotka, prevod, mena))
        out.jednotka = out.limity.minimum;
    return out;
}

Zmena_meny Zmenit_menu(const Tmena& mena, Tforma_uhrady forma)
{
    const bool prevod = forma == Tforma_uhrady::bankovni_prevod;
    // A currency change always resets the unit to the currency's rounding, whatever was shown
    // before.
    return {Nastavit_zaokrouhlovani(prevod, mena), mena.zaokrouhleni};
}

QString Jazyk_stranky(const Tfaktura* ulozena, const Registr& registr)
{
    // A stored language is used only if the registry knows it; otherwise the page is Czech.
    if (ulozena && registr.Najit_jazyk(ulozena->jazyk))
        return ulozena->jazyk;
    return QStringLiteral("cs");
}

QString Text_polozky_uctu(const Tbankovni_ucet& ucet)
{
    // Only the part before the first '\r' is kept.
    return Text_ucet(ucet).section(u'\r', 0, 0);
}

std::optional<Tbankovni_ucet> Ucet_dokladu(const Tfaktura& f, const Registr& registr)
{
    if (f.BAN.isEmpty())
        return std::nullopt;
    // Characters 5 and 6 of a BIC are its country code. Without a BIC the country comes from the
    // document language, and if that is empty, from Czech.
    QString zeme = !f.BIC.isEmpty() ? f.BIC.mid(4, 2) : registr.Kod_zeme(f.jazyk, f.dodavatel.zeme);
    if (zeme.isEmpty())
        zeme = registr.Kod_zeme(QStringLiteral("cs"), f.dodavatel.zeme);
    // If no bank matches the code and country, there is no account.
    const Tbanka* banka = Banka_dle_kodu(f.BC, zeme, registr);
    if (!banka)
        return std::nullopt;
    Tbankovni_ucet ucet;
    ucet.BAN = f.BAN;
    ucet.banka = banka;
    ucet.IBAN = IBAN(f.BAN, *banka);
    return ucet;
}

std::optional<Polozka_uctu> Polozka_uctu_dokladu(const Tfaktura& faktura, const Registr& registr)
{
    if (faktura.BAN.isEmpty())
        return std::nullopt;
    if (const std::optional<Tbankovni_ucet> ucet = Ucet_dokladu(faktura, registr))
        return Polozka_uctu{Text_polozky_uctu(*ucet), *ucet};
    Tbankovni_ucet ucet;
    ucet.BAN = faktura.BAN;
    // With the bank unknown, the entry carries only the number, and its text is "number/bank
    // code".
    return Polozka_uctu{faktura.BAN + u'/' + faktura.BC, ucet};
}

bool Je_to_aktualni_bankovni_ucet(const Tfaktura& faktura, const Registr& registr)
{
    const std::optional<Tbankovni_ucet> ucet = Ucet_dokladu(faktura, registr);
    if (!ucet)
        return false;
    for (const Tbankovni_ucet* vlastni : registr.vlastni_ucty())
        if (Stejny_ucet(*vlastni, *ucet))
            return true;
    return false;
}

Ucty_stranky Ucty_odchozi_stranky(const Registr& registr, const Tbankovni_ucet* vychozi, const Tfaktura* ulozena)
{
    Ucty_stranky box;
    std::optional<Tbankovni_ucet> ucet_dokladu;
    // The document's account is used only for a stored document paid by transfer.
    if (ulozena && paidByTransfer(*ulozena))
        ucet_dokladu = Ucet_dokladu(*ulozena, registr);
    if (ucet_dokladu)
        add(box, *ucet_dokladu);
    for (const Tbankovni_ucet* vlastni : registr.vlastni_ucty())
        add(box, *vlastni);
    // The default account is offered as a fallback only on a new page; a stored document without a
    // transfer account falls to the first row.
    sortAndSelect(box, ucet_dokladu, ulozena ? nullptr : vychozi);
    return box;
}

Ucty_stranky Ucty_prichozi_stranky(const Registr& registr, const Tpartner* partner, const Tfaktura* ulozena)
{
    Ucty_stranky box;
    std::optional<Tbankovni_ucet> ucet_dokladu;
    if (ulozena && paidByTransfer(*ulozena))
        ucet_dokladu = Ucet_dokladu(*ulozena, registr);
    if (ucet_dokladu)
        add(box, *ucet_dokladu);
    // The partner's account is added only if it has a bank.
    if (partner && partner->bankovni_ucet && partner->bankovni_ucet->banka)
        add(box, *partner->bankovni_ucet);
    sortAndSelect(box, ucet_dokladu, nullptr);
    return box;
}

} // namespace zel
