#pragma once
// The right side of the page "Partneři": the partner selected in the
// register with its name, address and identifiers, "Upravit údaje" (the
// company editor TForm6) and "Odebrat partnera", its "Email:" with the
// validity label, and the tabs of its settings: "Šablony emailů",
// "Nastavení dokladů" (due period and form of payment, each with "Použít
// obecný") and "Bankovní účet" ("Nastavit" opens TForm7, "Smazat"). Every
// change is saved at once (app/partner_settings.h); the panel follows the
// registry's announcements of changes made elsewhere.

#include "app/app_context.h"
#include "core/result.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zel {
struct Zmena_registru;
}

namespace zel::ui {

class Sablony_partnera;

class Panel_partnera : public QWidget {
    Q_OBJECT
public:
    explicit Panel_partnera(Kontext_aplikace& kontext, QWidget* rodic = nullptr);

    // The partner of the invoice being edited (it cannot be removed).
    std::function<const Tpartner*()> partner_editoru;

    // Shows the partner with that identifier (empty or unknown: nothing).
    void Zobrazit(const QString& ID);
    const QString& ID() const { return m_ID; }
    // "Odebrat partnera" enabled as the rule says now.
    void Obnovit_odebrani();

    // The buttons' work, as the keys run it.
    void Upravit();
    void Odebrat();

    QLabel* nazev() const { return m_nazev; }
    QLabel* adresa() const { return m_adresa; }
    QLabel* popisky_IC() const { return m_popisky_IC; }
    QLabel* hodnoty_IC() const { return m_hodnoty_IC; }
    QPushButton* upravit() const { return m_upravit; }
    QPushButton* odebrat() const { return m_odebrat; }
    QLineEdit* email() const { return m_email; }
    QLabel* platnost_emailu() const { return m_platnost; }
    QTabWidget* nastaveni() const { return m_nastaveni; }
    Sablony_partnera* sablony() const { return m_sablony; }
    QSpinBox* doba_splatnosti() const { return m_doba; }
    QCheckBox* doba_obecna() const { return m_doba_obecna; }
    QComboBox* forma_uhrady() const { return m_forma; }
    QCheckBox* forma_obecna() const { return m_forma_obecna; }
    QLabel* ucet() const { return m_ucet; }
    QPushButton* nastavit_ucet() const { return m_nastavit_ucet; }
    QPushButton* smazat_ucet() const { return m_smazat_ucet; }

signals:
    // The partner was removed (the register selects another one).
    void partner_odebran(const QString& ID);
    // The partner's company was edited in TForm6 (its identifier may be new).
    void partner_upraven(const QString& ID);

private:
    const Tpartner* partner() const;
    void Zobrazit_udaje(const Tpartner& p);
    void Zobrazit_doklady(const Tpartner& p);
    void Zobrazit_ucet(const Tpartner& p);
    void Zmena(const Zmena_registru& zmena);
    void Ulozeno(const Result<void>& vysledek);
    template <typename Zmena> void Provest(Zmena&& zmena)
    {
        m_uklada = true;
        Ulozeno(zmena());
        m_uklada = false;
    }
    void Nastavit_ucet();

    Kontext_aplikace& m_kontext;
    QString m_ID;
    bool m_plneni = false;
    bool m_uklada = false;

    QLabel* m_nazev = nullptr;
    QLabel* m_adresa = nullptr;
    QLabel* m_popisky_IC = nullptr;
    QLabel* m_hodnoty_IC = nullptr;
    QPushButton* m_upravit = nullptr;
    QPushButton* m_odebrat = nullptr;
    QLineEdit* m_email = nullptr;
    QLabel* m_platnost = nullptr;
    QTabWidget* m_nastaveni = nullptr;
    Sablony_partnera* m_sablony = nullptr;
    QSpinBox* m_doba = nullptr;
    QCheckBox* m_doba_obecna = nullptr;
    QComboBox* m_forma = nullptr;
    QCheckBox* m_forma_obecna = nullptr;
    QLabel* m_ucet = nullptr;
    QPushButton* m_nastavit_ucet = nullptr;
    QPushButton* m_smazat_ucet = nullptr;
};

} // namespace zel::ui
