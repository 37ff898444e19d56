#pragma once
// The register of one direction's documents: one row per document of the
// registry, the register's visible columns with their texts as the register
// shows them, and typed values for sorting and filtering.
//
// Everything a row shows is computed once, when the row is written: the
// amount to pay (Castka_k_uhrade), the texts and the sort values. The model follows the
// registry's announcements: a changed document rewrites its one row
// (dataChanged for that row only), an added or removed document inserts or
// removes its row, a renumbered or replaced document keeps its row, and only
// a replacement of the company's data (a company load) resets the model.
// data() never reads a document, so the rows stay readable while a batch of
// changes is under way.

#include "models/document_list.h"
#include "models/roles.h"

#include <QAbstractTableModel>
#include <QCollator>

#include <optional>

#include <vector>

namespace zel {

class Model_faktur : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sloupec { cislo, popis, cena, vystaveno, splatnost, partner, zaplaceno, pocet_sloupcu };

    Model_faktur(const Registr& registr, Tsmer smer, QObject* rodic = nullptr);

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation orientace, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Tsmer smer() const { return m_smer; }
    // The row of a document; -1 when the model has none (another direction).
    int Radek(Tsmer smer, const QString& cislo) const;
    // The document of a row, found in the registry by its number; none when
    // it is no longer there.
    const Tfaktura* Faktura(int radek) const;
    QString Cislo(int radek) const;
    // The register's order of two rows by a column: that column's value, then
    // the number's order (issue day, sequence, format, number).
    bool Pred(int radek_a, int radek_b, int sloupec) const;

    // What a row holds, as written from its document.
    struct Radek_faktury {
        QString cislo;
        QString popis;
        QString partner;
        QString cena_text;
        QString kod_meny;
        QString stornuje; // a cancellation: the number it cancels
        Money cena;
        Money zaplacena_castka;
        qint64 vystaveno = 0; // day numbers; 0 for no date
        qint64 splatnost = 0;
        qint64 den_kurzu = 0; // the day of the rate to crowns (DUZP, else the issue date)
        Tstav_zaplaceni zaplaceni;
        Ttyp_dokladu typ = Ttyp_dokladu::bezna;
        Poradi_dokladu poradi;
        // Czech collation keys of the texts, made when first sorted by them.
        mutable std::optional<QCollatorSortKey> klic_popisu, klic_partnera;
    };

    const Radek_faktury& Hodnoty(int radek) const { return m_radky[static_cast<std::size_t>(radek)]; }

private:
    Radek_faktury spocitat(const Tfaktura& f) const;
    void naplnit();
    void zmena(const Zmena_registru& zmena);
    void zmenit_storno(const QString& stare, const QString& nove);
    QVariant hodnota_razeni(const Radek_faktury& r, int sloupec) const;
    void oznamit_radek(int radek, const QList<int>& role = {});

    const QCollatorSortKey& klic(const Radek_faktury& r, int sloupec) const;

    const Registr& m_registr;
    Tsmer m_smer;
    QCollator m_razeni;
    Sledovane_doklady m_doklady;
    std::vector<Radek_faktury> m_radky; // beside m_doklady, place for place
    QHash<QString, int> m_storna;       // number -> cancellations of the direction naming it
};

} // namespace zel
