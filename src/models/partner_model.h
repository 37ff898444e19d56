#pragma once
// The partner register: one row per partner of the registry with its IČ, its
// name, what it owes and what it has paid. Debt and received amount come from
// the documents that name the partner (either direction, proforma invoices
// left out): the debt is what is still to pay of each (the whole amount to
// pay of an unpaid one, the rest of a partly paid one), the received amount
// the sum of the paid amounts of the paid ones, each in the document's own
// currency without conversion.
//
// Each document's share is computed once and kept; an announced change of a
// document moves its share between partners and rewrites only the rows whose
// sums changed. Partner announcements insert, rewrite or remove their row; a
// change of a known company rewrites the rows of the partners that use it.
// Only a replacement of the company's data resets the model.

#include "models/document_list.h"
#include "models/roles.h"

#include <QAbstractTableModel>

#include <vector>

namespace zel {

class Model_partneru : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sloupec { IC, nazev, dluh, prijato, pocet_sloupcu };

    explicit Model_partneru(const Registr& registr, QObject* rodic = nullptr);

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation orientace, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The row of a partner by its identifier (case-insensitive); -1 when none.
    int Radek(const QString& ID) const;
    // The partner of a row, found in the registry by its identifier.
    const Tpartner* Partner(int radek) const;
    Money Dluh(int radek) const;
    Money Prijato(int radek) const;

private:
    struct Radek_partnera {
        const Tpartner* partner = nullptr; // identity only: compared, read only while handling a change
        const Tfirma* firma = nullptr;
        QString ID;
        QString IC;
        QString nazev;
        Money dluh;
        Money prijato;
    };
    // What one document adds to its partner's row.
    struct Podil {
        const Tpartner* partner = nullptr;
        Money dluh;
        Money prijato;
        bool operator==(const Podil&) const = default;
    };

    Radek_partnera radek_partnera(const Tpartner& p) const;
    Podil podil(const Tfaktura& f) const;
    void naplnit();
    void secist();
    void pricist(const Podil& podil, int znamenko, QSet<int>& zmenene);
    void preindexovat();
    void zmena(const Zmena_registru& zmena);
    void zmena_partnera(const Zmena_registru& zmena);
    void zmena_dokladu(const Zmena_registru& zmena);
    void oznamit_radek(int radek, int od = IC, int po = prijato);

    const Registr& m_registr;
    Sledovane_doklady m_doklady;
    std::vector<Podil> m_podily; // beside m_doklady, place for place
    std::vector<Radek_partnera> m_radky;
    QHash<QString, int> m_radky_dle_ID; // folded ID -> first row
    QHash<const Tpartner*, int> m_radky_dle_partnera;
};

} // namespace zel
