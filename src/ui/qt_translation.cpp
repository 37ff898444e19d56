/*
 * Loads Qt's Czech "qtbase_cs" translation from the first candidate folder where it both loads and
 * installs, and hands ownership to the application.
 */
#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zel::ui {

QTranslator* Nacist_preklad_Qt(QCoreApplication& aplikace, const QString& slozka)
{
    const QStringList slozky =
        slozka.isEmpty() ? QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                       QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}
                         : QStringList{slozka};
    auto* preklad = new QTranslator(&aplikace);
    for (const QString& s : slozky) {
        if (preklad->load(QStringLiteral("qtbase_cs"), s) && QCoreApplication::installTranslator(preklad))
            return preklad;
    }
    // No folder gave a translation that loaded and installed, so the unused translator is freed
    // now instead of living on under the application.
    delete preklad;
    return nullptr;
}

} // namespace zel::ui
