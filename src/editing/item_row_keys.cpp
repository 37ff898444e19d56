// The keys of the item rows.

#include "editing/item_row_keys.h"

namespace zel {

namespace {

using Druh = Akce_klavesy::Druh;

Akce_klavesy akce(Druh druh, int radek = -1, Pole_polozky pole = Pole_polozky::popis, int smer = 0)
{
    // Fields that are not given default to row -1, the description field and direction 0.
    return {druh, radek, pole, smer};
}

Pole_polozky posledni_pole(bool s_DPH)
{
    // The last field of a row is DPH with VAT and cena without it, so Ctrl+Shift+Right stops
    // there.
    return s_DPH ? Pole_polozky::DPH : Pole_polozky::cena;
}

} // namespace

Akce_klavesy Klavesa_polozky(int klavesa, Qt::KeyboardModifiers modifikatory, Pole_polozky pole, int radek,
                             int pocet_radku, bool s_DPH, bool navrhy_zobrazeny)
{
    // Only these four modifiers count, so a keypad flag does not stop Enter from matching
    // NoModifier.
    const Qt::KeyboardModifiers m =
        modifikatory & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool enter = klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter;
    const bool ctrl_shift = m == (Qt::ControlModifier | Qt::ShiftModifier);
    // A row of -1 counts as first. With zero rows, the row also counts as last.
    const bool prvni = radek <= 0;
    const bool posledni = radek >= pocet_radku - 1;

    if (enter && m == Qt::NoModifier) {
        // An open suggestion list takes Enter in the description field. The description, count and
        // unit fields jump to the price, and later fields go to the next row's description, or
        // append a row from the last one.
        if (pole == Pole_polozky::popis && navrhy_zobrazeny)
            return akce(Druh::prevzit_navrh, radek);
        if (pole == Pole_polozky::popis || pole == Pole_polozky::pocet || pole == Pole_polozky::jednotka)
            return akce(Druh::fokus, radek, Pole_polozky::cena);
        if (posledni)
            return akce(Druh::pridat_radek);
        return akce(Druh::fokus, radek + 1, Pole_polozky::popis);
    }
    if (enter && m == Qt::ShiftModifier)
        return akce(Druh::kopirovat, radek, pole);
    if (klavesa == Qt::Key_Escape && m == Qt::NoModifier && pole == Pole_polozky::popis)
        return navrhy_zobrazeny ? akce(Druh::skryt_navrhy, radek) : akce(Druh::predat);
    if (m == Qt::ControlModifier && (klavesa == Qt::Key_Up || klavesa == Qt::Key_Down)) {
        const int smer = klavesa == Qt::Key_Up ? -1 : 1;
        // At the edge of the rows the key is still taken, as nic, so the field does not handle it.
        if ((smer < 0 && prvni) || (smer > 0 && posledni))
            return akce(Druh::nic);
        return akce(Druh::presunout, radek, pole, smer);
    }
    if (ctrl_shift && (klavesa == Qt::Key_Up || klavesa == Qt::Key_Down)) {
        const int smer = klavesa == Qt::Key_Up ? -1 : 1;
        if ((smer < 0 && prvni) || (smer > 0 && posledni))
            return akce(Druh::nic);
        return akce(Druh::fokus, radek + smer, pole);
    }
    if (ctrl_shift && klavesa == Qt::Key_Left) {
        if (pole == Pole_polozky::popis)
            return akce(Druh::predat);
        // This relies on the enum's left-to-right order: one less is the field to the left.
        return akce(Druh::fokus, radek, static_cast<Pole_polozky>(static_cast<int>(pole) - 1));
    }
    if (ctrl_shift && klavesa == Qt::Key_Right) {
        if (pole == posledni_pole(s_DPH))
            return akce(Druh::predat);
        return akce(Druh::fokus, radek, static_cast<Pole_polozky>(static_cast<int>(pole) + 1));
    }
    if (klavesa == Qt::Key_Space && m == Qt::ControlModifier)
        return akce(Druh::pridat_radek);
    return akce(Druh::predat);
}

int Dalsi_radek_sazby(int radek, int pocet_radku)
{
    // With 3 rows, row 0 gives 1, row 1 gives 2 and row 2 gives -1.
    return radek + 1 < pocet_radku ? radek + 1 : -1;
}

} // namespace zel
