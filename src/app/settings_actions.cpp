/*
 * Carries out the settings page's actions on the application context: taking over an own company,
 * switching companies and saving changes, plus the page's small rules for the password, labels,
 * rounding steps and company images. Ulozit_zmeny is the one save path; Prevzit_moji_firmu and
 * Prepnout_firmu call it before loading another company, so the edits of the company loaded until
 * then are written first. Errors are gathered in a Seznam_chyb, so every part is attempted and the
 * result lists each failure. The image functions keep the loaded image file and the remembered
 * path in the company's settings in step.
 */
#include "app/settings_actions.h"

#include "core/format.h"
#include "core/system_info.h"
#include "store/company_file.h"
#include "store/company_settings.h"
#include "store/company_images.h"
#include "store/error_list.h"
#include "store/program_settings.h"
#include "store/secret_store.h"
#include "store/settings_change.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zel {

QString ID_moji_firmy(const Registr& registr, const Tfirma& firma)
{
    // The country is looked up by its Czech name; an unknown or empty country falls back to CZ, so
    // IČ " 12345679 " gives "CZ12345679".
    QString kod = registr.Kod_zeme(QStringLiteral("cs"), firma.zeme);
    if (kod.isEmpty())
        kod = QStringLiteral("CZ");
    return kod + firma.IC.trimmed();
}

Result<void> Prevzit_moji_firmu(Kontext_aplikace& app, Tfirma firma, const QString& udaj_o_registraci, DateTime ted)
{
    // The company worked with until now keeps what changed in it: its
    // settings are saved before another company is loaded in its place.
    Seznam_chyb chyby;
    // A failed save of the previous company is recorded but does not stop the takeover.
    if (app.firma)
        chyby.pridat(Ulozit_zmeny(app, ted));

    const QString ID = ID_moji_firmy(app.registr, firma);
    if (app.nastaveni.jmeno.trimmed().isEmpty())
        app.nastaveni.jmeno = firma.nazev;

    std::vector<Tmoje_firma> firmy = app.registr.moje_firmy();
    // An entry is added only when no entry has this ID, so taking over the same company twice does
    // not duplicate it; the ID is split after its two-letter country code.
    if (std::none_of(firmy.begin(), firmy.end(), [&](const Tmoje_firma& f) { return f.ID() == ID; }))
        firmy.push_back(Tmoje_firma{ID.left(2), ID.mid(2), firma.nazev});
    app.registr.Nastavit_moje_firmy(std::move(firmy));
    app.vychozi_firma = ID;
    app.nastaveni.vychozi_firma = ID;

    // On a failed load the new record is not written; the result lists this failure with any
    // earlier save error.
    if (auto nactena = app.Nacist_firmu(ID); !nactena) {
        chyby.pridat(nactena);
        return chyby.vysledek();
    }
    // The record fetched or entered is the company's; a company already on
    // the disk keeps its settings, a new one takes the registration statement.
    firma.ID.clear();
    firma.datum = ted.withoutMilliseconds();
    app.firma->firma = firma;
    // Only a company with no settings on disk takes the statement, and only a non-empty one.
    if (!app.firma->existuji_nastaveni && !udaj_o_registraci.isEmpty())
        app.firma->nastaveni.nastaveni.udaj_o_registraci = udaj_o_registraci;
    // This second save writes the new company's record and settings and the program settings with
    // the new default company.
    chyby.pridat(Ulozit_zmeny(app, ted));
    return chyby.vysledek();
}

void Obnovit_nazev_moji_firmy(Kontext_aplikace& app)
{
    // Without a loaded company there is no name to take, so the list stays untouched.
    if (!app.firma)
        return;
    std::vector<Tmoje_firma> firmy = app.registr.moje_firmy();
    for (Tmoje_firma& f : firmy)
        if (f.ID().compare(app.aktualni_firma, Qt::CaseInsensitive) == 0)
            f.nazev = app.firma->firma.nazev;
    app.registr.Nastavit_moje_firmy(std::move(firmy));
}

Result<void> Ulozit_zmeny(Kontext_aplikace& app, DateTime ted)
{
    Seznam_chyb chyby;
    if (app.firma) {
        Nactena_moje_firma& f = *app.firma;
        const Kontext_uloziste ctx = app.Uloziste();
        // Writes the record only when it differs from the copy loaded from disk; after a write the
        // copy is refreshed, so the next call finds no change.
        auto moje = [&]() -> Result<void> {
            const auto zapsano = Ulozit_moji_firmu_pri_zmene(ctx, f.firma, f.nactena_kopie, ted);
            if (!zapsano)
                return fail(zapsano.error());
            if (*zapsano)
                f.nactena_kopie = f.firma;
            return {};
        };
        // When the settings changed, the record save is handed to the settings save to run within
        // it; otherwise only the record is checked.
        if (Nastaveni_pozmeneno(f.nastaveni, f.zaloha, f.existuji_nastaveni)) {
            f.nastaveni.datum = ted.withoutMilliseconds();
            const auto kopie = Ulozit_nastaveni_moji_firmy(ctx.slozka_firmy, f.nastaveni, moje);
            // On success the backup becomes the saved settings and they count as existing, so an
            // unchanged page saves nothing more next time.
            if (kopie) {
                f.zaloha = *kopie;
                f.existuji_nastaveni = true;
            }
            chyby.pridat(kopie ? Result<void>() : fail(kopie.error()));
        } else {
            chyby.pridat(moje());
        }
    }
    // Account settings are written only when "Tykání" differs from the stored value, and that
    // value is updated only on success.
    if (app.tykani() != app.tykani_ulozene) {
        app.datum_nastaveni_uctu = ted.withoutMilliseconds();
        const auto ulozeno = Ulozit_nastaveni_uctu(app.datova_slozka, app.tykani(), app.datum_nastaveni_uctu);
        if (ulozeno)
            app.tykani_ulozene = app.tykani();
        chyby.pridat(ulozeno);
    }
    Pametove_uloziste_tajemstvi bez_klicenky;
    // Without the context's secret store, Ulozit gets an in-memory store that lasts only for this
    // call.
    Uloziste_tajemstvi& tajemstvi = app.tajemstvi ? *app.tajemstvi : bez_klicenky;
    // Program settings are written on every call, with the default company copied in first.
    app.nastaveni.vychozi_firma = app.vychozi_firma;
    chyby.pridat(
        Ulozit(app.datova_slozka, app.nastaveni, !app.hash_hesla.isEmpty(), app.hash_hesla, app.prihlaseni, tajemstvi));
    return chyby.vysledek();
}

Result<void> Prepnout_firmu(Kontext_aplikace& app, const QString& ID, DateTime ted)
{
    // The switch proceeds even when saving failed; that save error then takes precedence over the
    // load result.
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
    // The IČ is compared exactly with the trimmed text.
    return std::none_of(firmy.begin(), firmy.end(), [&](const Tmoje_firma& f) { return f.IC == t; });
}

Stav_hesla Posoudit_heslo(const QString& heslo, const QString& heslo_znovu)
{
    // Length is checked before the repeat, so "abc" and "xyz" report the 6-character rule; only an
    // accepted password gets a hash and an empty message.
    if (heslo.size() < 6)
        return {QStringLiteral("Heslo musí být dlouhé minimálně 6 znaků"), {}};
    if (heslo != heslo_znovu)
        return {QStringLiteral("Hesla se liší"), {}};
    return {{}, Hash_hesla(heslo)};
}

Popisky_moji_firmy Popsat_moji_firmu(const Registr& registr, const Tfirma& firma)
{
    Popisky_moji_firmy p;
    // Carriage returns in the address become line feeds so the label breaks lines.
    p.nazev_a_adresa =
        firma.nazev + u'\n' + Adresa_firmy(firma, false, QStringLiteral("cs"), registr).replace(u'\r', u'\n');
    if (firma.DIC.trimmed().isEmpty()) {
        p.popisky = QStringLiteral("IČ:");
        p.hodnoty = firma.IC;
    } else {
        p.popisky = QStringLiteral("IČ:\nDIČ:");
        p.hodnoty = firma.IC + u'\n' + firma.DIC;
    }
    return p;
}

std::optional<Money> Precist_krok_zaokrouhleni(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u'.', u',');
    const std::optional<Money> krok = Precist_castku(t);
    // A point becomes a comma before parsing, so "0.5" reads as 0,50; "0" or "1500" fall outside
    // 0,01 to 1000 and give none.
    if (!krok || *krok < Money::fromCents(1) || *krok > Money::fromWhole(1000))
        return std::nullopt;
    return krok;
}

void Nastavit_zaokrouhleni(Kontext_aplikace& app, const QString& mena, Money krok)
{
    // The step is set on every matching entry in the registry's currencies and rounding list and
    // in the loaded company's settings.
    for (auto& m : app.registr.meny)
        if (m->kod == mena)
            m->zaokrouhleni = krok;
    for (auto& z : app.registr.zaokrouhleni)
        if (z.mena == mena)
            z.zaokrouhleni = krok;
    if (app.firma)
        for (auto& z : app.firma->nastaveni.zaokrouhleni)
            if (z.mena == mena)
                z.zaokrouhleni = krok;
}

QString Zprava_prilis_velky_obrazek()
{
    return QStringLiteral("Maximální velikost souboru je 500kB.");
}

} // namespace zel

namespace zel {

QString Titulek_nacteni_obrazku(Obrazek_firmy obrazek)
{
    return obrazek == Obrazek_firmy::logo ? QStringLiteral("Načtení loga") : QStringLiteral("Načtení podpisu");
}

namespace {

QString jmeno_obrazku(Obrazek_firmy obrazek)
{
    return QString::fromLatin1(obrazek == Obrazek_firmy::logo ? kJmeno_loga : kJmeno_podpisu);
}

} // namespace

Result<std::optional<Nacteny_obrazek>> Nacist_obrazek(Kontext_aplikace& app, Obrazek_firmy obrazek,
                                                      const QString& zvolena_cesta, DateTime ted)
{
    if (!app.firma)
        return fail(QStringLiteral("Nejdříve je třeba zadat vlastní firmu."));
    const QFileInfo zvoleny(zvolena_cesta);
    // A path counts as chosen only when it names an existing file; otherwise the company's stored
    // image is loaded.
    const bool zvolen = !zvolena_cesta.isEmpty() && zvoleny.isFile();
    // The size is checked before anything is copied into the company folder.
    if (zvolen && zvoleny.size() > kNejvetsi_obrazek)
        return fail(Zprava_prilis_velky_obrazek());
    const QString slozka = app.Uloziste().slozka_firmy;
    auto nacteny = Nacist_obrazek_firmy(zvolen ? zvolena_cesta : QString(), slozka, jmeno_obrazku(obrazek),
                                        ted.withoutMilliseconds());
    // Errors that begin with kObrazek_neulozen are passed on as they are; any other failure
    // becomes a message naming the chosen file or the company's stored one.
    if (!nacteny && nacteny.error().startsWith(QString::fromUtf8(kObrazek_neulozen)))
        return fail(nacteny.error());
    if (!nacteny) {
        const QString soubor = zvolen ? QDir::toNativeSeparators(zvolena_cesta) : QStringLiteral("uložený ve firmě");
        return fail(QStringLiteral("Soubor %1 se nepodařilo načíst jako obrázek.").arg(soubor));
    }
    // An empty answer, meaning no image, leaves the company unchanged.
    if (*nacteny) {
        std::optional<QString>& soubor = obrazek == Obrazek_firmy::logo ? app.firma->logo : app.firma->podpis;
        soubor = (*nacteny)->soubor;
        if (zvolen) {
            QString& cesta = obrazek == Obrazek_firmy::logo ? app.firma->nastaveni.nastaveni.logo_cesta
                                                            : app.firma->nastaveni.nastaveni.podpis_cesta;
            cesta = zvolena_cesta;
        }
    }
    return nacteny;
}

Result<void> Odebrat_obrazek_firmy(Kontext_aplikace& app, Obrazek_firmy obrazek, DateTime ted)
{
    // Without a loaded company there is nothing to remove, and success is returned.
    if (!app.firma)
        return {};
    const Result<void> r =
        Odebrat_obrazek(app.Uloziste().slozka_firmy, jmeno_obrazku(obrazek), ted.withoutMilliseconds());
    // When removing the file fails, the loaded image and its path stay as they were.
    if (!r)
        return r;
    (obrazek == Obrazek_firmy::logo ? app.firma->logo : app.firma->podpis).reset();
    (obrazek == Obrazek_firmy::logo ? app.firma->nastaveni.nastaveni.logo_cesta
                                    : app.firma->nastaveni.nastaveni.podpis_cesta)
        .clear();
    return {};
}

} // namespace zel
