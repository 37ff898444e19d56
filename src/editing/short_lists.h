#pragma once
// The two short lists beside the invoice page's rows: the latest documents
// of the page's direction, and the documents of the chosen partner. Either
// offers documents to start a new one from.

#include "core/enums.h"

#include <QString>

#include <vector>

namespace zel {

class Registr;

struct Polozka_seznamu {
    QString cislo;
    QString text;     // what the list shows
    QString napoveda; // the document's description
};

// At most ten regular, proforma and advance documents of the direction,
// newest first (issue date, then the number's sequence, then its format);
// proformas and advances whose settling invoice exists are left out. Each
// reads its number, " - " and the partner's name.
std::vector<Polozka_seznamu> Posledni_faktury(const Registr& registr, Tsmer smer);

// The same kinds of documents of the direction whose partner has the IČ
// (none without an IČ), newest first, at most ten; regular invoices that
// settle an advance are left out. Each reads its number.
std::vector<Polozka_seznamu> Faktury_partnera(const Registr& registr, Tsmer smer, const QString& IC);

} // namespace zel
