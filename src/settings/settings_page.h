#pragma once
// The page "Nastavení": the list of its four sections on the left
// (`AdvListView2`) and the sections themselves (`PageControl2`): the
// company and the program, the documents, the logo and signature, and the
// e-mails. The fields write into the application context as they change;
// the page saves what changed when it is left and when the program closes.
// Fetching the own company from the business register runs from here.

#include "app/app_context.h"
#include "app/service_runs.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QScrollArea;
class QStackedWidget;

namespace zel::ui {

class Sekce_zakladni;
class Sekce_doklady;
class Sekce_obrazky;
class Sekce_emaily;

class Stranka_nastaveni : public QWidget {
    Q_OBJECT
public:
    Stranka_nastaveni(Kontext_aplikace& app, QWidget* rodic = nullptr);

    // Shows the section with that list index (0 "Základní údaje" to 3 "E-maily").
    void Vybrat_sekci(int index);
    int sekce() const;
    // Fills every section from the context (at start and after the current
    // company changed).
    void Zobrazit();
    // What the page changed has been saved (leaving the page, closing).
    void Zmeny_ulozeny();

    QListWidget* seznam() const { return m_seznam; }
    QStackedWidget* sekce_stranky() const { return m_sekce; }
    QLineEdit* moje_firma() const;
    // The scrolling "Doklady" section, where the wheel scrolls as usual.
    QScrollArea* doklady() const;
    Sekce_zakladni* zakladni() const { return m_zakladni; }
    Sekce_doklady* dokladova() const { return m_doklady; }
    Sekce_obrazky* obrazky() const { return m_obrazky; }
    Sekce_emaily* emaily() const { return m_emaily; }
    Nacteni_moji_firmy* nacteni() const { return m_nacteni; }

signals:
    // A new own company was taken over and loaded: the window shows its
    // pages and puts it into "Firma:".
    void firma_prevzata();
    // "Tykání:" changed: the window's texts take the new form of address.
    void tykani_zmeneno();
    // The own company's data or name changed ("Upravit údaje").
    void firma_upravena();
    // An own bank account was added or removed (the invoice page's box
    // follows).
    void ucet_pridan(const zel::Tbankovni_ucet& ucet);
    void ucet_odebran(const zel::Tbankovni_ucet& ucet);
    // A currency's rounding step changed (the invoice page in that currency
    // takes it).
    void zaokrouhleni_zmeneno(const QString& mena);
    // The switches that show the invoice page's order number and constant
    // symbol.
    void pole_faktury_zmenena();

private:
    void Firma_prevzata();
    // The company editor for a new own company, from a register record
    // (incomplete data) or from the text typed into "Moje firma:".
    void Zadat_moji_firmu(const Tfirma* zaznam, const QString& text, const QString& udaj_o_registraci);
    void Upravit_moji_firmu();
    void Pridat_ucet();
    void Smazat_ucet(int index);

    Kontext_aplikace& m_app;
    QListWidget* m_seznam = nullptr;
    QStackedWidget* m_sekce = nullptr;
    Sekce_zakladni* m_zakladni = nullptr;
    Sekce_doklady* m_doklady = nullptr;
    Sekce_obrazky* m_obrazky = nullptr;
    Sekce_emaily* m_emaily = nullptr;
    Nacteni_moji_firmy* m_nacteni = nullptr;
};

} // namespace zel::ui
