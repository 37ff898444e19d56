/*
 * Decides which rows of Model_partneru pass the filter and in what order they are shown.
 * filterAcceptsRow reads the IČ and the name through Role_hodnota and the amounts through Dluh and
 * Prijato, then hands them to Vyhovuje_filtru. lessThan compares the sort column and breaks ties
 * by name, then by identifier. Nastavit_filtr refilters only when the filter really changes.
 * Souhrn, Radek and Partner translate between shown rows and the source rows.
 */
#include "models/partner_filter.h"

#include "core/format.h"
#include "core/partner_rules.h"

namespace zel {

bool Vyhovuje_filtru(const Filtr_partneru& filtr, const QString& IC, const QString& nazev, Money dluh, Money prijato)
{
    // An empty text lets every partner through; otherwise the IČ or the name must contain it.
    if (!filtr.text.isEmpty() && !IC.contains(filtr.text, Qt::CaseInsensitive)
        && !nazev.contains(filtr.text, Qt::CaseInsensitive))
        return false;
    return filtr.dluh.Obsahuje(dluh) && filtr.prijato.Obsahuje(prijato);
}

QString Souhrn_partneru::Text_poctu() const
{
    return Celkem_partneru(pocet);
}
QString Souhrn_partneru::Text_dluhu() const
{
    return Castka_na_text(dluh);
}
QString Souhrn_partneru::Text_prijato() const
{
    return Castka_na_text(prijato);
}

Razeni_partneru::Razeni_partneru(Model_partneru& model, QObject* rodic)
    : QSortFilterProxyModel(rodic), m_model(model), m_abeceda(QLocale(QLocale::Czech, QLocale::CzechRepublic))
{
    // Names compare by the Czech collation, ignoring letter case. Dynamic sorting puts a changed
    // row back in order at once.
    m_abeceda.setCaseSensitivity(Qt::CaseInsensitive);
    setSourceModel(&model);
    setDynamicSortFilter(true);
    sort(Model_partneru::nazev, Qt::AscendingOrder);
}

void Razeni_partneru::Nastavit_filtr(const Filtr_partneru& filtr)
{
    // An equal filter skips refiltering.
    if (filtr == m_filtr)
        return;
    m_filtr = filtr;
    invalidateRowsFilter();
}

bool Razeni_partneru::filterAcceptsRow(int radek, const QModelIndex&) const
{
    const auto text = [&](int sloupec) { return m_model.data(m_model.index(radek, sloupec), Role_hodnota).toString(); };
    return Vyhovuje_filtru(m_filtr, text(Model_partneru::IC), text(Model_partneru::nazev), m_model.Dluh(radek),
                           m_model.Prijato(radek));
}

bool Razeni_partneru::lessThan(const QModelIndex& a, const QModelIndex& b) const
{
    const int ra = a.row(), rb = b.row();
    const auto text = [&](int radek, int sloupec) {
        return m_model.data(m_model.index(radek, sloupec), Role_hodnota).toString();
    };
    int c = 0;
    switch (a.column()) {
    case Model_partneru::dluh:
        // Gives a three-way result: -1 when less; otherwise the bool converts to 1 when greater
        // and 0 when equal.
        c = m_model.Dluh(ra) < m_model.Dluh(rb) ? -1 : m_model.Dluh(rb) < m_model.Dluh(ra);
        break;
    case Model_partneru::prijato:
        c = m_model.Prijato(ra) < m_model.Prijato(rb) ? -1 : m_model.Prijato(rb) < m_model.Prijato(ra);
        break;
    default:
        c = m_abeceda.compare(text(ra, a.column()), text(rb, a.column()));
        break;
    }
    if (c == 0 && a.column() != Model_partneru::nazev)
        c = m_abeceda.compare(text(ra, Model_partneru::nazev), text(rb, Model_partneru::nazev));
    if (c == 0) {
        const QString ida = m_model.data(m_model.index(ra, 0), Role_ID).toString();
        const QString idb = m_model.data(m_model.index(rb, 0), Role_ID).toString();
        // The identifier makes the order total, so rows with equal values always keep the same
        // order.
        c = ida.compare(idb, Qt::CaseInsensitive);
    }
    return c < 0;
}

Souhrn_partneru Razeni_partneru::Souhrn() const
{
    Souhrn_partneru s;
    s.pocet = rowCount();
    for (int i = 0; i < s.pocet; ++i) {
        // Walks the rows in shown order and sums the source rows they map to.
        const int radek = mapToSource(index(i, 0)).row();
        s.dluh += m_model.Dluh(radek);
        s.prijato += m_model.Prijato(radek);
    }
    return s;
}

int Razeni_partneru::Radek(const QString& ID) const
{
    const int radek = m_model.Radek(ID);
    // A row that is filtered out maps to an invalid index, whose row is -1.
    return radek < 0 ? -1 : mapFromSource(m_model.index(radek, 0)).row();
}

QString Razeni_partneru::ID(int radek) const
{
    return index(radek, 0).data(Role_ID).toString();
}

const Tpartner* Razeni_partneru::Partner(int radek) const
{
    if (radek < 0 || radek >= rowCount())
        return nullptr;
    return m_model.Partner(mapToSource(index(radek, 0)).row());
}

} // namespace zel
