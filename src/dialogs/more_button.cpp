// The menu toggle of "Další...": a press on the button while its menu is
// open first ends the menu (the press is then replayed to the button); the
// flag that survives the end of the menu makes the following click only
// close it.

#include "dialogs/more_button.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace zel::ui {

Tlacitko_dalsi::Tlacitko_dalsi(Prepinac_menu& prepinac, QWidget* rodic)
    : QPushButton(QStringLiteral("Další..."), rodic), m_prepinac(prepinac)
{
    m_nabidka = new QMenu(this);
    stisk_na_tlacitku = [this] {
        return (QApplication::mouseButtons() & Qt::LeftButton) && isVisible()
               && rect().contains(mapFromGlobal(QCursor::pos()));
    };
    connect(m_nabidka, &QMenu::aboutToShow, this, [this] { m_prepinac.Menu_otevreno(); });
    connect(m_nabidka, &QMenu::aboutToHide, this,
            [this] { m_prepinac.Konec_menu(stisk_na_tlacitku && stisk_na_tlacitku()); });
    connect(this, &QPushButton::clicked, this, &Tlacitko_dalsi::Kliknuti);
}

void Tlacitko_dalsi::Kliknuti()
{
    if (m_prepinac.Kliknuti())
        Vysunout_menu(this, m_nabidka);
}

void Vysunout_menu(QWidget* tlacitko, QMenu* menu)
{
    menu->popup(tlacitko->mapToGlobal(QPoint(0, kOdsazeni_menu)));
}

} // namespace zel::ui
