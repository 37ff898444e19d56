#pragma once
// "Základní údaje": the own company and the program. The company is fetched
// from the business register ("Načíst", "Načíst jako další...") or entered
// by hand, and edited in the company editor; the user's name, the own bank
// accounts, the printer, the opening screen, the form of address, the
// start-up password and the web account. Every field writes into the
// application context as it changes; saving is the page's.

#include "app/app_context.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zel::ui {

class Sekce_zakladni : public QWidget {
    Q_OBJECT
public:
    Sekce_zakladni(Kontext_aplikace& app, QWidget* rodic = nullptr);

    // Fills every field from the context (after start and after the
    // current company changed).
    void Zobrazit();
    // `Zobrazit_moji_firmu`: the company's labels and what a loaded company
    // enables.
    void Zobrazit_moji_firmu();
    // The own bank accounts into "Bankovní účet:".
    void Zobrazit_ucty();
    // The register lookup's progress: the buttons disabled and the company
    // hidden while it runs.
    void Probiha_nacitani(bool probiha);
    // The settings were saved: the start-up password saved is the one an
    // edit that is not acceptable (yet) keeps from now on.
    void Nastaveni_ulozena();

    QLineEdit* moje_firma() const { return m_moje_firma; }
    QPushButton* nacist() const { return m_nacist; }
    QPushButton* nacist_dalsi() const { return m_nacist_dalsi; }
    QPushButton* zadat_rucne() const { return m_zadat_rucne; }
    QPushButton* upravit_udaje() const { return m_upravit; }
    QLabel* prubeh() const { return m_prubeh; }
    QLabel* nazev_a_adresa() const { return m_nazev; }
    QLabel* popisky_IC() const { return m_popisky_IC; }
    QLabel* hodnoty_IC() const { return m_hodnoty_IC; }
    QLineEdit* moje_jmeno() const { return m_jmeno; }
    QComboBox* ucty() const { return m_ucty; }
    QPushButton* pridat_ucet() const { return m_pridat_ucet; }
    QPushButton* smazat_ucet() const { return m_smazat_ucet; }
    QComboBox* tiskarny() const { return m_tiskarny; }
    QRadioButton* uvodni_faktura() const { return m_uvodni_faktura; }
    QRadioButton* uvodni_odchozi() const { return m_uvodni_odchozi; }
    QCheckBox* tykani() const { return m_tykani; }
    QCheckBox* heslo_zapnuto() const { return m_heslo_zapnuto; }
    QLineEdit* heslo() const { return m_heslo; }
    QLineEdit* heslo_znovu() const { return m_heslo_znovu; }
    QLabel* zprava_hesla() const { return m_zprava_hesla; }
    QGroupBox* ucet() const { return m_ucet; }

signals:
    // "Načíst" or "Načíst jako další..." with the text of "Moje firma:".
    void nacist_firmu(const QString& dotaz);
    // "Zadat ručně...": the company editor for a new own company, started
    // from the text typed (a number is an IČ, anything else the name).
    void zadat_firmu(const QString& text);
    void upravit_firmu();
    void pridat_bankovni_ucet();
    void smazat_bankovni_ucet(int index);
    // "Tykání:" changed: every text shown from now on takes the new form.
    void tykani_zmeneno();

private:
    void Aktualizovat_tlacitka();
    void Heslo_zmeneno();

    Kontext_aplikace& m_app;
    bool m_plneni = false;
    bool m_nacitani = false;
    QString m_hash_pred_upravou; // the start-up password held when the page was filled or last saved

    QLineEdit* m_moje_firma = nullptr;
    QPushButton* m_nacist = nullptr;
    QPushButton* m_nacist_dalsi = nullptr;
    QPushButton* m_zadat_rucne = nullptr;
    QPushButton* m_upravit = nullptr;
    QLabel* m_prubeh = nullptr;
    QLabel* m_nazev = nullptr;
    QLabel* m_popisky_IC = nullptr;
    QLabel* m_hodnoty_IC = nullptr;
    QLineEdit* m_jmeno = nullptr;
    QComboBox* m_ucty = nullptr;
    QPushButton* m_pridat_ucet = nullptr;
    QPushButton* m_smazat_ucet = nullptr;
    QComboBox* m_tiskarny = nullptr;
    QRadioButton* m_uvodni_faktura = nullptr;
    QRadioButton* m_uvodni_odchozi = nullptr;
    QCheckBox* m_tykani = nullptr;
    QCheckBox* m_heslo_zapnuto = nullptr;
    QLineEdit* m_heslo = nullptr;
    QLineEdit* m_heslo_znovu = nullptr;
    QLabel* m_zprava_hesla = nullptr;
    QGroupBox* m_ucet = nullptr;
    QLineEdit* m_ucet_email = nullptr;
    QLineEdit* m_ucet_heslo = nullptr;
};

} // namespace zel::ui
