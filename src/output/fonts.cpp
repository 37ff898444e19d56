// Registering the document fonts with the font database. Registering the same
// file twice is harmless (the database hands out the same families), so a
// caller that runs it more than once loses nothing.

#include "output/fonts.h"

#include "store/file_read.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace zel {

namespace {

Result<QString> registerFont(const QString& folder, const char* relative)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(relative));
    if (!QFile::exists(path))
        return fail(QStringLiteral("Chybí písmo dokladů %1.").arg(QDir::toNativeSeparators(path)));
    // Read as every file of the program folder is (a regular file, without
    // waiting on a pipe), then handed over as data.
    const auto bytes = Precist_soubor(path);
    if (!bytes)
        return fail(
            QStringLiteral("Písmo dokladů %1 nelze načíst: %2").arg(QDir::toNativeSeparators(path), bytes.error()));
    const int id = QFontDatabase::addApplicationFontFromData(bytes->bajty);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return fail(QStringLiteral("Soubor %1 není písmo.").arg(QDir::toNativeSeparators(path)));
    // The most specific name comes last ("Open Sans", "Open Sans Semibold").
    return families.last();
}

} // namespace

Result<Pisma_dokladu> Registrovat_pisma_dokladu(const QString& slozka_programu)
{
    auto regular = registerFont(slozka_programu, kPismo_bezne);
    if (!regular)
        return fail(regular.error());
    auto emphasis = registerFont(slozka_programu, kPismo_zvyraznene);
    if (!emphasis)
        return fail(emphasis.error());
    return Pisma_dokladu{regular.value(), emphasis.value()};
}

} // namespace zel
