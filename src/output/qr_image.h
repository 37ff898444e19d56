#pragma once
// The QR symbol of a payload: one pixel per module, the quiet zone of four
// modules included, black on white. Error correction level M, as payment
// codes printed on paper ask for; the payload travels as ISO-8859-1 bytes.

#include <QImage>
#include <QString>

namespace zel {

inline constexpr int kTicha_zona_QR = 4;

// A null image when the payload does not fit into any QR version.
QImage QR_obrazek(const QString& data);

} // namespace zel
