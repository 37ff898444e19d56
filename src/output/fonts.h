#pragma once
// The two document fonts shipped in the program folder ("fonts/"). They are
// registered once at start, before any PDF is drawn; a QGuiApplication must
// exist. The family names the registration reports are what the renderers ask for.

#include "core/result.h"

#include <QString>

namespace zel {

struct Pisma_dokladu {
    QString bezne;      // the regular family ("Open Sans")
    QString zvyraznene; // the emphasis family ("Open Sans Semibold")
};

inline const char* const kPismo_bezne = "fonts/OpenSans-Regular.ttf";
inline const char* const kPismo_zvyraznene = "fonts/OpenSans-Semibold.ttf";

// Registers both fonts of the program folder; an error names a font that is
// missing or not a font.
Result<Pisma_dokladu> Registrovat_pisma_dokladu(const QString& slozka_programu);

} // namespace zel
