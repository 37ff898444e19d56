#pragma once
// The item rows of the document being edited: description, quantity, unit,
// unit price, price type and VAT rate, and the row's base and price as the
// invoice page computes them. Rows are edited through setData with typed
// values (Quantity, Money, Ttyp_ceny, QString; number texts as the page's
// fields accept them are read too), and inserted, removed and moved like any
// table rows. Every change goes into the draft, which recomputes the row's
// labels and the totals and says when the totals changed.
//
// A deduction row (of a settlement) is read-only; the page may still remove
// it as part of a derived document.

#include "models/roles.h"

#include <QAbstractTableModel>

namespace zel {

class Rozpracovany_doklad;
struct Tpolozka;

class Model_polozek : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sloupec { popis, pocet, jednotka, cena, typ_ceny, DPH, zaklad, cena_celkem, pocet_sloupcu };

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation orientace, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& hodnota, int role = Qt::EditRole) override;
    // New rows are empty: quantity 1, price type "bez daně", and with VAT
    // the last rate the rate boxes offer.
    bool insertRows(int radek, int pocet, const QModelIndex& rodic = {}) override;
    bool removeRows(int radek, int pocet, const QModelIndex& rodic = {}) override;
    bool moveRows(const QModelIndex& zdroj, int radek, int pocet, const QModelIndex& cil, int cilovy_radek) override;

    // A stored item put in as a row (its labels from the stored values).
    bool Vlozit(int radek, const Tpolozka& polozka);
    // The whole item of a row at once (recomputed as an edited row).
    bool Zmenit(int radek, const Tpolozka& polozka);
    const Tpolozka& Polozka(int radek) const;

private:
    friend class Rozpracovany_doklad;
    explicit Model_polozek(Rozpracovany_doklad& doklad);
    void prepocteno(int od, int po);

    Rozpracovany_doklad& m_doklad;
};

} // namespace zel
