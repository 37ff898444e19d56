/*
 * Opens Qt's standard file and folder dialogs, each starting in the folder Slozka_pro_vyber picks
 * from the given path, with the user's home folder passed as its fallback.
 */
#include "ui/file_choice.h"

#include "core/dialog_rules.h"

#include <QDir>
#include <QFileDialog>

namespace zel::ui {

QString Vybrat_soubor(QWidget* rodic, const QString& titulek, const QString& filtr, const QString& cesta)
{
    return QFileDialog::getOpenFileName(rodic, titulek, Slozka_pro_vyber(cesta, QDir::homePath()), filtr);
}

QString Vybrat_slozku(QWidget* rodic, const QString& titulek, const QString& cesta)
{
    return QFileDialog::getExistingDirectory(rodic, titulek, Slozka_pro_vyber(cesta, QDir::homePath()));
}

} // namespace zel::ui
