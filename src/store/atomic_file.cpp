#include "store/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zel {

Result<void> Zapsat_soubor(const QString& cesta, const QByteArray& obsah, DateTime cas_zmeny)
{
    const QFileInfo info(cesta);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("Nelze vytvořit složku %1.").arg(info.absolutePath()));
    QSaveFile file(cesta);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, file.errorString()));
    if (file.write(obsah) != obsah.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, why));
    }
    if (!file.commit())
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, file.errorString()));
    if (!cas_zmeny.isEmpty())
        return Nastavit_cas_souboru(cesta, cas_zmeny);
    return {};
}

Result<void> Nastavit_cas_souboru(const QString& cesta, DateTime cas_zmeny)
{
    QFile file(cesta);
    // Opening for appending changes nothing but lets the time be set.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return fail(QStringLiteral("Nelze nastavit čas souboru %1: %2").arg(cesta, file.errorString()));
    if (!file.setFileTime(cas_zmeny.withoutMilliseconds().toQDateTime(), QFileDevice::FileModificationTime))
        return fail(QStringLiteral("Nelze nastavit čas souboru %1: %2").arg(cesta, file.errorString()));
    return {};
}

} // namespace zel
