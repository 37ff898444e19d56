#pragma once
// The VAT rows of an incoming document entered by totals: one row per rate
// (the rate 0, every rate the document is offered, and a stored rate the
// list no longer has), each with its rate label, base field, VAT label and price field.
// Typing into one field fills the others and sets the draft's line for the
// rate; Enter moves down the column.

#include "core/money.h"
#include "core/enums.h"

#include <QFrame>
#include <QStringList>

#include <vector>

class QLabel;
class QScrollArea;

namespace zel {
class Registr;
class Rozpracovany_doklad;
} // namespace zel

namespace zel::ui {

class Tjednotkova_cena;

class Tzobrazena_sazba : public QFrame {
    Q_OBJECT
public:
    explicit Tzobrazena_sazba(QWidget* rodic);
    QLabel* DPH_sazba;
    Tjednotkova_cena* zaklad;
    QLabel* DPH;
    Tjednotkova_cena* cena;
    Ttyp_ceny typ_ceny = Ttyp_ceny::bez_dane;
    Money procenta;
    int poradi = 0;
};

class Tzobrazene_sazby : public QWidget {
    Q_OBJECT
public:
    Tzobrazene_sazby(Rozpracovany_doklad& doklad, const Registr& registr, QWidget* rodic = nullptr);

    int pocet() const { return static_cast<int>(m_radky.size()); }
    Tzobrazena_sazba* sazba(int i) const { return m_radky.at(static_cast<std::size_t>(i)); }
    // Builds the rows anew from the draft's stored lines.
    void Pridat_sazby();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void zakladChange(Tzobrazena_sazba* r);
    void cenaChange(Tzobrazena_sazba* r);

    Rozpracovany_doklad& m_doklad;
    const Registr& m_registr;
    QScrollArea* m_oblast;
    QWidget* m_obsah;
    std::vector<Tzobrazena_sazba*> m_radky;
    QStringList m_nabizene; // the rates the rows were built for
    bool m_plneni = false;
};

} // namespace zel::ui
