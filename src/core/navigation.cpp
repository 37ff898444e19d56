/*
 * Turns keys and the mouse wheel into page and command choices with plain lookups and no state: F1
 * to F5 become a page index, F6 to F12 index a seven-row table by key and a five-column one by
 * page, and the four settings commands map to section numbers.
 */
#include "core/navigation.h"

namespace zel {

namespace {

using P = Prikaz_stranky;

// Rows F6 to F12, columns in page order; `zadny` where a page has nothing.
constexpr P kTabulka[7][5] = {
    //  "Faktura"               "Odchozí faktury"      "Příchozí faktury"     "Partneři"              "Nastavení"
    {P::otevrit_PDF, P::zobrazit_PDF, P::zobrazit_PDF, P::sablony_emailu, P::sekce_zakladni_udaje}, // F6
    {P::vystavit_novou, P::vytisknout, P::vytisknout, P::nastaveni_dokladu, P::sekce_doklady},      // F7
    {P::zadat_prijatou, P::odeslat, P::pripojit_PDF, P::bankovni_ucet, P::sekce_logo_a_podpis},     // F8
    {P::ulozit, P::odeslat_upominku, P::zadny, P::upravit_udaje, P::sekce_emaily},                  // F9
    {P::ulozit_a_odeslat, P::pouzit_pro_novou, P::pouzit_pro_novou, P::odebrat_partnera, P::zadny}, // F10
    {P::ulozit_a_vytisknout, P::upravit, P::upravit, P::zadny, P::zadny},                           // F11
    {P::dalsi, P::smazat, P::smazat, P::zadny, P::zadny},                                           // F12
};

} // namespace

// Qt numbers F1 to F5 consecutively, so F3 gives index 2; the cast needs Tstranka's first five
// values to be 0 to 4 in page order. Any combination with Alt yields no page.
std::optional<Tstranka> Stranka_klavesy(int klavesa, Qt::KeyboardModifiers modifikatory)
{
    if (klavesa < Qt::Key_F1 || klavesa > Qt::Key_F5 || (modifikatory & Qt::AltModifier))
        return std::nullopt;
    return static_cast<Tstranka>(klavesa - Qt::Key_F1);
}

// For F9 on the outgoing register (column 1) the row is 3 and the command odeslat_upominku. Ctrl+S
// must be Ctrl alone: Ctrl+Shift+S falls through to the F-key check and gives zadny.
Prikaz_stranky Prikaz_klavesy(Tstranka stranka, int klavesa, Qt::KeyboardModifiers modifikatory)
{
    // Ctrl+S saves the invoice, as F9 does.
    if (klavesa == Qt::Key_S && modifikatory == Qt::ControlModifier)
        return stranka == Tstranka::invoice ? P::ulozit : P::zadny;
    if (klavesa < Qt::Key_F6 || klavesa > Qt::Key_F12 || (modifikatory & Qt::AltModifier))
        return P::zadny;
    const int sloupec = static_cast<int>(stranka);
    if (sloupec < 0 || sloupec > 4)
        return P::zadny;
    return kTabulka[klavesa - Qt::Key_F6][sloupec];
}

int Sekce_nastaveni(Prikaz_stranky prikaz)
{
    switch (prikaz) {
    case P::sekce_zakladni_udaje:
        return 0;
    case P::sekce_doklady:
        return 1;
    case P::sekce_logo_a_podpis:
        return 2;
    case P::sekce_emaily:
        return 3;
    default:
        return -1;
    }
}

Qt::Key Klavesa_kolecka(int vertikalni_delta)
{
    if (vertikalni_delta < 0)
        return Qt::Key_Down;
    if (vertikalni_delta > 0)
        return Qt::Key_Up;
    return Qt::Key_unknown;
}

} // namespace zel
