// Bank API tokens between bank_accounts.xml and the secret store. The file
// is the one synchronization and older versions read, so apart from the
// tokens it stays exactly as it was written before.

#include "store/bank_tokens.h"

#include "core/bank_account_rules.h"
#include "store/atomic_file.h"
#include "store/company_settings.h"
#include "store/error_list.h"
#include "store/file_read.h"
#include "store/folders.h"
#include "store/secret_store.h"
#include "store/xml_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace zel {

namespace {

// The accounts file sits directly in the company folder under the name kSoubor_uctu.
QString accountsFile(const QString& slozka_firmy)
{
    return QDir(slozka_firmy).filePath(QString::fromUtf8(kSoubor_uctu));
}

// The account's bank country as the reader takes it: bank_country first.
QString countryOf(const Xml_uzel& ucet)
{
    // ma_dite tests presence, so a bank_country element wins over country even when its text is
    // empty.
    return ucet.ma_dite(u"bank_country") ? ucet.text_ditete(u"bank_country") : ucet.text_ditete(u"country");
}

// Joins with slashes, e.g. BAN "123", BC "1234", country "CZ" give "123/1234/CZ".
QString keyOf(const QString& BAN, const QString& BC, const QString& zeme)
{
    return BAN + u'/' + BC + u'/' + zeme;
}

QString keyOf(const Tbankovni_ucet& u)
{
    // An account without a bank gets empty code and country, so BAN "123" gives "123//".
    return keyOf(u.BAN, u.banka ? u.banka->BC : QString(), u.banka ? u.banka->zeme : QString());
}

// The tokens the file on the disk holds in clear, by account.
QHash<QString, QString> tokensInFile(const QString& slozka_firmy)
{
    QHash<QString, QString> out;
    const auto file = Precist_soubor(accountsFile(slozka_firmy));
    // A missing or unparseable file yields an empty map, and the accounts are then written with no
    // token at all.
    if (!file)
        return out;
    const auto doc = Precist_xml(file->bajty);
    if (!doc)
        return out;
    // Only top-level bank_account elements with a non-empty token count; for a repeated key the
    // later element replaces the earlier one.
    for (const Xml_uzel& ucet : doc->deti)
        if (ucet.nazev == u"bank_account" && !ucet.text_ditete(u"token").isEmpty())
            out.insert(keyOf(ucet.text_ditete(u"BAN"), ucet.text_ditete(u"BC"), countryOf(ucet)),
                       ucet.text_ditete(u"token"));
    return out;
}

} // namespace

QString Klic_tokenu_uctu(const QString& slozka_firmy, const QString& BAN, const QString& BC, const QString& zeme)
{
    // cleanPath over the absolute path makes different spellings of the same folder give the same
    // key.
    return QStringLiteral("Bank API token ") + QDir::cleanPath(QDir(slozka_firmy).absolutePath()) + u' '
           + keyOf(BAN, BC, zeme);
}

QString Klic_tokenu_uctu(const QString& slozka_firmy, const Tbankovni_ucet& ucet)
{
    return Klic_tokenu_uctu(slozka_firmy, ucet.BAN, ucet.banka ? ucet.banka->BC : QString(),
                            ucet.banka ? ucet.banka->zeme : QString());
}

Result<void> Ulozit_token_uctu(const QString& slozka_firmy, const Tbankovni_ucet& ucet, Uloziste_tajemstvi& tajemstvi)
{
    const QString klic = Klic_tokenu_uctu(slozka_firmy, ucet);
    return ucet.token.isEmpty() ? tajemstvi.Odebrat(klic) : tajemstvi.Ulozit(klic, ucet.token);
}

Result<void> Zapsat_vlastni_ucty(const QString& slozka_firmy, const std::vector<Tbankovni_ucet>& ucty)
{
    // Nothing is written for an empty list, so the file on the disk is left untouched.
    if (ucty.empty())
        return {};
    const QHash<QString, QString> clear = tokensInFile(slozka_firmy);
    std::vector<Tbankovni_ucet> bez_tokenu = ucty;
    // Each token is replaced by the one in clear on the disk for the same key, or by an empty
    // string, so a token that was not in the file never gets into it.
    for (Tbankovni_ucet& u : bez_tokenu)
        u.token = clear.value(keyOf(u));
    return Zapsat_bankovni_ucty(slozka_firmy, bez_tokenu);
}

Result<void> Zapsat_bez_uctu(const QString& slozka_firmy)
{
    const QString path = accountsFile(slozka_firmy);
    // Without a file there is nothing that could bring the accounts back, so nothing is written.
    if (!QFileInfo::exists(path))
        return {};
    return Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), path,
                                Zapsat_xml(Xml_uzel{QStringLiteral("bank_accounts")}));
}

Result<void> Prevzit_tokeny_uctu(const QString& slozka_firmy, std::vector<Tbankovni_ucet>& ucty,
                                 Uloziste_tajemstvi& tajemstvi)
{
    Seznam_chyb chyby;
    const QString path = accountsFile(slozka_firmy);
    const auto file = Precist_soubor(path);
    // A missing file becomes a failed result, so the moving is skipped, but the tokens are still
    // read from the store below.
    if (auto doc = file ? Precist_xml(file->bajty) : Result<Xml_uzel>(fail(path))) {
        bool moved = false;
        bool refused = false;
        for (const Xml_uzel& ucet : doc->deti) {
            const QString token = ucet.nazev == u"bank_account" ? ucet.text_ditete(u"token") : QString();
            if (token.isEmpty())
                continue;
            const QString klic =
                Klic_tokenu_uctu(slozka_firmy, ucet.text_ditete(u"BAN"), ucet.text_ditete(u"BC"), countryOf(ucet));
            const Result<void> ulozeno = tajemstvi.Ulozit(klic, token);
            // Only the first refusal is reported, but `refused` stays true, so the file is not
            // rewritten while any token exists only in it.
            if (!ulozeno && !refused)
                chyby.pridat(fail(QStringLiteral("Token pro API bankovního účtu nelze přesunout do úložiště hesel "
                                                 "systému, zůstává v souboru %1. %2")
                                      .arg(path, ulozeno.error())));
            refused = refused || !ulozeno;
            // At least one token was found in the file.
            moved = true;
        }
        if (moved && !refused) {
            Xml_uzel& koren = doc.value();
            for (Xml_uzel& ucet : koren.deti)
                std::erase_if(ucet.deti, [](const Xml_uzel& d) { return d.nazev == u"token"; });
            // The write keeps the file's former date, and its error, if any, joins the list.
            chyby.pridat(Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), path, Zapsat_xml(koren), file->datum));
        }
    }
    for (Tbankovni_ucet& u : ucty) {
        // Skips accounts that already have a token (one left in the file) and those whose bank
        // takes none.
        if (!u.token.isEmpty() || !Banka_s_tokenem(u.banka))
            continue;
        const auto ulozeny = tajemstvi.Precist(Klic_tokenu_uctu(slozka_firmy, u));
        if (!ulozeny) {
            chyby.pridat(
                fail(QStringLiteral("Token pro API bankovního účtu %1 nelze načíst z úložiště hesel systému. %2")
                         .arg(u.BAN + u'/' + u.banka->BC, ulozeny.error())));
            continue;
        }
        // The store answers with an error or with an optional value: no entry leaves the token
        // empty and is no error.
        if (ulozeny->has_value())
            u.token = **ulozeny;
    }
    // Every error collected above is returned together.
    return chyby.vysledek();
}

} // namespace zel
