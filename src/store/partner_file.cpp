// Partner files. A partner that uses every company default is written with
// its ID, e-mail and the empty documents_appearance only; every other element
// says that the partner differs from the company's defaults.

#include "store/partner_file.h"

#include "core/format.h"
#include "core/registry.h"
#include "store/atomic_file.h"
#include "store/company_file.h"
#include "store/file_names.h"
#include "store/file_read.h"
#include "store/folders.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace zel {

namespace {

// Trims surrounding spaces before converting, so " 14 " gives 14, while "14d", an empty text or a
// number too big for int gives no value; each reader below then gives up on the whole partner.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Searches the company-wide reminders in list order and returns the first with an equal day count,
// or nullptr when there is none; the pointer refers into the registry's own records.
const Tupominka* companyReminder(const Registr& registr, int pocet_dni)
{
    for (const auto& u : registr.upominky)
        if (u->pocet_dni == pocet_dni)
            return u.get();
    return nullptr;
}

} // namespace

// The company folder is joined without a separator, so ctx.slozka_firmy must already end with one;
// the company ID passes through Bezpecna_cast_nazvu, which Nacist_partnera_ze_souboru undoes with
// Puvodni_cast_nazvu.
QString Soubor_partnera(const Kontext_uloziste& ctx, const QString& ID_firmy)
{
    return ctx.slozka_firmy + QStringLiteral("partners/") + Bezpecna_cast_nazvu(ID_firmy) + QStringLiteral(".xml");
}

// Mirrors Nacist_partnera element for element: the absence of sending, maturity_period or
// form_of_payment is what marks the company default on reading, so each is written only when the
// partner differs.
Xml_uzel Zapsat_partnera(const Tpartner& p)
{
    Xml_uzel koren{QStringLiteral("partner")};
    koren.pridat(QStringLiteral("ID"), p.ID);
    koren.pridat(QStringLiteral("email"), p.email);
    if (p.bankovni_ucet) {
        Xml_uzel& ucet = koren.pridat(QStringLiteral("bank_account"));
        const Tbanka* banka = p.bankovni_ucet->banka;
        ucet.pridat(QStringLiteral("BAN"), p.bankovni_ucet->BAN);
        // An account without a bank is written with empty BC and bank_country; reading it back
        // finds no bank by those codes and drops the account.
        ucet.pridat(QStringLiteral("BC"), banka ? banka->BC : QString());
        ucet.pridat(QStringLiteral("bank_country"), banka ? banka->zeme : QString());
    }
    if (!p.odchozi_doklad.pouzit_obecny) {
        Xml_uzel& sablona = koren.pridat(QStringLiteral("sending"));
        sablona.pridat(QStringLiteral("subject"), p.odchozi_doklad.predmet);
        sablona.pridat(QStringLiteral("body"), p.odchozi_doklad.telo);
    }
    if (!p.upominky.empty()) {
        Xml_uzel& upominky = koren.pridat(QStringLiteral("reminders"));
        for (const auto& u : p.upominky) {
            Xml_uzel& upominka = upominky.pridat(QStringLiteral("reminder"));
            if (!u->pouzit_obecnou) {
                upominka.pridat(QStringLiteral("subject"), u->predmet);
                upominka.pridat(QStringLiteral("body"), u->telo);
            }
            // number_of_days is written for every reminder, even one using the company texts,
            // because reading fails the whole partner without it and looks up the company reminder
            // by it.
            upominka.pridat(QStringLiteral("number_of_days"), QString::number(u->pocet_dni));
        }
    }
    if (!p.doba_splatnosti_obecna)
        koren.pridat(QStringLiteral("maturity_period"), QString::number(p.doba_splatnosti));
    if (!p.forma_uhrady_obecna)
        koren.pridat(QStringLiteral("form_of_payment"), Externi_nazev(p.forma_uhrady));
    koren.pridat(QStringLiteral("documents_appearance"));
    return koren;
}

// The company file is written first, so a partner file never names a company whose record could
// not be saved; the registry remembers the partner only after both writes succeed.
Result<void> Ulozit_partnera_do_souboru(const Kontext_uloziste& ctx, const Tpartner& partner)
{
    if (!partner.firma)
        return fail(QStringLiteral("Partnera %1 nelze uložit: chybí jeho firma.").arg(partner.ID));
    Result<void> firma = Ulozit_firmu_do_souboru(ctx, *partner.firma, false);
    if (!firma)
        return firma;
    // The file is named by the company's ID, not the partner's own ID, and partner.datum becomes
    // the file's time.
    Result<void> zapis = Zapsat_datovy_soubor(ctx.datova_slozka, Soubor_partnera(ctx, partner.firma->ID),
                                              Zapsat_xml(Zapsat_partnera(partner)), partner.datum);
    if (!zapis)
        return zapis;
    ctx.registr.Zapamatovat_ulozeneho_partnera(partner);
    return {};
}

std::unique_ptr<Tpartner> Nacist_partnera(const Xml_uzel& koren, const Registr& registr)
{
    auto p = std::make_unique<Tpartner>();
    p->ID = koren.text_ditete(u"ID");
    p->email = koren.text_ditete(u"email");

    // When no bank matches the code and country, the partner is read without an account rather
    // than failing; the IBAN is computed from BAN and the bank, never read from the file.
    if (const Xml_uzel* ucet = koren.dite(u"bank_account")) {
        // Files of older versions name the bank's country "country".
        const QString zeme =
            ucet->ma_dite(u"bank_country") ? ucet->text_ditete(u"bank_country") : ucet->text_ditete(u"country");
        if (const Tbanka* banka = Banka_dle_kodu(ucet->text_ditete(u"BC"), zeme, registr)) {
            auto novy = std::make_unique<Tbankovni_ucet>();
            novy->BAN = ucet->text_ditete(u"BAN");
            novy->banka = banka;
            novy->IBAN = IBAN(novy->BAN, *banka);
            p->bankovni_ucet = std::move(novy);
        }
    }

    if (const Xml_uzel* sablona = koren.dite(u"sending")) {
        p->odchozi_doklad.pouzit_obecny = false;
        p->odchozi_doklad.predmet = sablona->text_ditete(u"subject");
        p->odchozi_doklad.telo = sablona->text_ditete(u"body");
    } else {
        p->odchozi_doklad.pouzit_obecny = true;
    }

    // Every child of reminders is taken as a reminder whatever its name; one child without a whole
    // number_of_days drops the whole partner, e.g. "7" is read as 7, "" gives nullptr.
    if (const Xml_uzel* upominky = koren.dite(u"reminders")) {
        for (const Xml_uzel& uzel : upominky->deti) {
            const auto dni = wholeNumber(uzel.text_ditete(u"number_of_days"));
            if (!dni)
                return nullptr;
            auto u = std::make_unique<Tupominka>();
            u->pocet_dni = *dni;
            // The presence of subject alone decides that the reminder has its own texts, as
            // Zapsat_partnera writes both or neither.
            if (uzel.ma_dite(u"subject")) {
                u->predmet = uzel.text_ditete(u"subject");
                u->telo = uzel.text_ditete(u"body");
            } else {
                u->pouzit_obecnou = companyReminder(registr, *dni);
            }
            p->upominky.push_back(std::move(u));
        }
    }

    // A present maturity_period must be a whole number ("30" gives 30, "" fails the partner); a
    // missing one means the company default.
    if (const Xml_uzel* doba = koren.dite(u"maturity_period")) {
        const auto dni = wholeNumber(doba->text);
        if (!dni)
            return nullptr;
        p->doba_splatnosti_obecna = false;
        p->doba_splatnosti = *dni;
    } else {
        p->doba_splatnosti_obecna = true;
    }

    if (const Xml_uzel* forma = koren.dite(u"form_of_payment")) {
        p->forma_uhrady_obecna = false;
        // An unknown name of the form of payment falls back to bank transfer instead of failing
        // the partner.
        p->forma_uhrady = Forma_uhrady_z_nazvu(forma->text).value_or(Tforma_uhrady::bankovni_prevod);
    } else {
        p->forma_uhrady_obecna = true;
    }
    // documents_appearance carries nothing.
    return p;
}

std::unique_ptr<Tpartner> Nacist_partnera_ze_souboru(const Kontext_uloziste& ctx, const QString& cesta)
{
    // The company is looked up before the file is read: "partners/ABC.xml" gives "ABC", decoded
    // back into the ID, and an unknown company ends reading at once.
    std::shared_ptr<Tfirma> firma = ctx.registr.Sdilena_firma(Puvodni_cast_nazvu(QFileInfo(cesta).completeBaseName()));
    if (!firma)
        return nullptr;
    Result<Xml_uzel> xml = Precist_xml_soubor(cesta);
    if (!xml)
        return nullptr;
    std::unique_ptr<Tpartner> partner = Nacist_partnera(*xml, ctx.registr);
    if (!partner)
        return nullptr;
    partner->firma = std::move(firma);
    // The date is the file time cut to whole seconds, the same date that
    // Ulozit_partnera_do_souboru writes back as the file time.
    partner->datum = Datum_souboru(cesta).withoutMilliseconds();
    // The saved copy is remembered only after firma and datum are set, so it matches what the file
    // holds.
    ctx.registr.Zapamatovat_ulozeneho_partnera(*partner);
    return partner;
}

void Nacist_partnery(const Kontext_uloziste& ctx)
{
    const QDir slozka(ctx.slozka_firmy + QStringLiteral("partners"));
    const QStringList soubory = Soubory_ke_cteni(slozka.path(), QStringLiteral("*.xml"));
    for (const QString& nazev : soubory) {
        // A name of four characters or fewer is ".xml" alone and would name an empty company ID.
        if (nazev.size() <= 4)
            continue;
        std::unique_ptr<Tpartner> partner = Nacist_partnera_ze_souboru(ctx, slozka.filePath(nazev));
        if (!partner) {
            // The message names the company decoded from the file name; the loop goes on with the
            // next file.
            ctx.chyba(QStringLiteral("Načítání partnerů"), QStringLiteral("Nepodařilo se načíst partnera ")
                                                               + Puvodni_cast_nazvu(QFileInfo(nazev).completeBaseName())
                                                               + QStringLiteral(".\n")
                                                               + QString::fromUtf8(kKontaktni_veta));
            continue;
        }
        ctx.registr.Pridat_partnera(std::move(partner));
    }
}

} // namespace zel
