#pragma once
// The rules of recording payments: what amount a payment state stores, when
// a proforma counts as paid in full, and what the "Zaplaceno" dialog and the
// register's "Zaplaceno" cell show. The register page and the dialog only
// bind these.

#include "core/model.h"
#include "core/money.h"

#include <QDate>
#include <QPoint>
#include <QString>

namespace zel {

// The paid amount a payment state stores: the document total when paid
// without a date (the check box), 0 when unpaid, the given amount when paid
// on a date (the dialog).
Money Zaplacena_castka(const Tstav_zaplaceni& stav, Money zadana, Money cena_dokladu);

// Whether a document counts as paid in full: paid, and by at least its
// amount to pay (a paid amount of four decimals counts in hundredths).
bool Zaplacena_v_plne_vysi(const Tstav_zaplaceni& stav, Money zaplaceno, Money k_uhrade);
// What is still to pay of a document: all of it when unpaid, the rest when
// paid in part, nothing when paid in full (or more). A document of a negative
// amount (a credit) counts the same way towards zero.
Money Zbyva_zaplatit(const Tstav_zaplaceni& stav, Money zaplaceno, Money k_uhrade);

// --- The "Zaplaceno" dialog -----------------------------------------------------

// The latest payment date the date picker offers: today (no future dates).
QDate Nejpozdejsi_datum_zaplaceni(const QDate& dnes);

// Whether the dialog acts on the marked rows of the page: some are marked
// and the selected row is one of them. Otherwise it acts on the selected
// row alone.
bool Zaplatit_oznacene(bool nektere_oznaceny, bool vybrany_oznacen);

// What the dialog opens with.
struct Predvyplneni_zaplaceni {
    QDate datum;
    Money castka;
    bool s_castkou = true; // the amount edit is shown
};
// The selected row's state: the row's payment date when it was paid on one
// (a date after today is shown as today, the latest the picker offers), else
// today; the amount edit, shown only when acting on the selected row alone,
// holds the paid amount of a paid document, else its total.
Predvyplneni_zaplaceni Predvyplnit_zaplaceni(const Tstav_zaplaceni& stav, Money zaplaceno, Money cena_dokladu,
                                             bool na_oznacenych, const QDate& dnes);

// The dialog's size and place: 124 wide, 75 high with the amount edit and 53
// without it; its top left corner 94 to the left of the "Zaplaceno" cell's
// left edge and 4 below its top (screen coordinates).
inline constexpr int kSirka_dialogu_zaplaceni = 124;
int Vyska_dialogu_zaplaceni(bool s_castkou);
QPoint Umisteni_dialogu_zaplaceni(const QPoint& bunka_vlevo_nahore);

// --- The register's "Zaplaceno" cell ----------------------------------------------

// The cell's text: the payment date as "dd.mm.yyyy" for a document paid on
// a date, a blank (empty) otherwise.
QString Text_zaplaceni(const Tstav_zaplaceni& stav);
// The cell's hint: the paid amount (without a currency) for a document paid
// on a date; none otherwise.
QString Napoveda_zaplaceni(const Tstav_zaplaceni& stav, Money zaplaceno);

} // namespace zel
