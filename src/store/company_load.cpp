// Loading a whole own company. The order matters: the bank accounts before
// the settings that choose the default account, the partners before the
// invoices and cash receipts that refer to them, and the invoices before the
// cash receipts that refer to invoices.

#include "store/company_load.h"

#include "core/pricing.h"
#include "store/atomic_file.h"
#include "store/cash_receipt_file.h"
#include "store/company_file.h"
#include "store/company_images.h"
#include "store/company_settings.h"
#include "store/deletions.h"
#include "store/file_change.h"
#include "store/partner_file.h"
#include "store/xml_tree.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

QString Slozka_moji_firmy(const QString& datova_slozka, const QString& ID)
{
    return datova_slozka + QStringLiteral("my companies/") + ID + u'/';
}

Result<Nactena_moje_firma> Nacist_moji_firmu(Kontext_uloziste& ctx, const QString& ID)
{
    if (ID.isEmpty() || ID.contains(u'/') || ID.contains(u'\\') || ID == QLatin1String("..")
        || ID == QLatin1String("."))
        return fail(QStringLiteral("Neplatné označení firmy: %1").arg(ID));
    Registr& r = ctx.registr;
    // One announcement for the whole load: the company's data were replaced.
    const Registr::Davka davka(r);
    Nactena_moje_firma out;
    ctx.slozka_firmy = Slozka_moji_firmy(ctx.datova_slozka, ID);
    const QString folder = ctx.slozka_firmy;

    out.logo = Najit_obrazek(folder, QString::fromLatin1(kJmeno_loga));
    out.podpis = Najit_obrazek(folder, QString::fromLatin1(kJmeno_podpisu));

    // A change of several files that a crash interrupted is completed (or,
    // when it never got its journal, its staged files are removed) before
    // anything is read.
    if (QFileInfo(folder).isDir()) {
        if (auto dokonceno = Dokoncit_prerusenou_zmenu(ctx.datova_slozka, folder); !dokonceno)
            ctx.chyba(QStringLiteral("Načítání firmy"), dokonceno.error());
    }

    if (QFileInfo(folder).isDir()) {
        const QString file = folder + QStringLiteral("my_company.xml");
        if (auto firma = Nacist_firmu_ze_souboru(ctx, file))
            out.firma = *firma;
        else if (QFileInfo(file).exists() || QFileInfo(file).isSymLink())
            ctx.chyba(QStringLiteral("Načítání firmy"), QStringLiteral("Nepodařilo se načíst údaje firmy ") + ID
                                                            + QStringLiteral(".\n")
                                                            + QString::fromUtf8(kKontaktni_veta));
    } else {
        if (!Vytvorit_soukromou_slozku(folder))
            return fail(QStringLiteral("Nelze vytvořit složku firmy %1.").arg(folder));
        out.nova = true;
    }
    out.nactena_kopie = out.firma;

    // Own bank accounts: those whose bank is no longer known are dropped.
    out.nastaveni.bankovni_ucty = Nacist_bankovni_ucty(folder, r);
    std::vector<std::unique_ptr<Tbankovni_ucet>> ucty;
    for (const auto& ucet : out.nastaveni.bankovni_ucty)
        ucty.push_back(std::make_unique<Tbankovni_ucet>(ucet));
    r.Nastavit_vlastni_ucty(std::move(ucty));

    out.existuji_nastaveni = Existuji_nastaveni_firmy(folder);
    Nacist_nastaveni_firmy(folder, out.nastaveni.nastaveni);
    if (const Tbankovni_ucet* vychozi = Vychozi_ucet(out.nastaveni.bankovni_ucty, out.nastaveni.nastaveni))
        out.nastaveni.bankovni_ucet = *vychozi;
    out.nastaveni.datum = Datum_nastaveni_firmy(folder);
    out.nastaveni.pismo_standardni = Vychozi_pismo_standardni();
    out.nastaveni.pismo_tucne = Vychozi_pismo_tucne();

    // Templates and reminders: a new company keeps the built-in template, an
    // existing one without mail settings has empty fields.
    r.upominky.clear();
    const Nastaveni_posty posta = Nacist_nastaveni_posty(folder);
    out.nastaveni.odchozi_doklad = posta.odchozi_doklad;
    out.nastaveni.upominky = posta.upominky;
    for (const auto& u : out.nastaveni.upominky)
        r.upominky.push_back(std::make_unique<Tupominka>(u));

    Pouzit_zaokrouhleni(r, Nacist_zaokrouhleni(folder));
    out.nastaveni.zaokrouhleni = Zaokrouhleni_men(r);
    out.zaloha = out.nastaveni;

    // Partners, then the documents that refer to them.
    r.Vycistit_doklady_a_partnery();
    Nacist_partnery(ctx);
    out.odchozi = Nacist_faktury(ctx, Tsmer::odchozi);
    out.prichozi = Nacist_faktury(ctx, Tsmer::prichozi);
    Nacist_pokladni_doklady(ctx);
    Nacist_smazane(ctx);
    return out;
}

int Nacist_seznam_mych_firem(const Kontext_uloziste& ctx, QString& vychozi_ID)
{
    Registr& r = ctx.registr;
    std::vector<Tmoje_firma> firmy;
    const QDir root(ctx.datova_slozka + QStringLiteral("my companies"));
    int selected = -1;
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDir entry(root.filePath(name));
        if (entry.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            root.rmdir(name);
            continue;
        }
        Tmoje_firma firma;
        if (auto xml = Precist_xml_soubor(entry.filePath(QStringLiteral("my_company.xml")))) {
            firma.zeme = r.Kod_zeme(QStringLiteral("cs"), xml->text_ditete(u"country"));
            firma.IC = xml->text_ditete(u"ID");
            firma.nazev = xml->text_ditete(u"name");
        } else {
            // A folder without a readable company record still belongs to the
            // user: listed under its folder name so it can be opened and mended.
            firma.nazev = name;
            firma.zeme = name.left(2);
            firma.IC = name.mid(2);
        }
        if (name == vychozi_ID)
            selected = static_cast<int>(firmy.size());
        firmy.push_back(firma);
    }
    if (!firmy.empty() && vychozi_ID.isEmpty()) {
        vychozi_ID = firmy.front().ID();
        selected = 0;
    }
    r.Nastavit_moje_firmy(std::move(firmy));
    return selected;
}

} // namespace zel
