#pragma once
// The page "Partneři": the filter bar (IČ or name, debt from/to, received
// from/to), the partner register over Razeni_partneru with the bold summary
// line under it, and the selected partner's panel on the right. The page
// binds; the filter, the order and the sums are the library's
// (models/partner_filter.h), the changes app/partner_settings.h. The
// selected partner is remembered by its identifier across filter changes,
// new orders and reloads of the register.

#include "app/app_context.h"
#include "core/navigation.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace zel {
class Model_partneru;
class Razeni_partneru;
} // namespace zel

namespace zel::ui {

class Panel_partnera;

class Stranka_partneru : public QWidget {
    Q_OBJECT
public:
    // Filter "to" fields wait this long after the last change (Timer15, Timer16).
    static constexpr int kProdleva_filtru_ms = 2000;

    explicit Stranka_partneru(Kontext_aplikace& kontext, QWidget* rodic = nullptr);
    ~Stranka_partneru() override;

    // The partner of the invoice being edited (it cannot be removed).
    void Nastavit_partnera_editoru(std::function<const Tpartner*()> partner_editoru);
    // The page became the current one, or another company was loaded: the
    // selection and its panel anew.
    void Obnovit();
    // F6 to F10 on this page; true when the page acted on it.
    bool Prikaz(Prikaz_stranky prikaz);
    // Selects the partner with that identifier when it is shown.
    bool Vybrat(const QString& ID);
    // The identifier of the selected partner; empty without one.
    QString Vybrany() const;

    QLineEdit* filtr_textu() const { return m_text; }
    QLineEdit* dluh_od() const { return m_dluh_od; }
    QLineEdit* dluh_do() const { return m_dluh_do; }
    QLineEdit* prijato_od() const { return m_prijato_od; }
    QLineEdit* prijato_do() const { return m_prijato_do; }
    QTimer* casovac_dluhu() const { return m_casovac_dluhu; }
    QTimer* casovac_prijato() const { return m_casovac_prijato; }
    QTableView* tabulka() const { return m_tabulka; }
    Razeni_partneru& razeni() const { return *m_razeni; }
    QLabel* celkem() const { return m_celkem; }
    QLabel* soucet_dluhu() const { return m_soucet_dluhu; }
    QLabel* soucet_prijato() const { return m_soucet_prijato; }
    Panel_partnera* panel() const { return m_panel; }

signals:
    // A partner's company was edited on this page (the invoice page shows
    // the new data when it is its partner).
    void partner_upraven(const QString& ID);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Postavit_filtry(QWidget* filtry);
    void Pouzit_filtr();
    void Od_zmeneno(QLineEdit* od, QLineEdit* do_);
    void Do_ustaleno(QLineEdit* od, QLineEdit* do_);
    void Vybrat_po_zmene(const QString& ID, int nahradni_radek);
    void Vyber_zmenen();
    void Obnovit_souhrn();
    void Rozmistit_souhrn();

    Kontext_aplikace& m_kontext;
    Model_partneru* m_model = nullptr;
    Razeni_partneru* m_razeni = nullptr;
    QString m_vybrany; // the identifier of the selected partner, kept across changes
    bool m_filtruje = false;

    QLineEdit* m_text = nullptr;
    QLineEdit* m_dluh_od = nullptr;
    QLineEdit* m_dluh_do = nullptr;
    QLineEdit* m_prijato_od = nullptr;
    QLineEdit* m_prijato_do = nullptr;
    QTimer* m_casovac_dluhu = nullptr;
    QTimer* m_casovac_prijato = nullptr;
    QTableView* m_tabulka = nullptr;
    QWidget* m_souhrn = nullptr;
    QLabel* m_celkem = nullptr;
    QLabel* m_soucet_dluhu = nullptr;
    QLabel* m_soucet_prijato = nullptr;
    Panel_partnera* m_panel = nullptr;
};

} // namespace zel::ui
