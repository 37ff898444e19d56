#pragma once
// "Doklady": the document settings of the own company (enabled once one is
// loaded): the seven number formats with their samples, the due period, the
// form of payment, the switches, the automatic PDF folder, the note of the
// settling invoice, the QR code, the rounding grid, the contacts printed on
// documents and the registration statement. Every field writes into the
// application context as it changes; a number format only once it is valid.

#include "app/app_context.h"
#include "core/enums.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;

namespace zel::ui {

class Sekce_doklady : public QWidget {
    Q_OBJECT
public:
    Sekce_doklady(Kontext_aplikace& app, QWidget* rodic = nullptr);

    // Fills the fields from the context and enables them with a company.
    void Zobrazit();
    // Recomputes the seven samples (a new day, a saved document).
    void Obnovit_ukazky();

    // Today's date; the tests move it.
    std::function<QDate()> dnes = [] { return QDate::currentDate(); };
    // The folder dialog of "Vybrat"; the tests answer it.
    std::function<QString(const QString& od)> vybrat_slozku;

    QScrollArea* posuv() const { return m_posuv; }
    QLineEdit* format(Ttyp_dokladu typ) const;
    QLabel* ukazka(Ttyp_dokladu typ) const;
    QSpinBox* doba_splatnosti() const { return m_splatnost; }
    QComboBox* forma_uhrady() const { return m_forma; }
    QCheckBox* IBAN_a_BIC() const { return m_IBAN; }
    QCheckBox* cislo_objednavky() const { return m_objednavka; }
    QCheckBox* konstantni_symbol() const { return m_KS; }
    QCheckBox* mnozstvi() const { return m_mnozstvi; }
    QCheckBox* ukladat_PDF() const { return m_ukladat_PDF; }
    QLineEdit* slozka_PDF() const { return m_slozka_PDF; }
    QPushButton* vybrat_PDF() const { return m_vybrat_PDF; }
    QPlainTextEdit* poznamka() const { return m_poznamka; }
    QCheckBox* QR_kod() const { return m_QR; }
    QTableWidget* zaokrouhleni() const { return m_zaokrouhleni; }
    QLineEdit* email() const { return m_email; }
    QLineEdit* telefon() const { return m_telefon; }
    QCheckBox* jmeno_vystavitele() const { return m_vystavitel; }
    QCheckBox* ceny_na_dodacim_listu() const { return m_ceny_DL; }
    QLineEdit* udaj_o_registraci() const { return m_udaj; }

signals:
    // A currency's rounding step was changed (and taken).
    void zaokrouhleni_zmeneno(const QString& mena);
    // "Umožnit zadat číslo objednávky:" or "… konstantní symbol:" was switched.
    void pole_faktury_zmenena();

private:
    struct Format {
        Ttyp_dokladu typ;
        QString Nastaveni_firmy::*pole;
        QLineEdit* edit = nullptr;
        QLabel* ukazka = nullptr;
    };
    void Format_zmenen(Format& f);
    void Format_opusten(Format& f);
    void Zobrazit_zaokrouhleni();
    Nastaveni_firmy* nastaveni() const;

    Kontext_aplikace& m_app;
    bool m_plneni = false;
    bool m_hlaseni = false; // a format's refusal is on the screen

    QScrollArea* m_posuv = nullptr;
    QWidget* m_obsah = nullptr;
    std::vector<Format> m_formaty;
    QSpinBox* m_splatnost = nullptr;
    QComboBox* m_forma = nullptr;
    QCheckBox* m_IBAN = nullptr;
    QCheckBox* m_objednavka = nullptr;
    QCheckBox* m_KS = nullptr;
    QCheckBox* m_mnozstvi = nullptr;
    QCheckBox* m_ukladat_PDF = nullptr;
    QLineEdit* m_slozka_PDF = nullptr;
    QPushButton* m_vybrat_PDF = nullptr;
    QPlainTextEdit* m_poznamka = nullptr;
    QCheckBox* m_QR = nullptr;
    QTableWidget* m_zaokrouhleni = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_telefon = nullptr;
    QCheckBox* m_vystavitel = nullptr;
    QCheckBox* m_ceny_DL = nullptr;
    QLineEdit* m_udaj = nullptr;
};

} // namespace zel::ui
