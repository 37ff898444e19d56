#include "store/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zel {

namespace {

bool isInside(const QString& root, const QString& path)
{
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// The path with every link that exists on it resolved; the part that does
// not exist yet is appended as it stands. Empty for a dangling link.
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    for (;;) {
        const QFileInfo info(existing);
        if (info.isSymLink() && !info.exists())
            return {};  // a link to nothing: where it would lead is not settled
        if (info.exists())
            break;
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return existing + rest;
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}

} // namespace

Result<void> Zustava_ve_slozce(const QString& koren, const QString& cesta)
{
    const QString root = QDir::cleanPath(QFileInfo(koren).absoluteFilePath());
    const QString path = QDir::cleanPath(QFileInfo(cesta).absoluteFilePath());
    if (!isInside(root, path))
        return fail(QStringLiteral("Soubor %1 leží mimo složku %2.").arg(cesta, koren));
    const QString realRoot = resolvedPath(root);
    const QString realPath = resolvedPath(path);
    if (realRoot.isEmpty() || realPath.isEmpty() || !isInside(realRoot, realPath))
        return fail(QStringLiteral("Soubor %1 nelze zapsat: odkaz na jeho cestě vede mimo složku %2.").arg(cesta, koren));
    return {};
}

Result<void> Zapsat_datovy_soubor(const QString& koren, const QString& cesta, const QByteArray& obsah,
                                  DateTime cas_zmeny)
{
    if (auto inside = Zustava_ve_slozce(koren, cesta); !inside)
        return inside;
    return Zapsat_soubor(cesta, obsah, cas_zmeny);
}

Result<void> Zapsat_soubor(const QString& cesta, const QByteArray& obsah, DateTime cas_zmeny)
{
    const QFileInfo info(cesta);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("Nelze vytvořit složku %1.").arg(info.absolutePath()));
    QSaveFile file(cesta);
    // Unbuffered: every write reaches the file at once, so a full disk fails
    // the write itself. A buffered write could fail only in the last flush,
    // which QSaveFile::commit() does not count as an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, file.errorString()));
    const bool written = file.write(obsah) == obsah.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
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
