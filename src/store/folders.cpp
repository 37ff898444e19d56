/*
 * Finds where the program's data lives and reads a file's last-write time. Datova_slozka prefers a
 * "my data" folder beside the program and otherwise creates a private folder under the
 * application-data location; the one-argument form only supplies that location.
 * Datova_slozka_firmy climbs from a company's folder back to its data folder. Every folder path
 * handed out ends with "/", so callers can append file names directly.
 */
#include "store/folders.h"

#include "store/atomic_file.h"
#include "store/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zel {

namespace {
QString withSlash(QString path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}
} // namespace

Result<QString> Datova_slozka(const QString& slozka_programu, const QString& aplikacni_data)
{
    const QString mine = QDir(slozka_programu).filePath(QStringLiteral("my data"));
    if (QFileInfo(mine).isDir())
        return withSlash(mine);
    const QString folder = QDir(aplikacni_data).filePath(QStringLiteral("Zelvarinka"));
    // The owner's only: invoices, partners and the password hash are nobody
    // else's business on a shared computer.
    if (!Vytvorit_soukromou_slozku(folder))
        return fail(QStringLiteral("Nelze vytvořit datovou složku %1.").arg(folder));
    return withSlash(folder);
}

Result<QString> Datova_slozka(const QString& slozka_programu)
{
    // The per-user data location (~/.local/share on Linux, the roaming
    // application-data folder on Windows).
    return Datova_slozka(slozka_programu, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString Datova_slozka_firmy(const QString& slozka_firmy)
{
    // Two levels up, cleaned: "/d/my companies/ACME/" gives "/d/my companies/ACME/../..", which
    // becomes "/d/".
    return withSlash(QDir::cleanPath(QDir(slozka_firmy).absoluteFilePath(QStringLiteral("../.."))));
}

DateTime Datum_souboru(const QString& cesta)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(cesta).constData(), &info) != 0)
        return DateTime();
    // The nanosecond part is truncated to milliseconds: 999999999 ns gives 999 ms.
    return Mistni_cas_souboru(static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
#else
    const QFileInfo info(cesta);
    if (!info.exists())
        return DateTime();
    return DateTime::fromQDateTime(info.lastModified().toLocalTime());
#endif
}

} // namespace zel
