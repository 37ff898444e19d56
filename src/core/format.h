#pragma once
// Conversions between money, numbers, dates, addresses, identifiers and bank
// accounts and their texts. Pure functions of their arguments; the program's
// fixed number and date settings are the constants below, never the system's
// regional settings.

#include "core/datetime.h"
#include "core/model.h"

#include <QString>

namespace zel {

class Registr;

// The program's number and date settings, fixed whatever the system says.
namespace program_format {
inline constexpr char16_t desetinny_oddelovac = u',';
inline constexpr char16_t tisicinny_oddelovac = u' ';
inline constexpr char16_t oddelovac_data = u'-';
inline constexpr char16_t oddelovac_casu = u':';
inline const char* const symbol_meny = "Kč";
inline constexpr int desetinna_mista_meny = 2;
} // namespace program_format

// Money
QString Castka_na_text(Money castka, const Tmena* mena = nullptr);
QString Castka_s_menou_na_text(Money castka, const Tmena* mena = nullptr);
Money Text_na_castku(const QString& text);
Money Text_na_castku_s_teckou(const QString& text);
// Whether the text (blanks removed) is a valid number with the decimal comma.
bool Je_platna_castka(const QString& text);
// The amount of a text (blanks removed, decimal comma); none when it is no number.
std::optional<Money> Precist_castku(const QString& text);
// Whether the text (blanks removed) is written as a number with the decimal
// comma but has more digits than any amount holds ("99999999999999999999"):
// such a text is too large, not "no number".
bool Je_cislo_mimo_rozsah(const QString& text);
// A money field takes two decimals: true for a number typed with more
// ("0,333", "1.005"); any other text, a number or not, is false.
bool Vice_nez_dve_desetiny(const QString& text);
Quantity Text_na_cislo(const QString& text);
QString Castka_na_text_s_teckou(Money castka);
QString Cislo_na_text_s_teckou(Quantity cislo);
// The plain number of edit fields: shortest form, decimal comma, no grouping.
QString Castka_na_prosty_text(Money castka);
// Money in the data files: rounded R2, always two decimals, decimal comma,
// no grouping, a leading "-" ("1234,50", "-0,05").
QString Castka_na_text_souboru(Money castka);
QString Cislo_na_prosty_text(Quantity cislo);

// Dates and times
QString Datum_na_text_ISO(DateTime datum);
QString Cas_na_text_ISO(DateTime datum);
// Program-wide date text (2024-03-31), as the screens show dates.
QString Datum_na_text(DateTime datum);
DateTime Text_na_datum(const QString& yyyymmdd); // empty date when invalid
DateTime Text_na_cas(const QString& text);       // "2024-03-31 14:05:00"; empty when invalid
DateTime Bez_milisekund(DateTime datum);
// A date in the document language's pattern and month names.
QString Datum_dokladu(DateTime datum, const Tjazyk& jazyk);
// Formats with the date pattern letters d, dd, m, mm, mmm, mmmm,
// yy, yyyy; "/" is the date separator "-"; text in quotes is copied.
QString Formatovat_datum(const QString& vzor, const QDate& datum, const std::array<QString, 12>& kratke_mesice,
                         const std::array<QString, 12>& dlouhe_mesice);

// Addresses, identifiers, accounts, texts
// A postal code as the country's post writes it: a Czech or Slovak code of
// five digits as "602 00" (however it was typed); others as they are.
// `kod_zeme`: the country's code ("CZ").
QString Psc_na_text(const QString& psc, const QString& kod_zeme);
// The address line of the postal code and the town (with its district):
// "602 00 Brno", "10115 Berlin", "London SW1A 1AA" by the company's country.
QString Radek_obce(const Tfirma& firma, const Registr& registr);
QString Adresa_firmy(const Tfirma& firma, bool se_zemi, const QString& cilovy_jazyk, const Registr& registr);
QString Nazev_zeme(const QString& nazev_zeme, const QString& zdrojovy_jazyk, const QString& cilovy_jazyk,
                   const Registr& registr);
QString Format_IC(const QString& text);
bool Je_cele_cislo(const QString& text);
const Tbanka* Banka_dle_kodu(const QString& kod_banky, const QString& kod_zeme, const Registr& registr);
// The IBAN of a domestic account ("19-1234567890" or "1234567890") at the bank.
QString IBAN(const QString& cislo_uctu, const Tbanka& banka);
// The IBAN of the document's account; empty when its bank is not known.
QString IBAN_faktury(const Tfaktura& faktura, const Registr& registr);
QString Text_ucet(const Tbankovni_ucet& ucet);
QString Na_CRLF(const QString& text);
QString Na_LF(const QString& text);
QString Z_escape(const QString& text);

} // namespace zel
