/*
 * Reads one key of the "Service" section of the data folder's settings file, with surrounding
 * whitespace trimmed. Each call reads the file again. An empty ARES or CNB value falls back to its
 * built-in host, while an empty service address stays empty.
 */
#include "store/service_address.h"

#include "store/ini_file.h"
#include "store/program_settings.h"

#include <QDir>

namespace zel {

namespace {

QString adresa(const QString& datova_slozka, const QString& klic)
{
    const Ini_soubor ini = Ini_soubor::Precist(QDir(datova_slozka).filePath(QString::fromUtf8(kSoubor_nastaveni)));
    return ini.cist(QStringLiteral("Service"), klic).trimmed();
}

} // namespace

QString Nacist_adresu_sluzby(const QString& datova_slozka)
{
    return adresa(datova_slozka, QStringLiteral("address"));
}

QString Nacist_adresu_ARES(const QString& datova_slozka)
{
    const QString a = adresa(datova_slozka, QStringLiteral("ARES"));
    // A value of only spaces is trimmed to empty and so also gives the default.
    return a.isEmpty() ? QString::fromLatin1(kVychozi_adresa_ARES) : a;
}

} // namespace zel

namespace zel {

QString Nacist_adresu_CNB(const QString& datova_slozka)
{
    const QString a = adresa(datova_slozka, QStringLiteral("CNB"));
    return a.isEmpty() ? QString::fromLatin1(kVychozi_adresa_CNB) : a;
}

} // namespace zel
