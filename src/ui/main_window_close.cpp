// Closing asks first (naming an unsaved invoice), then saves the program-wide
// settings and lets the final synchronization run and statistics report
// finish before the window goes; a close request after the confirmation is
// granted at once, and cancels every other call to a service.

#include "ui/main_window.h"

#include "services/web_call.h"
#include "ui/program_info.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QTimer>

namespace zel::ui {

void Hlavni_okno::closeEvent(QCloseEvent* udalost)
{
    if (m_zavirani) {
        m_timer8->stop();
        // The final runs have ended; whatever else still talks to a service
        // (a rate update, a register lookup, a VAT check) is cancelled, not
        // waited for: the program ends within moments, whatever a slow
        // server does.
        Ukoncit_webova_volani();
        udalost->accept();
        emit zavreno();
        return;
    }
    udalost->ignore();
    Sekvence_zavreni();
}

void Hlavni_okno::Sekvence_zavreni()
{
    Dokoncit_zadavani();
    const Rozdelana_faktura faktura = Je_stranka_viditelna(Tstranka::invoice) ? m_rozdelana : Rozdelana_faktura::zadna;
    if (Zprava(Otazka_ano_ne(QString::fromUtf8(kTitulek_ukonceni), Otazka_ukonceni(faktura), Druh_zpravy::varovani))
        != 0)
        return;
    m_zavirani = true;
    hide();
    Ulozit_nastaveni();

    // The final runs (statistics report, and with an account the last
    // synchronization) each call Konec_zaverecneho_behu when they end.
    if (!m_stav.aktualni_firma.isEmpty()) {
        if (napojeni.odeslat_statistiku && napojeni.odeslat_statistiku())
            ++m_zaverecne_behy;
        if (napojeni.ucet_nastaven && napojeni.ucet_nastaven() && napojeni.synchronizovat
            && napojeni.synchronizovat(true))
            ++m_zaverecne_behy;
    }
    // Replacing the program file by a downloaded version and renaming freshly
    // downloaded libraries belong to a system that cannot replace files in
    // use; here nothing is left to do after the end. A downloaded update is
    // installed only after its signature is verified, which the update work brings.
    if (m_zaverecne_behy == 0)
        m_timer8->start();
}

void Hlavni_okno::Konec_zaverecneho_behu()
{
    if (m_zaverecne_behy > 0)
        --m_zaverecne_behy;
    if (m_zavirani && m_zaverecne_behy == 0)
        m_timer8->start();
}

void Hlavni_okno::Ulozit_nastaveni()
{
    m_stav.nastaveni.vyska = height() + kRam_vysky;
    // The next start compares this with its own version to tell an update.
    m_stav.nastaveni.posledni_verze = QString::fromLatin1(kVerze);
    Ulozit_zmeny_nastaveni();
}

} // namespace zel::ui
