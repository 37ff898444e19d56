#pragma once
// Document numbers made from number formats: date tokens {RR} {R} {M} {D}
// and one run of sequence positions {P...}. The next number continues the
// highest sequence among the documents of the same type, direction, format
// and period, and never repeats a number already used in that direction.

#include "core/enums.h"
#include "core/result.h"

#include <QDate>
#include <QString>

namespace zel {

class Registr;
class Tfaktura;

// The default format of each document type.
QString Vychozi_format_cisla(Ttyp_dokladu typ);

// The check of a format typed on the settings page: it must hold a sequence
// token, each date token at most once, and no braces besides its tokens.
// The error message is the one the settings page shows (caption "Nastavení čísla").
Result<void> ZkontrolovatCislo(const QString& format);
inline const char* const kTitulek_nastaveni_cisla = "Nastavení čísla";

// The next free number of a document type in a direction for the date. Empty
// for an empty format, "0" for a format without a sequence token, an error
// for a malformed format.
Result<QString> Nove_cislo(const Registr& registr, Ttyp_dokladu typ, Tsmer smer, const QString& format,
                           const QDate& datum);

// Whether a number made from the format lies in the same period as the date.
bool Stejne_obdobi(const QString& cislo, const QString& format, const QDate& datum);

// The sequence part of a number ("0" without a format or sequence token).
QString Vzit_poradove_cislo(const QString& cislo, const QString& format);

// The last ten digits of the number, in their order.
QString Variabilni_symbol(const QString& cislo);

// The sample next to a format on the settings page:
// "2403310001 (10 znaků), VS: 2403310001 (10 znaků)".
QString Ukazka_cisla(const Registr& registr, Ttyp_dokladu typ, const QString& format, const QDate& dnes);

// A number typed by hand into the invoice page, checked when the field is left.
struct Rucni_cislo {
    enum class Vysledek {
        beze_zmeny,  // empty, unchanged or the generated number: nothing to do
        pouzito,     // another document of the direction has it: refuse
        zeptat_se,   // typed by hand, as long as the generated one: ask whether the format stays
        bez_formatu, // typed by hand, another length: saved without a format
    };
    Vysledek vysledek = Vysledek::beze_zmeny;
    QString zprava;  // the message or question to show
    QString titulek; // its caption
};
Rucni_cislo Zkontrolovat_rucni_cislo(const Registr& registr, Tsmer smer, const QString& napsane, const QString& puvodni,
                                     const QString& vygenerovane, const QString& format, const Tfaktura* upravovana);

} // namespace zel
