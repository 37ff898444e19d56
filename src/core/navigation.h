#pragma once
// The main window's keys and pointer rules, without widgets: which page F1
// to F5 open, which command of the active page F6 to F12 give, which arrow
// key a turn of the mouse wheel becomes, and the "Další..." button's menu
// toggle (a second click while its menu is open only closes it).

#include "core/enums.h"

#include <Qt>

#include <optional>

namespace zel {

// What a function key asks of the active page. The page decides whether the
// command applies now (its button enabled, its item visible).
enum class Prikaz_stranky {
    zadny,
    // "Faktura"
    otevrit_PDF,         // "Otevřít PDF (F6)" of the "Další..." menu
    vystavit_novou,      // drops down "Vystavit novou" (běžnou, proforma, zálohovou)
    zadat_prijatou,      // drops down "Zadat přijatou" (běžnou, zálohovou)
    ulozit,              // "Uložit"
    ulozit_a_odeslat,    // "Uložit a odeslat"
    ulozit_a_vytisknout, // "Uložit a vytisknout"
    dalsi,               // "Další..."
    // "Odchozí faktury" and "Příchozí faktury", on the register of the page
    zobrazit_PDF,     // "Zobrazit PDF"
    vytisknout,       // "Vytisknout"
    odeslat,          // "Odeslat" (outgoing)
    pripojit_PDF,     // "Připojit PDF" (incoming)
    odeslat_upominku, // "Odeslat upomínku" (outgoing)
    pouzit_pro_novou, // "Použít pro novou"
    upravit,          // "Upravit"
    smazat,           // "Smazat"
    // "Partneři": the tabs of the partner settings and the partner's buttons
    sablony_emailu,    // tab "Šablony emailů"
    nastaveni_dokladu, // tab "Nastavení dokladů"
    bankovni_ucet,     // tab "Bankovní účet"
    upravit_udaje,     // "Upravit údaje"
    odebrat_partnera,  // "Odebrat partnera"
    // "Nastavení": its four sections
    sekce_zakladni_udaje,
    sekce_doklady,
    sekce_logo_a_podpis,
    sekce_emaily,
};

// F1 to F5 without Alt: the page of that index.
std::optional<Tstranka> Stranka_klavesy(int klavesa, Qt::KeyboardModifiers modifikatory);

// F6 to F12 without Alt on the active page, and Ctrl+S (saving) on the
// invoice page; `zadny` for any other key and for a key the page has no
// command for.
Prikaz_stranky Prikaz_klavesy(Tstranka stranka, int klavesa, Qt::KeyboardModifiers modifikatory);

// The settings section a command selects (0 "Základní údaje" to 3
// "E-maily"); -1 for the commands of other pages.
int Sekce_nastaveni(Prikaz_stranky prikaz);

// A drop-down menu opens this many pixels below the top of its button.
inline constexpr int kOdsazeni_menu = 25;

// One turn of the wheel is one arrow key for the focused control: towards
// the user (a negative delta) the Down arrow, away the Up arrow. A wheel
// without a vertical turn gives no key (Qt::Key_unknown).
Qt::Key Klavesa_kolecka(int vertikalni_delta);

// The program-wide "menu open" flag of the "Další..." buttons. The menu's
// opening sets it; the end of the menu clears it unless the left button is
// down on the "Další..." button of the active page (the press that closed
// the menu will become a click on that button); that click then only
// clears the flag instead of opening the menu again.
class Prepinac_menu {
public:
    bool otevreno() const { return m_otevreno; }
    void Menu_otevreno() { m_otevreno = true; }
    void Konec_menu(bool stisk_na_tlacitku)
    {
        if (!stisk_na_tlacitku)
            m_otevreno = false;
    }
    // The button was clicked: true when its menu is to pop up.
    bool Kliknuti()
    {
        if (m_otevreno) {
            m_otevreno = false;
            return false;
        }
        return true;
    }
    // A page change forgets any open menu.
    void Zavrit() { m_otevreno = false; }

private:
    bool m_otevreno = false;
};

} // namespace zel
