// The program-wide settings files of the data folder. The SMTP password that
// older versions wrote into settings.ini in clear is moved into the secret
// store on the first read, and never written to the file again.

#include "store/program_settings.h"

#include "store/atomic_file.h"
#include "store/error_list.h"
#include "store/folders.h"
#include "store/ini_file.h"
#include "store/secret_store.h"
#include "store/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// Section and key names of settings.ini; kPassword is only read or removed here, never written.
const QString kBasic = QStringLiteral("Basic data");
const QString kSMTP = QStringLiteral("SMTP");
const QString kPassword = QStringLiteral("password");

QString inFolder(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromUtf8(name));
}

} // namespace

QString Nacist_moje_jmeno(const QString& datova_slozka)
{
    return Ini_soubor::Precist(inFolder(datova_slozka, kSoubor_nastaveni)).cist(kBasic, QStringLiteral("name"));
}

namespace {

Nactena_nastaveni_programu readSettings(const QString& datova_slozka, Uloziste_tajemstvi* tajemstvi)
{
    Nactena_nastaveni_programu out;
    const QString path = inFolder(datova_slozka, kSoubor_nastaveni);
    const Ini_soubor ini = Ini_soubor::Precist(path);
    out.existuje = ini.existuje();
    if (!out.existuje)
        return out;

    Nastaveni_programu& n = out.nastaveni;
    n.vychozi_firma = ini.cist(kBasic, QStringLiteral("default_company"));
    n.jmeno = ini.cist(kBasic, QStringLiteral("name"));
    n.tiskarna = ini.cist(kBasic, QStringLiteral("printer"));
    // Defaults when a key is missing: opening screen 0, height 685, last version "0".
    n.uvodni_obrazovka = ini.cist_cislo(kBasic, QStringLiteral("the_opening_screen"), 0);
    n.ukladat_automaticky_PDF =
        ini.cist_logicke(kBasic, QStringLiteral("automatically_save_PDF_to_the_selected_location"), false);
    // A PDF location is taken only when it is an existing folder; otherwise umisteni_PDF keeps the
    // value it was built with.
    const QString pdf = ini.cist(kBasic, QStringLiteral("PDF_location"));
    if (!pdf.isEmpty() && QFileInfo(pdf).isDir())
        n.umisteni_PDF = pdf;
    n.posledni_verze = ini.cist(kBasic, QStringLiteral("last_version"), QStringLiteral("0"));
    n.vyska = ini.cist_cislo(kBasic, QStringLiteral("height"), 685);
    n.SMTP.adresa = ini.cist(kSMTP, QStringLiteral("address"));
    n.SMTP.login = ini.cist(kSMTP, QStringLiteral("login"));
    n.SMTP.heslo_pouzito = ini.cist_logicke(kSMTP, QStringLiteral("password_is_used"), false);
    n.SMTP.kopie_na = ini.cist(kSMTP, QStringLiteral("send_copy_to"));

    // The store's key is derived from the data folder, so each data folder has its own stored
    // password.
    const QString key = Klic_hesla_SMTP(datova_slozka);
    // The key's presence, not its value, starts the move: a password key with an empty value is
    // simply removed from the file, and the store is not asked.
    if (ini.ma_klic(kSMTP, kPassword)) {
        // A password in clear from an older version: into the store first,
        // out of the file only once the store holds it.
        const QString clear = ini.cist(kSMTP, kPassword);
        n.SMTP.heslo = clear;
        // Without a store the clear password serves this run only, and the file is left as it was.
        if (!tajemstvi)
            return out; // nothing to move it to: the file stays as it is
        if (!clear.isEmpty()) {
            const auto stored = tajemstvi->Ulozit(key, clear);
            // Returning before the rewrite keeps the only copy of the password in the file;
            // out.heslo carries the store's refusal.
            if (!stored.ok()) {
                out.heslo = fail(QStringLiteral("Heslo k SMTP serveru nelze přesunout do úložiště hesel systému, "
                                                "zůstává v souboru %1. %2")
                                     .arg(path, stored.error()));
                return out;
            }
            // Recording what the store now holds lets the next save's keepSecret see no difference
            // and skip asking the store again.
            n.SMTP.heslo_v_ulozisti = clear;
        }
        // The rewrite keeps every other key and gives the file back its own time. When the rewrite
        // fails, the store already holds the password while the file still has it in clear.
        Ini_soubor rewritten = ini;
        rewritten.odebrat_klic(kSMTP, kPassword);
        out.heslo = rewritten.Ulozit(datova_slozka, path, Datum_souboru(path));
        return out;
    }
    // The store is read only when the password is in use. A failed read leaves the password empty
    // and heslo_v_ulozisti as it was; a missing entry sets heslo_v_ulozisti to none.
    if (n.SMTP.heslo_pouzito && tajemstvi) {
        const auto stored = tajemstvi->Precist(key);
        if (!stored.ok())
            out.heslo = fail(stored.error());
        else if (stored->has_value())
            n.SMTP.heslo = **stored;
        if (stored.ok())
            n.SMTP.heslo_v_ulozisti = *stored;
    }
    return out;
}

// The password the secret store is to hold: the SMTP password when it is
// used; an empty one is none.
std::optional<QString> passwordToKeep(const Nastaveni_SMTP& smtp)
{
    // Example: in use with "abc" gives "abc"; not in use, or in use but empty, gives none, which
    // keepSecret turns into a removal.
    if (smtp.heslo_pouzito && !smtp.heslo.isEmpty())
        return smtp.heslo;
    return std::nullopt;
}

// Stores or removes the SMTP password where the settings differ from what
// the store was last found holding or asked to hold. `znovu`: ask even so,
// and remember only what the store took (while settings.ini still holds a
// password in clear, nothing may count as moved that was not).
Result<void> keepSecret(const QString& datova_slozka, Nastaveni_SMTP& smtp, Uloziste_tajemstvi& tajemstvi,
                        bool znovu = false)
{
    const std::optional<QString> keep = passwordToKeep(smtp);
    // Both optionals none, or both the same text, means nothing to do, so the store is not called
    // at all.
    if (!znovu && keep == smtp.heslo_v_ulozisti)
        return {};
    const QString key = Klic_hesla_SMTP(datova_slozka);
    Result<void> done = keep ? tajemstvi.Ulozit(key, *keep) : tajemstvi.Odebrat(key);
    // Without znovu even a refusal is recorded, so the same password is not offered again this
    // run; with znovu a refusal keeps the old record, so the next save asks again.
    if (done.ok() || !znovu)
        smtp.heslo_v_ulozisti = keep;
    return done;
}

} // namespace

Nactena_nastaveni_programu Nacist_nastaveni_programu(const QString& datova_slozka, Uloziste_tajemstvi& tajemstvi)
{
    return readSettings(datova_slozka, &tajemstvi);
}

Nactena_nastaveni_programu Nacist_nastaveni_programu_bez_tajemstvi(const QString& datova_slozka)
{
    return readSettings(datova_slozka, nullptr);
}

Result<void> Ulozit_heslo_SMTP(const QString& datova_slozka, Nastaveni_SMTP& smtp, Uloziste_tajemstvi& tajemstvi)
{
    // Computed before keepSecret, which changes heslo_v_ulozisti, to choose the message: a
    // password in use gives kHeslo_SMTP_jen_pro_beh, a removal kHeslo_SMTP_neodebrano.
    const bool storing = passwordToKeep(smtp).has_value();
    const Result<void> done = keepSecret(datova_slozka, smtp, tajemstvi);
    if (done.ok())
        return {};
    return fail(QString::fromUtf8(storing ? kHeslo_SMTP_jen_pro_beh : kHeslo_SMTP_neodebrano) + u'\n' + done.error());
}

Result<void> Zapsat_nastaveni_programu(const QString& datova_slozka, Nastaveni_programu& nastaveni,
                                       Uloziste_tajemstvi& tajemstvi)
{
    const QString path = inFolder(datova_slozka, kSoubor_nastaveni);
    Ini_soubor ini = Ini_soubor::Precist(path);
    // A non-empty password still in the file means the move at reading failed; the store must then
    // take it before the file may lose it.
    const bool clearOnDisk = !ini.cist(kSMTP, kPassword).isEmpty();

    // Used only for the plain fields written below; keepSecret has already updated
    // heslo_v_ulozisti through nastaveni.SMTP.
    const Nastaveni_SMTP& smtp = nastaveni.SMTP;
    const Result<void> secret = keepSecret(datova_slozka, nastaveni.SMTP, tajemstvi, clearOnDisk);
    if (!secret.ok() && clearOnDisk)
        return fail(QStringLiteral("Nastavení nelze uložit, protože heslo k SMTP serveru nelze uložit do úložiště "
                                   "hesel systému. %1")
                        .arg(secret.error()));

    // The file read from disk is edited in place, so other sections survive while these two lose
    // every key not written again here.
    ini.smazat_sekci(kBasic);
    ini.zapsat(kBasic, QStringLiteral("default_company"), nastaveni.vychozi_firma);
    ini.zapsat(kBasic, QStringLiteral("name"), nastaveni.jmeno);
    ini.zapsat(kBasic, QStringLiteral("printer"), nastaveni.tiskarna);
    ini.zapsat_cislo(kBasic, QStringLiteral("the_opening_screen"), nastaveni.uvodni_obrazovka);
    ini.zapsat_logicke(kBasic, QStringLiteral("automatically_save_PDF_to_the_selected_location"),
                       nastaveni.ukladat_automaticky_PDF);
    ini.zapsat(kBasic, QStringLiteral("PDF_location"), nastaveni.umisteni_PDF);
    ini.zapsat(kBasic, QStringLiteral("last_version"), nastaveni.posledni_verze);
    ini.zapsat_cislo(kBasic, QStringLiteral("height"), nastaveni.vyska);
    // Erasing the section also drops any clear password key; with clearOnDisk this line is reached
    // only after the store took the password.
    ini.smazat_sekci(kSMTP);
    ini.zapsat(kSMTP, QStringLiteral("address"), smtp.adresa);
    ini.zapsat(kSMTP, QStringLiteral("login"), smtp.login);
    ini.zapsat_logicke(kSMTP, QStringLiteral("password_is_used"), smtp.heslo_pouzito);
    ini.zapsat(kSMTP, QStringLiteral("send_copy_to"), smtp.kopie_na);

    // Here a store refusal cannot cost the only copy, so the file is still written and both
    // failures are collected.
    Seznam_chyb chyby;
    if (!secret.ok())
        chyby.pridat(fail(
            QStringLiteral("Heslo k SMTP serveru nelze uložit do úložiště hesel systému. %1").arg(secret.error())));
    chyby.pridat(ini.Ulozit(datova_slozka, path));
    return chyby.vysledek();
}

QString Nacist_hash_hesla(const QString& datova_slozka)
{
    // password.txt counts only once settings.ini exists, so on a first start a stray hash file is
    // ignored.
    if (!QFileInfo::exists(inFolder(datova_slozka, kSoubor_nastaveni)))
        return {};
    const QStringList lines = Precist_radky(inFolder(datova_slozka, kSoubor_hesla));
    return lines.isEmpty() ? QString() : lines.first().trimmed();
}

Result<void> Zapsat_hash_hesla(const QString& datova_slozka, bool heslo_zapnuto, const QString& hash)
{
    const QString path = inFolder(datova_slozka, kSoubor_hesla);
    // The hash is written as one line ending with CR LF; when the password is off or the hash is
    // empty, the file is deleted instead, and a missing file counts as done.
    if (heslo_zapnuto && !hash.isEmpty())
        return Zapsat_datovy_soubor(datova_slozka, path, hash.toUtf8() + "\r\n");
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return fail(
            QStringLiteral("Soubor %1 nelze smazat, heslo pro vstup do aplikace proto zůstává zapnuté.").arg(path));
    return {};
}

Prihlaseni_k_uctu Nacist_prihlaseni(const QString& datova_slozka)
{
    const QStringList lines = Precist_radky(inFolder(datova_slozka, kSoubor_prihlaseni));
    // Any other line count, including a missing file, gives an empty login.
    if (lines.size() != 2)
        return {};
    return Prihlaseni_k_uctu{lines[0], lines[1]};
}

Result<void> Zapsat_prihlaseni(const QString& datova_slozka, const Prihlaseni_k_uctu& prihlaseni)
{
    // A line break inside a value would make the file three lines long and
    // lose the whole login on the next start.
    auto line = [](QString s) { return s.remove(u'\r').remove(u'\n'); };
    const QString text =
        line(prihlaseni.email) + QStringLiteral("\r\n") + line(prihlaseni.hash_hesla) + QStringLiteral("\r\n");
    return Zapsat_datovy_soubor(datova_slozka, inFolder(datova_slozka, kSoubor_prihlaseni), text.toUtf8());
}

bool Nacist_nastaveni_uctu(const QString& datova_slozka)
{
    return Ini_soubor::Precist(inFolder(datova_slozka, kSoubor_nastaveni_uctu))
        .cist_logicke(kBasic, QStringLiteral("T-form"), false);
}

DateTime Datum_nastaveni_uctu(const QString& datova_slozka)
{
    return Datum_souboru(inFolder(datova_slozka, kSoubor_nastaveni_uctu));
}

Result<void> Ulozit_nastaveni_uctu(const QString& datova_slozka, bool tykani, DateTime datum_nastaveni_uctu)
{
    const QString path = inFolder(datova_slozka, kSoubor_nastaveni_uctu);
    // The file is read first so that its other sections survive the rewrite of "Basic data".
    Ini_soubor ini = Ini_soubor::Precist(path);
    ini.smazat_sekci(kBasic);
    ini.zapsat_logicke(kBasic, QStringLiteral("T-form"), tykani);
    return ini.Ulozit(datova_slozka, path, datum_nastaveni_uctu);
}

// Each step runs even after an earlier one fails, and Seznam_chyb collects every failure; writing
// settings.ini also updates nastaveni.SMTP.heslo_v_ulozisti.
Result<void> Ulozit(const QString& datova_slozka, Nastaveni_programu& nastaveni, bool heslo_zapnuto,
                    const QString& hash_hesla, const Prihlaseni_k_uctu& prihlaseni, Uloziste_tajemstvi& tajemstvi)
{
    Seznam_chyb chyby;
    chyby.pridat(Zapsat_nastaveni_programu(datova_slozka, nastaveni, tajemstvi));
    chyby.pridat(Zapsat_hash_hesla(datova_slozka, heslo_zapnuto, hash_hesla));
    chyby.pridat(Zapsat_prihlaseni(datova_slozka, prihlaseni));
    return chyby.vysledek();
}

} // namespace zel
