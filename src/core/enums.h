#pragma once
// The enumerations of the document model. Their ordinals are fixed; files and
// the web account store the external names, the screens and documents show
// the display names.

#include <QString>

#include <array>
#include <optional>

namespace zel {

enum class Tsmer { odchozi, prichozi };
enum class Ttyp_dokladu { bezna, proforma, zalohova, storno, opravny_doklad, prijmovy_pokladni, vydajovy_pokladni };
enum class Ttyp_ceny { bez_dane, s_dani, jen_zaklad };
enum class Ttyp_polozky { standardni, odpocet };
enum class Tpokladni_doklad_smer { prijmovy, vydajovy };
enum class Tstranka { invoice, customer_invoices, supplier_invoices, partners, settings };
using Tstranky = unsigned;  // bit set of Tstranka
constexpr Tstranky stranka_bit(Tstranka s) { return 1u << static_cast<unsigned>(s); }
constexpr Tstranky kVsechnyStranky = 0x1f;

// Grammatical case of a document type's Czech name.
enum class Pad { nominativ, genitiv, akuzativ };

// VAT payer status of a company (Tfirma::platce_DPH). Files store the
// ordinal as a decimal number.
enum class Tplatce_DPH { ne, ano, identifikovana_osoba };

// Forms of payment, stored as an index in partner and settings records and
// as the external name in invoices.
namespace forma_uhrady {
constexpr int bankovni_prevod = 0;
constexpr int hotovost = 1;
constexpr int gopay = 2;
} // namespace forma_uhrady

QString Externi_nazev(Tsmer smer);                 // "customer", "supplier"
QString Nazev_slozky(Tsmer smer);                  // "customer invoices", "supplier invoices"
QString Externi_nazev(Ttyp_dokladu typ);           // "standard", "proforma", ...
QString Nazev_typu(Ttyp_dokladu typ, Pad pad);     // "faktura", "faktury", "fakturu", ...
QString Externi_nazev(Ttyp_ceny typ);              // "without VAT", "with VAT", "only base"
QString Zobrazovany_nazev(Ttyp_ceny typ);          // "bez daně", "s daní", "jen základ"
QString Externi_nazev(Ttyp_polozky typ);           // "standard", "deduction"
QString Slovo_slozky(Tpokladni_doklad_smer smer);  // "in", "ex"
QString Synchronizacni_nazev(Tpokladni_doklad_smer smer);  // "prijmovy", "vydajovy"
QString Externi_nazev(Tstranka stranka);           // "invoice", "customer invoices", ...
QString Externi_nazev_formy_uhrady(int index);     // "bank transfer", "cash", "GoPay"; empty when out of range
QString Zobrazovany_nazev_formy_uhrady(int index); // "Bankovní převod", "Hotovost", "GoPay"
QString Zobrazovany_nazev(Tplatce_DPH platce);     // "Ne", "Ano", "Identifikovaná osoba"

std::optional<Tsmer> Smer_z_nazvu(const QString& externi);
std::optional<Ttyp_dokladu> Typ_dokladu_z_nazvu(const QString& externi);
std::optional<Ttyp_ceny> Typ_ceny_z_nazvu(const QString& externi);
std::optional<Ttyp_ceny> Typ_ceny_ze_zobrazeni(const QString& zobrazeny);
std::optional<Ttyp_polozky> Typ_polozky_z_nazvu(const QString& externi);
std::optional<Tstranka> Stranka_z_nazvu(const QString& externi);

// The VAT payer status of its stored number (0, 1, 2), and back; none out of range.
std::optional<Tplatce_DPH> Platce_DPH_z_cisla(int cislo);
constexpr int Cislo_platce_DPH(Tplatce_DPH platce) { return static_cast<int>(platce); }

// Whether the type is one of the five invoice types (not a cash receipt).
constexpr bool Je_fakturou(Ttyp_dokladu typ) { return typ <= Ttyp_dokladu::opravny_doklad; }

// The EU member list used by the identified-person rule, in its fixed order.
extern const std::array<const char*, 28> Zeme_EU;
bool Je_v_EU(const QString& kod_zeme);

} // namespace zel
