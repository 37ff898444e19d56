// Fixed names of the model's enumerations: the external names are a file and
// web-account format, the display names are what users read.

#include "core/enums.h"

#include <algorithm>

namespace zel {

namespace {

// The ordinal indexes the table, so each table must list names in its enum's declared order; an
// ordinal past the end gives an empty string.
template <typename E, std::size_t N> QString pick(const std::array<const char*, N>& names, E value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < N ? QString::fromUtf8(names[i]) : QString();
}

// Whole text, case-sensitive; the first equal entry wins, none gives nullopt.
template <typename E, std::size_t N> std::optional<E> find(const std::array<const char*, N>& names, const QString& text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == QString::fromUtf8(names[i]))
            return static_cast<E>(i);
    return std::nullopt;
}

// Ordered as Tsmer: odchozi is "customer", prichozi is "supplier".
constexpr std::array<const char*, 2> kSmer = {"customer", "supplier"};
// Seven entries matching Ttyp_dokladu's order; the three case tables below must keep the same
// order.
constexpr std::array<const char*, 7> kTyp = {
    "standard",        "proforma",       "down payment", "cancellation", "correction of invoice",
    "in cash receipt", "ex cash receipt"};
constexpr std::array<const char*, 7> kTypNom = {
    "faktura",        "proforma faktura",         "zálohová faktura",        "storno faktura",
    "opravný doklad", "příjmový pokladní doklad", "výdajový pokladní doklad"};
constexpr std::array<const char*, 7> kTypGen = {"faktury",
                                                "proforma faktury",
                                                "zálohové faktury",
                                                "storno faktury",
                                                "opravného dokladu",
                                                "příjmového pokladního dokladu",
                                                "výdajového pokladního dokladu"};
constexpr std::array<const char*, 7> kTypAku = {
    "fakturu",        "proforma fakturu",         "zálohovou fakturu",       "storno fakturu",
    "opravný doklad", "příjmový pokladní doklad", "výdajový pokladní doklad"};
// kCena and kCenaZobr run in parallel over Ttyp_ceny, so each display name maps to the same type
// as its external name.
constexpr std::array<const char*, 3> kCena = {"without VAT", "with VAT", "only base"};
constexpr std::array<const char*, 3> kCenaZobr = {"bez daně", "s daní", "jen základ"};
constexpr std::array<const char*, 2> kPolozka = {"standard", "deduction"};
// "customer invoices" and "supplier invoices" equal what Nazev_slozky gives for the two
// directions.
constexpr std::array<const char*, 5> kStranka = {"invoice", "customer invoices", "supplier invoices", "partners",
                                                 "settings"};
// The index check of Forma_uhrady_z_indexu uses this table's size.
constexpr std::array<const char*, 3> kForma = {"bank transfer", "cash", "GoPay"};
constexpr std::array<const char*, 3> kFormaZobr = {"Bankovní převod", "Hotovost", "GoPay"};
// Indexed by the stored number, so Platce_DPH_z_cisla and this table must agree on three entries.
constexpr std::array<const char*, 3> kPlatce = {"Ne", "Ano", "Identifikovaná osoba"};

} // namespace

// Alphabetical two-letter codes; Je_v_EU compares them exactly, so "cz" is not found.
const std::array<const char*, 28> Zeme_EU = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI",
                                             "FR", "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                             "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

QString Externi_nazev(Tsmer smer)
{
    return pick(kSmer, smer);
}
// odchozi gives "customer invoices".
QString Nazev_slozky(Tsmer smer)
{
    return Externi_nazev(smer) + QStringLiteral(" invoices");
}
QString Externi_nazev(Ttyp_dokladu typ)
{
    return pick(kTyp, typ);
}
QString Nazev_typu(Ttyp_dokladu typ, Pad pad)
{
    switch (pad) {
    case Pad::nominativ:
        return pick(kTypNom, typ);
    case Pad::genitiv:
        return pick(kTypGen, typ);
    case Pad::akuzativ:
        return pick(kTypAku, typ);
    }
    // Reached only for a Pad value outside the three named ones.
    return {};
}
QString Externi_nazev(Ttyp_ceny typ)
{
    return pick(kCena, typ);
}
QString Zobrazovany_nazev(Ttyp_ceny typ)
{
    return pick(kCenaZobr, typ);
}
QString Externi_nazev(Ttyp_polozky typ)
{
    return pick(kPolozka, typ);
}
QString Slovo_slozky(Tpokladni_doklad_smer smer)
{
    // Any value other than prijmovy gives "ex".
    return smer == Tpokladni_doklad_smer::prijmovy ? QStringLiteral("in") : QStringLiteral("ex");
}
QString Synchronizacni_nazev(Tpokladni_doklad_smer smer)
{
    return smer == Tpokladni_doklad_smer::prijmovy ? QStringLiteral("prijmovy") : QStringLiteral("vydajovy");
}
QString Externi_nazev(Tstranka stranka)
{
    return pick(kStranka, stranka);
}
QString Externi_nazev(Tforma_uhrady forma)
{
    return pick(kForma, forma);
}
QString Zobrazovany_nazev(Tforma_uhrady forma)
{
    return pick(kFormaZobr, forma);
}
QString Zobrazovany_nazev(Tplatce_DPH platce)
{
    return pick(kPlatce, platce);
}

std::optional<Tsmer> Smer_z_nazvu(const QString& t)
{
    return find<Tsmer>(kSmer, t);
}
std::optional<Ttyp_dokladu> Typ_dokladu_z_nazvu(const QString& t)
{
    return find<Ttyp_dokladu>(kTyp, t);
}
std::optional<Ttyp_ceny> Typ_ceny_z_nazvu(const QString& t)
{
    return find<Ttyp_ceny>(kCena, t);
}
std::optional<Ttyp_ceny> Typ_ceny_ze_zobrazeni(const QString& t)
{
    return find<Ttyp_ceny>(kCenaZobr, t);
}
std::optional<Ttyp_polozky> Typ_polozky_z_nazvu(const QString& t)
{
    return find<Ttyp_polozky>(kPolozka, t);
}
std::optional<Tstranka> Stranka_z_nazvu(const QString& t)
{
    return find<Tstranka>(kStranka, t);
}
std::optional<Tforma_uhrady> Forma_uhrady_z_nazvu(const QString& t)
{
    return find<Tforma_uhrady>(kForma, t);
}

// -1 or 3 give none; 0 to 2 map to the form of that ordinal.
std::optional<Tforma_uhrady> Forma_uhrady_z_indexu(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kForma.size())
        return std::nullopt;
    return static_cast<Tforma_uhrady>(index);
}

// An unknown name, the empty one included, is kept as it stands, so Nazev returns it unchanged and
// a file is written back as read.
Tforma_uhrady_dokladu Tforma_uhrady_dokladu::Z_nazvu(const QString& externi_nazev)
{
    if (const auto forma = Forma_uhrady_z_nazvu(externi_nazev))
        return *forma;
    Tforma_uhrady_dokladu neznama;
    neznama.m_neznamy_nazev = externi_nazev;
    return neznama;
}

QString Tforma_uhrady_dokladu::Nazev() const
{
    return m_forma ? Externi_nazev(*m_forma) : m_neznamy_nazev;
}

std::optional<Tplatce_DPH> Platce_DPH_z_cisla(int cislo)
{
    // Only 0, 1 and 2 are accepted.
    if (cislo < 0 || static_cast<std::size_t>(cislo) >= kPlatce.size())
        return std::nullopt;
    return static_cast<Tplatce_DPH>(cislo);
}

bool Je_v_EU(const QString& kod_zeme)
{
    // Linear scan over all 28 codes.
    return std::any_of(Zeme_EU.begin(), Zeme_EU.end(), [&](const char* k) { return kod_zeme == QLatin1String(k); });
}

} // namespace zel
