#pragma once
// The program's own logo (a turtle's shell), drawn in code at any size.

#include <QPixmap>

namespace zel::ui {

// `Nacist_logo_Zelvarinky`: the logo as a square image of that many pixels.
QPixmap Logo_Zelvarinky(int velikost = 74);

} // namespace zel::ui
