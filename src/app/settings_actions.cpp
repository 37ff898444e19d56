#include "app/settings_actions.h"

#include "core/system_info.h"
#include "store/company_file.h"
#include "store/company_settings.h"
#include "store/error_list.h"
#include "store/program_settings.h"
#include "store/secret_store.h"
#include "store/settings_change.h"

#include <QFileInfo>

#include <algorithm>

namespace zel {

QString ID_moji_firmy(const Registr& registr, const Tfirma& firma)
{
    QString kod = registr.Kod_zeme(QStringLiteral("cs"), firma.zeme);
    if (kod.isEmpty())
        kod = QStringLiteral("CZ");
    return kod + firma.IC.trimmed();
}

Result<void> Prevzit_moji_firmu(Kontext_aplikace& app, Tfirma firma, const QString& udaj_o_registraci, DateTime ted)
{
    const QString ID = ID_moji_firmy(app.registr, firma);
    if (app.nastaveni.jmeno.trimmed().isEmpty())
        app.nastaveni.jmeno = firma.nazev;

    std::vector<Tmoje_firma> firmy = app.registr.moje_firmy();
    if (std::none_of(firmy.begin(), firmy.end(), [&](const Tmoje_firma& f) { return f.ID() == ID; }))
        firmy.push_back(Tmoje_firma{ID.left(2), ID.mid(2), firma.nazev});
    app.registr.Nastavit_moje_firmy(std::move(firmy));
    app.vychozi_firma = ID;
    app.nastaveni.vychozi_firma = ID;

    if (auto nactena = app.Nacist_firmu(ID); !nactena)
        return nactena;
    // The record fetched or entered is the company's; a company already on
    // the disk keeps its settings, a new one takes the registration statement.
    firma.ID.clear();
    firma.datum = ted.withoutMilliseconds();
    app.firma->firma = firma;
    if (!app.firma->existuji_nastaveni && !udaj_o_registraci.isEmpty())
        app.firma->nastaveni.nastaveni.udaj_o_registraci = udaj_o_registraci;
    return Ulozit_zmeny(app, ted);
}

Result<void> Ulozit_zmeny(Kontext_aplikace& app, DateTime ted)
{
    Seznam_chyb chyby;
    if (app.firma) {
        Nactena_moje_firma& f = *app.firma;
        const Kontext_uloziste ctx = app.Uloziste();
        auto moje = [&]() -> Result<void> {
            const auto zapsano = Ulozit_moji_firmu_pri_zmene(ctx, f.firma, f.nactena_kopie, ted);
            if (!zapsano)
                return fail(zapsano.error());
            if (*zapsano)
                f.nactena_kopie = f.firma;
            return {};
        };
        if (Nastaveni_pozmeneno(f.nastaveni, f.zaloha, f.existuji_nastaveni)) {
            f.nastaveni.datum = ted.withoutMilliseconds();
            const auto kopie = Ulozit_nastaveni_moji_firmy(ctx.slozka_firmy, f.nastaveni, moje);
            if (kopie) {
                f.zaloha = *kopie;
                f.existuji_nastaveni = true;
            }
            chyby.pridat(kopie ? Result<void>() : fail(kopie.error()));
        } else {
            chyby.pridat(moje());
        }
    }
    if (app.tykani != app.tykani_ulozene) {
        app.datum_nastaveni_uctu = ted.withoutMilliseconds();
        const auto ulozeno = Ulozit_nastaveni_uctu(app.datova_slozka, app.tykani, app.datum_nastaveni_uctu);
        if (ulozeno)
            app.tykani_ulozene = app.tykani;
        chyby.pridat(ulozeno);
    }
    Pametove_uloziste_tajemstvi bez_klicenky;
    Uloziste_tajemstvi& tajemstvi = app.tajemstvi ? *app.tajemstvi : bez_klicenky;
    app.nastaveni.vychozi_firma = app.vychozi_firma;
    chyby.pridat(Ulozit(app.datova_slozka, app.nastaveni, !app.hash_hesla.isEmpty(), app.hash_hesla, app.prihlaseni,
                        tajemstvi));
    return chyby.vysledek();
}

Result<void> Prepnout_firmu(Kontext_aplikace& app, const QString& ID, DateTime ted)
{
    const Result<void> ulozeno = Ulozit_zmeny(app, ted);
    app.vychozi_firma = ID;
    app.nastaveni.vychozi_firma = ID;
    const Result<void> nactena = app.Nacist_firmu(ID);
    if (!ulozeno)
        return ulozeno;
    return nactena;
}

bool Lze_nacist_firmu(const Registr& registr, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const auto& firmy = registr.moje_firmy();
    return std::none_of(firmy.begin(), firmy.end(), [&](const Tmoje_firma& f) { return f.IC == t; });
}

Stav_hesla Posoudit_heslo(const QString& heslo, const QString& heslo_znovu)
{
    if (heslo.size() < 6)
        return {QStringLiteral("Heslo musí být dlouhé minimálně 6 znaků"), {}};
    if (heslo != heslo_znovu)
        return {QStringLiteral("Hesla se liší"), {}};
    return {{}, Hash_hesla(heslo)};
}

QString Zprava_prilis_velky_obrazek() { return QStringLiteral("Maximální velikost souboru je 500kB."); }

} // namespace zel
