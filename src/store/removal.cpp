// Removal of documents and partners. A record is forgotten only after its
// files are gone; references to it from other records are cleared so that
// nothing points at a freed record.

#include "store/removal.h"

#include "core/format.h"
#include "store/cash_receipt_file.h"
#include "store/company_file.h"
#include "store/company_load.h"
#include "store/deletions.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zel {

namespace {

// Deletes a file; while it cannot be deleted, asks whether to try again.
// A file that does not exist counts as deleted.
bool removeAsking(const QString& path, const QString& question, const Kontext_uloziste& ctx)
{
    // The loop ends once the file is gone or the user declines another try; the latter returns
    // false. Both callers below ignore that result, so a PDF left in place never stops the XML
    // file from being removed.
    while (QFileInfo::exists(path) && !QFile::remove(path))
        if (!ctx.otazka(QStringLiteral("Smazání PDF"), question))
            return false;
    return true;
}

// A file named so in the folder, whatever the case of its name.
QString findCaseInsensitive(const QDir& dir, const QString& name)
{
    // Each name is lowered and compared, and the first match in the listing is returned. A folder
    // that does not exist lists nothing and so gives an empty string.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.toLower() == name.toLower())
            return dir.filePath(entry);
    return {};
}

} // namespace

// The deletion is recorded, with the time cut to whole seconds, before anything is removed. It
// stays recorded even when the removal below fails.
Result<void> Smazat_fakturu(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo, DateTime ted,
                            const QString& slozka_kopii_pdf)
{
    ctx.registr.Zaznamenat_smazani(Tsmazana_faktura{smer, cislo, Bez_milisekund(ted)});
    return Odebrat_fakturu(ctx, smer, cislo, ted, slozka_kopii_pdf);
}

Result<void> Odebrat_fakturu(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo, DateTime ted,
                             const QString& slozka_kopii_pdf)
{
    // Files go first and the registry second, so a failure leaves the record in the registry,
    // still pointing at whatever files remain.
    if (auto ok = Odebrat_soubory_faktury(ctx, smer, cislo, ted, slozka_kopii_pdf); !ok)
        return ok;
    ctx.registr.Odebrat_fakturu(smer, cislo);
    ctx.registr.Zapomenout_ulozenou_fakturu(smer, cislo);
    return {};
}

Result<void> Odebrat_soubory_faktury(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo, DateTime ted,
                                     const QString& slozka_kopii_pdf)
{
    // The PDF goes before the XML; declining the retry leaves the PDF and carries on.
    removeAsking(
        Cesta_pdf_faktury(ctx, smer, cislo),
        QStringLiteral("Nepodařilo se smazat PDF soubor faktury, nejspíše jej máš otevřen. Přeješ si to zkusit znovu?"),
        ctx);
    const QString xml = Cesta_faktury(ctx, smer, cislo);
    // A missing XML counts as removed. A failure returns before the deletion log gets its line.
    if (QFileInfo::exists(xml) && !QFile::remove(xml))
        return fail(QStringLiteral("Soubor faktury %1 nelze smazat.").arg(xml));
    // The log line is written only once the XML is gone; a failure here also skips the PDF copy
    // below.
    if (auto ok = Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_faktur(ctx, smer), Radek_smazani(ted, cislo));
        !ok)
        return ok;
    // The copy has the same file name as the invoice's PDF. Its removal result is not checked.
    if (!slozka_kopii_pdf.isEmpty())
        QFile::remove(QDir(slozka_kopii_pdf).filePath(QFileInfo(Cesta_pdf_faktury(ctx, smer, cislo)).fileName()));
    return {};
}

Result<void> Smazat_pokladni_doklad(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer, const QString& cislo,
                                    DateTime ted)
{
    ctx.registr.Zaznamenat_smazani(Tsmazany_pokladni_doklad{smer, cislo, Bez_milisekund(ted)});
    return Odebrat_pokladni_doklad(ctx, smer, cislo, ted);
}

Result<void> Odebrat_pokladni_doklad(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer, const QString& cislo,
                                     DateTime ted)
{
    // The path is the folder and the file name joined as plain strings.
    const QString xml = Slozka_pokladnich_dokladu(ctx, smer) + Nazev_souboru_pokladniho_dokladu(smer, cislo);
    // Without an XML file the PDF is not tried, but the deletion is still logged and the record
    // dropped.
    if (QFileInfo::exists(xml)) {
        QString pdf = xml;
        // The last three characters are swapped, for example "P0001.xml" becomes "P0001.pdf", so
        // the name must end in a three-letter extension.
        pdf.replace(pdf.size() - 3, 3, QStringLiteral("pdf"));
        removeAsking(pdf,
                     QStringLiteral("Nepodařilo se smazat PDF soubor pokladního dokladu, nejspíše jej máš otevřen. "
                                    "Přeješ si to zkusit znovu?"),
                     ctx);
        if (!QFile::remove(xml))
            return fail(QStringLiteral("Soubor pokladního dokladu %1 nelze smazat.").arg(xml));
    }
    if (auto ok = Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_pokladnich_dokladu(ctx, smer),
                                        Radek_smazani(ted, cislo));
        !ok)
        return ok;
    ctx.registr.Odebrat_pokladni_doklad(smer, cislo);
    return {};
}

// All checks compare addresses, not IDs: a copy of the partner with the same ID would pass.
bool Lze_odebrat_partnera(const Registr& registr, const Tpartner& partner, const Tpartner* partner_editoru)
{
    if (&partner == partner_editoru)
        return false;
    for (const auto& f : registr.faktury())
        if (f->partner == &partner)
            return false;
    for (const auto& d : registr.pokladni_doklady())
        if (d->partner == &partner)
            return false;
    return true;
}

Result<void> Odebrat_partnera(const Kontext_uloziste& ctx, const Tpartner* partner)
{
    Registr& r = ctx.registr;
    // Passing nullptr as the editor's partner means only the documents are checked here.
    if (!partner || !Lze_odebrat_partnera(r, *partner, nullptr))
        return fail(QStringLiteral("Partnera s doklady nelze odebrat."));
    // A partner with a company is stored under the company's ID, otherwise under its own.
    const QString file = Soubor_partnera(ctx, partner->firma ? partner->firma->ID : partner->ID);
    if (QFileInfo::exists(file) && !QFile::remove(file))
        return fail(QStringLiteral("Soubor partnera %1 nelze smazat.").arg(file));
    // The ID is copied before the registry drops the record, so the two calls below do not read
    // from a partner being removed.
    const QString ID = partner->ID;
    r.Zapomenout_ulozeneho_partnera(ID);
    r.Odebrat_partnera(ID);
    return {};
}

bool Firma_sdilena_jinou_firmou(const Kontext_uloziste& ctx, const QString& ID_firmy)
{
    // The data folder is joined by plain concatenation, so it has to end with a separator.
    const QDir companies(ctx.datova_slozka + QStringLiteral("my companies"));
    const QString partnerFile = QFileInfo(Soubor_partnera(ctx, ID_firmy)).fileName();
    const QString ownFolder = QDir(ctx.slozka_firmy).absolutePath();
    for (const QString& id : companies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir other(companies.filePath(id));
        // Absolute paths are compared so that the current company is skipped however its folder
        // was written.
        if (other.absolutePath() == ownFolder)
            continue;
        // A partner file of the same name in any other company's partners folder, in any case,
        // keeps the company.
        if (!findCaseInsensitive(QDir(other.filePath(QStringLiteral("partners"))), partnerFile).isEmpty())
            return true;
    }
    return false;
}

Result<void> Odebrat_partnera_uzivatelem(const Kontext_uloziste& ctx, const Tpartner* partner, DateTime ted)
{
    Registr& r = ctx.registr;
    if (!partner || !Lze_odebrat_partnera(r, *partner, nullptr))
        return fail(QStringLiteral("Partnera s doklady nelze odebrat."));
    // Both IDs are taken now, while the partner is still in the registry.
    const QString companyId = partner->firma ? partner->firma->ID : partner->ID;
    const QString partnerId = partner->ID;
    // The deletion is recorded and logged before the partner's file goes; a later failure leaves
    // both in place.
    r.Zaznamenat_smazani(Tsmazany_partner{partnerId, Bez_milisekund(ted)});
    if (auto ok = Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_partneru(ctx), Radek_smazani(ted, partnerId));
        !ok)
        return ok;
    if (auto ok = Odebrat_partnera(ctx, partner); !ok)
        return ok;

    // The company stays while another own company has it as partner.
    if (Firma_sdilena_jinou_firmou(ctx, companyId))
        return {};
    const QString companyFile = Soubor_firmy(ctx, companyId);
    if (QFileInfo::exists(companyFile) && !QFile::remove(companyFile))
        return fail(QStringLiteral("Soubor firmy %1 nelze smazat.").arg(companyFile));
    // The company file is removed whether or not the registry knows the company, but only a
    // company it knows is recorded and logged as deleted.
    if (r.Najit_firmu(companyId)) {
        r.Odebrat_firmu(companyId);
        r.Zaznamenat_smazani(Tsmazana_firma{companyId, Bez_milisekund(ted)});
        return Pripsat_radek_smazani(ctx.datova_slozka, Log_smazanych_firem(ctx), Radek_smazani(ted, companyId));
    }
    return {};
}

} // namespace zel
