// The invoice register's rows: written from a document once, kept until the
// registry announces a change of that document.

#include "models/invoice_register_model.h"

#include "core/format.h"
#include "core/numbering.h"
#include "core/payment_rules.h"
#include "core/pricing.h"
#include "models/table_columns.h"

#include <cmath>

namespace zel {

namespace {

// Turns a date into a whole day number, with 0 standing for no date; floor drops the time of day,
// so a date at 45000.75 days becomes day 45000.
qint64 den(DateTime datum)
{
    return datum.isEmpty() ? 0 : static_cast<qint64>(std::floor(datum.days()));
}

// The inverse for display: day 0 gives an empty text, any other day its date as dd.MM.yyyy.
QString text_data(qint64 den)
{
    return den == 0 ? QString()
                    : DateTime::fromDays(static_cast<double>(den)).toQDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The description a register shows: the document's own, else its first item's.
QString popis_faktury(const Tfaktura& f)
{
    if (f.popis.isEmpty() && !f.polozky.empty())
        return f.polozky.front().popis;
    return f.popis;
}

// Only a document typed as a cancellation whose record really is a Tstorno yields the number it
// cancels; every other document gives an empty text, which the cancellation counts treat as
// cancelling nothing.
QString stornovane_cislo(const Tfaktura& f)
{
    const auto* s = f.typ == Ttyp_dokladu::storno ? dynamic_cast<const Tstorno*>(&f) : nullptr;
    return s ? s->storno : QString();
}

// The paid column's value: 0 unpaid, 1 paid without a date, else the day of payment.
qint64 hodnota_zaplaceni(const Tstav_zaplaceni& z)
{
    // An unpaid document sorts as 0, one paid without a known date as 1, and a dated payment by
    // its day number, so the three kinds stay apart when sorted.
    if (!z.Je_zaplacena())
        return 0;
    const auto datum = z.Datum_zaplaceni();
    return datum ? den(*datum) : 1;
}

} // namespace

// The Czech collator is made case-insensitive before any row is filled, and the rows are filled
// before the registry's announcements are connected, so the first change always finds a complete
// row list.
Model_faktur::Model_faktur(const Registr& registr, Tsmer smer, QObject* rodic)
    : QAbstractTableModel(rodic), m_registr(registr), m_smer(smer),
      m_razeni(QLocale(QLocale::Czech, QLocale::CzechRepublic)), m_doklady(registr, smer)
{
    m_razeni.setCaseSensitivity(Qt::CaseInsensitive);
    naplnit();
    connect(&registr, &Registr::Zmeneno, this, &Model_faktur::zmena);
}

// Computes everything a row shows, once: the partner is the customer for outgoing documents and
// the supplier otherwise, the currency code falls back to CZK when the document has none, and the
// rate day is DUZP or else the issue date. The number's order is issue day, sequence taken from
// the number by its format (0 when not numeric), the format (or the number itself when there is
// none), then the number.
Model_faktur::Radek_faktury Model_faktur::spocitat(const Tfaktura& f) const
{
    Radek_faktury r;
    r.cislo = f.cislo;
    r.popis = popis_faktury(f);
    r.partner = f.smer == Tsmer::odchozi ? f.odberatel.nazev : f.dodavatel.nazev;
    r.cena = Castka_k_uhrade(f, m_registr);
    r.cena_text = Castka_s_menou_na_text(r.cena, f.mena);
    r.kod_meny = f.mena ? f.mena->kod : QStringLiteral("CZK");
    r.stornuje = stornovane_cislo(f);
    r.zaplacena_castka = f.zaplacena_castka;
    r.vystaveno = den(f.datum_vystaveni);
    r.splatnost = den(f.datum_splatnosti);
    r.den_kurzu = den(f.DUZP.isEmpty() ? f.datum_vystaveni : f.DUZP);
    r.zaplaceni = f.zaplacena;
    r.typ = f.typ;
    const QString poradove = Vzit_poradove_cislo(f.cislo, f.format_cisla);
    r.poradi = {r.vystaveno, poradove.toLongLong(), f.format_cisla.isEmpty() ? f.cislo : f.format_cisla, f.cislo};
    return r;
}

// Rebuilds all rows in the order of m_doklady and counts, per cancelled number, how many
// cancellations name it; both containers are cleared first so counts are not added twice.
void Model_faktur::naplnit()
{
    m_radky.clear();
    m_storna.clear();
    m_radky.reserve(static_cast<std::size_t>(m_doklady.pocet()));
    for (int i = 0; i < m_doklady.pocet(); ++i) {
        m_radky.push_back(spocitat(*m_doklady.faktura(i)));
        if (!m_radky.back().stornuje.isEmpty())
            ++m_storna[m_radky.back().stornuje];
    }
}

// Applies each step reported by m_doklady at its position as it comes, which keeps m_radky aligned
// place for place with m_doklady.
void Model_faktur::zmena(const Zmena_registru& zmena)
{
    using Druh = Sledovane_doklady::Krok::Druh;
    for (const auto& krok : m_doklady.Zpracovat(zmena)) {
        switch (krok.druh) {
        case Druh::obnoveno:
            beginResetModel();
            naplnit();
            endResetModel();
            break;
        case Druh::vlozeno:
            beginInsertRows({}, krok.pozice, krok.pozice);
            m_radky.insert(m_radky.begin() + krok.pozice, spocitat(*krok.faktura));
            endInsertRows();
            // The cancellation count changes only after endInsertRows, so a dataChanged for the
            // new row never reaches views before the row exists.
            zmenit_storno({}, m_radky[krok.pozice].stornuje);
            break;
        case Druh::zmeneno: {
            // The number this row cancelled is read before the row is rewritten, so the count can
            // move from the old number to the new one.
            const QString stornovala = m_radky[krok.pozice].stornuje;
            m_radky[krok.pozice] = spocitat(*krok.faktura);
            oznamit_radek(krok.pozice);
            zmenit_storno(stornovala, m_radky[krok.pozice].stornuje);
            break;
        }
        case Druh::odebrano: {
            // Read before the erase, as the row is gone afterwards.
            const QString stornovala = m_radky[krok.pozice].stornuje;
            beginRemoveRows({}, krok.pozice, krok.pozice);
            m_radky.erase(m_radky.begin() + krok.pozice);
            endRemoveRows();
            zmenit_storno(stornovala, {});
            break;
        }
        }
    }
}

// A cancellation named `stare` and now names `nove`: the rows of the two
// numbers change their mark when they gain their first or lose their last
// cancellation.
void Model_faktur::zmenit_storno(const QString& stare, const QString& nove)
{
    // Example: a cancellation that named 101 now names 102; 101's count drops from 1 to 0, its
    // entry is erased and its row is re-announced, then 102's count rises from 0 to 1 and its row
    // is re-announced. A second cancellation of the same number changes nothing visible.
    if (stare == nove)
        return;
    if (!stare.isEmpty()) {
        auto it = m_storna.find(stare);
        if (it != m_storna.end() && --it.value() == 0) {
            m_storna.erase(it);
            // Radek gives -1 when the cancelled number has no row in this direction; nothing is
            // announced then.
            if (const int r = Radek(m_smer, stare); r >= 0)
                oznamit_radek(r, {Role_stornovana});
        }
    }
    if (!nove.isEmpty() && ++m_storna[nove] == 1)
        if (const int r = Radek(m_smer, nove); r >= 0)
            oznamit_radek(r, {Role_stornovana});
}

void Model_faktur::oznamit_radek(int radek, const QList<int>& role)
{
    // Covers every column of the row; an empty role list tells views that any role may have
    // changed.
    emit dataChanged(index(radek, 0), index(radek, pocet_sloupcu - 1), role);
}

int Model_faktur::rowCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(m_radky.size());
}

int Model_faktur::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : pocet_sloupcu;
}

int Model_faktur::Radek(Tsmer smer, const QString& cislo) const
{
    return smer == m_smer ? m_doklady.Pozice({smer, cislo}) : -1;
}

const Tfaktura* Model_faktur::Faktura(int radek) const
{
    // The document is looked up by the row's stored number, so this gives null when the registry
    // no longer holds it even while the row still stands.
    if (radek < 0 || radek >= rowCount())
        return nullptr;
    return m_registr.Najit_fakturu(m_smer, m_radky[static_cast<std::size_t>(radek)].cislo);
}

QString Model_faktur::Cislo(int radek) const
{
    return radek < 0 || radek >= rowCount() ? QString() : m_radky[static_cast<std::size_t>(radek)].cislo;
}

// Typed values for sorting: the number column yields the whole order tuple, amounts their units,
// dates their day numbers; unknown columns give an empty value.
QVariant Model_faktur::hodnota_razeni(const Radek_faktury& r, int sloupec) const
{
    switch (sloupec) {
    case cislo:
        return QVariant::fromValue(r.poradi);
    case popis:
        return r.popis;
    case cena:
        return QVariant::fromValue<qint64>(r.cena.units());
    case vystaveno:
        return QVariant::fromValue<qint64>(r.vystaveno);
    case splatnost:
        return QVariant::fromValue<qint64>(r.splatnost);
    case partner:
        return r.partner;
    case zaplaceno:
        return QVariant::fromValue<qint64>(hodnota_zaplaceni(r.zaplaceni));
    default:
        return {};
    }
}

const QCollatorSortKey& Model_faktur::klic(const Radek_faktury& r, int sloupec) const
{
    // The collation key is made on first use and cached in the row's mutable field; a row
    // rewritten by spocitat starts without keys, so a changed text never sorts by an old key.
    std::optional<QCollatorSortKey>& k = sloupec == popis ? r.klic_popisu : r.klic_partnera;
    if (!k)
        k.emplace(m_razeni.sortKey(sloupec == popis ? r.popis : r.partner));
    return *k;
}

bool Model_faktur::Pred(int radek_a, int radek_b, int sloupec) const
{
    const Radek_faktury& a = m_radky[static_cast<std::size_t>(radek_a)];
    const Radek_faktury& b = m_radky[static_cast<std::size_t>(radek_b)];
    // Three-way comparison built from < alone: -1, 1 or 0.
    auto porovnat = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    int c = 0;
    switch (sloupec) {
    case popis:
    case partner:
        c = klic(a, sloupec).compare(klic(b, sloupec));
        break;
    case cena:
        c = porovnat(a.cena.units(), b.cena.units());
        break;
    case vystaveno:
        c = porovnat(a.vystaveno, b.vystaveno);
        break;
    case splatnost:
        c = porovnat(a.splatnost, b.splatnost);
        break;
    case zaplaceno:
        c = porovnat(hodnota_zaplaceni(a.zaplaceni), hodnota_zaplaceni(b.zaplaceni));
        break;
    default:
        break;
    }
    // Rows equal in the column, or any column without a case here, fall back to the number's
    // order, so sorting does not depend on row position.
    if (c != 0)
        return c < 0;
    return a.poradi < b.poradi;
}

QVariant Model_faktur::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes and indexes with a parent before m_radky is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Radek_faktury& r = m_radky[static_cast<std::size_t>(index.row())];
    const int sloupec = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (sloupec) {
        case cislo:
            return r.cislo;
        case popis:
            return r.popis;
        case cena:
            return r.cena_text;
        case vystaveno:
            return text_data(r.vystaveno);
        case splatnost:
            return text_data(r.splatnost);
        case partner:
            return r.partner;
        case zaplaceno:
            return Text_zaplaceni(r.zaplaceni);
        }
        break;
    case Qt::ToolTipRole:
        if (sloupec == popis)
            return r.popis;
        if (sloupec == partner)
            return r.partner;
        // The payment tooltip appears only when the payment has a date.
        if (sloupec == zaplaceno && r.zaplaceni.Datum_zaplaceni())
            return Napoveda_zaplaceni(r.zaplaceni, r.zaplacena_castka);
        break;
    case Qt::TextAlignmentRole:
        if (sloupec == cena)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (sloupec == vystaveno || sloupec == splatnost || sloupec == zaplaceno)
            return QVariant::fromValue(Qt::AlignCenter);
        // Every column not named above is left-aligned.
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        if (sloupec == zaplaceno)
            return r.zaplaceni.Je_zaplacena() ? Qt::Checked : Qt::Unchecked;
        break;
    case Role_razeni:
        return hodnota_razeni(r, sloupec);
    case Role_typ_dokladu:
        return static_cast<int>(r.typ);
    case Role_cena:
        return QVariant::fromValue<qint64>(r.cena.units());
    case Role_zaplacena_castka:
        return QVariant::fromValue<qint64>(r.zaplacena_castka.units());
    case Role_kod_meny:
        return r.kod_meny;
    case Role_stornovana:
        // True while at least one cancellation of this direction names the row's number.
        return m_storna.contains(r.cislo);
    default:
        break;
    }
    return {};
}

QVariant Model_faktur::headerData(int sekce, Qt::Orientation orientace, int role) const
{
    // The partner column is headed Odběratel for outgoing documents and Dodavatel for incoming
    // ones, matching the partner spocitat takes.
    const QString partner = m_smer == Tsmer::odchozi ? QStringLiteral("Odběratel") : QStringLiteral("Dodavatel");
    return Zahlavi_sloupce({QStringLiteral("Číslo"), QStringLiteral("Popis"), QStringLiteral("Cena"),
                            QStringLiteral("Vystaveno"), QStringLiteral("Splatnost"), partner,
                            QStringLiteral("Zaplaceno")},
                           sekce, orientace, role);
}

Qt::ItemFlags Model_faktur::flags(const QModelIndex& index) const
{
    return Priznaky_bunky(index);
}

} // namespace zel
