// The main window's timers and what they start: the start sequence on the
// first pass of the event loop, the day roll-over every 10 s, the background
// synchronization only after 30 s away from the program, the version status
// for the About dialog, and the closing once the final runs are done.
// One-shot timers switch themselves off. The hooks of the window's own pages
// are connected here too.

#include "ui/main_window.h"

#include "core/program_version.h"
#include "store/company_load.h"
#include "registers/register_page.h"
#include "settings/documents_section.h"
#include "ui/about_dialog.h"
#include "ui/bottom_bar.h"
#include "ui/new_version_dialog.h"
#include "ui/program_info.h"
#include "settings/settings_page.h"
#include "ui/startup.h"
#include "ui/welcome_dialog.h"
#include "workflow/invoice_page.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

namespace zel::ui {

namespace {

QTimer* casovac(QObject* rodic, const char* jmeno, int interval, bool jednou)
{
    auto* t = new QTimer(rodic);
    t->setObjectName(QString::fromLatin1(jmeno));
    t->setInterval(interval);
    t->setSingleShot(jednou);
    return t;
}

} // namespace

void Hlavni_okno::Sestavit_casovace()
{
    m_timer4 = casovac(this, "Timer4", 10000, false);
    m_timer5 = casovac(this, "Timer5", 1, true);
    m_timer6 = casovac(this, "Timer6", 1, true);
    m_timer7 = casovac(this, "Timer7", 1, true);
    m_timer8 = casovac(this, "Timer8", 100, false);
    m_timer12 = casovac(this, "Timer12", 180000, false);
    m_timer13 = casovac(this, "Timer13", 30000, true);

    connect(m_timer4, &QTimer::timeout, this, &Hlavni_okno::Kontrola_dne);
    connect(m_timer5, &QTimer::timeout, this, &Hlavni_okno::Zobrazit_stav_verze);
    connect(m_timer6, &QTimer::timeout, this, [this] {
        if (napojeni.upominky)
            napojeni.upominky();
    });
    connect(m_timer7, &QTimer::timeout, this, &Hlavni_okno::Start_sekvence);
    connect(m_timer8, &QTimer::timeout, this, &QWidget::close);
    connect(m_timer12, &QTimer::timeout, this, [this] {
        if (m_neaktivni && napojeni.synchronizovat)
            napojeni.synchronizovat(false);
    });
    connect(m_timer13, &QTimer::timeout, this, [this] { m_neaktivni = true; });
}

void Hlavni_okno::Napojit_stranky()
{
    // Inside a day roll-over the last day is still the one before.
    napojeni.datove_filtry = [this](bool spusteni) {
        for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi})
            registr(smer)->Aktualizace_data(m_posledni_den, dnes(), spusteni);
    };
    napojeni.obnovit_novy_doklad = [this] { m_faktura->Novy_den(m_posledni_den); };
    napojeni.obnovit_stranku = [this](Tstranka s) {
        if (s == Tstranka::customer_invoices || s == Tstranka::supplier_invoices)
            registr(s == Tstranka::customer_invoices ? Tsmer::odchozi : Tsmer::prichozi)->Aktualizovat_soucty();
    };
    m_nastaveni->dokladova()->dnes = [this] { return dnes(); };
}

void Hlavni_okno::Spustit()
{
    switch (
        Krok_verze_pri_startu(m_stav.prvni_spusteni, m_stav.nastaveni.posledni_verze, QString::fromLatin1(kVerze))) {
    case Krok_verze::nova_verze:
        m_nova_verze = true;
        break;
    case Krok_verze::zjistit_verzi:
        if (napojeni.zjistit_verzi)
            napojeni.zjistit_verzi();
        break;
    case Krok_verze::nic:
        break;
    }

    Nacist_vychozi_firmu(m_stav);
    Po_nacteni_firmy();
    // The opening screen the user chose.
    if (!m_stav.aktualni_firma.isEmpty()) {
        const QSignalBlocker ticho(m_stranky);
        m_stranky->setCurrentIndex(
            static_cast<int>(m_stav.nastaveni.uvodni_obrazovka == 1 ? Tstranka::customer_invoices : Tstranka::invoice));
        m_predchozi_stranka = stranka();
    }

    Aktualizace_data(true);
    m_timer4->start();
    m_timer6->start();
    m_timer12->start();
    m_okno_zobrazeno = true;
    m_timer7->start();
    show();
}

void Hlavni_okno::Start_sekvence()
{
    m_timer7->stop();
    setEnabled(true);
    Zmena_stranky();
    if (m_stav.prvni_spusteni) {
        if (napojeni.uvitani) {
            napojeni.uvitani();
        } else {
            Dialog_uvitani uvitani(m_stav.meritko.faktor1, this, m_stav.interakce().Osloveni());
            uvitani.exec();
        }
        m_nastaveni->moje_firma()->setFocus();
    } else if (m_nova_verze) {
        m_nova_verze = false;
        Zobrazit_novou_verzi();
    } else if (stranka() == Tstranka::settings) {
        m_nastaveni->moje_firma()->setFocus();
    } else if (napojeni.synchronizovat) {
        napojeni.synchronizovat(false);
    }
}

void Hlavni_okno::Zobrazit_novou_verzi()
{
    if (napojeni.nova_verze) {
        napojeni.nova_verze();
        return;
    }
    Dialog_nove_verze dialog(QString::fromLatin1(kVerze), QString::fromUtf8(kCo_je_nove), m_stav.aktualni_firma, this,
                             m_stav.interakce().Osloveni());
    dialog.exec();
}

void Hlavni_okno::Konec_zjisteni_verze()
{
    m_timer5->start();
}

void Hlavni_okno::Zobrazit_stav_verze()
{
    m_timer5->stop();
    if (m_o_programu)
        m_o_programu->Nastavit_stav_verze(m_stav.stav_verze, m_okno_zobrazeno);
}

void Hlavni_okno::Kontrola_dne()
{
    if (dnes() > m_posledni_den) {
        Aktualizace_data(false);
        if (napojeni.upominky)
            napojeni.upominky();
    }
}

void Hlavni_okno::Aktualizace_data(bool spusteni)
{
    // The registers' date filters move with the day unless the user changed
    // them; the new document takes today's number and dates.
    if (napojeni.datove_filtry)
        napojeni.datove_filtry(spusteni);
    if (napojeni.obnovit_novy_doklad)
        napojeni.obnovit_novy_doklad();
    // The settings' samples of the number formats are today's.
    m_nastaveni->dokladova()->Obnovit_ukazky();
    m_posledni_den = dnes();
}

void Hlavni_okno::Konec_synchronizace()
{
    m_timer12->start();
}

void Hlavni_okno::Zmena_aktivity(bool aktivni)
{
    if (aktivni) {
        if (m_okno_synchronizace)
            return; // the program's own synchronization window is no return of the user
        m_timer13->stop();
        m_neaktivni = false;
    } else if (!m_timer13->isActive() && !m_neaktivni) {
        m_timer13->start();
    }
}

} // namespace zel::ui
