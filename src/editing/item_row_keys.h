#pragma once
// The keys of the invoice page's item rows: what a key pressed in one of a
// row's fields does. The widgets carry the answer out; the buttons of a row
// take none of these keys.

#include <QtCore/qnamespace.h>

namespace zel {

// The fields of an item row from left to right; without VAT the row ends at
// the unit price.
enum class Pole_polozky { popis, pocet, jednotka, cena, typ_ceny, DPH };

struct Akce_klavesy {
    enum class Druh {
        predat,        // not a key of the rows: the field handles it
        nic,           // taken, nothing happens (the edge of the rows)
        fokus,         // focus `pole` of row `radek`
        pridat_radek,  // append an empty row and focus its description
        kopirovat,     // copy this field's value to every row
        presunout,     // move the row by `smer`
        prevzit_navrh, // take the selected suggestion
        skryt_navrhy,  // hide the suggestion list
    };
    Druh druh = Druh::predat;
    int radek = -1;
    Pole_polozky pole = Pole_polozky::popis;
    int smer = 0;
    friend bool operator==(const Akce_klavesy&, const Akce_klavesy&) = default;
};

// A key with its modifiers in a field of row `radek` of `pocet_radku` rows.
Akce_klavesy Klavesa_polozky(int klavesa, Qt::KeyboardModifiers modifikatory, Pole_polozky pole, int radek,
                             int pocet_radku, bool s_DPH, bool navrhy_zobrazeny);

// Enter in a base or price field of entry by totals: the same field of the
// next VAT row; -1 in the last row.
int Dalsi_radek_sazby(int radek, int pocet_radku);

} // namespace zel
