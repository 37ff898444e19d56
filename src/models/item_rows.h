#pragma once
// What the invoice page's item and VAT rows decide beside drawing them: which
// controls a row shows, copying one field to every row, moving a row by one
// place, where the focus goes after a removal, the choices of a row's rate and
// price-type boxes, taking an earlier item into a row, and the VAT rows of a
// document entered by totals (the rate 0, every rate of the list, and every
// stored rate the list no longer has).

#include "core/model.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace zel {

class Model_polozek;

// The longest description a row takes (characters). A longer text (a pasted
// file) is cut there, so that the page stays responsive.
inline constexpr int kNejdelsi_popis_polozky = 10000;
QString Omezit_popis(const QString& popis);

// The controls of an item row: the handle and the remove button show only
// beside other rows; a deduction row is read-only and cannot be removed.
struct Ovladani_radku {
    bool uchop_a_odebrat = false; // shown
    bool upravitelny = true;      // fields enabled
    bool odebratelny = true;      // remove button enabled
};
Ovladani_radku Ovladani_polozky(const Tpolozka& polozka, int pocet_radku);

// Copies the value of one field (Model_polozek::Sloupec: description,
// quantity, unit, unit price, price type, rate) of a row into the same field
// of every other row that can be edited. The number of rows changed.
int Kopirovat_do_vsech_radku(Model_polozek& model, int radek, int sloupec);

// Moves a row one place up (-1) or down (+1); false (nothing moves) at the
// edge.
bool Posunout_polozku(Model_polozek& model, int radek, int smer);

// The row whose description takes the focus after the row was removed: the
// previous one, the first when the first was removed; -1 with no row left.
int Radek_po_odebrani(int odebrany, int zbyva_radku);

// The entries of a row's rate box: the offered rates, and the row's own rate
// at its place by value when the list no longer has it.
QStringList Sazby_radku(const QStringList& nabizene, Money sazba);
// The entries of a row's price-type box: the offered types, and the row's own
// type when it is not among them.
std::vector<Ttyp_ceny> Typy_ceny_radku(std::vector<Ttyp_ceny> nabizene, Ttyp_ceny typ);
// The price types the document's rows offer: "jen základ" beside the two
// others when the document allows it (see Nabizene_typy_ceny).
std::vector<Ttyp_ceny> Typy_ceny_dokladu(const Tfaktura& faktura, bool s_DPH, bool ulozeny,
                                         const Tfirma* vlastni_firma);

// Takes an earlier item into a row: description, unit, unit price and, with
// VAT, price type and rate (the rate only when the rate box offers it); the
// quantity stays. False when the row cannot be edited.
bool Prevzit_polozku(Model_polozek& model, int radek, const Tpolozka& vzor, bool s_DPH,
                     const QStringList& nabizene_sazby);

// A VAT row of entry by totals: its rate, its label ("21%") and the stored
// line of that rate, if any.
struct Radek_sazby_celkem {
    Money procenta;
    QString popisek;
    std::optional<TDPH_sazba1> ulozena;
};
// The rows for the rate 0 and every offered rate in the list's order, and for
// every stored line whose rate the list does not have, placed by its rate.
std::vector<Radek_sazby_celkem> Radky_sazeb(const QStringList& nabizene_sazby, const TDPH_sazby& ulozene);

} // namespace zel
