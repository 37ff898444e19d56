// The start-up order matters: the password is asked before anything of the
// data folder is read, and the required files are checked before any
// reference file is read.

#include "ui/startup.h"

#include "output/fonts.h"
#include "services/required_files.h"
#include "services/web_call.h"
#include "store/program_settings.h"
#include "store/service_address.h"
#include "ui/password_dialog.h"

#include <QApplication>
#include <QFont>

namespace zel::ui {

bool Kontrola_hesla(const QString& datova_slozka, const Dotaz_na_heslo& zeptat)
{
    const QString hash = Nacist_hash_hesla(datova_slozka);
    if (hash.isEmpty())
        return true;
    return zeptat ? zeptat(hash) : Dialog_hesla::Execute(hash);
}

bool Nacist_pri_startu(Stav_programu& stav)
{
    // The downloaded files are data only (reference files and fonts): on this
    // system the TLS libraries come with the system, nothing is loaded from
    // the program folder.
    Kontrola_souboru k;
    k.slozka_programu = stav.slozka_programu;
    k.adresa_sluzby = Nacist_adresu_sluzby(stav.datova_slozka);
    k.interakce = &stav.interakce();
    if (!Kontrola_potrebnych_souboru(k))
        return false;
    stav.Nacist_data_programu(true);
    return true;
}

void Nacist_vychozi_firmu(Stav_programu& stav)
{
    if (auto nactena = stav.Nacist_vychozi_firmu(); !nactena)
        stav.interakce().Oznamit(QStringLiteral("Načtení firmy"), nactena.error(), Druh_zpravy::chyba);
}

Vysledek_startu Spustit(Stav_programu& stav, const Volby_startu& volby)
{
    // A program that starts may call the services (a run before it in the
    // same process may have ended them).
    Povolit_webova_volani();
    if (auto slozky = stav.Urcit_slozky(volby.slozka_programu, volby.datova_slozka, volby.aplikacni_data); !slozky) {
        stav.interakce().Oznamit(QStringLiteral("Zelvarinka"), slozky.error(), Druh_zpravy::chyba);
        return Vysledek_startu::konec;
    }
    if (!Kontrola_hesla(stav.datova_slozka, volby.heslo))
        return Vysledek_startu::konec;
    if (!Nacist_pri_startu(stav))
        return Vysledek_startu::konec;

    // The program's own fonts, for its windows as for its documents.
    if (const auto pisma = Registrovat_pisma_dokladu(stav.slozka_programu);
        pisma && qobject_cast<QApplication*>(qApp)) {
        QFont pismo(pisma->bezne);
        pismo.setPixelSize(12);
        QApplication::setFont(pismo);
    }
    return Vysledek_startu::pokracovat;
}

} // namespace zel::ui
