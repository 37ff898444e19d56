#pragma once
// The mouse wheel of the whole program (`Filtr_kolecka`): a turn of the
// wheel moves the focused control by one arrow key, wherever the pointer
// is, except over the areas that scroll by themselves (the invoice page's
// item area, the "Doklady" settings section). A left click outside the
// item suggestion list hides that list.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace zel::ui {

class Filtr_kolecka : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application; removed again when destroyed.
    explicit Filtr_kolecka(QObject* rodic = nullptr);
    ~Filtr_kolecka() override;

    // An area the wheel scrolls as usual while the pointer is over it.
    void Pridat_volnou_oblast(QWidget* oblast);
    // The item suggestion list that a click beside it hides.
    void Nastavit_napovidac(QWidget* napovidac) { m_napovidac = napovidac; }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    bool Ve_volne_oblasti(const QPoint& globalne) const;

    std::vector<QPointer<QWidget>> m_volne;
    QPointer<QWidget> m_napovidac;
};

} // namespace zel::ui
