#pragma once
// The rules of the bank-account dialog (`TForm7`): what "Číslo účtu:" takes,
// which banks "Banka:" offers for a country, when the bank's API token is
// asked for, when "Přidat" may be pressed, and when an own account is there
// already. The dialog only binds these to its controls.

#include "core/model.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zel {

class Registr;

// "Přidání bankovního účtu" (an own account) or "Nastavení bankovního účtu"
// (a partner's).
QString Titulek_dialogu_uctu(bool pridani);

// The countries "Země:" offers, in this order.
QStringList Zeme_dialogu_uctu();
// The country code of one of them ("CZ", "SK"): from the Czech country list
// when it names the country, else the built-in code; empty for other names.
QString Kod_zeme_uctu(const QString& nazev_zeme, const Registr& registr);

// An account number as it is typed: digits, the first "-" (the prefix's
// end, before any "/") and the first "/" (the bank code follows) stay;
// everything else goes ("12-34-56abc" gives "12-3456", "19-2000145399 / 0800"
// gives "19-2000145399/0800").
QString Upravit_cislo_uctu(const QString& text);

// A Czech or Slovak account number as it is written:
// "[prefix-]number[/bank code]".
struct Casti_uctu {
    QString predcisli; // at most 6 digits; empty: none
    QString cislo;     // 2 to 10 digits
    QString kod_banky; // the 4 digits after "/"; empty: none written
};
// Splits the text (blanks ignored); an error, in Czech, says what is wrong
// with its form.
Result<Casti_uctu> Rozdelit_cislo_uctu(const QString& text);
// The national check of both parts: the digits, left-padded with zeros to 6
// (prefix) or 10 (number), times the weights 10,5,8,4,2,1 or
// 6,3,7,9,10,5,8,4,2,1 add up to a multiple of 11. An empty prefix passes.
bool Platne_predcisli(const QString& predcisli);
bool Platne_cislo(const QString& cislo);
// The account number as the program keeps it: "19-2000145399", or
// "2000145399" without a prefix (leading zeros of both parts dropped).
QString Zapis_cisla_uctu(const Casti_uctu& casti);

// An account entered in the bank-account dialog, checked: its number as kept
// and its bank.
struct Overeny_ucet {
    QString BAN;
    const Tbanka* banka = nullptr;
};
// Checks an account as the dialog holds it: the number field (which may end
// with "/" and the bank code), the country, the bank chosen in "Banka:" and
// the "Kód banky:" field (countries without a bank list). For Czech and
// Slovak accounts the form and the national check of the number, and the
// bank code against the country's bank list (typed and chosen must agree);
// for other countries only that the bank is known. The error tells the
// user, in Czech, which part is wrong.
Result<Overeny_ucet> Overit_zadany_ucet(const QString& text, const QString& kod_zeme, const Tbanka* vybrana_banka,
                                        const QString& kod_banky, const Registr& registr);
// Whether an account number at the bank may be given to a new account: for a
// Czech or Slovak bank the form and the national check of the number; any
// number for other banks. (Stored accounts are read as they are.)
Result<void> Overit_cislo_uctu(const QString& BAN, const Tbanka& banka);
// The bank of the country's list whose code is typed after "/" in the number
// field; none while there is no complete code or no such bank.
const Tbanka* Banka_z_cisla_uctu(const QString& text, const QString& kod_zeme, const Registr& registr);

// Whether the country chooses the bank from the bank list (the Czech and
// the Slovak Republic); other countries give the four-digit bank code.
bool Zeme_se_seznamem_bank(const QString& kod_zeme);
// The banks of the country's list, in the order of the bank list.
std::vector<const Tbanka*> Banky_zeme(const Registr& registr, const QString& kod_zeme);
// A bank as "Banka:" shows it: "<code> - <name>".
QString Text_banky(const Tbanka& banka);
// Whether the bank offers an API whose token the account keeps: its BIC
// starts with "FIO".
bool Banka_s_tokenem(const Tbanka* banka);
// The token as it is typed: without blanks at either end.
QString Upravit_token(const QString& token);

// "Přidat" is enabled when the number has at least 6 characters and either
// a bank is chosen or a four-digit code follows "/" in the number (when the
// country has a bank list), or the bank code has exactly 4 characters (when
// it has not). What is wrong with such an account is told on "Přidat".
bool Lze_pridat_ucet(const QString& cislo, bool seznam_bank, const Tbanka* banka, const QString& kod_banky);

inline const char* const kUcet_jiz_zadan = "Tento bankovní účet je již zadaný.";

// The place of the own account with that number at that bank (the same bank
// record, or the same bank code and country), or -1. The same number at
// another bank is another account.
int Existuje_bankovni_ucet(const QString& BAN, const Tbanka& banka, const Registr& registr);

// Whether two accounts are the same account: the same number, bank code and
// bank country.
bool Stejny_ucet(const Tbankovni_ucet& a, const Tbankovni_ucet& b);

} // namespace zel
