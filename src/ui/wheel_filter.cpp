// The wheel filter sees every event of the program before its receiver.
// Events of free areas pass untouched; otherwise a vertical wheel turn
// becomes one arrow key for the focused control and the turn itself goes no
// further. While a pop-up (a menu, a drop-down list) is open the wheel is
// the pop-up's own.

#include "ui/wheel_filter.h"

#include "core/navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace zel::ui {

Filtr_kolecka::Filtr_kolecka(QObject* rodic) : QObject(rodic)
{
    qApp->installEventFilter(this);
}

Filtr_kolecka::~Filtr_kolecka()
{
    qApp->removeEventFilter(this);
}

void Filtr_kolecka::Pridat_volnou_oblast(QWidget* oblast)
{
    std::erase_if(m_volne, [](const QPointer<QWidget>& w) { return w.isNull(); });
    if (oblast && std::find(m_volne.begin(), m_volne.end(), oblast) == m_volne.end())
        m_volne.emplace_back(oblast);
}

bool Filtr_kolecka::Ve_volne_oblasti(const QPoint& globalne) const
{
    return std::any_of(m_volne.begin(), m_volne.end(), [&](const QPointer<QWidget>& w) {
        return w && w->isVisible() && w->rect().contains(w->mapFromGlobal(globalne));
    });
}

bool Filtr_kolecka::eventFilter(QObject* objekt, QEvent* udalost)
{
    const QEvent::Type typ = udalost->type();
    if ((typ != QEvent::Wheel && typ != QEvent::MouseButtonPress) || !objekt->isWidgetType())
        return false;

    if (typ == QEvent::MouseButtonPress) {
        auto* mys = static_cast<QMouseEvent*>(udalost);
        const QPoint kde = mys->globalPosition().toPoint();
        if (mys->button() == Qt::LeftButton && m_napovidac && m_napovidac->isVisible() && !Ve_volne_oblasti(kde)
            && !m_napovidac->rect().contains(m_napovidac->mapFromGlobal(kde)))
            m_napovidac->hide();
        return false;
    }

    auto* kolecko = static_cast<QWheelEvent*>(udalost);
    const Qt::Key klavesa = Klavesa_kolecka(kolecko->angleDelta().y());
    if (klavesa == Qt::Key_unknown || QApplication::activePopupWidget()
        || Ve_volne_oblasti(kolecko->globalPosition().toPoint()))
        return false;
    if (QWidget* fokus = QApplication::focusWidget()) {
        QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier);
        QApplication::sendEvent(fokus, &stisk);
        QKeyEvent uvolneni(QEvent::KeyRelease, klavesa, Qt::NoModifier);
        QApplication::sendEvent(fokus, &uvolneni);
    }
    return true;
}

} // namespace zel::ui
