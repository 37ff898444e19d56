#pragma once
// The payment QR code of an invoice, "QR Platba+F": a payment order in the
// short payment descriptor (SPD*1.0*) whose X-INV field carries the invoice
// data in the short invoice descriptor (SID*1.0*, each "*" written "%2A").
// The builder keeps the fields in insertion order; the check tells whether a
// bank will accept the payload, and the invoice PDF draws only such codes.

#include "core/money.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace zel {

class Registr;
class Tfaktura;

// An ordered key/value list: a key with an empty value is left out, a key set
// again keeps its first place and takes the new value.
class Pole_QR {
public:
    void Pridat(const QString& klic, const QString& hodnota);
    QString Hodnota(const QString& klic) const;
    bool Obsahuje(const QString& klic) const;
    const QList<QPair<QString, QString>>& Pole() const { return m_pole; }

private:
    QList<QPair<QString, QString>> m_pole;
};

// "SPD*1.0*" + each payment field as KEY:VALUE* with X-INV set to
// "SID%2A1.0%2A" + the invoice fields joined by "%2A".
QString Sestavit_QR_data(Pole_QR platba, const Pole_QR& faktura);

// Czech and Slovak letters to their ASCII letters; other characters stay.
QString Odstranit_diakritiku(const QString& text);

// A value of the invoice part: diacritics removed, no "*" and no "%2A" (a
// reader could not tell them from separators), no line breaks, and only
// ISO-8859-1 characters; cut to the maximum length when one is given.
QString Hodnota_faktury_QR(const QString& text, int nejvetsi_delka = -1);

// Amounts of the payload: two decimals, a point, no grouping ("1234.50").
QString Castka_QR(Money castka);

// Whether advance invoices of the same direction name this document as the
// one they are deducted on.
bool Odecita_zalohy(const Tfaktura& faktura, const Registr& registr);

struct QR_platba {
    QString data;
    bool platna = false; // a bank accepts it: an account, 0 < amount, amount ≤ 10 characters
    QString duvod;       // why not, for the caller's log or tests
};

// The payload of an outgoing invoice. `castka` is the amount to pay (after
// rounding, net of deducted advances); `kurz` the exchange rate of a foreign
// currency (left out when unknown); `sazby_DPH` the rates of the supplier's
// country (basic rate, first and second reduced rate by their size).
QR_platba QR_platba_faktury(const Tfaktura& faktura, const Registr& registr, Money castka, std::optional<Money> kurz,
                            const QStringList& sazby_DPH);

// The VAT rates of one country ("VAT rates/CZ.dat" of the program folder):
// the rates the invoice part's rate classes are taken from.
QStringList Nacist_sazby_zeme(const QString& slozka_programu, const QString& kod_zeme);

// The check of a payment payload against the bank's rules that the program's
// data can break (used for the decision to draw the code).
QString Chyba_QR_platby(const QString& data);

} // namespace zel
