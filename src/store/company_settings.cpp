// The settings files of an own company's folder and the saving of them all.
// Readers never fail: what cannot be read takes the defaults the program has
// always used for a missing file.

#include "store/company_settings.h"

#include "core/format.h"
#include "core/registry.h"
#include "store/atomic_file.h"
#include "store/bank_tokens.h"
#include "store/error_list.h"
#include "store/file_read.h"
#include "store/folders.h"
#include "store/ini_file.h"
#include "store/text_file.h"
#include "store/xml_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// Name of the one settings.ini section this file reads and writes. Zapsat_nastaveni_firmy erases
// the whole section and rewrites it, so a key put under it by other code does not survive a save.
const QString kBasic = QStringLiteral("Basic data");

// Builds the path of a file in the company folder with QDir::filePath, so a folder given with or
// without a trailing separator gives the same path. The name is taken as UTF-8.
QString inFolder(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromUtf8(name));
}

// The keys of settings.ini after the default account, in their order.
struct FormatKey {
    // Key of the setting in the "Basic data" section.
    const char* key;
    // Pointer to the QString member of Nastaveni_firmy that holds this key's value. The reader and
    // the writer both apply it to their own record.
    QString Nastaveni_firmy::*field;
};
// Shared by Nacist_nastaveni_firmy and Zapsat_nastaveni_firmy, so both use the same keys in the
// same order. A new number format needs only one row here.
const FormatKey kFormats[] = {
    {"ID_format", &Nastaveni_firmy::format_cisla_bezne_faktury},
    {"proforma_ID_format", &Nastaveni_firmy::format_cisla_proforma_faktury},
    {"down_payment_ID_format", &Nastaveni_firmy::format_cisla_zalohove_faktury},
    {"correction_of_invoice_ID_format", &Nastaveni_firmy::format_cisla_opravne_faktury},
    {"cancellation_ID_format", &Nastaveni_firmy::format_cisla_storno_faktury},
    {"in_cash_receipt_ID_format", &Nastaveni_firmy::format_cisla_prijmoveho_pokladniho_dokladu},
    {"ex_cash_receipt_ID_format", &Nastaveni_firmy::format_cisla_vydajoveho_pokladniho_dokladu},
};

// Turns an ASCII key literal into a QString. Latin-1 is enough because every key passed here is
// plain ASCII, including the apostrophe in "show_issuer's_name".
QString k(const char* key)
{
    return QString::fromLatin1(key);
}

// Text form of a flag in documents_appearance.xml: "1" for true, "0" for false.
QString bool01(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Appends one font element under parent. It holds the font name and a "style" child with "bold"
// and "italic" flags written as 1/0.
void writeFont(Xml_uzel& parent, const QString& name, const Tpismo& font)
{
    Xml_uzel& node = parent.pridat(name);
    node.pridat(QStringLiteral("name"), font.nazev);
    Xml_uzel& style = node.pridat(QStringLiteral("style"));
    style.pridat(QStringLiteral("bold"), bool01(font.tucne));
    style.pridat(QStringLiteral("italic"), bool01(font.kurziva));
}

} // namespace

// Built-in mail template with brace placeholders. Nacist_nastaveni_posty gives it only to a
// company whose settings.ini does not exist yet.
Tsablona_emailu Vestavena_sablona()
{
    Tsablona_emailu t;
    t.predmet = QStringLiteral("{nazev_firmy} - {doklad} {cislo}");
    t.telo = QStringLiteral("Dobrý den,\n\nposílám vám {doklad-4pad} za {popis}.\n\nS pozdravem\n{jmeno}");
    return t;
}

// settings.ini --------------------------------------------------------------

void Nacist_nastaveni_firmy(const QString& slozka_firmy, Nastaveni_firmy& nastaveni)
{
    const Ini_soubor ini = Ini_soubor::Precist(inFolder(slozka_firmy, kSoubor_nastaveni_firmy));
    const QString registration = nastaveni.udaj_o_registraci;
    // A fresh default record. Any field not set below keeps the default of Nastaveni_firmy, never
    // the caller's old value.
    Nastaveni_firmy n;
    n.BAN = ini.cist(kBasic, k("BAN"));
    n.BC = ini.cist(kBasic, k("BC"));
    // "bank_country" is preferred; files that only have "country" still give the bank's country.
    // The writer stores only "bank_country".
    n.zeme_banky =
        ini.ma_klic(kBasic, k("bank_country")) ? ini.cist(kBasic, k("bank_country")) : ini.cist(kBasic, k("country"));
    // A missing or unreadable value gives 14 days.
    n.doba_splatnosti = ini.cist_cislo(kBasic, k("maturity_period"), 14);
    for (const auto& f : kFormats)
        n.*f.field = ini.cist(kBasic, k(f.key), n.*f.field);
    n.forma_uhrady =
        Forma_uhrady_z_nazvu(ini.cist(kBasic, k("form_of_payment"))).value_or(Tforma_uhrady::bankovni_prevod);
    n.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene =
        ini.cist_logicke(kBasic, k("always_show_IBAN_and_BIC_if_foreign_currency"), false);
    n.cislo_objednavky = ini.cist_logicke(kBasic, k("order_number"), false);
    n.konstantni_symbol = ini.cist_logicke(kBasic, k("constant_symbol"), false);
    n.vzdy_zobrazovat_mnozstvi = ini.cist_logicke(kBasic, k("always_show_quantity"), false);
    n.poznamka_na_vyuctovaci_fakture_k_proforme = ini.cist_text(kBasic, k("note_on_standard_invoice_for_proforma"));
    n.zobrazit_QR_kod = ini.cist_logicke(kBasic, k("display_QR_code"), false);
    n.email = ini.cist(kBasic, k("email"));
    n.telefon = ini.cist(kBasic, k("phone"));
    n.zobrazit_jmeno_vystavitele = ini.cist_logicke(kBasic, k("show_issuer's_name"), false);
    n.zobrazit_ceny_na_dodacim_listu = ini.cist_logicke(kBasic, k("show_prices_on_delivery_note"), false);
    // Missing file: the caller's registration text stays. File present but key missing: the text
    // becomes empty.
    n.udaj_o_registraci = ini.existuje() ? ini.cist_text(kBasic, k("registration_info")) : registration;
    n.logo_cesta = ini.cist(kBasic, k("logo_path"));
    n.podpis_cesta = ini.cist(kBasic, k("signature_path"));
    // Assigned only at the end, in one step, so the caller's record is replaced whole.
    nastaveni = n;
}

Result<void> Zapsat_nastaveni_firmy(const QString& slozka_firmy, const Nastaveni_firmy& n, DateTime datum)
{
    const QString path = inFolder(slozka_firmy, kSoubor_nastaveni_firmy);
    // The existing file is read first so that its other sections survive. Only "Basic data" is
    // replaced.
    Ini_soubor ini = Ini_soubor::Precist(path);
    ini.smazat_sekci(kBasic);
    // The three bank keys are written when at least one of them is non-empty. Vychozi_ucet matches
    // an account only when all three are set, so a partial set picks the first account on reload.
    if (!n.BAN.isEmpty() || !n.BC.isEmpty() || !n.zeme_banky.isEmpty()) {
        ini.zapsat(kBasic, k("BAN"), n.BAN);
        ini.zapsat(kBasic, k("BC"), n.BC);
        ini.zapsat(kBasic, k("bank_country"), n.zeme_banky);
    }
    ini.zapsat_cislo(kBasic, k("maturity_period"), n.doba_splatnosti);
    for (const auto& f : kFormats)
        ini.zapsat(kBasic, k(f.key), n.*f.field);
    ini.zapsat(kBasic, k("form_of_payment"), Externi_nazev(n.forma_uhrady));
    ini.zapsat_logicke(kBasic, k("always_show_IBAN_and_BIC_if_foreign_currency"),
                       n.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene);
    ini.zapsat_logicke(kBasic, k("order_number"), n.cislo_objednavky);
    ini.zapsat_logicke(kBasic, k("constant_symbol"), n.konstantni_symbol);
    ini.zapsat_logicke(kBasic, k("always_show_quantity"), n.vzdy_zobrazovat_mnozstvi);
    ini.zapsat_text(kBasic, k("note_on_standard_invoice_for_proforma"), n.poznamka_na_vyuctovaci_fakture_k_proforme);
    ini.zapsat_logicke(kBasic, k("display_QR_code"), n.zobrazit_QR_kod);
    ini.zapsat(kBasic, k("email"), n.email);
    ini.zapsat(kBasic, k("phone"), n.telefon);
    ini.zapsat_logicke(kBasic, k("show_issuer's_name"), n.zobrazit_jmeno_vystavitele);
    ini.zapsat_logicke(kBasic, k("show_prices_on_delivery_note"), n.zobrazit_ceny_na_dodacim_listu);
    ini.zapsat_text(kBasic, k("registration_info"), n.udaj_o_registraci);
    ini.zapsat(kBasic, k("logo_path"), n.logo_cesta);
    ini.zapsat(kBasic, k("signature_path"), n.podpis_cesta);
    // The rewritten file goes to Ini_soubor::Ulozit together with the company's data folder and
    // the given date.
    return ini.Ulozit(Datova_slozka_firmy(slozka_firmy), path, datum);
}

DateTime Datum_nastaveni_firmy(const QString& slozka_firmy)
{
    // The file time of settings.ini. Ulozit_nastaveni_moji_firmy uses it as the settings date when
    // the copy has none.
    return Datum_souboru(inFolder(slozka_firmy, kSoubor_nastaveni_firmy));
}

bool Existuji_nastaveni_firmy(const QString& slozka_firmy)
{
    // A directory of that name does not count as existing settings.
    return QFileInfo(inFolder(slozka_firmy, kSoubor_nastaveni_firmy)).isFile();
}

const Tbankovni_ucet* Vychozi_ucet(const std::vector<Tbankovni_ucet>& ucty, const Nastaveni_firmy& n)
{
    // No accounts gives nullptr, whatever the settings name.
    if (ucty.empty())
        return nullptr;
    // Matching needs all three of BAN, bank code and bank country. Accounts without a bank never
    // match. The first account that equals all three wins.
    if (!n.BAN.isEmpty() && !n.BC.isEmpty() && !n.zeme_banky.isEmpty()) {
        for (const auto& u : ucty)
            if (u.banka && u.BAN == n.BAN && u.banka->BC == n.BC && u.banka->zeme == n.zeme_banky)
                return &u;
    }
    // No match, or an incomplete set in the settings, gives the first account of the list.
    return &ucty.front();
}

// bank_accounts.xml ---------------------------------------------------------

std::vector<Tbankovni_ucet> Bankovni_ucty_z_xml(const QByteArray& obsah, const Registr& registr)
{
    std::vector<Tbankovni_ucet> out;
    const auto doc = Precist_xml(obsah);
    // XML that cannot be read gives no accounts, the same as an empty file. The root element's
    // name is not checked.
    if (!doc.ok())
        return out;
    for (const auto& node : doc->deti) {
        // Only "bank_account" children of the root are read; any other element is ignored.
        if (node.nazev != u"bank_account")
            continue;
        // The same bank_country/country fallback as in settings.ini. Zapsat_bankovni_ucty writes
        // "country".
        const QString country =
            node.ma_dite(u"bank_country") ? node.text_ditete(u"bank_country") : node.text_ditete(u"country");
        const Tbanka* bank = Banka_dle_kodu(node.text_ditete(u"BC"), country, registr);
        // An account whose code and country name no bank in the registry is left out. A later
        // Zapsat_bankovni_ucty with this list therefore writes no element for it.
        if (!bank)
            continue;
        Tbankovni_ucet u;
        u.BAN = node.text_ditete(u"BAN");
        u.banka = bank;
        // The IBAN is computed from the account number and the bank, not read from the file.
        u.IBAN = IBAN(u.BAN, *bank);
        u.token = node.text_ditete(u"token");
        out.push_back(u);
    }
    return out;
}

std::vector<Tbankovni_ucet> Nacist_bankovni_ucty(const QString& slozka_firmy, const Registr& registr)
{
    const auto file = Precist_soubor(inFolder(slozka_firmy, kSoubor_uctu));
    // A file that cannot be read gives an empty list rather than an error.
    if (!file)
        return {};
    return Bankovni_ucty_z_xml(file->bajty, registr);
}

Result<void> Zapsat_bankovni_ucty(const QString& slozka_firmy, const std::vector<Tbankovni_ucet>& ucty)
{
    // An empty list succeeds without writing, so an existing bank_accounts.xml keeps its content.
    if (ucty.empty())
        return {};
    Xml_uzel root{QStringLiteral("bank_accounts")};
    for (const auto& u : ucty) {
        Xml_uzel& node = root.pridat(QStringLiteral("bank_account"));
        node.pridat(QStringLiteral("BAN"), u.BAN);
        // An account without a bank is written with empty BC and country. Bankovni_ucty_z_xml then
        // finds no bank for it and drops it.
        node.pridat(QStringLiteral("BC"), u.banka ? u.banka->BC : QString());
        node.pridat(QStringLiteral("country"), u.banka ? u.banka->zeme : QString());
        // The element is omitted for an empty token.
        if (!u.token.isEmpty())
            node.pridat(QStringLiteral("token"), u.token);
    }
    // No date is passed here, unlike the other writers of this file.
    return Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), inFolder(slozka_firmy, kSoubor_uctu),
                                Zapsat_xml(root));
}

// mail_settings.xml ---------------------------------------------------------

std::optional<Nastaveni_posty> Nastaveni_posty_z_xml(const QByteArray& obsah)
{
    const auto doc = Precist_xml(obsah);
    // A root element other than "mails" counts as unreadable, so Nacist_nastaveni_posty falls back
    // to its defaults.
    if (!doc.ok() || doc->nazev != u"mails")
        return std::nullopt;
    Nastaveni_posty out;
    // Without a "sending" element the outgoing template stays empty.
    if (const Xml_uzel* sending = doc->dite(u"sending")) {
        out.odchozi_doklad.predmet = sending->text_ditete(u"subject");
        out.odchozi_doklad.telo = sending->text_ditete(u"body");
    }
    if (const Xml_uzel* reminders = doc->dite(u"reminders")) {
        for (const auto& node : reminders->deti) {
            if (node.nazev != u"reminder")
                continue;
            Tupominka u;
            u.predmet = node.text_ditete(u"subject");
            u.telo = node.text_ditete(u"body");
            // Surrounding spaces are trimmed and QString::toInt gives 0 for text that is no
            // number: " 7 " gives 7, "x" gives 0.
            u.pocet_dni = node.text_ditete(u"number_of_days").trimmed().toInt();
            out.upominky.push_back(u);
        }
    }
    return out;
}

Nastaveni_posty Nacist_nastaveni_posty(const QString& slozka_firmy)
{
    if (const auto file = Precist_soubor(inFolder(slozka_firmy, kSoubor_posty))) {
        // Only a readable file with a "mails" root is used as it stands.
        if (auto read = Nastaveni_posty_z_xml(file->bajty))
            return *read;
    }
    // Fallback for a missing or unreadable file: never any reminders.
    Nastaveni_posty out;
    // Built-in template only for a new company without settings.ini. An existing company gets an
    // empty template.
    if (!Existuji_nastaveni_firmy(slozka_firmy))
        out.odchozi_doklad = Vestavena_sablona();
    return out;
}

Result<void> Zapsat_nastaveni_posty(const QString& slozka_firmy, const Nastaveni_posty& posta, DateTime datum)
{
    // Root name must stay "mails", the name Nastaveni_posty_z_xml checks.
    Xml_uzel root{QStringLiteral("mails")};
    Xml_uzel& sending = root.pridat(QStringLiteral("sending"));
    sending.pridat(QStringLiteral("subject"), posta.odchozi_doklad.predmet);
    // Only bodies go through Na_LF; subjects are written as given.
    sending.pridat(QStringLiteral("body"), Na_LF(posta.odchozi_doklad.telo));
    // No "reminders" element for an empty list. The reader treats its absence as no reminders.
    if (!posta.upominky.empty()) {
        Xml_uzel& reminders = root.pridat(QStringLiteral("reminders"));
        for (const auto& u : posta.upominky) {
            Xml_uzel& node = reminders.pridat(QStringLiteral("reminder"));
            node.pridat(QStringLiteral("subject"), u.predmet);
            node.pridat(QStringLiteral("body"), Na_LF(u.telo));
            node.pridat(QStringLiteral("number_of_days"), QString::number(u.pocet_dni));
        }
    }
    return Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), inFolder(slozka_firmy, kSoubor_posty),
                                Zapsat_xml(root), datum);
}

// documents_appearance.xml --------------------------------------------------

Result<void> Zapsat_vzhled_dokladu(const QString& slozka_firmy, const Tpismo& standardni, const Tpismo& tucne,
                                   DateTime datum)
{
    Xml_uzel root{QStringLiteral("documents_appearance")};
    // Standard font first, then bold font. Nothing in this file reads the file back.
    writeFont(root, QStringLiteral("standard_font"), standardni);
    writeFont(root, QStringLiteral("bold_font"), tucne);
    return Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), inFolder(slozka_firmy, kSoubor_vzhledu),
                                Zapsat_xml(root), datum);
}

// rounding.dat --------------------------------------------------------------

std::optional<std::vector<Tzaokrouhleni>> Nacist_zaokrouhleni(const QString& slozka_firmy)
{
    const QString path = inFolder(slozka_firmy, kSoubor_zaokrouhleni);
    // A missing file gives nullopt, which Pouzit_zaokrouhleni turns into one cent for every
    // currency. This differs from an empty file, which gives an empty list.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    std::vector<Tzaokrouhleni> out;
    for (const QString& line : Precist_radky(path)) {
        const auto semicolon = line.indexOf(u';');
        // Lines without ';' are skipped, not read as a code with an empty step.
        if (semicolon < 0)
            continue;
        Tzaokrouhleni z;
        z.mena = line.left(semicolon).trimmed();
        // The code is the trimmed text before the first ';', the step is the trimmed rest, read
        // with a decimal point. For example, "EUR ; 0.05" gives code "EUR" and step 0.05.
        z.zaokrouhleni = Text_na_castku_s_teckou(line.mid(semicolon + 1).trimmed());
        // A negative step is raised to Money().
        if (z.zaokrouhleni < Money())
            z.zaokrouhleni = Money();
        out.push_back(z);
    }
    return out;
}

void Pouzit_zaokrouhleni(Registr& registr, const std::optional<std::vector<Tzaokrouhleni>>& radky)
{
    // Without the file, every currency and every rounding-list entry gets one cent, whatever they
    // held before.
    if (!radky) {
        for (auto& m : registr.meny)
            m->zaokrouhleni = Money::fromCents(1);
        for (auto& z : registr.zaokrouhleni)
            z.zaokrouhleni = Money::fromCents(1);
        return;
    }
    // Each line sets every currency and list entry whose code equals its code exactly. When a code
    // appears twice, the later line wins. Codes the registry lacks are ignored. A currency without
    // a line keeps its step.
    for (const auto& line : *radky) {
        for (auto& m : registr.meny)
            if (m->kod == line.mena)
                m->zaokrouhleni = line.zaokrouhleni;
        for (auto& z : registr.zaokrouhleni)
            if (z.mena == line.mena)
                z.zaokrouhleni = line.zaokrouhleni;
    }
}

Result<void> Zapsat_zaokrouhleni(const QString& slozka_firmy, const std::vector<Tzaokrouhleni>& zaokrouhleni,
                                 DateTime datum)
{
    QString text;
    for (const auto& z : zaokrouhleni)
        text += z.mena + u';' + Castka_na_text_s_teckou(z.zaokrouhleni) + QStringLiteral("\r\n");
    return Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), inFolder(slozka_firmy, kSoubor_zaokrouhleni),
                                text.toUtf8(), datum);
}

std::vector<Tzaokrouhleni> Zaokrouhleni_men(const Registr& registr)
{
    std::vector<Tzaokrouhleni> out;
    // A snapshot of the steps in registry currency order, the list Zapsat_zaokrouhleni writes.
    for (const auto& m : registr.meny)
        out.push_back(Tzaokrouhleni{m->kod, m->zaokrouhleni});
    return out;
}

// Saving --------------------------------------------------------------------

Result<Tzaloha_nastaveni> Ulozit_nastaveni_moji_firmy(const QString& slozka_firmy, const Tzaloha_nastaveni& aktualni,
                                                      const std::function<Result<void>()>& ulozit_moji_firmu)
{
    // Collects the result of every step. A failing step does not stop the ones after it.
    Seznam_chyb chyby;
    // The my-company step runs only when a callable is given; the default is an empty function.
    if (ulozit_moji_firmu)
        chyby.pridat(ulozit_moji_firmu());
    // The tokens are in the secret store since the accounts were added or loaded.
    chyby.pridat(Zapsat_vlastni_ucty(slozka_firmy, aktualni.bankovni_ucty));

    // All edits below work on a copy, so aktualni is unchanged whatever the outcome.
    Tzaloha_nastaveni kopie = aktualni;
    // The file names the default account only while there are accounts.
    Nastaveni_firmy& n = kopie.nastaveni;
    // Cleared first, so settings.ini names no default account when the list is empty or none is
    // chosen.
    n.BAN.clear();
    n.BC.clear();
    n.zeme_banky.clear();
    if (!kopie.bankovni_ucty.empty() && kopie.bankovni_ucet) {
        n.BAN = kopie.bankovni_ucet->BAN;
        // A chosen account without a bank gives BAN only. settings.ini then holds an incomplete
        // set, and Vychozi_ucet picks the first account on reload.
        if (const Tbanka* bank = kopie.bankovni_ucet->banka) {
            n.BC = bank->BC;
            n.zeme_banky = bank->zeme;
        }
    }
    // The note is saved trimmed, and the returned copy holds the trimmed text too.
    n.poznamka_na_vyuctovaci_fakture_k_proforme = n.poznamka_na_vyuctovaci_fakture_k_proforme.trimmed();
    // One date for all four files below, taken from the settings as passed in.
    const DateTime datum = aktualni.datum;
    chyby.pridat(Zapsat_nastaveni_firmy(slozka_firmy, n, datum));
    chyby.pridat(Zapsat_vzhled_dokladu(slozka_firmy, kopie.pismo_standardni, kopie.pismo_tucne, datum));
    chyby.pridat(Zapsat_nastaveni_posty(slozka_firmy, Nastaveni_posty{kopie.odchozi_doklad, kopie.upominky}, datum));
    chyby.pridat(Zapsat_zaokrouhleni(slozka_firmy, kopie.zaokrouhleni, datum));
    // Any collected failure is returned instead of the copy, so the caller never gets a copy for a
    // partly written save.
    if (!chyby.prazdny())
        return fail(chyby.vysledek().error());
    // An empty date becomes the file time of the settings.ini just written, so the returned copy
    // carries the date the file now has.
    if (kopie.datum.isEmpty())
        kopie.datum = Datum_nastaveni_firmy(slozka_firmy);
    return kopie;
}

} // namespace zel
