// The main window's keys as one table over the five pages, the wheel's
// arrow keys, and the "Další..." menu toggle.

#include "core/navigation.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

using P = Prikaz_stranky;

const char* nazev(P p)
{
    switch (p) {
    case P::zadny:
        return "-";
    case P::otevrit_PDF:
        return "Otevřít PDF";
    case P::vystavit_novou:
        return "Vystavit novou";
    case P::zadat_prijatou:
        return "Zadat přijatou";
    case P::ulozit:
        return "Uložit";
    case P::ulozit_a_odeslat:
        return "Uložit a odeslat";
    case P::ulozit_a_vytisknout:
        return "Uložit a vytisknout";
    case P::dalsi:
        return "Další...";
    case P::zobrazit_PDF:
        return "Zobrazit PDF";
    case P::vytisknout:
        return "Vytisknout";
    case P::odeslat:
        return "Odeslat";
    case P::pripojit_PDF:
        return "Připojit PDF";
    case P::odeslat_upominku:
        return "Odeslat upomínku";
    case P::pouzit_pro_novou:
        return "Použít pro novou";
    case P::upravit:
        return "Upravit";
    case P::smazat:
        return "Smazat";
    case P::sablony_emailu:
        return "Šablony emailů";
    case P::nastaveni_dokladu:
        return "Nastavení dokladů";
    case P::bankovni_ucet:
        return "Bankovní účet";
    case P::upravit_udaje:
        return "Upravit údaje";
    case P::odebrat_partnera:
        return "Odebrat partnera";
    case P::sekce_zakladni_udaje:
        return "Základní údaje";
    case P::sekce_doklady:
        return "Doklady";
    case P::sekce_logo_a_podpis:
        return "Logo a podpis";
    case P::sekce_emaily:
        return "E-maily";
    }
    return "?";
}

} // namespace

TEST(Navigace, FunctionKeysPerPage)
{
    // The window's key table as the user reads it: rows F6 to F12, columns
    // "Faktura", "Odchozí faktury", "Příchozí faktury", "Partneři", "Nastavení".
    const char* const tabulka[7][5] = {
        {"Otevřít PDF", "Zobrazit PDF", "Zobrazit PDF", "Šablony emailů", "Základní údaje"},
        {"Vystavit novou", "Vytisknout", "Vytisknout", "Nastavení dokladů", "Doklady"},
        {"Zadat přijatou", "Odeslat", "Připojit PDF", "Bankovní účet", "Logo a podpis"},
        {"Uložit", "Odeslat upomínku", "-", "Upravit údaje", "E-maily"},
        {"Uložit a odeslat", "Použít pro novou", "Použít pro novou", "Odebrat partnera", "-"},
        {"Uložit a vytisknout", "Upravit", "Upravit", "-", "-"},
        {"Další...", "Smazat", "Smazat", "-", "-"},
    };
    for (int radek = 0; radek < 7; ++radek) {
        for (int sloupec = 0; sloupec < 5; ++sloupec) {
            const auto stranka = static_cast<Tstranka>(sloupec);
            const int klavesa = Qt::Key_F6 + radek;
            EXPECT_STREQ(nazev(Prikaz_klavesy(stranka, klavesa, Qt::NoModifier)), tabulka[radek][sloupec])
                << "F" << 6 + radek << " on page " << sloupec;
            // With Alt the key belongs to the system, never to a page.
            EXPECT_EQ(Prikaz_klavesy(stranka, klavesa, Qt::AltModifier), P::zadny);
        }
    }
    // Only F6 to F12 give commands.
    for (int klavesa : {int(Qt::Key_F1), int(Qt::Key_F5), int(Qt::Key_F13), int(Qt::Key_S), int(Qt::Key_Escape)})
        EXPECT_EQ(Prikaz_klavesy(Tstranka::invoice, klavesa, Qt::NoModifier), P::zadny) << klavesa;
    // Ctrl+S saves on the invoice page only; S alone is a character.
    EXPECT_EQ(Prikaz_klavesy(Tstranka::invoice, Qt::Key_S, Qt::ControlModifier), P::ulozit);
    EXPECT_EQ(Prikaz_klavesy(Tstranka::customer_invoices, Qt::Key_S, Qt::ControlModifier), P::zadny);
    EXPECT_EQ(Prikaz_klavesy(Tstranka::invoice, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier), P::zadny);
    // Shift or Ctrl do not stop a command.
    EXPECT_EQ(Prikaz_klavesy(Tstranka::customer_invoices, Qt::Key_F12, Qt::ShiftModifier), P::smazat);
}

TEST(Navigace, PageKeysAndSettingsSections)
{
    EXPECT_EQ(Stranka_klavesy(Qt::Key_F1, Qt::NoModifier), Tstranka::invoice);
    EXPECT_EQ(Stranka_klavesy(Qt::Key_F3, Qt::ControlModifier), Tstranka::supplier_invoices);
    EXPECT_EQ(Stranka_klavesy(Qt::Key_F5, Qt::NoModifier), Tstranka::settings);
    // Alt+F4 closes the window; it is no page key.
    EXPECT_EQ(Stranka_klavesy(Qt::Key_F4, Qt::AltModifier), std::nullopt);
    EXPECT_EQ(Stranka_klavesy(Qt::Key_F6, Qt::NoModifier), std::nullopt);

    // F6 to F9 on the settings page are its sections 0 to 3; no other
    // command selects a section.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Sekce_nastaveni(Prikaz_klavesy(Tstranka::settings, Qt::Key_F6 + i, Qt::NoModifier)), i);
    for (int k = Qt::Key_F6; k <= Qt::Key_F12; ++k)
        for (Tstranka s :
             {Tstranka::invoice, Tstranka::customer_invoices, Tstranka::supplier_invoices, Tstranka::partners})
            EXPECT_EQ(Sekce_nastaveni(Prikaz_klavesy(s, k, Qt::NoModifier)), -1);
}

TEST(Navigace, WheelTurnsIntoArrowKeys)
{
    EXPECT_EQ(Klavesa_kolecka(-120), Qt::Key_Down);
    EXPECT_EQ(Klavesa_kolecka(-1), Qt::Key_Down);
    EXPECT_EQ(Klavesa_kolecka(120), Qt::Key_Up);
    EXPECT_EQ(Klavesa_kolecka(0), Qt::Key_unknown); // a purely sideways turn
}

TEST(Navigace, MenuToggleSecondClickClosesWithoutReopening)
{
    Prepinac_menu p;
    // First click: the menu pops up and its opening sets the flag.
    ASSERT_TRUE(p.Kliknuti());
    p.Menu_otevreno();
    EXPECT_TRUE(p.otevreno());
    // The second click's press ends the menu on the button: the flag stays,
    // and the click that follows only clears it.
    p.Konec_menu(true);
    EXPECT_TRUE(p.otevreno());
    EXPECT_FALSE(p.Kliknuti());
    EXPECT_FALSE(p.otevreno());
    // The next click opens the menu again.
    EXPECT_TRUE(p.Kliknuti());
    p.Menu_otevreno();
    // Closed anywhere else (an item, Escape, a click beside it): the flag goes
    // and the next click opens it.
    p.Konec_menu(false);
    EXPECT_FALSE(p.otevreno());
    EXPECT_TRUE(p.Kliknuti());
    // A page change forgets an open menu.
    p.Menu_otevreno();
    p.Zavrit();
    EXPECT_TRUE(p.Kliknuti());
}
