// The logo is painted rather than shipped as a file: the program then never
// starts without it, and it stays sharp at every display scale.

#include "ui/program_logo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cmath>

namespace zel::ui {

QPixmap Logo_Zelvarinky(int velikost)
{
    QPixmap obraz(velikost, velikost);
    // A transparent fill keeps everything outside the drawn shapes see-through.
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // The logo is drawn in a 74 by 74 unit grid and scaled to the size asked for; at 16 pixels
    // each unit is 16/74 ≈ 0.22 pixels.
    p.scale(velikost / 74.0, velikost / 74.0);
    // Head, legs and tail under the shell.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8b, 0xc3, 0x4a));
    // Head, feet and tail come first, so the shell drawn later covers their inner parts.
    p.drawEllipse(QRectF(56, 30, 16, 14));
    p.drawEllipse(QRectF(12, 46, 12, 12));
    p.drawEllipse(QRectF(46, 46, 12, 12));
    p.drawEllipse(QRectF(2, 36, 10, 7));
    p.setBrush(QColor(0x21, 0x21, 0x21));
    p.drawEllipse(QRectF(65, 34, 3, 3));
    // The shell with its plates.
    QPainterPath krunyr;
    krunyr.moveTo(8, 46);
    // One cubic curve arches from (8,46) up to (62,46); closing the subpath adds the straight
    // bottom edge.
    krunyr.cubicTo(8, 14, 62, 14, 62, 46);
    krunyr.closeSubpath();
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    p.drawPath(krunyr);
    // The plate lines are drawn over the filled shell with a 2-unit pen and no fill.
    p.setPen(QPen(QColor(0xc5, 0xe1, 0xa5), 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(26, 24), QPointF(22, 46));
    p.drawLine(QPointF(44, 24), QPointF(48, 46));
    p.drawLine(QPointF(12, 36), QPointF(58, 36));
    return obraz;
}

QIcon Ikona_Zelvarinky()
{
    QIcon ikona;
    // Two sizes, so the icon can use the one closest to the size it is shown at.
    ikona.addPixmap(Logo_Zelvarinky(16));
    ikona.addPixmap(Logo_Zelvarinky(32));
    return ikona;
}

QLabel* Obrazek_loga(double meritko, QWidget* rodic)
{
    auto* obrazek = new QLabel(rodic);
    obrazek->setObjectName(QStringLiteral("Image1"));
    // The 74-unit logo at the display scale, rounded; at 1.25 it is 92.5, which lround makes 93.
    const int velikost = static_cast<int>(std::lround(74 * meritko));
    obrazek->setPixmap(Logo_Zelvarinky(velikost));
    obrazek->setFixedSize(velikost, velikost);
    return obrazek;
}

QLabel* Odkaz(const QString& text, const QString& adresa, QWidget* rodic)
{
    // Both address and caption are HTML-escaped, so quotes or angle brackets in them cannot break
    // the anchor.
    auto* l =
        new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(adresa.toHtmlEscaped(), text.toHtmlEscaped()), rodic);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // An activated link opens its address with the system's default handler; the connection lives
    // as long as rodic.
    QObject::connect(l, &QLabel::linkActivated, rodic,
                     [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    return l;
}

} // namespace zel::ui
