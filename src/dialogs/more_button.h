#pragma once
// The "Další..." button of the invoice page and of the outgoing register: a
// push button with its own pop-up menu that a second click closes instead of
// opening again. The menu is popped by the button itself (not attached as
// the button's menu), following the window's menu-open flag.

#include "core/navigation.h"

#include <QPushButton>

#include <functional>

class QMenu;

namespace zel::ui {

class Tlacitko_dalsi : public QPushButton {
    Q_OBJECT
public:
    // `prepinac`: the window's menu-open flag, shared by every "Další..." button.
    explicit Tlacitko_dalsi(Prepinac_menu& prepinac, QWidget* rodic = nullptr);

    QMenu* nabidka() const { return m_nabidka; }

    // Whether the left mouse button is down on this button just now, asked
    // when the menu ends. The button is visible only on the active page.
    std::function<bool()> stisk_na_tlacitku;

private:
    void Kliknuti();

    Prepinac_menu& m_prepinac;
    QMenu* m_nabidka = nullptr;
};

// Pops a menu up at its button's left edge, 25 pixels below the button's
// top (the drop-down menus opened by F7 and F8 too).
void Vysunout_menu(QWidget* tlacitko, QMenu* menu);

} // namespace zel::ui
