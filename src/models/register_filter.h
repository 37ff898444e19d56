#pragma once
// The filter bar of an invoice register as values, the rules that link its
// fields, and the proxy that shows the register's rows through it, sorted.
// Amounts are Money and dates day numbers: nothing is compared as text that
// is not shown as text, nothing as binary floating point.

#include "core/enums.h"
#include "core/money.h"
#include "models/invoice_register_model.h"

#include <QDate>
#include <QSortFilterProxyModel>

#include <array>
#include <functional>
#include <optional>

namespace zel {

// The three states of the paid box: grayed at start (unpaid and paid
// documents, those paid on a date only within the paid range), checked (paid
// only) and unchecked (unpaid only). A click moves to the next state.
enum class Filtr_zaplaceni { vse, zaplacene, nezaplacene };
Filtr_zaplaceni Dalsi_stav_zaplaceni(Filtr_zaplaceni stav);
// The hint of the box: what the next click shows.
QString Napoveda_filtru_zaplaceni(Filtr_zaplaceni stav);

// The document types in the order of their boxes: "Běžná", "Proforma",
// "Zálohová", "Storno", "Opravná".
using Typy_filtru = std::array<bool, 5>;
int Poradi_typu(Ttyp_dokladu typ); // -1 for cash receipts

struct Filtr_registru {
    Typy_filtru typy{true, true, true, true, true};
    QString cislo, popis, partner; // contained in the shown text, any case
    Money castka_od, castka_do;    // no bound unless above 0 (Castka_filtru of the edits)
    QDate vystaveno_od, vystaveno_do, splatnost_od, splatnost_do, zaplaceno_od, zaplaceno_do;
    Filtr_zaplaceni zaplaceni = Filtr_zaplaceni::vse;
};

// The ranges at start: issued, due and paid from 1 January of this year;
// issued to a month from today, due to two months from today, paid to today.
void Nastavit_vychozi_rozsahy(Filtr_registru& filtr, QDate dnes);
// After midnight: the ranges that still hold the defaults of `vcera` take
// those of `dnes`.
void Posunout_vychozi_rozsahy(Filtr_registru& filtr, QDate vcera, QDate dnes);

// The date pickers keep their pairs ordered and linked: the picker that
// changed, with the new date already in the filter.
enum class Datum_filtru { vystaveno_od, vystaveno_do, splatnost_od, splatnost_do, zaplaceno_od, zaplaceno_do };
void Propojit_data(Filtr_registru& filtr, Datum_filtru zmenene);

// A click on a type box (its new state already in `typy`); with Ctrl a box
// just checked, or unchecked while the four others are checked, becomes the
// only one checked; a click that leaves none checked checks all five again.
Typy_filtru Typy_po_kliknuti(Typy_filtru typy, int box, bool ctrl);

// Whether a row passes the filter.
bool Prochazi_filtrem(const Model_faktur::Radek_faktury& radek, const Filtr_registru& filtr);

// "Celkem 0 faktur", "Celkem 1 faktura", "Celkem 3 faktury", "Celkem 5 faktur".
QString Popis_poctu_faktur(int pocet);

// The rate of a currency to crowns for a day; nothing when none is known.
using Kurz_ke_dni_meny = std::function<std::optional<Money>(const QString& kod, const QDate& den)>;

struct Souhrn_registru {
    int pocet = 0;
    Money cena;                  // the shown rows' totals in crowns
    Money zaplaceno;             // their paid amounts in crowns
    int bez_kurzu = 0;           // rows in another currency whose rate is not known (counted without them)
    QStringList cisla_bez_kurzu; // their numbers, in the shown order
};

// What the summary says of the documents its sums leave out for want of a
// rate: "(součty bez 1 dokladu v cizí měně, jehož kurz chybí)", "(součty bez
// 3 dokladů …, jejichž kurz chybí)"; empty when none is left out.
QString Popis_dokladu_bez_kurzu(int pocet);
// Its hint: the numbers of those documents (the first ten, then "a další").
QString Napoveda_dokladu_bez_kurzu(const QStringList& cisla);

// The register's rows through the filter, sorted by a column (the number's
// order breaking ties), default: issued, newest first.
class Filtr_faktur : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit Filtr_faktur(Model_faktur& model, QObject* rodic = nullptr);

    const Filtr_registru& filtr() const { return m_filtr; }
    void Nastavit_filtr(const Filtr_registru& filtr);
    Model_faktur& model() const { return m_model; }
    // The document row (in the register model) of a shown row; -1 for none.
    int Radek_modelu(int radek) const;
    // The summary of the shown rows: count, totals and paid amounts, a
    // foreign currency converted with the rate of its document's day (R2).
    Souhrn_registru Souhrn(const Kurz_ke_dni_meny& kurz) const;

protected:
    bool filterAcceptsRow(int radek, const QModelIndex& rodic) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    Model_faktur& m_model;
    Filtr_registru m_filtr;
};

} // namespace zel
