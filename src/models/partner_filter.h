#pragma once
// The partner register as the page shows it: the rows of Model_partneru
// that the filter lets through, in the chosen order, and the summary line
// under them.
//
// The filter: IČ or name contains the text (case-insensitive), debt and
// received amount within their ranges (a bound counts only above zero,
// amount_filter.h). Sorting compares the amounts as Money, exactly; the
// register of the older program sorted and filtered a hidden column of
// floating-point numbers, which was only its grid's way of holding them.
// Names and IČ sort by the Czech alphabet, letter case aside; equal values
// keep the rows ordered by name and identifier. The register starts sorted
// by name, ascending, and a rewritten row takes its place again at once.

#include "core/amount_filter.h"
#include "models/partner_model.h"

#include <QCollator>
#include <QSortFilterProxyModel>

namespace zel {

struct Filtr_partneru {
    QString text; // IČ or name contains it; empty: every partner
    Rozsah_castek dluh;
    Rozsah_castek prijato;
    bool operator==(const Filtr_partneru&) const = default;
};

// Whether a partner's row passes the filter.
bool Vyhovuje_filtru(const Filtr_partneru& filtr, const QString& IC, const QString& nazev, Money dluh, Money prijato);

// The summary line: "Celkem N partner…" and the sums of the rows shown,
// each amount as the register shows amounts (Castka_na_text).
struct Souhrn_partneru {
    int pocet = 0;
    Money dluh;
    Money prijato;
    QString Text_poctu() const;
    QString Text_dluhu() const;
    QString Text_prijato() const;
};

class Razeni_partneru : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit Razeni_partneru(Model_partneru& model, QObject* rodic = nullptr);

    const Filtr_partneru& filtr() const { return m_filtr; }
    void Nastavit_filtr(const Filtr_partneru& filtr);

    // The sums of the rows that are shown now.
    Souhrn_partneru Souhrn() const;
    // The shown row of a partner by its identifier (case-insensitive); -1
    // when it is filtered out or not there.
    int Radek(const QString& ID) const;
    QString ID(int radek) const;
    // The partner of a shown row, from the registry.
    const Tpartner* Partner(int radek) const;
    Model_partneru& model() const { return m_model; }

protected:
    bool filterAcceptsRow(int radek, const QModelIndex& rodic) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    Model_partneru& m_model;
    Filtr_partneru m_filtr;
    QCollator m_abeceda;
};

} // namespace zel
