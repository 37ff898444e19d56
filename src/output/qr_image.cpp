// The QR matrix from libqrencode turned into a bitmap. The encoder picks the
// version and splits the text into numeric, alphanumeric and byte segments
// itself; the program sets the level and adds the quiet zone.

#include "output/qr_image.h"

#include <qrencode.h>

#include <memory>

namespace zel {

QImage QR_obrazek(const QString& data)
{
    const QByteArray bytes = data.toLatin1();
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code)
        return {};
    const int modules = code->width;
    const int size = modules + 2 * kTicha_zona_QR;
    QImage image(size, size, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < modules; ++y) {
        uchar* line = image.scanLine(y + kTicha_zona_QR);
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1)
                line[x + kTicha_zona_QR] = 0;
    }
    return image;
}

} // namespace zel
