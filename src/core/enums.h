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
using Tstranky = unsigned; // bit set of Tstranka
constexpr Tstranky stranka_bit(Tstranka s)
{
    return 1u << static_cast<unsigned>(s);
}
constexpr Tstranky kVsechnyStranky = 0x1f;

// Grammatical case of a document type's Czech name.
enum class Pad { nominativ, genitiv, akuzativ };

// VAT payer status of a company (Tfirma::platce_DPH). Files store the
// ordinal as a decimal number.
enum class Tplatce_DPH { ne, ano, identifikovana_osoba };

// Forms of payment. A form's index (in the choice boxes) is its ordinal;
// files store the external name.
enum class Tforma_uhrady { bankovni_prevod, hotovost, gopay };

// The form of payment a document names: one the program knows, or a name it
// does not know (a file written by another program or by hand; a new record
// names none, the empty name), kept as it stands so that the document shows
// it and its file is written back unchanged.
class Tforma_uhrady_dokladu {
public:
    Tforma_uhrady_dokladu() = default;
    Tforma_uhrady_dokladu(Tforma_uhrady forma) : m_forma(forma) {}
    // The form an external name stands for, or the name itself as an unknown one.
    static Tforma_uhrady_dokladu Z_nazvu(const QString& externi_nazev);

    // The known form; none for a name the program does not know.
    std::optional<Tforma_uhrady> Forma() const { return m_forma; }
    // The external name: the known form's, or the unknown name as it was given.
    QString Nazev() const;

    bool operator==(Tforma_uhrady forma) const { return m_forma == forma; }
    bool operator==(const Tforma_uhrady_dokladu&) const = default;

private:
    std::optional<Tforma_uhrady> m_forma;
    QString m_neznamy_nazev; // only without a known form
};

QString Externi_nazev(Tsmer smer);                        // "customer", "supplier"
QString Nazev_slozky(Tsmer smer);                         // "customer invoices", "supplier invoices"
QString Externi_nazev(Ttyp_dokladu typ);                  // "standard", "proforma", ...
QString Nazev_typu(Ttyp_dokladu typ, Pad pad);            // "faktura", "faktury", "fakturu", ...
QString Externi_nazev(Ttyp_ceny typ);                     // "without VAT", "with VAT", "only base"
QString Zobrazovany_nazev(Ttyp_ceny typ);                 // "bez daně", "s daní", "jen základ"
QString Externi_nazev(Ttyp_polozky typ);                  // "standard", "deduction"
QString Slovo_slozky(Tpokladni_doklad_smer smer);         // "in", "ex"
QString Synchronizacni_nazev(Tpokladni_doklad_smer smer); // "prijmovy", "vydajovy"
QString Externi_nazev(Tstranka stranka);                  // "invoice", "customer invoices", ...
QString Externi_nazev(Tforma_uhrady forma);               // "bank transfer", "cash", "GoPay"
QString Zobrazovany_nazev(Tforma_uhrady forma);           // "Bankovní převod", "Hotovost", "GoPay"
QString Zobrazovany_nazev(Tplatce_DPH platce);            // "Ne", "Ano", "Identifikovaná osoba"

std::optional<Tsmer> Smer_z_nazvu(const QString& externi);
std::optional<Ttyp_dokladu> Typ_dokladu_z_nazvu(const QString& externi);
std::optional<Ttyp_ceny> Typ_ceny_z_nazvu(const QString& externi);
std::optional<Ttyp_ceny> Typ_ceny_ze_zobrazeni(const QString& zobrazeny);
std::optional<Ttyp_polozky> Typ_polozky_z_nazvu(const QString& externi);
std::optional<Tstranka> Stranka_z_nazvu(const QString& externi);
std::optional<Tforma_uhrady> Forma_uhrady_z_nazvu(const QString& externi);

// The form of payment at an index of the choice boxes, and back; none out of range.
std::optional<Tforma_uhrady> Forma_uhrady_z_indexu(int index);
constexpr int Index_formy_uhrady(Tforma_uhrady forma)
{
    return static_cast<int>(forma);
}

// The VAT payer status of its stored number (0, 1, 2), and back; none out of range.
std::optional<Tplatce_DPH> Platce_DPH_z_cisla(int cislo);
constexpr int Cislo_platce_DPH(Tplatce_DPH platce)
{
    return static_cast<int>(platce);
}

// Whether the type is one of the five invoice types (not a cash receipt).
constexpr bool Je_fakturou(Ttyp_dokladu typ)
{
    return typ <= Ttyp_dokladu::opravny_doklad;
}

// The EU member list used by the identified-person rule, in its fixed order.
extern const std::array<const char*, 28> Zeme_EU;
bool Je_v_EU(const QString& kod_zeme);

} // namespace zel
