#pragma once
// The "Faktura" page: the header of the document, its partner, the item
// rows (or the VAT rows and the single price of an incoming document entered
// by totals), the totals and the page's buttons, over the invoice editor.
// Every field writes into the editor and every display follows the editor's
// draft; the decisions are the editor's (src/editing).

#include "core/navigation.h"
#include "editing/invoice_editor.h"
#include "editing/partner_lookup.h"
#include "editing/pdf_actions.h"
#include "output/fonts.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QFrame;
class QKeyEvent;

namespace zel::ui {

struct Stav_programu;
class Dialog_poznamky;
class Tjednotkova_cena;
class Tlacitko_dalsi;
class Tzobrazene_polozky;
class Tzobrazene_sazby;

class Stranka_faktury : public QWidget {
    Q_OBJECT
public:
    // `menu`: the window's menu-open flag of the "Další..." buttons.
    Stranka_faktury(Stav_programu& stav, Prepinac_menu& menu, QWidget* rodic = nullptr);
    ~Stranka_faktury() override;

    Editor_faktury& editor() { return *m_editor; }
    Nacteni_partnera& ARES() { return *m_ARES; }
    Varovani_nespolehlivosti& varovani() { return *m_varovani; }
    // How PDFs are opened and printed (the tests record them).
    void Nastavit_otevirani(Otevirani_souboru* otevirani) { m_otevirani = otevirani; }
    Nastaveni_tisku tisk;

    // A company was loaded or switched: a new outgoing regular invoice of it.
    void Po_nacteni_firmy();
    // Puts a stored document onto the page (the registers' "Upravit"); as a
    // template of a new one ("Použít pro novou"): today's dates, a new number.
    bool Otevrit_doklad(Tsmer smer, const QString& cislo, bool jako_vzor = false);
    // A command of the keys F6 to F12; true when the page acted on it.
    bool Prikaz(Prikaz_stranky prikaz);
    // The focus on the first field that still needs filling.
    void Aktivovat_prvek();
    // Every action of the page and of the window (saving, printing, the
    // PDF, a new document, another page or company, closing) first takes
    // what the fields show: the field being edited is finished as leaving it
    // finishes it (the number checked, the due date and the rounding put
    // right, the text of a spin box or date picker taken).
    void Dokoncit_zadavani();
    bool Napovidac_viditelny() const;
    // The texts on show in the chosen form of address.
    void Obnovit_osloveni();
    // A partner's company was edited elsewhere (the partner page): the page
    // shows its new data when it is the document's partner.
    void Partner_upraven(const QString& ID);
    // A new day since `vcera` (the window's day roll-over): a new document
    // moves to it (Editor_faktury::Zmena_dne).
    void Novy_den(const QDate& vcera);
    // The settings page changed what the page shows, and the page takes it
    // at once: an own account added or removed (the account box, and a new
    // document's account), a currency's rounding step (a new document in
    // that currency), the switches that show the order number and the
    // constant symbol.
    void Ucet_pridan();
    void Ucet_odebran(const Tbankovni_ucet& ucet);
    void Zaokrouhleni_zmeneno(const QString& kod_meny);
    void Nastaveni_zmenena();

    // The widgets, for the window and the tests.
    QLabel* titulek() const { return m_titulek; }
    QLineEdit* popis() const { return m_popis; }
    QLineEdit* cislo() const { return m_cislo; }
    QLineEdit* cislo_objednavky() const { return m_cislo_objednavky; }
    QDateEdit* datum_vystaveni() const { return m_datum_vystaveni; }
    QDateEdit* DUZP() const { return m_DUZP; }
    QPushButton* popisek_splatnosti() const { return m_popisek_splatnosti; }
    QSpinBox* doba_splatnosti() const { return m_doba_splatnosti; }
    QDateEdit* datum_splatnosti() const { return m_datum_splatnosti; }
    QComboBox* forma_uhrady() const { return m_forma_uhrady; }
    QComboBox* ucet() const { return m_ucet; }
    QLineEdit* konstantni_symbol() const { return m_konstantni_symbol; }
    QLineEdit* duvod_opravy() const { return m_duvod_opravy; }
    QComboBox* mena() const { return m_mena; }
    QComboBox* jazyk() const { return m_jazyk; }
    QLineEdit* zaokrouhleni() const { return m_zaokrouhleni; }
    QPushButton* poznamka() const { return m_poznamka; }
    QLabel* popisek_partnera() const { return m_popisek_partnera; }
    QLineEdit* partner() const { return m_partner; }
    QListWidget* navrhy_partnera() const { return m_navrhy; }
    QPushButton* pridat_z_ARESu() const { return m_pridat_z_ARESu; }
    QPushButton* pridat_zadanim() const { return m_pridat_zadanim; }
    QPushButton* upravit_partnera() const { return m_upravit; }
    QLabel* nazev_partnera() const { return m_nazev_partnera; }
    QLabel* popisky_IC() const { return m_popisky_IC; }
    QLabel* hodnoty_IC() const { return m_hodnoty_IC; }
    QLabel* nespolehlivy() const { return m_nespolehlivy; }
    QLabel* prubeh_ARES() const { return m_prubeh; }
    QComboBox* zadavani() const { return m_zadavani; }
    Tzobrazene_polozky* polozky() const { return m_polozky; }
    Tzobrazene_sazby* sazby() const { return m_sazby; }
    Tjednotkova_cena* jedna_cena() const { return m_jedna_cena; }
    QPushButton* pridat_polozku() const { return m_pridat_polozku; }
    QLabel* zaklad_celkem() const { return m_zaklad; }
    QLabel* DPH_celkem() const { return m_DPH; }
    QLabel* cena_celkem() const { return m_cena; }
    QPushButton* vystavit_novou() const { return m_vystavit; }
    QPushButton* zadat_prijatou() const { return m_zadat; }
    QPushButton* ulozit() const { return m_ulozit; }
    QPushButton* vytisknout() const { return m_vytisknout; }
    Tlacitko_dalsi* dalsi() const { return m_dalsi; }
    QMenu* menu_vystavit() const { return m_menu_vystavit; }
    QMenu* menu_zadat() const { return m_menu_zadat; }
    QAction* akce_otevrit_PDF() const { return m_otevrit_PDF; }
    QAction* akce_pripojit_PDF() const { return m_pripojit_PDF; }
    Dialog_poznamky* dialog_poznamky() const { return m_dialog_poznamky; }
    QListWidget* posledni_faktury() const { return m_posledni; }
    QListWidget* faktury_partnera() const { return m_partnerovy; }

    // The page's actions, as their buttons and keys run them.
    void Novy_doklad(Tsmer smer, Ttyp_dokladu typ);
    bool Ulozit();
    bool Ulozit_a_vytisknout();
    bool Otevrit_PDF();
    // A stored document's PDF opened as the page opens its own (the
    // registers' "Zobrazit PDF"); an outgoing one is made first when missing.
    bool Zobrazit_PDF_dokladu(Tsmer smer, const QString& cislo);
    // Stored documents printed on the chosen printer, one job each (the
    // registers' "Vytisknout"); true when a job was accepted.
    bool Vytisknout_doklady(Tsmer smer, const QStringList& cisla);
    void Pripojit_PDF();

signals:
    // What the close question names changed.
    void Rozdelana_zmenena(zel::Rozdelana_faktura stav);

private:
    // invoice_page.cpp: the header and the display of the draft.
    void postavit_hlavicku(QWidget* hlavicka);
    void postavit_spodek(QWidget* spodek);
    void zobrazit();        // every field from the draft
    void zobrazit_castky(); // the totals
    void zobrazit_DPH(const Zobrazeni_DPH& z);
    void zobrazit_zadavani();
    // The short lists: the latest documents (when `posledni`) and the
    // partner's, the latter only when the partner or direction changed.
    void obnovit_seznamy(bool posledni);
    QWidget* postavit_seznamy();
    void naplnit_ucty();
    void tlacitka(const Stav_tlacitek& s);
    void zmeneno();
    // What leaving each of these fields does.
    void dokoncit_cislo();
    void dokoncit_splatnost();
    void dokoncit_zaokrouhleni();
    // Another document on the page: nothing is being typed any more.
    void zapomenout_psani();
    // invoice_page_partner.cpp
    void postavit_partnera(QWidget* box);
    void hledat_partnera(const QString& text);
    void prevzit_navrh(int radek);
    void zobrazit_firmu(const Tfirma& firma, bool zkontrolovat);
    void zobrazit_partnera();
    void otevrit_dialog_firmy(bool uprava);
    bool klavesa_partnera(QKeyEvent* e);
    std::optional<Tbankovni_ucet> zadat_ucet(Tsmer smer, const Tpartner* partner);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    Stav_programu& m_stav;
    Prepinac_menu& m_prepinac;
    Pisma_dokladu m_pisma;
    std::unique_ptr<Editor_faktury> m_editor;
    Nacteni_partnera* m_ARES = nullptr;
    Varovani_nespolehlivosti* m_varovani = nullptr;
    Otevirani_v_prostredi m_prostredi;
    Otevirani_souboru* m_otevirani = &m_prostredi;
    bool m_plneni = false;           // the fields are being filled from the draft
    QString m_cislo_pri_vstupu;      // "Číslo:" as it was when the field was entered
    bool m_cislo_psano = false;      // typed into since then
    bool m_splatnost_psana = false;  // the due date typed or picked, not yet shown put right
    Money m_zaokrouhleni_pri_vstupu; // the rounding when its field was entered

    QLabel* m_titulek = nullptr;
    QLineEdit* m_popis = nullptr;
    QLineEdit* m_cislo = nullptr;
    QLabel* m_popisek_objednavky = nullptr;
    QLineEdit* m_cislo_objednavky = nullptr;
    QDateEdit* m_datum_vystaveni = nullptr;
    QLabel* m_popisek_DUZP = nullptr;
    QDateEdit* m_DUZP = nullptr;
    QPushButton* m_popisek_splatnosti = nullptr;
    QSpinBox* m_doba_splatnosti = nullptr;
    QDateEdit* m_datum_splatnosti = nullptr;
    bool m_zobrazit_datum_splatnosti = false;
    QComboBox* m_forma_uhrady = nullptr;
    QLabel* m_popisek_uctu = nullptr;
    QComboBox* m_ucet = nullptr;
    std::vector<Tbankovni_ucet> m_ucty;
    QLabel* m_popisek_KS = nullptr;
    QLineEdit* m_konstantni_symbol = nullptr;
    QLabel* m_popisek_duvodu = nullptr;
    QLineEdit* m_duvod_opravy = nullptr;
    QComboBox* m_mena = nullptr;
    QComboBox* m_jazyk = nullptr;
    QLabel* m_popisek_zaokrouhleni = nullptr;
    QLineEdit* m_zaokrouhleni = nullptr;
    QPushButton* m_poznamka = nullptr;
    QLabel* m_popisek_poslednich = nullptr;
    QListWidget* m_posledni = nullptr;
    QLabel* m_popisek_partnerovych = nullptr;
    QListWidget* m_partnerovy = nullptr;
    QString m_IC_seznamu; // the partner whose documents the list shows
    int m_smer_seznamu = -1;
    Dialog_poznamky* m_dialog_poznamky = nullptr;

    QLabel* m_popisek_partnera = nullptr;
    QLineEdit* m_partner = nullptr;
    QFrame* m_panel_navrhu = nullptr;
    QListWidget* m_navrhy = nullptr;
    std::vector<const Tfirma*> m_firmy_navrhu;
    QPushButton* m_pridat_z_ARESu = nullptr;
    QPushButton* m_pridat_zadanim = nullptr;
    QPushButton* m_upravit = nullptr;
    QLabel* m_nazev_partnera = nullptr;
    QLabel* m_popisky_IC = nullptr;
    QLabel* m_hodnoty_IC = nullptr;
    QLabel* m_nespolehlivy = nullptr;
    QLabel* m_prubeh = nullptr;

    QLabel* m_popisek_zadavani = nullptr;
    QComboBox* m_zadavani = nullptr;
    Tzobrazene_polozky* m_polozky = nullptr;
    Tzobrazene_sazby* m_sazby = nullptr;
    QLabel* m_popisek_jedne_ceny = nullptr;
    Tjednotkova_cena* m_jedna_cena = nullptr;
    QPushButton* m_pridat_polozku = nullptr;
    QLabel* m_popisek_zakladu = nullptr;
    QLabel* m_zaklad = nullptr;
    QLabel* m_popisek_DPH = nullptr;
    QLabel* m_DPH = nullptr;
    QLabel* m_cena = nullptr;
    Zobrazeni_DPH m_zobrazeni_DPH;

    QPushButton* m_vystavit = nullptr;
    QPushButton* m_zadat = nullptr;
    QPushButton* m_ulozit = nullptr;
    QPushButton* m_vytisknout = nullptr;
    Tlacitko_dalsi* m_dalsi = nullptr;
    QMenu* m_menu_vystavit = nullptr;
    QMenu* m_menu_zadat = nullptr;
    QAction* m_otevrit_PDF = nullptr;
    QAction* m_pripojit_PDF = nullptr;
};

} // namespace zel::ui
