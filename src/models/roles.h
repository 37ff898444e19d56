#pragma once
// The data roles the item models give beside the display texts, and the value
// types they carry. Values are typed: amounts are Money (or qint64
// ten-thousandths where a proxy compares them), dates day numbers, never
// binary floating point.

#include "core/enums.h"
#include "core/money.h"
#include "core/quantity.h"

#include <QMetaType>
#include <QString>

#include <compare>

namespace zel {

enum Role_modelu : int {
    // The value a column sorts by (qint64, QString or Poradi_dokladu).
    Role_razeni = Qt::UserRole + 1,
    // The typed value of a cell (Money, Quantity, Ttyp_ceny, QString).
    Role_hodnota,
    // Registers: the document type (Ttyp_dokladu as int), the price and the
    // paid amount (qint64 ten-thousandths), the currency code, whether a
    // cancellation names the document (bool).
    Role_typ_dokladu,
    Role_cena,
    Role_zaplacena_castka,
    Role_kod_meny,
    Role_stornovana,
    // Partner register: the partner's identifier.
    Role_ID,
};

// The order of documents: issue day, then the sequence part of the number,
// then the number format (the number itself for a document without one),
// then the number.
struct Poradi_dokladu {
    qint64 den = 0;
    qint64 poradove = 0;
    QString format;
    QString cislo;

    friend bool operator==(const Poradi_dokladu&, const Poradi_dokladu&) = default;
    friend bool operator<(const Poradi_dokladu& a, const Poradi_dokladu& b)
    {
        if (a.den != b.den)
            return a.den < b.den;
        if (a.poradove != b.poradove)
            return a.poradove < b.poradove;
        if (const int c = a.format.compare(b.format); c != 0)
            return c < 0;
        return a.cislo < b.cislo;
    }
};

} // namespace zel

Q_DECLARE_METATYPE(zel::Money)
Q_DECLARE_METATYPE(zel::Quantity)
Q_DECLARE_METATYPE(zel::Ttyp_ceny)
Q_DECLARE_METATYPE(zel::Poradi_dokladu)
