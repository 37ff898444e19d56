#pragma once
// The program's file and folder choosers. They open where the user keeps
// files: in the folder a field names when it exists, otherwise in the user's
// home folder, never wherever the program happened to be started.

#include <QString>

class QWidget;

namespace zel::ui {

// A file to open; `cesta`: a file or folder the field holds (may be empty).
// Empty when the user cancelled.
QString Vybrat_soubor(QWidget* rodic, const QString& titulek, const QString& filtr, const QString& cesta = {});
// A folder; `cesta` as above. Empty when the user cancelled.
QString Vybrat_slozku(QWidget* rodic, const QString& titulek, const QString& cesta = {});

} // namespace zel::ui
