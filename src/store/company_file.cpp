// Company files. A partner's name, address and numbers live once in the data
// folder, whatever own company uses the partner; the own company keeps its
// block in its own folder. Names are made safe from the ID, so an ID such as
// "a/b" cannot leave the partners folder.

#include "store/company_file.h"

#include "store/atomic_file.h"
#include "store/company_block.h"
#include "store/file_names.h"
#include "store/file_read.h"
#include "store/folders.h"
#include "store/xml_tree.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

namespace {

const QString kMoje_firma = QStringLiteral("my_company.xml");

QString stem(const QString& cesta)
{
    return QFileInfo(cesta).completeBaseName();
}

} // namespace

QString Soubor_firmy(const Kontext_uloziste& ctx, const QString& ID)
{
    return ctx.datova_slozka + QStringLiteral("partners/") + Bezpecna_cast_nazvu(ID) + QStringLiteral(".xml");
}

QByteArray Obsah_souboru_firmy(const Tfirma& firma)
{
    Xml_uzel koren{QStringLiteral("company")};
    Zapsat_blok_firmy(koren, firma);
    return Zapsat_xml(koren);
}

Result<void> Ulozit_firmu_do_souboru(const Kontext_uloziste& ctx, const Tfirma& firma, bool je_moje_firma)
{
    if (!je_moje_firma && firma.ID.isEmpty())
        return fail(QStringLiteral("Firmu %1 nelze uložit: nemá identifikátor.").arg(firma.nazev));
    const QString cesta = je_moje_firma ? ctx.slozka_firmy + kMoje_firma : Soubor_firmy(ctx, firma.ID);
    Result<void> zapis = Zapsat_datovy_soubor(ctx.datova_slozka, cesta, Obsah_souboru_firmy(firma), firma.datum);
    if (!zapis)
        return zapis;
    ctx.registr.Zapamatovat_ulozenou_firmu(firma);
    return {};
}

Result<Tfirma> Nacist_firmu_ze_souboru(const Kontext_uloziste& ctx, const QString& cesta)
{
    Result<Xml_uzel> xml = Precist_xml_soubor(cesta);
    if (!xml)
        return fail(xml.error());
    // Nacist_blok_firmy leaves the ID of "my_company" empty.
    Result<Tfirma> firma = Nacist_blok_firmy(*xml, Puvodni_cast_nazvu(stem(cesta)), ctx.registr);
    if (!firma)
        return firma;
    Tfirma f = std::move(firma).value();
    f.datum = Datum_souboru(cesta).withoutMilliseconds();
    ctx.registr.Zapamatovat_ulozenou_firmu(f);
    return f;
}

void Nacist_zname_firmy(const Kontext_uloziste& ctx)
{
    const QDir slozka(ctx.datova_slozka + QStringLiteral("partners"));
    const QStringList soubory = Soubory_ke_cteni(slozka.path(), QStringLiteral("*.xml"));
    for (const QString& nazev : soubory) {
        if (nazev.size() <= 4)
            continue;
        Result<Tfirma> firma = Nacist_firmu_ze_souboru(ctx, slozka.filePath(nazev));
        if (!firma) {
            ctx.chyba(QStringLiteral("Načítání partnerů"), QStringLiteral("Nepodařilo se načíst firmu ")
                                                               + Puvodni_cast_nazvu(stem(nazev)) + QStringLiteral(".\n")
                                                               + QString::fromUtf8(kKontaktni_veta));
            continue;
        }
        if (!ctx.registr.Zmenit_firmu(firma->ID, [&](Tfirma& znama) { znama.Assign(*firma); }))
            ctx.registr.Pridat_firmu(std::make_shared<Tfirma>(std::move(firma).value()));
    }
}

Result<bool> Ulozit_moji_firmu_pri_zmene(const Kontext_uloziste& ctx, Tfirma& moje, const Tfirma& nactena_kopie,
                                         DateTime ted)
{
    // Firma_zmenena leaves out the IČ; a changed IČ is a change all the same.
    if (!ctx.registr.Firma_zmenena(moje, &nactena_kopie, false) && moje.IC == nactena_kopie.IC)
        return false;
    moje.datum = ted.withoutMilliseconds();
    Result<void> zapis = Ulozit_firmu_do_souboru(ctx, moje, true);
    if (!zapis)
        return fail(zapis.error());
    return true;
}

} // namespace zel
