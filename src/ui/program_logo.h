#pragma once
// The program's own logo (a turtle's shell), drawn in code at any size.

#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace zel::ui {

// `Nacist_logo_Zelvarinky`: the logo as a square image of that many pixels.
QPixmap Logo_Zelvarinky(int velikost = 74);
// The windows' icon: the logo drawn at 16 and 32 pixels.
QIcon Ikona_Zelvarinky();

// The logo in an image label ("Image1") of 74 pixels times the display scale,
// as the welcome and About dialogs show it.
QLabel* Obrazek_loga(double meritko, QWidget* rodic);
// A link label that opens its address in the browser or mail program.
QLabel* Odkaz(const QString& text, const QString& adresa, QWidget* rodic);

} // namespace zel::ui
