// Recording and painting the document pages. QPdfWriter runs at 72 dpi with
// no margins, so a drawing unit is a PDF point; the fonts are embedded by Qt
// as subsets of the glyphs used.

#include "output/pdf_canvas.h"

#include "store/file_read.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <variant>

namespace zel {

namespace {
// Every recorded position is relative to this origin; Vytvorit translates by it. The 535-point
// content width plus twice 30 equals the 595-point A4 width.
constexpr qreal kOkraj = 30; // the content origin from the page's top-left corner
}

// One recorded drawing step; `druh` picks which fields are read. Text uses bod, text, font and
// barva; a line uses bod, bod2 and barva; a rectangle uses obdelnik, barva (border) and vypln; a
// picture uses obdelnik and obrazek; areas use obdelnik, barva, plochy and meritko.
struct Platno_PDF::Operace {
    enum class Druh { text, cara, obdelnik, obrazek, plochy } druh;
    QPointF bod;
    QPointF bod2;
    QRectF obdelnik;
    QString text;
    QFont font;
    QColor barva;
    QColor vypln;
    QImage obrazek;
    QList<QRectF> plochy; // in units of `meritko`, from the corner of `obdelnik`
    QSizeF meritko;
};

Platno_PDF::Platno_PDF(const Pisma_dokladu& pisma, const Nastaveni_dokladu& nastaveni, const QString& titulek)
    : m_buffer(std::make_unique<QBuffer>()), m_bezne(nastaveni.pismo), m_zvyraznene(nastaveni.pismo_zvyraznene)
{
    // The buffer is opened before the writer is created on it, so the whole PDF is written to
    // memory.
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    m_writer->setResolution(72);
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    m_writer->setTitle(titulek);
    m_writer->setCreator(QStringLiteral("Zelvarinka"));
    // The font family comes from the document settings, else from the given fonts, else a built-in
    // name.
    m_bezne_rodina = !m_bezne.rodina.isEmpty() ? m_bezne.rodina
                     : !pisma.bezne.isEmpty()  ? pisma.bezne
                                               : QStringLiteral("Open Sans");
    m_zvyraznene_rodina = !m_zvyraznene.rodina.isEmpty() ? m_zvyraznene.rodina
                          : !pisma.zvyraznene.isEmpty()  ? pisma.zvyraznene
                                                         : QStringLiteral("Open Sans Semibold");
    // The canvas starts with one empty page, so m_aktualni 0 is valid before any Nova_stranka.
    m_stranky.emplace_back();
}

Platno_PDF::~Platno_PDF() = default;

namespace {
// Kerning is set here for both measuring and painting, so measured widths match the drawn text.
QFont makeFont(const QString& family, const Pismo_dokladu& style, qreal size)
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(style.tucne);
    font.setItalic(style.kurziva);
    font.setKerning(true);
    return font;
}
} // namespace

QFont Platno_PDF::Bezne(qreal velikost) const
{
    return makeFont(m_bezne_rodina, m_bezne, velikost);
}
QFont Platno_PDF::Zvyraznene(qreal velikost) const
{
    return makeFont(m_zvyraznene_rodina, m_zvyraznene, velikost);
}

qreal Platno_PDF::Sirka(const QString& text, const QFont& font) const
{
    // Measured against the writer device, at the 72 dpi the page is painted at.
    return QFontMetricsF(font, m_writer.get()).horizontalAdvance(text);
}

qreal Platno_PDF::Vyska_radku(const QFont& font) const
{
    return QFontMetricsF(font, m_writer.get()).height();
}

QStringList Platno_PDF::Zalomit(const QString& text, const QFont& font, qreal sirka) const
{
    // CRLF is tried first, so it counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList out;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(breaks)) {
        // A blank paragraph keeps an empty line, so blank lines keep their height. An empty text
        // also yields one line.
        if (paragraph.isEmpty()) {
            out.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, m_writer.get());
        layout.setTextOption(option);
        layout.beginLayout();
        // Each created line is given the full width; with WrapAtWordBoundaryOrAnywhere, a word
        // wider than that is split rather than overflowing.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(sirka);
            out.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return out;
}

qreal Platno_PDF::Vyska_zalomeneho(const QString& text, const QFont& font, qreal sirka) const
{
    // Lines times line height, the same step Zalomeny_text and the closing texts advance by.
    return Zalomit(text, font, sirka).size() * Vyska_radku(font);
}

void Platno_PDF::Text(qreal x, qreal y, const QString& text, const QFont& font, const QColor& barva)
{
    // Empty text records nothing, for example an empty footer text.
    if (text.isEmpty())
        return;
    // y is the top of the text; adding the ascent gives the baseline that drawText at a point
    // expects.
    Operace op{Operace::Druh::text,
               QPointF(x, y + QFontMetricsF(font, m_writer.get()).ascent()),
               {},
               {},
               text,
               font,
               barva,
               {},
               {},
               {},
               {}};
    m_stranky[m_aktualni].push_back(std::move(op));
}

void Platno_PDF::Text_vpravo(qreal x, qreal y, const QString& text, const QFont& font, const QColor& barva)
{
    Text(x - Sirka(text, font), y, text, font, barva);
}

qreal Platno_PDF::Zalomeny_text(qreal x, qreal y, qreal sirka, const QString& text, const QFont& font,
                                const QColor& barva)
{
    const qreal h = Vyska_radku(font);
    const QStringList lines = Zalomit(text, font, sirka);
    for (int i = 0; i < lines.size(); ++i)
        Text(x, y + i * h, lines[i], font, barva);
    return lines.size() * h;
}

void Platno_PDF::Cara(qreal x1, qreal y1, qreal x2, qreal y2, const QColor& barva)
{
    // Lines are painted with a 0.5-point pen.
    m_stranky[m_aktualni].push_back(
        {Operace::Druh::cara, QPointF(x1, y1), QPointF(x2, y2), {}, {}, {}, barva, {}, {}, {}, {}});
}

void Platno_PDF::Obdelnik(const QRectF& obdelnik, const QColor& okraj, const QColor& vypln)
{
    // An invalid border or fill colour means none; Vytvorit checks isValid.
    m_stranky[m_aktualni].push_back({Operace::Druh::obdelnik, {}, {}, obdelnik, {}, {}, okraj, vypln, {}, {}, {}});
}

void Platno_PDF::Obrazek(const QRectF& obdelnik, const QImage& obrazek)
{
    if (obrazek.isNull())
        return;
    m_stranky[m_aktualni].push_back({Operace::Druh::obrazek, {}, {}, obdelnik, {}, {}, {}, {}, obrazek, {}, {}});
}

void Platno_PDF::Bitmapa(const QRectF& obdelnik, const QImage& bitmapa)
{
    if (bitmapa.isNull())
        return;
    // The dark pixels as rectangles in pixel units: the horizontal runs of a
    // row, a run continuing one of the row above as its taller rectangle.
    QList<QRectF> rects;
    // Each run key packs the start into the high 32 bits and the exclusive end into the low bits.
    // A run matching one in the row above exactly in start and end grows that rectangle by one
    // pixel; any other run starts a new one-pixel-high rectangle. Example: dark pixels x 2–4 in
    // rows 0 and 1 become one rectangle (2, 0, 3, 2).
    QHash<quint64, qsizetype> open; // run (start, end) -> its rectangle, for the row above
    for (int y = 0; y < bitmapa.height(); ++y) {
        QHash<quint64, qsizetype> next;
        int x = 0;
        while (x < bitmapa.width()) {
            // Pixels with grey 128 or more are light and skipped.
            if (qGray(bitmapa.pixel(x, y)) >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bitmapa.width() && qGray(bitmapa.pixel(x, y)) < 128)
                ++x;
            const quint64 key = (quint64(start) << 32) | quint64(x);
            const auto above = open.constFind(key);
            if (above != open.constEnd()) {
                rects[*above].setHeight(rects[*above].height() + 1);
                next.insert(key, *above);
            } else {
                next.insert(key, rects.size());
                rects.append(QRectF(start, y, x - start, 1));
            }
        }
        // Only the row directly above can be continued, so a run's rectangle ends at its first row
        // without a matching run.
        open = std::move(next);
    }
    Operace op{Operace::Druh::plochy, {}, {}, obdelnik, {}, {}, barva::cerna, {}, {}, {}, {}};
    op.plochy = std::move(rects);
    // Points per pixel on each axis; for example, 104 points over a 52-pixel image give 2.
    op.meritko = QSizeF(obdelnik.width() / bitmapa.width(), obdelnik.height() / bitmapa.height());
    m_stranky[m_aktualni].push_back(std::move(op));
}

void Platno_PDF::Nova_stranka()
{
    m_stranky.emplace_back();
    // The new page becomes current; Prejit_na_stranku can later return to any page.
    m_aktualni = static_cast<int>(m_stranky.size()) - 1;
}

QByteArray Platno_PDF::Vytvorit()
{
    {
        // The painter lives in its own scope, so painting ends and the PDF is finished before the
        // buffer is closed and read.
        QPainter painter(m_writer.get());
        for (std::size_t page = 0; page < m_stranky.size(); ++page) {
            // The writer already holds its first page, so a new one is started only from the
            // second on.
            if (page > 0)
                m_writer->newPage();
            // The transform is reset for each page so the 30-point origin is applied once per
            // page.
            painter.resetTransform();
            painter.translate(kOkraj, kOkraj);
            for (const Operace& op : m_stranky[page]) {
                switch (op.druh) {
                case Operace::Druh::text:
                    painter.setFont(op.font);
                    painter.setPen(op.barva);
                    painter.drawText(op.bod, op.text);
                    break;
                case Operace::Druh::cara:
                    painter.setPen(QPen(op.barva, 0.5));
                    painter.drawLine(op.bod, op.bod2);
                    break;
                case Operace::Druh::obdelnik:
                    painter.setPen(op.barva.isValid() ? QPen(op.barva, 1) : QPen(Qt::NoPen));
                    painter.setBrush(op.vypln.isValid() ? QBrush(op.vypln) : QBrush(Qt::NoBrush));
                    painter.drawRect(op.obdelnik);
                    // The fill is cleared so later steps do not inherit it.
                    painter.setBrush(Qt::NoBrush);
                    break;
                case Operace::Druh::obrazek:
                    painter.drawImage(op.obdelnik, op.obrazek);
                    break;
                case Operace::Druh::plochy:
                    // One fill of all the rectangles (adjacent ones then show
                    // no seam), in small whole numbers under one matrix.
                    painter.save();
                    painter.translate(op.obdelnik.topLeft());
                    painter.scale(op.meritko.width(), op.meritko.height());
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(op.barva);
                    painter.drawRects(op.plochy.constData(), static_cast<int>(op.plochy.size()));
                    painter.restore();
                    break;
                }
            }
        }
    }
    m_buffer->close();
    return m_buffer->data();
}

QImage Nacist_obrazek(const QString& cesta)
{
    // An empty path or an unreadable file gives a null image; so does content that is not a
    // picture, since read() then returns one.
    if (cesta.isEmpty())
        return {};
    // Read as every data file is: a named pipe or a device in the picture's
    // place would make the image reader wait for ever.
    const auto bytes = Precist_soubor(cesta);
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes->bajty);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Orientation metadata in the file is applied, so the picture is upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    return image;
}

// Pictures are only ever shrunk, never enlarged; a size with no width or height gives an empty
// size. Example: 1200×100 into height 75 and width 300 becomes 900×75, then 300×25.
QSizeF Velikost_obrazku(const QSize& obrazek, qreal vyska, qreal nejvetsi_sirka)
{
    qreal w = obrazek.width();
    qreal h = obrazek.height();
    if (w <= 0 || h <= 0)
        return {};
    if (h > vyska) {
        w = w * vyska / h;
        h = vyska;
    }
    if (w > nejvetsi_sirka) {
        h = h * nejvetsi_sirka / w;
        w = nejvetsi_sirka;
    }
    return {w, h};
}

} // namespace zel
