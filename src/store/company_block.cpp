/*
 * Writes and reads the company block shared by company, invoice and cash-receipt files: writing
 * puts the eleven fields under fixed element names, and reading takes the same names back, checks
 * VAT_payer, sets the record's ID and registers the result as the saved copy.
 */
#include "store/company_block.h"

#include "core/registry.h"

namespace zel {

// Every field is added even when empty, so each written block has the same eleven children.
void Zapsat_blok_firmy(Xml_uzel& uzel, const Tfirma& f)
{
    uzel.pridat(QStringLiteral("name"), f.nazev);
    uzel.pridat(QStringLiteral("street"), f.ulice);
    uzel.pridat(QStringLiteral("land_registry_number"), f.cislo_domovni);
    uzel.pridat(QStringLiteral("house_number"), f.cislo_orientacni);
    uzel.pridat(QStringLiteral("postal_code"), f.PSC);
    uzel.pridat(QStringLiteral("city"), f.obec);
    uzel.pridat(QStringLiteral("city_district"), f.cast_obce);
    uzel.pridat(QStringLiteral("country"), f.zeme);
    uzel.pridat(QStringLiteral("ID"), f.IC);
    uzel.pridat(QStringLiteral("tax_ID"), f.DIC);
    uzel.pridat(QStringLiteral("VAT_payer"), QString::number(Cislo_platce_DPH(f.platce_DPH)));
}

Result<Tfirma> Nacist_blok_firmy(const Xml_uzel& uzel, const QString& ID, Registr& registr)
{
    Tfirma f;
    f.nazev = uzel.text_ditete(u"name");
    f.ulice = uzel.text_ditete(u"street");
    f.cislo_domovni = uzel.text_ditete(u"land_registry_number");
    f.cislo_orientacni = uzel.text_ditete(u"house_number");
    f.PSC = uzel.text_ditete(u"postal_code");
    f.obec = uzel.text_ditete(u"city");
    f.cast_obce = uzel.text_ditete(u"city_district");
    f.zeme = uzel.text_ditete(u"country");
    f.IC = uzel.text_ditete(u"ID");
    f.DIC = uzel.text_ditete(u"tax_ID");
    bool ok = false;
    // Empty or non-numeric text leaves ok false, so platce stays empty and the load fails.
    const int cislo = uzel.text_ditete(u"VAT_payer").trimmed().toInt(&ok);
    const std::optional<Tplatce_DPH> platce = ok ? Platce_DPH_z_cisla(cislo) : std::nullopt;
    if (!platce)
        return fail(QStringLiteral("neplatný údaj o plátcovství DPH"));
    f.platce_DPH = *platce;
    // The own company's file stem "my_company" and an empty stem both leave f.ID unset.
    if (!ID.isEmpty() && ID != QLatin1String("my_company"))
        f.ID = ID;
    registr.Zapamatovat_ulozenou_firmu(f);
    return f;
}

} // namespace zel
