// The company's logo and signature files. The rule that picks the company's
// image uses file times, not the order of the folder listing, so the result
// is the same on every file system.

#include "store/company_images.h"

#include "store/atomic_file.h"
#include "store/file_read.h"
#include "store/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace zel {

namespace {

std::filesystem::path fsPath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString markerPath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".del"));
}

bool isMarker(const QFileInfo& file)
{
    return file.suffix().compare(u"del", Qt::CaseInsensitive) == 0;
}

// The "<name>.<ext>" files of the folder, with one extension (a temporary
// file of an interrupted write, "logo.png.a1B2c3", is none of them).
QFileInfoList filesOf(const QString& folder, const QString& name)
{
    QFileInfoList out;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        const QString fileName = f.fileName();
        if (fileName.size() <= name.size() + 1 || fileName.left(name.size()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (fileName.mid(name.size() + 1).contains(u'.'))
            continue;
        out << f;
    }
    return out;
}

qint64 seconds(const QFileInfo& f)
{
    return f.lastModified().toSecsSinceEpoch();
}

} // namespace

std::optional<QString> Najit_obrazek(const QString& slozka_firmy, const QString& jmeno)
{
    std::optional<QFileInfo> newest;
    std::optional<qint64> removed;
    for (const QFileInfo& f : filesOf(slozka_firmy, jmeno)) {
        if (isMarker(f)) {
            removed = std::max(removed.value_or(seconds(f)), seconds(f));
            continue;
        }
        if (!newest || seconds(f) > seconds(*newest)
            || (seconds(f) == seconds(*newest) && f.fileName() > newest->fileName()))
            newest = f;
    }
    if (!newest || (removed && *removed >= seconds(*newest)))
        return std::nullopt;
    return newest->filePath();
}

QSize Velikost_zobrazeni(QSize velikost)
{
    const qint64 w = velikost.width();
    const qint64 h = velikost.height();
    if (w <= 0 || h <= 0 || (h <= 105 && w <= 415))
        return velikost;
    // min(105 / h, 415 / w) without floating point: the height limits when
    // 105 * w <= 415 * h.
    auto scaled = [](qint64 side, qint64 num, qint64 den) {
        return static_cast<int>(std::max<qint64>(1, (2 * side * num + den) / (2 * den)));
    };
    if (105 * w <= 415 * h)
        return QSize(scaled(w, 105, h), 105);
    return QSize(415, scaled(h, 415, w));
}

Result<QString> Zkopirovat_obrazek(const QString& zdroj, const QString& slozka_firmy, const QString& jmeno,
                                   const QString& pripona_formatu, DateTime cas)
{
    const auto source = Precist_soubor(zdroj);
    if (!source)
        return fail(QStringLiteral("Obrázek %1 nelze načíst: %2").arg(zdroj, source.error()));
    // The extension stays; a file without one, or one named like the
    // removal marker, takes the name of its image format.
    QString ext = QFileInfo(zdroj).suffix();
    if (ext.isEmpty() || ext.compare(u"del", Qt::CaseInsensitive) == 0)
        ext = pripona_formatu;
    if (ext.isEmpty())
        return fail(QStringLiteral("Obrázek %1 nelze načíst: neznámý formát.").arg(zdroj));
    const QString target = QDir(slozka_firmy).filePath(jmeno + u'.' + ext);
    if (auto written =
            Zapsat_datovy_soubor(Datova_slozka_firmy(slozka_firmy), target, source->bajty, cas.withoutMilliseconds());
        !written.ok())
        return fail(written.error());
    if (auto gone = Zrusit_znacku_odebrani(slozka_firmy, jmeno); !gone)
        return fail(gone.error());
    return target;
}

Result<void> Zrusit_znacku_odebrani(const QString& slozka_firmy, const QString& jmeno)
{
    const QString marker = markerPath(slozka_firmy, jmeno);
    if (QFileInfo::exists(marker) && !QFile::remove(marker))
        return fail(QStringLiteral("Soubor %1 nelze smazat.").arg(marker));
    return {};
}

Result<void> Odebrat_obrazek(const QString& slozka_firmy, const QString& jmeno, DateTime cas)
{
    const auto current = Najit_obrazek(slozka_firmy, jmeno);
    if (!current)
        return {};
    const QString marker = markerPath(slozka_firmy, jmeno);
    // A rename that replaces an existing marker in one step.
    std::error_code ec;
    std::filesystem::rename(fsPath(*current), fsPath(marker), ec);
    if (ec)
        return fail(QStringLiteral("Soubor %1 nelze přejmenovat na %2: %3")
                        .arg(*current, marker, QString::fromStdString(ec.message())));
    if (auto timed = Nastavit_cas_souboru(marker, cas); !timed.ok())
        return timed;
    // Older copies under other extensions would come back if the marker's
    // time ever fell behind theirs.
    Result<void> result;
    for (const QFileInfo& f : filesOf(slozka_firmy, jmeno))
        if (!isMarker(f) && !QFile::remove(f.filePath()))
            result = fail(QStringLiteral("Soubor %1 nelze smazat.").arg(f.filePath()));
    return result;
}

} // namespace zel
