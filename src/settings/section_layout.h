#pragma once
// The look shared by the settings sections: a section is a scrolling column
// with its title, then rows of a caption on the left and its controls.

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace zel::ui {

// The caption column's width, so that the fields of all rows line up.
inline constexpr int kSirka_popisku = 230;

// A section's page: `stranka` gets a scroll area whose content (returned)
// holds the title and then the rows.
struct Obsah_sekce {
    QScrollArea* posuv = nullptr;
    QWidget* obsah = nullptr;
    QVBoxLayout* sloupec = nullptr;
};
Obsah_sekce Sestavit_sekci(QWidget* stranka, const QString& nadpis);

// A grid of captioned rows.
class Radky : public QGridLayout {
public:
    Radky()
    {
        setColumnMinimumWidth(0, kSirka_popisku);
        setHorizontalSpacing(10);
        setVerticalSpacing(7);
    }
    // The caption (its buddy the first widget) and the controls, left-aligned.
    QLabel* Pridat(const QString& popisek, QWidget* pole, QWidget* druhe = nullptr, QWidget* treti = nullptr);
    // A row without a caption.
    void Pridat_bez_popisku(QWidget* pole);
};

// A caption in the program's style.
QLabel* Popisek(const QString& text, QWidget* rodic = nullptr);
// A small heading inside a section ("Nastavení odchozího poštovního serveru").
QLabel* Podnadpis(const QString& text, QWidget* rodic = nullptr);

} // namespace zel::ui
