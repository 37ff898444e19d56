#pragma once
// Qt's own texts in Czech: the file chooser, the standard buttons, the menus
// of the edit fields. They come from the translations installed with Qt.

#include <QString>

class QCoreApplication;
class QTranslator;

namespace zel::ui {

// Loads Qt's Czech translation ("qtbase_cs") from `slozka` (empty: Qt's own
// translations folder, then "translations" beside the program) and installs
// it in the application, which owns it. Without it (not installed, not
// readable) Qt keeps its English texts and the result is nullptr.
QTranslator* Nacist_preklad_Qt(QCoreApplication& aplikace, const QString& slozka = {});

} // namespace zel::ui
