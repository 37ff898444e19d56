// Saving the company editor's data. Nothing changes before the duplicate
// checks have passed; after that the change is made in the registry and the
// files follow, so a failed write is reported but never leaves the user
// with a half-added partner that a second "Uložit" would refuse.

#include "app/company_editor.h"

#include "core/format.h"
#include "store/atomic_file.h"
#include "store/company_file.h"
#include "store/company_load.h"
#include "store/company_settings.h"
#include "store/error_list.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

namespace {

// The editor's fields of a company block; its ID and datum stay.
void takeFields(Tfirma& cil, const Tfirma& udaje)
{
    cil.nazev = udaje.nazev;
    cil.ulice = udaje.ulice;
    cil.cislo_domovni = udaje.cislo_domovni;
    cil.cislo_orientacni = udaje.cislo_orientacni;
    cil.PSC = udaje.PSC;
    cil.obec = udaje.obec;
    cil.cast_obce = udaje.cast_obce;
    cil.zeme = udaje.zeme;
    cil.IC = udaje.IC;
    cil.DIC = udaje.DIC;
    cil.platce_DPH = udaje.platce_DPH;
}

Error noCompany()
{
    return fail(QStringLiteral("Není načtena žádná moje firma."));
}

Result<Ulozena_firma> newPartner(Kontext_aplikace& k, const Tfirma& udaje, DateTime ted)
{
    if (!k.firma)
        return noCompany();
    Result<void> zapis;
    Result<QString> ID = k.sklad.Pridat_partnera(udaje, ted, &zapis);
    if (!ID)
        return fail(ID.error());
    const Tpartner* novy = k.registr.Najit_partnera(*ID);
    if (!novy || !novy->firma)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(*ID));
    return Ulozena_firma{*novy->firma, novy->ID, false, zapis};
}

Result<Ulozena_firma> editedPartner(Kontext_aplikace& k, const Tfirma& udaje, const QString& ID_partnera, DateTime ted)
{
    if (!k.firma)
        return noCompany();
    Registr& r = k.registr;
    const Tpartner* partner = r.Najit_partnera(ID_partnera);
    if (!partner || !partner->firma)
        return fail(QStringLiteral("Partner %1 neexistuje.").arg(ID_partnera));
    if (const auto duplicita = Duplicita_firmy(Ucel_editoru_firmy::uprava_partnera, udaje, r, partner->firma->ID))
        return fail(*duplicita);
    // The change and its identifiers go through the files as one; the
    // partner's record stays the same object, under its new identifier.
    if (Result<void> zmeneno = k.sklad.Zmenit_udaje_partnera(
            ID_partnera, [&](Tfirma& f) { takeFields(f, udaje); }, ted);
        !zmeneno)
        return fail(zmeneno.error());
    return Ulozena_firma{*partner->firma, partner->ID, false, {}};
}

Result<Ulozena_firma> editedOwnCompany(Kontext_aplikace& k, const Tfirma& udaje, DateTime ted)
{
    if (!k.firma)
        return noCompany();
    Nactena_moje_firma& moje = *k.firma;
    takeFields(moje.firma, udaje);
    const Kontext_uloziste ctx = k.Uloziste();
    Seznam_chyb chyby;
    // The company's settings changed with it, for synchronization.
    moje.nastaveni.datum = ted;
    const QString nastaveni = QDir(ctx.slozka_firmy).filePath(QString::fromUtf8(kSoubor_nastaveni_firmy));
    if (QFileInfo::exists(nastaveni))
        chyby.pridat(Nastavit_cas_souboru(nastaveni, ted));
    const auto zapsano = Ulozit_moji_firmu_pri_zmene(ctx, moje.firma, moje.nactena_kopie, ted);
    if (!zapsano)
        chyby.pridat(fail(zapsano.error()));
    else if (*zapsano)
        moje.nactena_kopie = moje.firma;
    return Ulozena_firma{moje.firma, {}, zapsano.ok() && *zapsano, chyby.vysledek()};
}

} // namespace

Result<Ulozena_firma> Ulozit_udaje_firmy(Kontext_aplikace& k, Ucel_editoru_firmy ucel, const Tfirma& udaje_z_poli,
                                         DateTime ted, const QString& ID_partnera)
{
    const Tfirma udaje = Upravit_udaje_firmy(udaje_z_poli);
    const DateTime cas = Bez_milisekund(ted);
    switch (ucel) {
    case Ucel_editoru_firmy::novy_partner:
        if (const auto duplicita = Duplicita_firmy(ucel, udaje, k.registr))
            return fail(*duplicita);
        return newPartner(k, udaje, cas);
    case Ucel_editoru_firmy::uprava_partnera:
        return editedPartner(k, udaje, ID_partnera, cas);
    case Ucel_editoru_firmy::uprava_moji_firmy:
        return editedOwnCompany(k, udaje, cas);
    case Ucel_editoru_firmy::nova_moje_firma: {
        if (const auto duplicita = Duplicita_firmy(ucel, udaje, k.registr))
            return fail(*duplicita);
        Tfirma firma = udaje;
        firma.ID.clear();
        firma.datum = cas;
        return Ulozena_firma{firma, {}, false, {}};
    }
    }
    return fail(QStringLiteral("Neznámý účel editoru firmy."));
}

} // namespace zel
