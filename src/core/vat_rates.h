#pragma once
// Which VAT rates a document's rate boxes offer. The program ships the rate
// lists of the countries it knows (CZ, SK); a document is offered the rates
// of the country whose VAT it carries, never a mix of two countries':
//
// - an outgoing document carries the own company's VAT (it is the supplier);
// - an incoming one carries the supplier's VAT as the received invoice
//   states it; a supplier from a country without a rate list (a German
//   supplier of a reverse-charged service) is offered the own company's
//   rates, the ones the user then accounts in.
//
// The rate 0 is always offered, and so is every rate the stored document
// already has (an older rate the list no longer holds stays choosable when
// the document is edited).

#include "core/money.h"

#include <QString>
#include <QStringList>

namespace zel {

class Registr;
class Tfaktura;

// The rates of one country's list (its two-letter code), ascending by value,
// each once; empty when the program has no list for that country.
QStringList Sazby_DPH_zeme(const Registr& registr, const QString& kod_zeme);

// Every rate of every list, "0" first and ascending: the offer when not even
// the own company's country has a list.
QStringList Vsechny_sazby_DPH(const Registr& registr);

// The code of the country whose rates the document is offered: the
// supplier's country when there is a list for it, else for an incoming
// document the own company's (its customer's) country when there is a list
// for that; empty when neither has one.
QString Zeme_sazeb_dokladu(const Registr& registr, const Tfaktura& doklad);

// The entries of the document's rate boxes: "0", the rates of its country
// (or every rate without one), and the rates `ulozeny` (the stored document
// the page edits, none for a new one) has in its items and VAT lines, by
// value, each once.
QStringList Nabizene_sazby_DPH(const Registr& registr, const Tfaktura& doklad, const Tfaktura* ulozeny = nullptr);

// The rate a new item row starts with: the basic (highest) rate of the
// document's country, else the highest of all.
Money Vychozi_sazba_DPH(const Registr& registr, const Tfaktura& doklad);

} // namespace zel
