// The partner register's rows and the documents' shares in their sums.

#include "models/partner_model.h"

#include "core/format.h"
#include "core/payment_rules.h"
#include "core/pricing.h"
#include "models/table_columns.h"

#include <QSet>

namespace zel {

using Co = Zmena_registru::Co;
using Jak = Zmena_registru::Jak;

// Builds the rows and the documents' shares at once, then follows every registry change.
Model_partneru::Model_partneru(const Registr& registr, QObject* rodic)
    : QAbstractTableModel(rodic), m_registr(registr), m_doklady(registr, std::nullopt)
{
    naplnit();
    connect(&registr, &Registr::Zmeneno, this, &Model_partneru::zmena);
}

Model_partneru::Radek_partnera Model_partneru::radek_partnera(const Tpartner& p) const
{
    // The name and IČ come from the partner's company; a partner without one keeps them empty.
    // Sums start at zero.
    Radek_partnera r;
    r.partner = &p;
    r.firma = p.firma.get();
    r.ID = p.ID;
    if (r.firma) {
        r.IC = r.firma->IC;
        r.nazev = r.firma->nazev;
    }
    return r;
}

Model_partneru::Podil Model_partneru::podil(const Tfaktura& f) const
{
    Podil podil;
    // Documents without a partner and proformas add nothing.
    if (!f.partner || f.typ == Ttyp_dokladu::proforma)
        return podil;
    podil.partner = f.partner;
    // Received counts only once the document is paid. The debt is what remains of the amount due.
    if (f.zaplacena.Je_zaplacena())
        podil.prijato = f.zaplacena_castka;
    podil.dluh = Zbyva_zaplatit(f.zaplacena, f.zaplacena_castka, Castka_k_uhrade(f, m_registr));
    return podil;
}

void Model_partneru::naplnit()
{
    m_radky.clear();
    m_radky.reserve(m_registr.partneri().size());
    for (const Tpartner* p : m_registr.partneri())
        m_radky.push_back(radek_partnera(*p));
    // The indexes are built before the shares are added, because pricist finds rows through them.
    preindexovat();
    m_podily.clear();
    // m_podily holds one share per tracked document, at the same position. zmena_dokladu relies on
    // this when it applies steps by position.
    m_podily.reserve(static_cast<std::size_t>(m_doklady.pocet()));
    for (int i = 0; i < m_doklady.pocet(); ++i)
        m_podily.push_back(podil(*m_doklady.faktura(i)));
    secist();
}

// The sums of every row from the shares.
void Model_partneru::secist()
{
    for (auto& r : m_radky)
        r.dluh = r.prijato = Money();
    // The changed set is unused here; callers report the whole range themselves.
    QSet<int> zmenene;
    for (const Podil& p : m_podily)
        pricist(p, 1, zmenene);
}

void Model_partneru::pricist(const Podil& podil, int znamenko, QSet<int>& zmenene)
{
    // Shares of zero add nothing, and a partner with no row is skipped.
    if (!podil.partner || (podil.dluh.isZero() && podil.prijato.isZero()))
        return;
    const int radek = m_radky_dle_partnera.value(podil.partner, -1);
    if (radek < 0)
        return;
    Radek_partnera& r = m_radky[static_cast<std::size_t>(radek)];
    // A positive sign adds the share and any other sign subtracts it. A changed document is
    // therefore first taken out with its old share and then added back with the new one.
    if (znamenko > 0) {
        r.dluh += podil.dluh;
        r.prijato += podil.prijato;
    } else {
        r.dluh -= podil.dluh;
        r.prijato -= podil.prijato;
    }
    zmenene.insert(radek);
}

void Model_partneru::preindexovat()
{
    // The indexes are rebuilt from scratch because a removal or a renamed identifier shifts or
    // changes the keys. Identifiers are case-folded so lookups ignore letter case.
    m_radky_dle_ID.clear();
    m_radky_dle_partnera.clear();
    for (int i = 0; i < static_cast<int>(m_radky.size()); ++i) {
        Zapsat_prvni(m_radky_dle_ID, m_radky[static_cast<std::size_t>(i)].ID.toCaseFolded(), i);
        Zapsat_prvni(m_radky_dle_partnera, m_radky[static_cast<std::size_t>(i)].partner, i);
    }
}

void Model_partneru::zmena(const Zmena_registru& z)
{
    switch (z.co) {
    case Co::data_firmy:
        // A change of the company's data rebuilds everything inside a model reset.
        beginResetModel();
        m_doklady.Nacist();
        naplnit();
        endResetModel();
        break;
    case Co::partner:
        zmena_partnera(z);
        break;
    case Co::faktura:
        zmena_dokladu(z);
        break;
    case Co::firma:
        // Only rows whose partner points to the changed company refresh their IČ and name; their
        // sums stay as they are.
        if (z.jak == Jak::zmeneno) {
            const Tfirma* firma = m_registr.Najit_firmu(z.klic);
            for (int i = 0; i < static_cast<int>(m_radky.size()); ++i) {
                Radek_partnera& r = m_radky[static_cast<std::size_t>(i)];
                if (firma && r.firma == firma) {
                    const Radek_partnera novy = radek_partnera(*r.partner);
                    r.IC = novy.IC;
                    r.nazev = novy.nazev;
                    oznamit_radek(i, IC, nazev);
                }
            }
        }
        break;
    default:
        break;
    }
}

void Model_partneru::zmena_partnera(const Zmena_registru& z)
{
    switch (z.jak) {
    case Jak::pridano: {
        const auto partneri = m_registr.partneri();
        // The registry's last partner is tried first, and a lookup by key follows only when it is
        // not the one added.
        const Tpartner* p = partneri.empty() ? nullptr : partneri.back();
        if (!p || p->ID != z.klic)
            p = m_registr.Najit_partnera(z.klic);
        if (!p)
            return;
        const int radek = static_cast<int>(m_radky.size());
        beginInsertRows({}, radek, radek);
        m_radky.push_back(radek_partnera(*p));
        Zapsat_prvni(m_radky_dle_ID, p->ID.toCaseFolded(), radek);
        Zapsat_prvni(m_radky_dle_partnera, p, radek);
        // Documents already linked to the new partner add their shares to the new row before
        // endInsertRows.
        QSet<int> zmenene;
        for (const Podil& podil : m_podily)
            if (podil.partner == p)
                pricist(podil, 1, zmenene);
        endInsertRows();
        break;
    }
    case Jak::zmeneno: {
        // A renamed partner is found by its previous key.
        const int radek = Radek(z.puvodni_klic.isEmpty() ? z.klic : z.puvodni_klic);
        const Tpartner* p = m_registr.Najit_partnera(z.klic);
        if (radek < 0 || !p)
            return;
        Radek_partnera& r = m_radky[static_cast<std::size_t>(radek)];
        Radek_partnera novy = radek_partnera(*p);
        // The sums carry over, since they come from documents and not from the partner's own data.
        novy.dluh = r.dluh;
        novy.prijato = r.prijato;
        r = std::move(novy);
        // The index is rebuilt only when the key changed.
        if (!z.puvodni_klic.isEmpty())
            preindexovat();
        oznamit_radek(radek);
        break;
    }
    case Jak::odebrano: {
        const int radek = Radek(z.klic);
        if (radek < 0)
            return;
        const Tpartner* odebrany = m_radky[static_cast<std::size_t>(radek)].partner;
        beginRemoveRows({}, radek, radek);
        m_radky.erase(m_radky.begin() + radek);
        // Removing a row shifts every later row, so both indexes are rebuilt.
        preindexovat();
        endRemoveRows();
        // The registry no longer links documents to the removed partner.
        for (Podil& podil : m_podily)
            if (podil.partner == odebrany)
                podil = Podil();
        break;
    }
    case Jak::nahrazeno:
        break;
    }
}

void Model_partneru::zmena_dokladu(const Zmena_registru& z)
{
    using Druh = Sledovane_doklady::Krok::Druh;
    QSet<int> zmenene;
    // The steps refer to positions in the tracked list, which match m_podily one to one.
    for (const auto& krok : m_doklady.Zpracovat(z)) {
        // A full refresh rebuilds every share and sum, reports the amount columns of all rows and
        // ignores any later steps.
        if (krok.druh == Druh::obnoveno) {
            m_podily.clear();
            for (int i = 0; i < m_doklady.pocet(); ++i)
                m_podily.push_back(podil(*m_doklady.faktura(i)));
            secist();
            if (!m_radky.empty())
                emit dataChanged(index(0, dluh), index(rowCount() - 1, prijato));
            return;
        }
        const auto misto = m_podily.begin() + krok.pozice;
        switch (krok.druh) {
        case Druh::obnoveno:
            break;
        case Druh::vlozeno:
            // insert returns the new share, which is then added to its partner's sums.
            pricist(*m_podily.insert(misto, podil(*krok.faktura)), 1, zmenene);
            break;
        case Druh::zmeneno:
            // An unchanged share skips the work; a changed one is subtracted as it was and added
            // back as it is now.
            if (const Podil novy = podil(*krok.faktura); !(novy == *misto)) {
                pricist(*misto, -1, zmenene);
                *misto = novy;
                pricist(*misto, 1, zmenene);
            }
            break;
        case Druh::odebrano:
            pricist(*misto, -1, zmenene);
            m_podily.erase(misto);
            break;
        }
    }
    // Only the debt and received columns of rows whose sums changed are reported.
    for (int radek : zmenene)
        oznamit_radek(radek, dluh, prijato);
}

void Model_partneru::oznamit_radek(int radek, int od, int po)
{
    emit dataChanged(index(radek, od), index(radek, po));
}

int Model_partneru::rowCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(m_radky.size());
}

int Model_partneru::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : pocet_sloupcu;
}

int Model_partneru::Radek(const QString& ID) const
{
    // The ID is case-folded like the index, so identifiers that differ only in letter case find
    // the same row; -1 when absent.
    return m_radky_dle_ID.value(ID.toCaseFolded(), -1);
}

const Tpartner* Model_partneru::Partner(int radek) const
{
    if (radek < 0 || radek >= rowCount())
        return nullptr;
    // The partner is looked up by identifier in the registry rather than through the stored
    // pointer.
    return m_registr.Najit_partnera(m_radky[static_cast<std::size_t>(radek)].ID);
}

Money Model_partneru::Dluh(int radek) const
{
    // The at call throws on a row out of range.
    return m_radky.at(static_cast<std::size_t>(radek)).dluh;
}
Money Model_partneru::Prijato(int radek) const
{
    return m_radky.at(static_cast<std::size_t>(radek)).prijato;
}

QVariant Model_partneru::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Radek_partnera& r = m_radky[static_cast<std::size_t>(index.row())];
    const int sloupec = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (sloupec) {
        case IC:
            return r.IC;
        case nazev:
            return r.nazev;
        case dluh:
            return Castka_na_text(r.dluh);
        case prijato:
            return Castka_na_text(r.prijato);
        }
        break;
    case Qt::ToolTipRole:
        if (sloupec == nazev)
            return r.nazev;
        break;
    case Qt::TextAlignmentRole:
        if (sloupec == dluh || sloupec == prijato)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Role_razeni:
    case Role_hodnota:
        switch (sloupec) {
        case IC:
            return r.IC;
        case nazev:
            return r.nazev;
        case dluh:
            // For sorting, the amount goes out as its integer units (qint64); Role_hodnota gives
            // the Money itself.
            return role == Role_hodnota ? QVariant::fromValue(r.dluh) : QVariant::fromValue<qint64>(r.dluh.units());
        case prijato:
            return role == Role_hodnota ? QVariant::fromValue(r.prijato)
                                        : QVariant::fromValue<qint64>(r.prijato.units());
        }
        break;
    case Role_ID:
        return r.ID;
    default:
        break;
    }
    return {};
}

QVariant Model_partneru::headerData(int sekce, Qt::Orientation orientace, int role) const
{
    return Zahlavi_sloupce(
        {QStringLiteral("IČ"), QStringLiteral("Název"), QStringLiteral("Dluh"), QStringLiteral("Přijato")}, sekce,
        orientace, role);
}

Qt::ItemFlags Model_partneru::flags(const QModelIndex& index) const
{
    return Priznaky_bunky(index);
}

} // namespace zel
