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
    QString klic;   // "21,0"; the rate formatted with one decimal
    Money procenta; // the rate read back from the key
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
// Whether a typed amount (blanks removed, decimal comma) is a number beyond
// what a document holds: too many digits, or a value beyond the limit. Text
// that is no number is not.
bool Je_text_mimo_rozsah_dokladu(const QString& text);
// A typed amount as Text_na_castku reads it, except that a number with more
// digits than any amount holds is the largest amount there is (not 0), so
// that the range check refuses it.
Money Zadana_castka(const QString& text);
// Whether every amount a document's file holds is one its reader takes: the
// prices and rates of the items or VAT lines, each line with its VAT and the
// running total, the bare price, the rounding unit and the paid amount.
// `s_DPH`: the document is computed with VAT (Doklad_s_DPH).
bool Castky_faktury_v_rozsahu(const Tfaktura& faktura, bool s_DPH);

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
// The base of an item's line as its row states it: the line value (quantity
// times unit price), less the VAT it contains for a price with VAT.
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

// The total price of a stored document before the total rounding. With VAT,
// per rate: the line values typed with VAT as they were typed, the lines
// typed without VAT with their VAT, base-only lines without any.
Money Cena_dokladu(const Tfaktura& faktura, const Registr& registr);

// The day whose exchange rate converts a foreign-currency document to crowns:
// the day the tax arises, the taxable-supply date, where the document has one;
// else its issue date.
QDate Den_kurzu_dokladu(const Tfaktura& faktura);

// The rounding unit of a document's total: its own for an outgoing
// document; an incoming one is not rounded (0.01).
Money Jednotka_zaokrouhleni(const Tfaktura& faktura);
// The amount to pay: the document's price (Cena_dokladu) rounded to its
// unit, in hundredths. The one figure that the PDF's total, the QR code, the
// registers, payments, cash receipts and partners' debts all use.
Money Castka_k_uhrade(const Tfaktura& faktura, const Registr& registr);

// The VAT recapitulation of a stored document, as the PDF and the cash
// receipt (pdf) or the register's detail panel (panel) state it. Its total
// is the amount to pay. Documents with items and VAT: each rate's line in
// hundredths, its VAT the taxed base's VAT and its price the rate's exact
// price, rounded; the base is the price less the VAT. What the lines miss of
// the amount to pay is the total rounding: a 0 % line of its own (PDF, unit
// 1), or spread over the groups with their VAT taken from each rounded price;
// without a rounding unit the largest line's base takes the hundredth or two
// left over. So every line adds up, and the lines add up to the total.
enum class Ucel_rekapitulace { pdf, panel };
struct Rekapitulace {
    bool s_DPH = false;
    std::vector<Skupina_sazby> skupiny; // PDF with unit 1: the rounding line "0,0" first
    std::vector<Skupina_sazby> korekce; // PDF only: rounding corrections per rate
    Money zaklad;
    Money DPH;
    Money cena_pred_zaokrouhleni; // the price, Cena_dokladu
    Money zaokrouhleni;           // what the total rounding moved the stated lines by
    Money celkem;                 // the amount to pay
};
Rekapitulace Rekapitulace_dokladu(const Tfaktura& faktura, const Registr& registr, Ucel_rekapitulace ucel);

// --- The invoice page ---------------------------------------------------

// The base and price of an item row, as the page and the PDF state them: the
// line value X = quantity times unit price; with VAT the base is the line base
// of the recapitulation (the net unit price times the quantity) and the price
// X, or X with its VAT for a price without VAT. A "jen základ" line carries
// no VAT.
struct Castky_radku {
    std::optional<Money> zaklad; // shown only when computing with VAT
    Money cena;
    QString zaklad_text() const;
    QString cena_text() const;
};
Castky_radku Castky_radku_polozky(const Tpolozka& polozka, bool s_DPH);
// The same for a row whose unit price is still text; empty when the text is
// not a valid number (the row then shows an empty price).
std::optional<Castky_radku> Spocitat_radek_polozky(Quantity pocet, const QString& cena_text, Ttyp_ceny typ_ceny,
                                                   Money procenta, bool s_DPH);

// The totals the page shows for the document being edited: those of its
// recapitulation, so the page, the PDF, the QR code and the registers state
// the same base, VAT and amount to pay.
struct Celkove_castky {
    std::vector<Skupina_sazby> skupiny;
    Money zaklad;
    Money DPH;
    Money cena;   // the amount to pay
    Money rozdil; // the rounding
};
Celkove_castky Celkove_castky_dokladu(const Tfaktura& faktura, const Registr& registr);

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
