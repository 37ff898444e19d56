#pragma once
// The page "Nastavení": the list of its four sections on the left
// (`AdvListView2`) and the sections themselves (`PageControl2`). The
// sections' fields arrive with the settings work; "Moje firma:" (`AdvEdit4`)
// is here already because the start sequence puts the focus on it.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QScrollArea;
class QStackedWidget;

namespace zel::ui {

class Stranka_nastaveni : public QWidget {
    Q_OBJECT
public:
    explicit Stranka_nastaveni(QWidget* rodic = nullptr);

    // Shows the section with that list index (0 "Základní údaje" to 3 "E-maily").
    void Vybrat_sekci(int index);
    int sekce() const;

    QListWidget* seznam() const { return m_seznam; }
    QStackedWidget* sekce_stranky() const { return m_sekce; }
    QLineEdit* moje_firma() const { return m_moje_firma; }
    // The scrolling "Doklady" section, where the wheel scrolls as usual.
    QScrollArea* doklady() const { return m_doklady; }

private:
    QListWidget* m_seznam = nullptr;
    QStackedWidget* m_sekce = nullptr;
    QLineEdit* m_moje_firma = nullptr;
    QScrollArea* m_doklady = nullptr;
};

} // namespace zel::ui
