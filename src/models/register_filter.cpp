// The invoice register's filter bar and the proxy over the register's rows.

#include "models/register_filter.h"

#include "core/count_words.h"
#include "core/datetime.h"
#include "core/format.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Turns a date into a whole day number by flooring DateTime's day count, so it compares directly
// with the rows' day numbers. An invalid date gives 0, but v_rozsahu checks a bound's validity
// before calling this.
qint64 den(const QDate& d)
{
    return d.isValid() ? static_cast<qint64>(std::floor(DateTime::fromQDate(d).days())) : 0;
}

// from <= day <= to; a missing bound is no bound.
bool v_rozsahu(qint64 hodnota, const QDate& od, const QDate& do_)
{
    // Both bounds are inclusive whole days. A row dated exactly on either bound passes.
    return (!od.isValid() || hodnota >= den(od)) && (!do_.isValid() || hodnota <= den(do_));
}

bool obsahuje(const QString& text, const QString& hledany)
{
    // An empty search text matches every row, so an empty filter field filters nothing.
    return hledany.isEmpty() || text.contains(hledany, Qt::CaseInsensitive);
}

} // namespace

// The paid box cycles vse → zaplacene → nezaplacene → vse. A value outside the enum falls back to
// vse.
Filtr_zaplaceni Dalsi_stav_zaplaceni(Filtr_zaplaceni stav)
{
    switch (stav) {
    case Filtr_zaplaceni::nezaplacene:
        return Filtr_zaplaceni::vse;
    case Filtr_zaplaceni::vse:
        return Filtr_zaplaceni::zaplacene;
    case Filtr_zaplaceni::zaplacene:
        return Filtr_zaplaceni::nezaplacene;
    }
    return Filtr_zaplaceni::vse;
}

// Each hint names the state that Dalsi_stav_zaplaceni reaches from `stav`, not the current one.
QString Napoveda_filtru_zaplaceni(Filtr_zaplaceni stav)
{
    switch (stav) {
    case Filtr_zaplaceni::vse:
        return QStringLiteral("Zobrazí pouze zaplacené");
    case Filtr_zaplaceni::zaplacene:
        return QStringLiteral("Zobrazí pouze nezaplacené");
    case Filtr_zaplaceni::nezaplacene:
        return QStringLiteral("Zobrazí zaplacené i nezaplacené");
    }
    return {};
}

// The result indexes Typy_filtru, so it must stay within 0 to 4. Every type without a box, cash
// receipts included, gets -1 and Prochazi_filtrem rejects it.
int Poradi_typu(Ttyp_dokladu typ)
{
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return 0;
    case Ttyp_dokladu::proforma:
        return 1;
    case Ttyp_dokladu::zalohova:
        return 2;
    case Ttyp_dokladu::storno:
        return 3;
    case Ttyp_dokladu::opravny_doklad:
        return 4;
    default:
        return -1;
    }
}

void Nastavit_vychozi_rozsahy(Filtr_registru& f, QDate dnes)
{
    // Issued, due and paid all start on 1 January of today's year. addMonths clamps to the month's
    // last day, so the 31st moves to the 30th in a shorter month.
    const QDate zacatek(dnes.year(), 1, 1);
    f.vystaveno_od = f.splatnost_od = f.zaplaceno_od = zacatek;
    f.vystaveno_do = dnes.addMonths(1);
    f.splatnost_do = dnes.addMonths(2);
    f.zaplaceno_do = dnes;
}

// Only a date still equal to yesterday's default is replaced by today's. A date the user changed
// stays, so after the year turns only the untouched from-dates move to the new 1 January.
void Posunout_vychozi_rozsahy(Filtr_registru& f, QDate vcera, QDate dnes)
{
    Filtr_registru stare, nove;
    Nastavit_vychozi_rozsahy(stare, vcera);
    Nastavit_vychozi_rozsahy(nove, dnes);
    // Pointers to members let one loop compare and replace each of the six dates in the same way.
    for (auto clen : {&Filtr_registru::vystaveno_od, &Filtr_registru::vystaveno_do, &Filtr_registru::splatnost_od,
                      &Filtr_registru::splatnost_do, &Filtr_registru::zaplaceno_od, &Filtr_registru::zaplaceno_do})
        if (f.*clen == stare.*clen)
            f.*clen = nove.*clen;
}

// Each pair is kept from ≤ to by moving the date that did not change. An issued bound also drives
// the due and paid ranges, while the other four pickers only order their own pair.
void Propojit_data(Filtr_registru& f, Datum_filtru zmenene)
{
    auto nejmene = [](QDate& kdo, const QDate& od) {
        if (kdo < od)
            kdo = od;
    };
    auto nejvice = [](QDate& kdo, const QDate& do_) {
        if (kdo > do_)
            kdo = do_;
    };
    switch (zmenene) {
    case Datum_filtru::vystaveno_od:
        nejmene(f.vystaveno_do, f.vystaveno_od);
        // A new issued-from becomes the due-from and paid-from too. Each to-date that now falls
        // below its from-date is raised to it.
        f.splatnost_od = f.vystaveno_od;
        nejmene(f.splatnost_do, f.splatnost_od);
        f.zaplaceno_od = f.vystaveno_od;
        nejmene(f.zaplaceno_do, f.zaplaceno_od);
        break;
    case Datum_filtru::vystaveno_do:
        nejvice(f.vystaveno_od, f.vystaveno_do);
        // The due end stays two months after the issued end, as in the defaults. The paid end
        // equals it, and any from-date above its new end is lowered.
        f.splatnost_do = f.vystaveno_do.addMonths(2);
        nejvice(f.splatnost_od, f.splatnost_do);
        f.zaplaceno_do = f.vystaveno_do;
        nejvice(f.zaplaceno_od, f.zaplaceno_do);
        break;
    case Datum_filtru::splatnost_od:
        nejmene(f.splatnost_do, f.splatnost_od);
        break;
    case Datum_filtru::splatnost_do:
        nejvice(f.splatnost_od, f.splatnost_do);
        break;
    case Datum_filtru::zaplaceno_od:
        nejmene(f.zaplaceno_do, f.zaplaceno_od);
        break;
    case Datum_filtru::zaplaceno_do:
        nejvice(f.zaplaceno_od, f.zaplaceno_do);
        break;
    }
}

Typy_filtru Typy_po_kliknuti(Typy_filtru typy, int box, bool ctrl)
{
    // The count is taken after the click. With 4 checked and Ctrl, the clicked box is the one just
    // unchecked. Example: all five checked, Ctrl-click box 2 unchecks it, 4 remain, so only box 2
    // ends up checked.
    const auto zaskrtnute = static_cast<int>(std::count(typy.begin(), typy.end(), true));
    if (ctrl && (typy[static_cast<std::size_t>(box)] || zaskrtnute == 4)) {
        typy.fill(false);
        typy[static_cast<std::size_t>(box)] = true;
        return typy;
    }
    // A plain click that leaves no box checked restores all five, so the type filter never hides
    // every row.
    if (zaskrtnute == 0)
        typy.fill(true);
    return typy;
}

bool Prochazi_filtrem(const Model_faktur::Radek_faktury& r, const Filtr_registru& f)
{
    const int typ = Poradi_typu(r.typ);
    if (typ < 0 || !f.typy[static_cast<std::size_t>(typ)])
        return false;
    if (!obsahuje(r.cislo, f.cislo) || !obsahuje(r.popis, f.popis) || !obsahuje(r.partner, f.partner))
        return false;
    // A bound of zero or below is no bound.
    if (f.castka_od > Money() && r.cena < f.castka_od)
        return false;
    if (f.castka_do > Money() && r.cena > f.castka_do)
        return false;
    // A row day of 0 means the row has no such date, and it passes any range.
    if (r.vystaveno != 0 && !v_rozsahu(r.vystaveno, f.vystaveno_od, f.vystaveno_do))
        return false;
    if (r.splatnost != 0 && !v_rozsahu(r.splatnost, f.splatnost_od, f.splatnost_do))
        return false;
    const bool zaplacena = r.zaplaceni.Je_zaplacena();
    const auto datum = r.zaplaceni.Datum_zaplaceni();
    const bool v_obdobi =
        datum && v_rozsahu(static_cast<qint64>(std::floor(datum->days())), f.zaplaceno_od, f.zaplaceno_do);
    // vse shows every unpaid row and a paid one only if it has no payment date or pays within the
    // paid range. zaplacene applies the same date rule to paid rows only. nezaplacene ignores the
    // paid range.
    switch (f.zaplaceni) {
    case Filtr_zaplaceni::vse:
        return !zaplacena || !datum || v_obdobi;
    case Filtr_zaplaceni::zaplacene:
        return zaplacena && (!datum || v_obdobi);
    case Filtr_zaplaceni::nezaplacene:
        return !zaplacena;
    }
    return true;
}

QString Popis_poctu_faktur(int pocet)
{
    return QStringLiteral("Celkem ") + Pocet_s_tvarem(pocet, "faktura", "faktury", "faktur");
}

QString Popis_dokladu_bez_kurzu(int pocet)
{
    if (pocet <= 0)
        return {};
    // The relative pronoun follows the count: "jehož" for one document, "jejichž" for more.
    return QStringLiteral("(součty bez ") + Pocet_s_tvarem(pocet, "dokladu", "dokladů", "dokladů")
           + (pocet == 1 ? QStringLiteral(" v cizí měně, jehož kurz chybí)")
                         : QStringLiteral(" v cizí měně, jejichž kurz chybí)"));
}

QString Napoveda_dokladu_bez_kurzu(const QStringList& cisla)
{
    if (cisla.isEmpty())
        return {};
    constexpr int kNejvic = 10;
    // At most ten numbers are listed. With twelve, the first ten are joined and " a další" is
    // added.
    QString seznam = QStringList(cisla.mid(0, kNejvic)).join(QStringLiteral(", "));
    if (cisla.size() > kNejvic)
        seznam += QStringLiteral(" a další");
    return QStringLiteral("Kurz ke dni zdanitelného plnění chybí u dokladů: %1.").arg(seznam);
}

Filtr_faktur::Filtr_faktur(Model_faktur& model, QObject* rodic) : QSortFilterProxyModel(rodic), m_model(model)
{
    setSourceModel(&model);
    // Dynamic sorting re-sorts and re-filters when the register model's rows change. The initial
    // order is by issue date, newest first.
    setDynamicSortFilter(true);
    sort(Model_faktur::vystaveno, Qt::DescendingOrder);
}

void Filtr_faktur::Nastavit_filtr(const Filtr_registru& filtr)
{
    m_filtr = filtr;
    // Every row is run through filterAcceptsRow again with the new filter.
    invalidateRowsFilter();
}

int Filtr_faktur::Radek_modelu(int radek) const
{
    const QModelIndex i = index(radek, 0);
    // A proxy row out of range gives an invalid index and so -1.
    return i.isValid() ? mapToSource(i).row() : -1;
}

bool Filtr_faktur::filterAcceptsRow(int radek, const QModelIndex&) const
{
    // `radek` here is already a row of the register model. Its parent is ignored because the model
    // is flat.
    return Prochazi_filtrem(m_model.Hodnoty(radek), m_filtr);
}

bool Filtr_faktur::lessThan(const QModelIndex& a, const QModelIndex& b) const
{
    return m_model.Pred(a.row(), b.row(), a.column());
}

Souhrn_registru Filtr_faktur::Souhrn(const Kurz_ke_dni_meny& kurz) const
{
    Souhrn_registru s;
    s.pocet = rowCount();
    // Rates are cached per currency and day, including missing ones, so each pair is asked once.
    // Without a `kurz` function, every foreign-currency row counts as lacking a rate.
    QHash<QPair<QString, qint64>, std::optional<Money>> kurzy;
    for (int i = 0; i < s.pocet; ++i) {
        const Model_faktur::Radek_faktury& r = m_model.Hodnoty(Radek_modelu(i));
        if (r.kod_meny == QLatin1String("CZK")) {
            s.cena += r.cena;
            s.zaplaceno += r.zaplacena_castka;
            continue;
        }
        const auto klic = qMakePair(r.kod_meny, r.den_kurzu);
        auto it = kurzy.find(klic);
        if (it == kurzy.end())
            it = kurzy.insert(klic,
                              kurz ? kurz(r.kod_meny, DateTime::fromDays(static_cast<double>(r.den_kurzu)).toQDate())
                                   : std::nullopt);
        if (!it.value()) {
            ++s.bez_kurzu;
            s.cisla_bez_kurzu << r.cislo;
            continue;
        }
        // Each row is multiplied exactly and rounded to two places before adding, so the totals
        // are sums of rounded rows. For example, 100.00 at 25.123 adds 2512.30.
        s.cena += R2(Exact(r.cena) * Exact(*it.value()));
        s.zaplaceno += R2(Exact(r.zaplacena_castka) * Exact(*it.value()));
    }
    return s;
}

} // namespace zel
