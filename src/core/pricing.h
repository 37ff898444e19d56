#pragma once
// Prices, VAT and rounding of documents: how items become line bases, VAT and
// prices, how lines group into a VAT recapitulation, when a document is
// computed with VAT at all, and how the total is rounded and the difference
// spread over the rate groups. Five places use these rules and differ in
// small, deliberate ways: the invoice page while editing, the total of a
// stored document, the register's detail panel, the invoice PDF and the cash
// receipt. Each variant is its own function here.

#include "core/model.h"

#include <QDate>

#include <optional>
#include <vector>

namespace zel {

class Registr;

// One VAT rate group of a recapitulation.
struct Skupina_sazby {
    QString klic;    // "21,0"; the rate formatted with one decimal
    Money procenta;  // the rate read back from the key
    Tvypocitana_DPH_sazba castky;
};

// The largest amount a document holds, in absolute value: 999 999 999 999,9999.
// Prices, item lines with their VAT and totals stay below it, so that no sum
// or product of a document comes near the limits of Money (where sums would
// saturate and lose the VAT without a word). Readers and the page refuse
// amounts beyond it.
inline constexpr Money kNejvetsi_castka_dokladu = Money::fromUnits(9'999'999'999'999'999);
bool Je_castka_dokladu(Money castka);
bool Je_castka_dokladu(const Exact& castka);
// "Částka je příliš velká, doklad pojme nejvýše 999 999 999 999,99."
QString Zprava_castka_mimo_rozsah();

// The key of a rate: at least two integer digits, one decimal, decimal comma.
QString Klic_sazby(Money procenta);

// castka - jednotka * trunc(castka / jednotka); the sign follows castka.
Money Zbytek(Money castka, Money jednotka);
Money Cena_polozky_s_DPH(const Tpolozka& polozka);
Money Zaklad_polozky(const Tpolozka& polozka);
Money Zaklad_sazby(const TDPH_sazba1& sazba);
// The unit price without VAT: a price with VAT less its VAT (to four
// decimals), any other price as entered.
Money Cista_cena_polozky(const Tpolozka& polozka);
// The line base of a stored document: the quantity times the unit price
// without VAT. The stored total, the PDF and the cash receipt build their rate
// groups from it.
Money Zaklad_radku_polozky(const Tpolozka& polozka);
Money Cena_sazby(const TDPH_sazba1& sazba);

// The rounding of a total T to the unit u: the difference d and T + d.
struct Zaokrouhleni_celku {
    Money rozdil;
    Money celkem;
    bool zaokrouhleno() const { return !rozdil.isZero(); }
};
Zaokrouhleni_celku Zaokrouhlit_celek(Money celkem, Money jednotka);

// The language whose country list decides the identified-person rule. Company
// records store Czech country names, so this is the Czech list whatever the
// document's language.
const Tjazyk* Jazyk_zemi(const Registr& registr);

// Whether a supplier computes with VAT: an incoming document when the supplier
// is a payer; an outgoing one when the supplier is a payer, or an identified
// person supplying a customer in another EU country. With no supplier (or,
// for an identified person, no customer) the answer is false.
bool Pocita_s_DPH(Tsmer smer, const Tfirma* dodavatel, const Tfirma* odberatel, const Tjazyk* jazyk_zemi);
// The same for a stored document.
bool Je_dodavatel_platce(const Tfaktura& faktura, const Registr& registr);
// Whether a stored document's total is built from a VAT recapitulation.
bool Doklad_s_DPH(const Tjazyk* jazyk_zemi, Tplatce_DPH platce, const QString& zeme_odberatele,
                  const QString& zeme_dodavatele);
bool Doklad_s_DPH(const Tfaktura& faktura, const Registr& registr);

// The total price of a stored document before the total rounding.
Money Cena_dokladu(const Tfaktura& faktura, const Registr& registr);

// The day whose exchange rate converts a foreign-currency document to crowns:
// the day the tax arises, the taxable-supply date, where the document has one;
// else its issue date.
QDate Den_kurzu_dokladu(const Tfaktura& faktura);

// The VAT recapitulation of a stored document, as the PDF and the cash
// receipt (pdf) or the register's detail panel (panel) state it. Documents
// with items and VAT: each rate's base and VAT lead, in hundredths (the VAT
// from the taxed base), its price is their sum, and the total is the sum of
// the prices, so what is printed adds up line by line and to the amount to
// pay. The total rounding is a 0 % line of its own (PDF, unit 1) or spread
// over the groups so that they add up to the rounded total exactly.
enum class Ucel_rekapitulace { pdf, panel };
struct Rekapitulace {
    bool s_DPH = false;
    std::vector<Skupina_sazby> skupiny;  // PDF with unit 1: the rounding line "0,0" first
    std::vector<Skupina_sazby> korekce;  // PDF only: rounding corrections per rate
    Money zaklad;
    Money DPH;
    Money cena_pred_zaokrouhleni;  // T
    Money zaokrouhleni;             // d
    Money celkem;                   // T + d
};
Rekapitulace Rekapitulace_dokladu(const Tfaktura& faktura, const Registr& registr, Ucel_rekapitulace ucel);

// --- The invoice page ---------------------------------------------------

// An item row: its labels after a change of quantity, price, type or rate.
// Empty when the unit price text is not a valid number (the row then shows
// an empty price and nothing else changes).
struct Castky_radku {
    std::optional<Money> zaklad;  // shown only when computing with VAT
    Money cena;
    QString zaklad_text() const;
    QString cena_text() const;
};
std::optional<Castky_radku> Spocitat_radek_polozky(Quantity pocet, const QString& cena_text, Ttyp_ceny typ_ceny,
                                                   Money procenta, bool s_DPH);
// The labels of a stored item shown in a new row.
Castky_radku Castky_ulozene_polozky(const Tpolozka& polozka);

struct Radek_polozky_stranky {
    Money procenta;
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
    QString zaklad_text;  // the row's base label
    QString cena_text;    // the row's price label
};
struct Radek_sazby_stranky {
    QString sazba_text;  // the rate label without "%"
    QString zaklad_text;
    QString DPH_text;
    QString cena_text;
};
struct Stranka_castek {
    bool s_DPH = false;       // Pocita_s_DPH for the page
    bool po_sazbach = false;  // incoming document entered by totals
    std::vector<Radek_polozky_stranky> polozky;
    std::vector<Radek_sazby_stranky> sazby;
    QString cena_text;  // the single "Cena:" field of entry by totals without VAT
    Money jednotka;     // the "Zaokrouhlení:" field
};
struct Celkove_castky {
    std::vector<Skupina_sazby> skupiny;
    Money zaklad;
    Money DPH;
    Money cena;     // after rounding: the shown total
    Money rozdil;   // the rounding difference
};
Celkove_castky Spocitat_celkove_castky(const Stranka_castek& stranka);

// A VAT row of entry by totals after typing into one of its fields: the texts
// of the other two (empty when the typed text is not a valid number).
struct Radek_sazby_texty {
    QString zaklad_text;
    QString DPH_text;
    QString cena_text;
};
Radek_sazby_texty Sazba_ze_zakladu(const QString& zaklad_text, Money procenta);
Radek_sazby_texty Sazba_z_ceny(const QString& cena_text, Money procenta);
Radek_sazby_texty Zobrazit_ulozenou_sazbu(const TDPH_sazba1& sazba);

// Whether the customer of the page is a VAT payer: for an outgoing page the
// chosen partner's company (none: false); for an incoming one the customer
// of the stored document, or for a new document the own company.
bool Je_odberatel_platce(Tsmer smer, const Tfirma* firma_partnera, const Tfirma* odberatel_dokladu,
                         const Tfirma& moje_firma);

// The rate of a VAT row of entry by totals: its rate label ("21 %", "21%")
// without the trailing "%", read as money (unreadable: 0).
Money Procenta_zobrazene_sazby(const QString& popisek_sazby);

// The price types an item row offers: "bez daně" and "s daní", and "jen
// základ" when the document is not an advance invoice and either both parties
// are VAT payers or a stored document's partner is in another country than
// the own company. A supplier without VAT offers "bez daně" only.
std::vector<Ttyp_ceny> Nabizene_typy_ceny(Ttyp_dokladu typ, bool dodavatel_s_DPH, bool odberatel_platce,
                                         bool ulozeny_doklad_se_zahranicnim_partnerem);

// Limits of the rounding field: bank transfer allows any unit from 0.01;
// other forms of payment only whole multiples of the smallest coin.
struct Limity_zaokrouhleni {
    Money minimum;
    Money krok;
    Money velky_krok;
};
Limity_zaokrouhleni Nastavit_zaokrouhlovani(bool bankovni_prevod, const Tmena& mena);
bool Prijmout_zaokrouhleni(Money hodnota, bool bankovni_prevod, const Tmena& mena);

} // namespace zel
