// The draft's item rows as a table: what the invoice page's rows show and
// edit, with every change passed to the draft.

#include "models/item_model.h"

#include "core/format.h"
#include "models/draft_document.h"
#include "models/item_rows.h"
#include "models/table_columns.h"

namespace zel {

namespace {

// A number typed as the page's fields take it (decimal comma or point, blanks
// ignored); none when it is no number.
std::optional<Money> cislo_z_textu(QString text)
{
    // The text arrives by value, so turning every point into a comma leaves the caller's string as
    // it was. "1.5" and "1,5" then read as the same number.
    return Precist_castku(text.replace(QLatin1Char('.'), QLatin1Char(',')));
}

// A Money value is taken as it is and a string is read as typed. Any other variant type, such as
// int or double, gives none, so setData refuses the edit.
std::optional<Money> castka(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.metaType() == QMetaType::fromType<QString>())
        return cislo_z_textu(v.toString());
    return std::nullopt;
}

std::optional<Quantity> mnozstvi(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Quantity>())
        return v.value<Quantity>();
    // A string counts only when it reads as an amount after the point-to-comma step. The quantity
    // itself is then converted by Text_na_cislo from the original text with its spaces removed.
    if (v.metaType() == QMetaType::fromType<QString>() && cislo_z_textu(v.toString()))
        return Text_na_cislo(v.toString().remove(QLatin1Char(' ')));
    return std::nullopt;
}

std::optional<Ttyp_ceny> druh_ceny(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Ttyp_ceny>())
        return v.value<Ttyp_ceny>();
    // A string is matched against the displayed names of the price types.
    if (v.metaType() == QMetaType::fromType<QString>())
        return Typ_ceny_ze_zobrazeni(v.toString());
    return std::nullopt;
}

// The page refuses lines beyond the largest amount a document holds.
bool v_rozsahu(const Tpolozka& p)
{
    // Both the unit price and the line product must be document amounts. A price that fits on its
    // own is still refused when quantity times price does not fit.
    return Je_castka_dokladu(p.cena) && Je_castka_dokladu(Exact(p.pocet) * p.cena);
}

} // namespace

// Only Rozpracovany_doklad, a friend, builds the model. Replacing the draft's whole content is
// wrapped in a model reset, so views drop every index before the items change and reread all rows
// afterwards.
Model_polozek::Model_polozek(Rozpracovany_doklad& doklad) : m_doklad(doklad)
{
    connect(&doklad, &Rozpracovany_doklad::Pred_nahrazenim, this, &Model_polozek::beginResetModel);
    connect(&doklad, &Rozpracovany_doklad::Nahrazeno, this, &Model_polozek::endResetModel);
}

int Model_polozek::rowCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(m_doklad.faktura().polozky.size());
}

int Model_polozek::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : pocet_sloupcu;
}

// The at call throws on a row outside the items. A negative row becomes a huge size_t and throws
// too.
const Tpolozka& Model_polozek::Polozka(int radek) const
{
    return m_doklad.faktura().polozky.at(static_cast<std::size_t>(radek));
}

QVariant Model_polozek::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tpolozka& p = Polozka(index.row());
    // The row's computed amounts are fetched for every role, even for roles that return nothing.
    const Castky_radku& c = m_doklad.Castky_polozky(index.row());
    const bool s_DPH = m_doklad.Pocita_s_DPH();
    const int sloupec = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (sloupec) {
        case popis:
            return p.popis;
        case pocet:
            return Cislo_na_prosty_text(p.pocet);
        case jednotka:
            return p.jednotka;
        case cena:
            return Castka_na_prosty_text(p.cena);
        case typ_ceny:
            return Zobrazovany_nazev(p.typ_ceny);
        case DPH:
            return Castka_na_prosty_text(p.DPH);
        case zaklad:
            // Without VAT the base column is shown blank rather than as zero.
            return s_DPH ? c.zaklad_text() : QString();
        case cena_celkem:
            return c.cena_text();
        }
        break;
    // Editors and Kopirovat_do_vsech_radku read the same typed values here, and setData takes them
    // back in either role.
    case Qt::EditRole:
    case Role_hodnota:
        switch (sloupec) {
        case popis:
            return p.popis;
        case pocet:
            return QVariant::fromValue(p.pocet);
        case jednotka:
            return p.jednotka;
        case cena:
            return QVariant::fromValue(p.cena);
        case typ_ceny:
            return QVariant::fromValue(p.typ_ceny);
        case DPH:
            return QVariant::fromValue(p.DPH);
        case zaklad:
            // Gives a null variant when the document has no VAT or the row has no computed base.
            return s_DPH && c.zaklad ? QVariant::fromValue(*c.zaklad) : QVariant();
        case cena_celkem:
            return QVariant::fromValue(c.cena);
        }
        break;
    case Qt::TextAlignmentRole:
        // Text columns align left and number columns align right.
        if (sloupec == popis || sloupec == jednotka || sloupec == typ_ceny)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        break;
    }
    return {};
}

QVariant Model_polozek::headerData(int sekce, Qt::Orientation orientace, int role) const
{
    // The labels follow the order of Sloupec, and Zahlavi_sloupce picks the one for the section
    // and role.
    return Zahlavi_sloupce({QStringLiteral("Popis"), QStringLiteral("Počet"), QStringLiteral("Jednotka"),
                            QStringLiteral("Jedn. cena"), QStringLiteral("Typ ceny"), QStringLiteral("DPH %"),
                            QStringLiteral("Základ DPH"), QStringLiteral("Cena")},
                           sekce, orientace, role);
}

Qt::ItemFlags Model_polozek::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Priznaky_bunky(index);
    // Only the columns before zaklad (description through rate) are editable, and only on rows
    // that are not deductions. Base and total are always computed.
    if (index.isValid() && index.column() < zaklad && Polozka(index.row()).typ_polozky != Ttyp_polozky::odpocet)
        f |= Qt::ItemIsEditable;
    return f;
}

// Edits a copy of the row's item, one field per call, then hands the whole item to Zmenit, which
// checks the range and writes it to the draft. Any refusal along the way returns false and leaves
// the draft unchanged.
bool Model_polozek::setData(const QModelIndex& index, const QVariant& hodnota, int role)
{
    if (role != Qt::EditRole && role != Role_hodnota)
        return false;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Tpolozka p = Polozka(index.row());
    switch (index.column()) {
    case popis:
    case jednotka:
        // Description and unit take only strings, and Omezit_popis cuts an over-long text.
        if (hodnota.metaType() != QMetaType::fromType<QString>())
            return false;
        (index.column() == popis ? p.popis : p.jednotka) = Omezit_popis(hodnota.toString());
        break;
    case pocet: {
        const auto q = mnozstvi(hodnota);
        if (!q)
            return false;
        p.pocet = *q;
        break;
    }
    case cena:
    case DPH: {
        const auto m = castka(hodnota);
        if (!m)
            return false;
        (index.column() == cena ? p.cena : p.DPH) = *m;
        break;
    }
    case typ_ceny: {
        const auto t = druh_ceny(hodnota);
        if (!t)
            return false;
        p.typ_ceny = *t;
        break;
    }
    default:
        return false;
    }
    return Zmenit(index.row(), p);
}

// This method is public, so it checks the row itself. The whole row is reported as changed because
// the draft recomputes the row's labels along with the stored fields.
bool Model_polozek::Zmenit(int radek, const Tpolozka& polozka)
{
    if (radek < 0 || radek >= rowCount() || !v_rozsahu(polozka))
        return false;
    m_doklad.zmenit_polozku(radek, polozka);
    emit dataChanged(index(radek, 0), index(radek, pocet_sloupcu - 1));
    return true;
}

// The draft calls this after recomputing rows od to po, and only the computed columns (base and
// total) are reported. An empty range, where od is greater than po, sends nothing.
void Model_polozek::prepocteno(int od, int po)
{
    if (od <= po)
        emit dataChanged(index(od, zaklad), index(po, cena_celkem));
}

// A radek equal to rowCount appends. Every new row is a copy of one fresh item, made once for the
// document's current VAT state.
bool Model_polozek::insertRows(int radek, int pocet, const QModelIndex& rodic)
{
    if (rodic.isValid() || radek < 0 || radek > rowCount() || pocet < 1)
        return false;
    // The begin call must come before the draft changes and the end call after it, so views see
    // the rows appear at the right moment.
    beginInsertRows({}, radek, radek + pocet - 1);
    m_doklad.vlozit_polozky(
        radek, std::vector<Tpolozka>(static_cast<std::size_t>(pocet), m_doklad.nova_polozka(m_doklad.Pocita_s_DPH())));
    endInsertRows();
    return true;
}

// Unlike insertRows, this checks the stored item's range, since its values come from outside the
// page.
bool Model_polozek::Vlozit(int radek, const Tpolozka& polozka)
{
    if (radek < 0 || radek > rowCount() || !v_rozsahu(polozka))
        return false;
    beginInsertRows({}, radek, radek);
    m_doklad.vlozit_polozky(radek, {polozka});
    endInsertRows();
    return true;
}

bool Model_polozek::removeRows(int radek, int pocet, const QModelIndex& rodic)
{
    // There is no flags check here, so a read-only deduction row can still be removed.
    if (rodic.isValid() || radek < 0 || pocet < 1 || radek + pocet > rowCount())
        return false;
    beginRemoveRows({}, radek, radek + pocet - 1);
    m_doklad.odebrat_polozky(radek, pocet);
    endRemoveRows();
    return true;
}

bool Model_polozek::moveRows(const QModelIndex& zdroj, int radek, int pocet, const QModelIndex& cil, int cilovy_radek)
{
    if (zdroj.isValid() || cil.isValid() || radek < 0 || pocet < 1 || radek + pocet > rowCount() || cilovy_radek < 0
        || cilovy_radek > rowCount())
        return false;
    // The destination counts rows before the move. Qt refuses a destination inside the moved block
    // or right after it, since nothing would move. For example, to move row 2 below row 3, the
    // destination is 4.
    if (!beginMoveRows({}, radek, radek + pocet - 1, {}, cilovy_radek))
        return false;
    m_doklad.presunout_polozky(radek, pocet, cilovy_radek);
    endMoveRows();
    return true;
}

} // namespace zel
