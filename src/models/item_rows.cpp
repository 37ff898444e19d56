// The decisions of the invoice page's item and VAT rows.

#include "models/item_rows.h"

#include "core/format.h"
#include "core/pricing.h"
#include "models/item_model.h"

#include <algorithm>

namespace zel {

// Keeps at most kNejdelsi_popis_polozky UTF-16 units. When the 10000th unit is a high surrogate,
// it is dropped so the pair is not split, and 9999 units stay.
QString Omezit_popis(const QString& popis)
{
    if (popis.size() <= kNejdelsi_popis_polozky)
        return popis;
    // Never split a surrogate pair.
    int n = kNejdelsi_popis_polozky;
    if (popis.at(n - 1).isHighSurrogate())
        --n;
    return popis.left(n);
}

Ovladani_radku Ovladani_polozky(const Tpolozka& polozka, int pocet_radku)
{
    const bool odpocet = polozka.typ_polozky == Ttyp_polozky::odpocet;
    // The handle and the remove button need more than one row. A deduction row is neither editable
    // nor removable.
    return {pocet_radku > 1, !odpocet, !odpocet};
}

// Reads the value typed (Role_hodnota) from the source row and sets it in the same role on every
// other editable row. A row counts only when setData accepts it, so a row refused as out of range
// is left out of the total.
int Kopirovat_do_vsech_radku(Model_polozek& model, int radek, int sloupec)
{
    if (radek < 0 || radek >= model.rowCount() || sloupec < Model_polozek::popis || sloupec > Model_polozek::DPH)
        return 0;
    const QVariant hodnota = model.data(model.index(radek, sloupec), Role_hodnota);
    int zmeneno = 0;
    for (int i = 0; i < model.rowCount(); ++i) {
        if (i == radek)
            continue;
        const QModelIndex bunka = model.index(i, sloupec);
        if (!(model.flags(bunka) & Qt::ItemIsEditable))
            continue;
        if (model.setData(bunka, hodnota, Role_hodnota))
            ++zmeneno;
    }
    return zmeneno;
}

bool Posunout_polozku(Model_polozek& model, int radek, int smer)
{
    const int cil = radek + smer;
    if ((smer != -1 && smer != 1) || radek < 0 || radek >= model.rowCount() || cil < 0 || cil >= model.rowCount())
        return false;
    // moveRows counts the destination before the move.
    return model.moveRows({}, radek, 1, {}, smer > 0 ? radek + 2 : radek - 1);
}

int Radek_po_odebrani(int odebrany, int zbyva_radku)
{
    if (zbyva_radku <= 0)
        return -1;
    // Picks the previous row, kept within the rows left. Removing row 0 with 3 rows left gives
    // clamp(-1, 0, 2) = 0, and removing the last row, 4, with 4 rows left gives 3.
    return std::clamp(odebrany - 1, 0, zbyva_radku - 1);
}

QStringList Sazby_radku(const QStringList& nabizene, Money sazba)
{
    QStringList out = nabizene;
    // Rates compare by value, so a list entry "21,00" matches the rate 21. Otherwise the rate goes
    // before the first higher entry, or at the end. With 0, 12 and 21 offered, the rate 15 gives
    // 0, 12, 15, 21.
    const bool je =
        std::any_of(nabizene.begin(), nabizene.end(), [&](const QString& s) { return Text_na_castku(s) == sazba; });
    if (je)
        return out;
    const auto za = std::find_if(out.begin(), out.end(), [&](const QString& s) { return sazba < Text_na_castku(s); });
    out.insert(za, Castka_na_prosty_text(sazba));
    return out;
}

std::vector<Ttyp_ceny> Typy_ceny_radku(std::vector<Ttyp_ceny> nabizene, Ttyp_ceny typ)
{
    // A type that is missing from the list is appended at the end.
    if (std::find(nabizene.begin(), nabizene.end(), typ) == nabizene.end())
        nabizene.push_back(typ);
    return nabizene;
}

std::vector<Ttyp_ceny> Typy_ceny_dokladu(const Tfaktura& f, bool s_DPH, bool ulozeny, const Tfirma* vlastni_firma)
{
    const Tfirma* partner = f.partner && f.partner->firma ? f.partner->firma.get() : nullptr;
    bool odberatel_platce = false;
    // Decides whether the customer pays VAT. On an outgoing document this comes from the partner's
    // company, on a stored incoming one from the customer recorded on it, and on a new incoming
    // one from the own company.
    if (f.smer == Tsmer::odchozi)
        odberatel_platce = partner && partner->platce_DPH == Tplatce_DPH::ano;
    else if (ulozeny)
        odberatel_platce = f.odberatel.platce_DPH == Tplatce_DPH::ano;
    else
        odberatel_platce = vlastni_firma && vlastni_firma->platce_DPH == Tplatce_DPH::ano;
    const QString vlastni_zeme = vlastni_firma              ? vlastni_firma->zeme
                                 : f.smer == Tsmer::odchozi ? f.dodavatel.zeme
                                                            : f.odberatel.zeme;
    // A document is foreign only when it is stored and its partner company's country differs from
    // the own country.
    const bool zahranicni = ulozeny && partner && partner->zeme != vlastni_zeme;
    return Nabizene_typy_ceny(f.typ, s_DPH, odberatel_platce, zahranicni);
}

bool Prevzit_polozku(Model_polozek& model, int radek, const Tpolozka& vzor, bool s_DPH,
                     const QStringList& nabizene_sazby)
{
    // Editability is read from the description cell, which refuses deduction rows.
    if (radek < 0 || radek >= model.rowCount()
        || !(model.flags(model.index(radek, Model_polozek::popis)) & Qt::ItemIsEditable))
        return false;
    Tpolozka p = model.Polozka(radek);
    p.popis = Omezit_popis(Na_CRLF(vzor.popis));
    p.jednotka = vzor.jednotka;
    p.cena = vzor.cena;
    if (s_DPH) {
        p.typ_ceny = vzor.typ_ceny;
        // The rate is compared as text with the box's entries, so it is taken only when it appears
        // exactly as offered; otherwise the row keeps its own rate.
        if (std::any_of(nabizene_sazby.begin(), nabizene_sazby.end(),
                        [&](const QString& s) { return s == Castka_na_prosty_text(vzor.DPH); }))
            p.DPH = vzor.DPH;
    }
    // Zmenit may still refuse the item as out of range.
    return model.Zmenit(radek, p);
}

std::vector<Radek_sazby_celkem> Radky_sazeb(const QStringList& nabizene_sazby, const TDPH_sazby& ulozene)
{
    std::vector<Radek_sazby_celkem> out;
    auto ma = [&](Money procenta) {
        return std::any_of(out.begin(), out.end(), [&](const Radek_sazby_celkem& r) { return r.procenta == procenta; });
    };
    auto radek = [](Money procenta) {
        return Radek_sazby_celkem{procenta, Castka_na_prosty_text(procenta) + QLatin1Char('%'), std::nullopt};
    };
    for (const QString& s : nabizene_sazby) {
        const Money procenta = Text_na_castku(s);
        if (!ma(procenta))
            out.push_back(radek(procenta));
    }
    // The rate 0 always has a row, placed first when the list lacks it.
    if (!ma(Money()))
        out.insert(out.begin(), radek(Money()));
    for (const TDPH_sazba1& s : ulozene) {
        if (ma(s.procenta))
            continue;
        // A rate the list no longer has: in front of the first higher rate.
        const auto za =
            std::find_if(out.begin(), out.end(), [&](const Radek_sazby_celkem& r) { return s.procenta < r.procenta; });
        out.insert(za, radek(s.procenta));
    }
    // Each row takes the first stored line of its rate, and later lines with the same rate are
    // skipped.
    for (const TDPH_sazba1& s : ulozene) {
        for (auto& r : out)
            if (r.procenta == s.procenta && !r.ulozena)
                r.ulozena = s;
    }
    return out;
}

} // namespace zel
