// The service address lives in a section of settings.ini of its own, which
// the settings writer leaves as it is: the user or an administrator sets it,
// the program never rewrites it.

#include "store/service_address.h"

#include "store/ini_file.h"
#include "store/program_settings.h"

#include <QDir>

namespace zel {

QString Nacist_adresu_sluzby(const QString& datova_slozka)
{
    const Ini_soubor ini = Ini_soubor::Precist(QDir(datova_slozka).filePath(QString::fromUtf8(kSoubor_nastaveni)));
    return ini.cist(QStringLiteral("Service"), QStringLiteral("address")).trimmed();
}

} // namespace zel
