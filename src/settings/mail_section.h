#pragma once
// "E-maily": the outgoing mail server of the program (its password goes to
// the system keyring, never into a file) and the company's e-mail templates:
// the outgoing document, one tab per reminder with its days, "Přidat
// upomínku", and the list of placeholders the texts may use (a double click
// or Enter puts one into the current tab's text at its cursor).

#include "app/app_context.h"
#include "settings/template_fields.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zel::ui {

class Sekce_emaily : public QWidget {
    Q_OBJECT
public:
    Sekce_emaily(Kontext_aplikace& app, QWidget* rodic = nullptr);

    // Fills the server fields and the current company's templates.
    void Zobrazit();

    QLineEdit* adresa() const { return m_adresa; }
    QLineEdit* uzivatel() const { return m_uzivatel; }
    QCheckBox* heslo_pouzito() const { return m_heslo_pouzito; }
    QLineEdit* heslo() const { return m_heslo; }
    QLabel* poznamka_hesla() const { return m_poznamka_hesla; }
    QLabel* zprava_klicenky() const { return m_zprava_klicenky; }
    QLineEdit* kopie_na() const { return m_kopie; }
    QGroupBox* sablony() const { return m_sablony; }
    QTabWidget* zalozky() const { return m_zalozky; }
    QLineEdit* predmet() const { return m_predmet; }
    QPlainTextEdit* telo() const { return m_telo; }
    QPushButton* pridat_upominku() const { return m_pridat; }
    QListWidget* promenne() const { return m_promenne; }
    // The controls of the reminder tab at that place (0: the first reminder).
    struct Upominka {
        QWidget* zalozka = nullptr;
        QLineEdit* predmet = nullptr;
        QPlainTextEdit* telo = nullptr;
        QSpinBox* dny = nullptr;
        QPushButton* odebrat = nullptr;
    };
    const std::vector<Upominka>& upominky() const { return m_upominky; }

private:
    // "Přidat upomínku" is enabled while a day is free for a new reminder.
    void Obnovit_pridani();
    void Pridat_zalozku(int index, const Tupominka& upominka);
    void Dny_zmeneny(QWidget* zalozka, int dny);
    void Odebrat(QWidget* zalozka);
    int Index(QWidget* zalozka) const;
    void Heslo_zadano();
    std::vector<Tupominka>* upominky_firmy() const;

    Kontext_aplikace& m_app;
    bool m_plneni = false;
    bool m_klicenka_nahlasena = false;

    QLineEdit* m_adresa = nullptr;
    QLineEdit* m_uzivatel = nullptr;
    QCheckBox* m_heslo_pouzito = nullptr;
    QLineEdit* m_heslo = nullptr;
    QLabel* m_poznamka_hesla = nullptr;
    QLabel* m_zprava_klicenky = nullptr;
    QLineEdit* m_kopie = nullptr;
    QGroupBox* m_sablony = nullptr;
    QTabWidget* m_zalozky = nullptr;
    QLineEdit* m_predmet = nullptr;
    QPlainTextEdit* m_telo = nullptr;
    QPushButton* m_pridat = nullptr;
    Promenne_sablon* m_promenne = nullptr;
    std::vector<Upominka> m_upominky; // in tab order, as the company's reminders
};

} // namespace zel::ui
