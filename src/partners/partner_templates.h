#pragma once
// The partner page's tab "Šablony emailů": the partner's template of the
// outgoing document ("Použít obecný:", "Předmět:", "Tělo:"), one tab per
// reminder of the partner (its own "Použít obecný:" list of the general
// reminders, subject, body, days and "Odebrat"), "Přidat upomínku", and the
// list of placeholders. Every change is saved at once through
// app/partner_settings.h; the tabs follow what was saved.

#include "app/app_context.h"
#include "core/result.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zel::ui {

class Promenne_sablon;

class Sablony_partnera : public QWidget {
    Q_OBJECT
public:
    explicit Sablony_partnera(Kontext_aplikace& kontext, QWidget* rodic = nullptr);

    // Shows the partner's templates (none: empty and disabled).
    void Zobrazit(const Tpartner* partner);
    // Reports a change that could not be saved; the page shows it.
    std::function<void(const Result<void>&)> ulozeno;
    // Whether the panel itself is saving (its own announcements are not news).
    bool uklada() const { return m_uklada; }

    QCheckBox* pouzit_obecny() const { return m_obecny; }
    QLineEdit* predmet() const { return m_predmet; }
    QPlainTextEdit* telo() const { return m_telo; }
    QTabWidget* zalozky() const { return m_zalozky; }
    QPushButton* pridat_upominku() const { return m_pridat; }
    Promenne_sablon* promenne() const { return m_promenne; }
    struct Upominka {
        const Tupominka* zaznam = nullptr; // the partner's reminder (its identity)
        QWidget* zalozka = nullptr;
        QComboBox* obecna = nullptr;
        QLineEdit* predmet = nullptr;
        QPlainTextEdit* telo = nullptr;
        QSpinBox* dny = nullptr;
        QPushButton* odebrat = nullptr;
    };
    // The reminder tabs in tab order (by days).
    const std::vector<Upominka>& upominky() const { return m_upominky; }

private:
    const Tpartner* partner() const;
    void Ulozit(const Result<void>& vysledek);
    // Runs a change of the partner (the announcements it causes are the
    // panel's own).
    template <typename Zmena> auto Provest(Zmena&& zmena)
    {
        m_uklada = true;
        auto vysledek = zmena();
        m_uklada = false;
        return vysledek;
    }
    void Zobrazit_odchozi(const Tpartner& p);
    void Pridat_zalozku(const Tupominka& upominka, const std::vector<const Tupominka*>& obecne);
    void Zobrazit_upominku(Upominka& u, const std::vector<const Tupominka*>& obecne);
    void Seradit_zalozky(QWidget* aktivni);
    void Texty_upominky(QWidget* zalozka);
    void Dny_upominky(QWidget* zalozka, int dny);
    void Obecna_upominka(QWidget* zalozka, int index);
    void Odebrat(QWidget* zalozka);
    Upominka* Najit(QWidget* zalozka);
    void Obnovit_pridani();

    Kontext_aplikace& m_kontext;
    QString m_ID;
    bool m_plneni = false;
    bool m_uklada = false;

    QCheckBox* m_obecny = nullptr;
    QLineEdit* m_predmet = nullptr;
    QPlainTextEdit* m_telo = nullptr;
    QTabWidget* m_zalozky = nullptr;
    QPushButton* m_pridat = nullptr;
    Promenne_sablon* m_promenne = nullptr;
    std::vector<Upominka> m_upominky;
};

} // namespace zel::ui
