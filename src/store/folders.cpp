#include "store/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zel {

namespace {
QString withSlash(QString path) { return path.endsWith(u'/') ? path : path + u'/'; }
} // namespace

Result<QString> Datova_slozka(const QString& slozka_programu, const QString& aplikacni_data)
{
    const QString mine = QDir(slozka_programu).filePath(QStringLiteral("my data"));
    if (QFileInfo(mine).isDir())
        return withSlash(mine);
    const QString folder = QDir(aplikacni_data).filePath(QStringLiteral("Zelvarinka"));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Nelze vytvořit datovou složku %1.").arg(folder));
    return withSlash(folder);
}

Result<QString> Datova_slozka(const QString& slozka_programu)
{
    // The per-user data location (~/.local/share on Linux, the roaming
    // application-data folder on Windows).
    return Datova_slozka(slozka_programu, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

DateTime Datum_souboru(const QString& cesta)
{
    const QFileInfo info(cesta);
    if (!info.exists())
        return DateTime();
    return DateTime::fromQDateTime(info.lastModified().toLocalTime());
}

} // namespace zel
