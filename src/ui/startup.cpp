// The start-up order matters: the password is asked before anything of the
// data folder is read, the required files are checked before any reference
// file is read, and tips come last because their texts pass through the form
// of address that the settings choose.

#include "ui/startup.h"

#include "core/system_info.h"
#include "output/fonts.h"
#include "services/required_files.h"
#include "store/company_file.h"
#include "store/folders.h"
#include "store/program_settings.h"
#include "store/reference_data.h"
#include "store/secret_store.h"
#include "store/service_address.h"
#include "ui/password_dialog.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFont>

namespace zel::ui {

namespace {

QString sLomitkem(QString slozka)
{
    if (!slozka.endsWith(u'/'))
        slozka += u'/';
    return slozka;
}

} // namespace

bool Kontrola_hesla(const QString& datova_slozka, const Dotaz_na_heslo& zeptat)
{
    const QString hash = Nacist_hash_hesla(datova_slozka);
    if (hash.isEmpty())
        return true;
    return zeptat ? zeptat(hash) : Dialog_hesla::Execute(hash);
}

Kontext_uloziste Kontext(Stav_programu& stav, const Zobrazovac_zprav& zpravy)
{
    Kontext_uloziste ctx{stav.registr, stav.datova_slozka, {}, {}, stav.osloveni};
    if (stav.firma)
        ctx.slozka_firmy = Slozka_moji_firmy(stav.datova_slozka, stav.aktualni_firma);
    ctx.hlasit_chybu = [zpravy](const Hlaseni& h) {
        if (zpravy)
            zpravy(Oznameni(h.titulek, h.text, Druh_zpravy::chyba));
    };
    return ctx;
}

bool Nacist_pri_startu(Stav_programu& stav, const Zobrazovac_zprav& zpravy)
{
    stav.ID_pocitace = ID_pocitace();
    stav.datum_startu = QDate::currentDate();

    // The downloaded files are data only (reference files and fonts): on this
    // system the TLS libraries come with the system, nothing is loaded from
    // the program folder.
    Kontrola_souboru k;
    k.slozka_programu = stav.slozka_programu;
    k.adresa_sluzby = stav.adresa_sluzby = Nacist_adresu_sluzby(stav.datova_slozka);
    k.otazka = [zpravy](const QString& titulek, const QString& text) {
        return zpravy && zpravy(Otazka_ano_ne(titulek, text, Druh_zpravy::chyba)) == 0;
    };
    k.chyba = [zpravy](const QString& titulek, const QString& text) {
        if (zpravy)
            zpravy(Oznameni(titulek, text, Druh_zpravy::chyba));
    };
    k.oslovovani = stav.osloveni;
    if (!Kontrola_potrebnych_souboru(k))
        return false;

    Registr& r = stav.registr;
    Nacist_banky(r, stav.slozka_programu);
    Nacist_meny(r, stav.slozka_programu);
    QFile::remove(stav.slozka_programu + QStringLiteral("currency_conversion.dat"));
    Nacist_sazby_DPH(r, stav.slozka_programu);
    Nacist_jazyky(r, stav.slozka_programu);
    Nacist_zeme(r, stav.slozka_programu);

    Pametove_uloziste_tajemstvi bez_klicenky;
    Uloziste_tajemstvi& tajemstvi = stav.tajemstvi ? *stav.tajemstvi : bez_klicenky;
    const Nactena_nastaveni_programu nactena = Nacist_nastaveni_programu(stav.datova_slozka, tajemstvi);
    stav.nastaveni = nactena.nastaveni;
    stav.prvni_spusteni = !nactena.existuje;
    stav.prihlaseni = Nacist_prihlaseni(stav.datova_slozka);
    if (nactena.existuje) {
        stav.tykani = Nacist_nastaveni_uctu(stav.datova_slozka);
        stav.datum_nastaveni_uctu = Datum_nastaveni_uctu(stav.datova_slozka);
        if (!nactena.heslo.ok() && zpravy)
            zpravy(Oznameni(QStringLiteral("Nastavení"), nactena.heslo.error(), Druh_zpravy::varovani));
    } else {
        stav.prihlaseni.hash_hesla.clear();
    }
    stav.hash_hesla = Nacist_hash_hesla(stav.datova_slozka);

    Kontext_uloziste ctx = Kontext(stav, zpravy);
    Nacist_zname_firmy(ctx);
    QString vychozi = stav.nastaveni.vychozi_firma;
    Nacist_seznam_mych_firem(ctx, vychozi);
    // A default that names no own company (its folder is gone) gives way to
    // the first company, or to none.
    const auto& moje = r.moje_firmy();
    const bool zname = std::any_of(moje.begin(), moje.end(), [&](const Tmoje_firma& f) {
        return f.ID().compare(vychozi, Qt::CaseInsensitive) == 0;
    });
    if (!zname)
        vychozi = moje.empty() ? QString() : moje.front().ID();
    stav.vychozi_firma = vychozi;
    stav.nastaveni.vychozi_firma = vychozi;

    Nacist_tipy(r, stav.slozka_programu, stav.osloveni);
    return true;
}

void Nacist_vychozi_firmu(Stav_programu& stav, const Zobrazovac_zprav& zpravy)
{
    stav.firma.reset();
    stav.aktualni_firma.clear();
    if (stav.vychozi_firma.isEmpty())
        return;
    Kontext_uloziste ctx = Kontext(stav, zpravy);
    auto nactena = Nacist_moji_firmu(ctx, stav.vychozi_firma);
    if (!nactena) {
        if (zpravy)
            zpravy(Oznameni(QStringLiteral("Načtení firmy"), nactena.error(), Druh_zpravy::chyba));
        return;
    }
    stav.firma = std::move(nactena).value();
    stav.aktualni_firma = stav.vychozi_firma;
}

Vysledek_startu Spustit(Stav_programu& stav, const Volby_startu& volby)
{
    const Zobrazovac_zprav zpravy =
        volby.zpravy ? volby.zpravy : Zobrazovac_zprav([](const Zprava& z) { return Zobrazit_zpravu(nullptr, z); });
    stav.slozka_programu = sLomitkem(QDir::fromNativeSeparators(volby.slozka_programu));
    const auto datova = volby.aplikacni_data.isEmpty() ? Datova_slozka(stav.slozka_programu)
                                                       : Datova_slozka(stav.slozka_programu, volby.aplikacni_data);
    if (!datova) {
        zpravy(Oznameni(QStringLiteral("Zelvarinka"), datova.error(), Druh_zpravy::chyba));
        return Vysledek_startu::konec;
    }
    stav.datova_slozka = datova.value();
    if (!Kontrola_hesla(stav.datova_slozka, volby.heslo))
        return Vysledek_startu::konec;
    if (!Nacist_pri_startu(stav, zpravy))
        return Vysledek_startu::konec;

    // The program's own fonts, for its windows as for its documents.
    if (const auto pisma = Registrovat_pisma_dokladu(stav.slozka_programu); pisma && qobject_cast<QApplication*>(qApp)) {
        QFont pismo(pisma->bezne);
        pismo.setPixelSize(12);
        QApplication::setFont(pismo);
    }
    return Vysledek_startu::pokracovat;
}

} // namespace zel::ui
