#include "store/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace zel {

namespace {

constexpr QFileDevice::Permissions kSoukrome = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

Result<void> write(const QString& cesta, const QByteArray& obsah, DateTime cas_zmeny, bool soukromy)
{
    const QFileInfo info(cesta);
    const bool folder = soukromy ? Vytvorit_soukromou_slozku(info.absolutePath()) : QDir().mkpath(info.absolutePath());
    if (!folder)
        return fail(QStringLiteral("Nelze vytvořit složku %1.").arg(info.absolutePath()));
    QSaveFile file(cesta);
    // Unbuffered: every write reaches the file at once, so a full disk fails
    // the write itself. A buffered write could fail only in the last flush,
    // which QSaveFile::commit() does not count as an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, file.errorString()));
    // The temporary file gets the owner's rights before a byte is in it.
    if (soukromy && !file.setPermissions(kSoukrome)) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(cesta, why));
    }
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
            return {}; // a link to nothing: where it would lead is not settled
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
        return fail(
            QStringLiteral("Soubor %1 nelze zapsat: odkaz na jeho cestě vede mimo složku %2.").arg(cesta, koren));
    return {};
}

Result<void> Zapsat_datovy_soubor(const QString& koren, const QString& cesta, const QByteArray& obsah,
                                  DateTime cas_zmeny)
{
    if (auto inside = Zustava_ve_slozce(koren, cesta); !inside)
        return inside;
    return write(cesta, obsah, cas_zmeny, true);
}

Result<void> Zapsat_soubor_programu(const QString& koren, const QString& cesta, const QByteArray& obsah,
                                    DateTime cas_zmeny)
{
    if (auto inside = Zustava_ve_slozce(koren, cesta); !inside)
        return inside;
    return write(cesta, obsah, cas_zmeny, false);
}

Result<void> Zapsat_soubor(const QString& cesta, const QByteArray& obsah, DateTime cas_zmeny)
{
    return write(cesta, obsah, cas_zmeny, false);
}

bool Vytvorit_soukromou_slozku(const QString& cesta)
{
    const QString path = QDir::cleanPath(QFileInfo(cesta).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
#ifdef Q_OS_UNIX
    // The missing folders from the outermost in, each made 0700.
    QStringList missing;
    for (QString at = path; !at.isEmpty() && !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (at == QFileInfo(at).path())
            break;
    }
    for (const QString& folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    return QFileInfo(path).isDir();
#else
    return QDir().mkpath(path);
#endif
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
