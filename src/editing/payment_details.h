#pragma once
// How the invoice page is paid: the due period and the due date that follow
// each other, the form of payment with what it brings along (constant
// symbol, account box, rounding unit, due date of a cash payment), the
// currency's rounding unit, the page's language, and the entries of the
// account box for each direction.

#include "core/bank_account_rules.h" // Stejny_ucet
#include "core/model.h"
#include "core/pricing.h"
#include "store/settings_records.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zel {

class Registr;

// --- Due period and due date ---------------------------------------------

inline constexpr int kNejvetsi_doba_splatnosti = 60;
inline constexpr char kPopisek_doby_splatnosti[] = "Doba splatnosti:";
inline constexpr char kPopisek_data_splatnosti[] = "Datum splatnosti:";

// Issue date + period (the period kept within 0 to 60 days).
QDate Datum_splatnosti(const QDate& vystaveni, int doba);
// The latest due date the picker offers: issue date + 60 days.
QDate Nejzazsi_datum_splatnosti(const QDate& vystaveni);
// The hint of the period field: the resulting due date as "d.M.yyyy".
QString Napoveda_doby_splatnosti(const QDate& vystaveni, int doba);
// Incoming pages start with the date picker, outgoing ones with the period.
bool Zacit_datem_splatnosti(Tsmer smer);

struct Splatnost {
    QDate datum;
    int doba = 0;
    bool operator==(const Splatnost&) const = default;
};
// A due date picked by the user: one before the issue date is raised to it
// (one past the latest is lowered to that); the period is the whole days
// between the issue date and the due date.
Splatnost Splatnost_z_data(const QDate& vystaveni, const QDate& zvolene);

// The period of the page from the settings: the stored document's partner's
// own period when a stored document is on the page and its partner has one,
// otherwise the settings' default.
int Doba_splatnosti_dle_nastaveni(const Tfaktura* ulozena, const Nastaveni_firmy& nastaveni);

// --- Form of payment and currency ----------------------------------------

// "Převod", "Hotovost" (and "GoPay"), in the order of the choice box.
QString Nazev_formy_uhrady(Tforma_uhrady forma);

// "Konstantní symbol:" only for a bank transfer and when the settings allow it.
bool Zobrazit_konstantni_symbol(Tforma_uhrady forma, const Nastaveni_firmy& nastaveni);
// The account box only for a bank transfer.
bool Zobrazit_ucet(Tforma_uhrady forma);

// What a change of the form of payment (outside loading) brings along.
struct Zmena_formy_uhrady {
    Limity_zaokrouhleni limity;         // of the rounding field
    Money jednotka;                     // the rounding unit to show
    std::optional<int> doba_splatnosti; // a new due period, when it changes
    std::optional<QDate> datum_splatnosti;
    std::optional<QDate> DUZP; // a new taxable-supply date, when it changes
};
// Bank transfer: the currency's rounding unit and the period from the
// settings (Doba_splatnosti_dle_nastaveni). Cash: period 0, due date and
// taxable-supply date the issue date; the unit stays unless the new limits
// refuse it (then their minimum, the smallest coin).
Zmena_formy_uhrady Zmenit_formu_uhrady(Tforma_uhrady forma, const Tmena& mena, Money jednotka, const QDate& vystaveni,
                                       const Tfaktura* ulozena, const Nastaveni_firmy& nastaveni);

// A change of the currency: its rounding unit (from the company's rounding
// settings, as applied to the currency list) and the limits for the form.
struct Zmena_meny {
    Limity_zaokrouhleni limity;
    Money jednotka;
};
Zmena_meny Zmenit_menu(const Tmena& mena, Tforma_uhrady forma);

// The language of the page: the stored document's, else Czech.
QString Jazyk_stranky(const Tfaktura* ulozena, const Registr& registr);

// --- The account box ------------------------------------------------------

struct Polozka_uctu {
    QString text; // number "/" bank code " (" country ")"
    Tbankovni_ucet ucet;
};
struct Ucty_stranky {
    std::vector<Polozka_uctu> polozky; // sorted by text
    int vybrany = -1;                  // -1 only for an empty box
};

// The first line of Text_ucet: number, "/", bank code, " (", country, ")".
QString Text_polozky_uctu(const Tbankovni_ucet& ucet);
// The account a stored document names: its number, the bank by its code and
// the bank country (from the BIC, else the supplier's country), the IBAN
// computed. None when the document has no account number or its bank is not
// in the bank list.
std::optional<Tbankovni_ucet> Ucet_dokladu(const Tfaktura& faktura, const Registr& registr);
// The entry of a document's account that the box does not offer (a document
// derived anew from a stored one, whose own account is no longer listed): as
// Ucet_dokladu gives it, with its bank and country; else, its bank unknown,
// the number "/" the bank code. None without an account number.
std::optional<Polozka_uctu> Polozka_uctu_dokladu(const Tfaktura& faktura, const Registr& registr);
// Whether the stored document's account is one of the own accounts.
bool Je_to_aktualni_bankovni_ucet(const Tfaktura& faktura, const Registr& registr);

// Outgoing page: the stored document's own account when it is paid by bank
// transfer, then every own account but one equal to it; selected: the
// document's account, else (a new document) the default account, else the
// first.
Ucty_stranky Ucty_odchozi_stranky(const Registr& registr, const Tbankovni_ucet* vychozi, const Tfaktura* ulozena);
// Incoming page: the stored document's account when it is paid by bank
// transfer, and the partner's account unless that very account is already
// there; selected: the document's account, else the first.
Ucty_stranky Ucty_prichozi_stranky(const Registr& registr, const Tpartner* partner, const Tfaktura* ulozena);

} // namespace zel
