#pragma once
// The main window (`TForm1`): five pages in `Tstranka` order, the bottom bar,
// the keyboard, the timers that defer and repeat work, the start sequence,
// the day roll-over and the close sequence. What happens inside the pages
// belongs to the pages; the window calls them through its hooks.

#include "core/dialog_rules.h"
#include "core/enums.h"
#include "core/navigation.h"
#include "app/service_runs.h"
#include "dialogs/app_state.h"
#include "dialogs/message_dialog.h"

#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QTabWidget;
class QTimer;

namespace zel::ui {

class Dialog_o_programu;
class Filtr_kolecka;
class Spodni_lista;
class Stranka_faktury;
class Stranka_registru;
class Stranka_nastaveni;
class Stranka_partneru;

// The work the window starts at its moments. An empty hook does nothing (a
// run hook: nothing started). The window connects the hooks of its own pages
// when it is made (the tests put their own in); the hooks of work the program
// does not do yet (synchronization, the statistics report, the reminder run,
// the version check and the update) stay empty until that work exists, and
// what would start it stays hidden meanwhile.
struct Napojeni_okna {
    // A synchronization run; true when one started. `ukonceni`: the last run
    // before the program ends. Not yet: empty.
    std::function<bool(bool ukonceni)> synchronizovat;
    // The statistics report at the end; true when it started. Not yet: empty.
    std::function<bool()> odeslat_statistiku;
    // Whether the web account is set up (a final synchronization run is due).
    // Not yet: empty.
    std::function<bool()> ucet_nastaven;
    // The reminder run and automatic sending. Not yet: empty.
    std::function<void()> upominky;
    // The registers' date filters after a day change (`spusteni`: at start).
    // The window's own: the registers' ranges still at the last day's
    // defaults move to today's.
    std::function<void(bool spusteni)> datove_filtry;
    // The new document after a day change. The window's own: the invoice
    // page's new document moves to the new day (Editor_faktury::Zmena_dne).
    std::function<void()> obnovit_novy_doklad;
    // The page's own refresh after a page change. The window's own: a
    // register's sums are counted again (the exchange rates may have come
    // since); the partner page refreshes itself.
    std::function<void(Tstranka stranka)> obnovit_stranku;
    // The welcome dialog of the first start; empty: the dialog itself.
    std::function<void()> uvitani;
    // The new-version dialog after an update; empty: the dialog itself.
    std::function<void()> nova_verze;
    // A command of the active page from F6 to F12 (the settings page's
    // sections are the window's own); true when the page acted on it (its
    // button enabled, its item visible).
    std::function<bool(Tstranka stranka, Prikaz_stranky prikaz)> prikaz_stranky;
    // The check for a newer version (`Zjistit_novou_verzi`); it ends by
    // calling Konec_zjisteni_verze. Started at the show step when this is
    // neither a first start nor the first start after an update, and by the
    // About dialog, whose "Zjistit verzi" shows only with it. Not yet: empty.
    std::function<void()> zjistit_verzi;
    // The About dialog's "Aktualizovat": downloading the newer version. Not
    // yet: empty.
    std::function<void()> aktualizovat_program;
};

class Hlavni_okno : public QMainWindow {
    Q_OBJECT
public:
    // The client area at design size, and what the stored window height adds
    // to the client height (the title bar and the border).
    static constexpr int kSirka_klienta = 1017;
    static constexpr int kVyska_klienta = 654;
    static constexpr int kRam_vysky = 31;

    explicit Hlavni_okno(Stav_programu& stav, QWidget* rodic = nullptr);
    ~Hlavni_okno() override;

    Napojeni_okna napojeni;
    // Every message of the window goes through the context's interaction
    // (the message dialog over the window in the program).
    int Zprava(const Zprava& zprava) const;
    // The clock of the window and its pages: today for the day roll-over,
    // the dates of a new document. The tests move it.
    std::function<QDateTime()> hodiny = [] { return QDateTime::currentDateTime(); };
    QDate dnes() const { return hodiny().date(); }

    // The show step: an update since the last run raises the new-version
    // dialog, otherwise the version check starts (not on a first start);
    // loads the default own company, hides the company pages without one,
    // applies the day roll-over, starts the timers and shows the window
    // (still disabled: `Timer7` enables it on the next pass).
    void Spustit();

    // Pages.
    Tstranka stranka() const;
    bool Je_stranka_viditelna(Tstranka stranka) const;
    void Prepnout_na(Tstranka stranka);
    void Zmena_stranky();
    void Dalsi_tip();
    // "Tykání:": switches the form of address at once, for the messages to
    // come and for the texts on show (the tip, the fields' hints).
    void Nastavit_tykani(bool tykani);
    // A command of the active page; true when something acted on it.
    bool Provest_prikaz(Prikaz_stranky prikaz);

    // The invoice page reports whether it holds unsaved work; the close
    // question names it.
    void Nastavit_rozdelanou_fakturu(Rozdelana_faktura stav) { m_rozdelana = stav; }
    void Nastavit_nacitani(bool nacitani) { m_nacitani = nacitani; }
    bool nacitani() const { return m_nacitani; }

    // Timers and their work.
    void Start_sekvence(); // Timer7
    void Kontrola_dne();   // Timer4
    void Aktualizace_data(bool spusteni);
    void Konec_synchronizace(); // restarts Timer12
    void Nastavit_okno_synchronizace(bool zobrazeno) { m_okno_synchronizace = zobrazeno; }
    void Zmena_aktivity(bool aktivni);
    // A final run (synchronization, statistics) ended while closing; the last
    // one lets `Timer8` close the window.
    void Konec_zaverecneho_behu();

    void Zobrazit_O_programu();

    // The own company -------------------------------------------------------

    // "Firma:" chose another own company: asks when an invoice is being
    // edited (the old choice comes back on No), saves what changed and
    // loads the chosen company.
    void Zmenit_firmu(int index);
    // A company became the current one (at start, switched, or taken over
    // on the settings page): the company pages show, "Firma:" names it, the
    // settings page shows its settings and the exchange rates update.
    void Po_nacteni_firmy();
    // Saves what changed on the settings page; failures are shown.
    void Ulozit_zmeny_nastaveni();
    // The exchange-rate update of the current company.
    Aktualizace_kurzu* kurzy() const { return m_kurzy; }
    // The version check ended (m_stav.stav_verze holds its result): `Timer5`
    // shows it in an open About dialog.
    void Konec_zjisteni_verze();
    // Whether the start sequence is to show the new-version dialog.
    bool nova_verze_k_zobrazeni() const { return m_nova_verze; }

    bool okno_zobrazeno() const { return m_okno_zobrazeno; }
    bool zavirani() const { return m_zavirani; }
    bool neaktivni() const { return m_neaktivni; }
    QDate posledni_den() const { return m_posledni_den; }
    bool menu_otevreno() const { return m_menu.otevreno(); }
    // The menu-open flag the "Další..." buttons share.
    Prepinac_menu& prepinac_menu() { return m_menu; }
    // The wheel rule; the pages register their free areas and suggestion list.
    Filtr_kolecka* kolecko() const { return m_kolecko; }
    Stav_programu& stav() { return m_stav; }

    QTabWidget* stranky() const { return m_stranky; }
    Spodni_lista* lista() const { return m_lista; }
    Stranka_nastaveni* nastaveni() const { return m_nastaveni; }
    Stranka_registru* registr(Tsmer smer) const { return smer == Tsmer::odchozi ? m_odchozi : m_prichozi; }
    Stranka_faktury* faktura() const { return m_faktura; }
    Stranka_partneru* partneri() const { return m_partneri; }

signals:
    // The close was granted: the program ends.
    void zavreno();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    QWidget* Postavit_registr(Tsmer smer);
    void Sestavit_stranky();
    void Sestavit_casovace();
    // The hooks of the window's own pages.
    void Napojit_stranky();
    void Naplnit_firmy();
    bool Klavesa(QKeyEvent* klavesa);
    void Sekvence_zavreni();
    void Ulozit_nastaveni();
    void Zobrazit_stranky_firmy();
    void Prizpusobit_obrazovce();
    void Zobrazit_novou_verzi();
    void Zobrazit_stav_verze(); // Timer5
    // The texts on show in the chosen form of address: the tip and the hints.
    void Obnovit_osloveni();
    void Zobrazit_tip();
    // Before any command, another page, another company or closing: the
    // invoice page takes what its fields show (the field being edited is
    // finished as leaving it finishes it; keys and its buttons take no focus
    // from the field). The other pages' fields are finished by the focus
    // leaving them as their page hides.
    void Dokoncit_zadavani();

    Stav_programu& m_stav;

    QTabWidget* m_stranky = nullptr;
    Stranka_nastaveni* m_nastaveni = nullptr;
    Stranka_registru* m_odchozi = nullptr;
    Stranka_registru* m_prichozi = nullptr;
    Stranka_faktury* m_faktura = nullptr;
    Stranka_partneru* m_partneri = nullptr;
    Spodni_lista* m_lista = nullptr;
    Filtr_kolecka* m_kolecko = nullptr;
    Aktualizace_kurzu* m_kurzy = nullptr;
    Tstranka m_predchozi_stranka = Tstranka::invoice;
    QPointer<Dialog_o_programu> m_o_programu; // while the About dialog is open

    QTimer* m_timer4 = nullptr;  // day roll-over, every 10 s
    QTimer* m_timer5 = nullptr;  // the version status into the About dialog
    QTimer* m_timer6 = nullptr;  // reminder run after the start
    QTimer* m_timer7 = nullptr;  // start sequence
    QTimer* m_timer8 = nullptr;  // closes the window at the end of the final runs
    QTimer* m_timer12 = nullptr; // background synchronization, every 180 s
    QTimer* m_timer13 = nullptr; // 30 s in the background make the program inactive

    bool m_okno_zobrazeno = false;
    bool m_zavirani = false;
    bool m_neaktivni = false;
    bool m_okno_synchronizace = false;
    Prepinac_menu m_menu;
    bool m_nova_verze = false; // updated since the last run: the start shows what is new
    bool m_nacitani = false;
    Tsmer m_smer = Tsmer::odchozi;
    QDate m_posledni_den;
    Rozdelana_faktura m_rozdelana = Rozdelana_faktura::zadna;
    int m_zaverecne_behy = 0;
    int m_tip = -1; // the tip on show: its index in the registry's tips
};

} // namespace zel::ui
