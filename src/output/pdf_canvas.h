#pragma once
// The drawing surface of the document PDFs: A4 pages at 72 units per inch,
// positions in content coordinates (origin 30 pt from the top-left corner of
// the page, y downward). Drawing is recorded page by page first and painted
// into the PDF at the end, so that texts which need the page count (page
// numbers) are added once the layout is known, and the layout is measured
// with the same fonts it is painted with.

#include "output/fonts.h"
#include "output/pdf_settings.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QBuffer;

namespace zel {

inline constexpr qreal kSirka_obsahu = 535;
inline constexpr qreal kKonec_polozek = 742; // the lowest y a table row may end at

namespace barva {
inline const QColor cerna = Qt::black;
inline const QColor seda = QColor(0x80, 0x80, 0x80);     // captions and secondary values
inline const QColor stribrna = QColor(0xC0, 0xC0, 0xC0); // rules
} // namespace barva

class Platno_PDF {
public:
    Platno_PDF(const Pisma_dokladu& pisma, const Nastaveni_dokladu& nastaveni, const QString& titulek);
    ~Platno_PDF();
    Platno_PDF(const Platno_PDF&) = delete;
    Platno_PDF& operator=(const Platno_PDF&) = delete;

    QFont Bezne(qreal velikost) const;
    QFont Zvyraznene(qreal velikost) const;

    qreal Sirka(const QString& text, const QFont& font) const;
    qreal Vyska_radku(const QFont& font) const;
    // The lines of a text word-wrapped into the width (paragraphs kept; a
    // word longer than the width is broken, never lost).
    QStringList Zalomit(const QString& text, const QFont& font, qreal sirka) const;
    qreal Vyska_zalomeneho(const QString& text, const QFont& font, qreal sirka) const;

    // Text by its top-left corner; right-aligned text ends at x.
    void Text(qreal x, qreal y, const QString& text, const QFont& font, const QColor& barva);
    void Text_vpravo(qreal x, qreal y, const QString& text, const QFont& font, const QColor& barva);
    // Wrapped text; returns its height.
    qreal Zalomeny_text(qreal x, qreal y, qreal sirka, const QString& text, const QFont& font, const QColor& barva);
    void Cara(qreal x1, qreal y1, qreal x2, qreal y2, const QColor& barva);
    void Obdelnik(const QRectF& obdelnik, const QColor& okraj, const QColor& vypln); // invalid colour: none
    void Obrazek(const QRectF& obdelnik, const QImage& obrazek);
    // A black-and-white bitmap (a QR symbol, one pixel per module) scaled
    // into the rectangle, drawn as black vector areas: no image sampling,
    // smoothing or lossy compression touches its edges, so they stay sharp
    // at any resolution a reader renders the page at.
    void Bitmapa(const QRectF& obdelnik, const QImage& bitmapa);

    void Nova_stranka();
    int Stranka() const { return m_aktualni; } // 0-based page being drawn
    int Pocet_stran() const { return static_cast<int>(m_stranky.size()); }
    void Prejit_na_stranku(int index) { m_aktualni = index; }

    // Paints the recorded pages and returns the PDF file's bytes.
    QByteArray Vytvorit();

private:
    struct Operace;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_bezne_rodina;
    QString m_zvyraznene_rodina;
    Pismo_dokladu m_bezne;
    Pismo_dokladu m_zvyraznene;
    std::vector<std::vector<Operace>> m_stranky;
    int m_aktualni = 0;
};

// A picture file as an image; a null image when the file is missing, is no
// regular file or not a picture (the document is then drawn without it).
QImage Nacist_obrazek(const QString& cesta);

// The size of a picture in a box of the given height and greatest width:
// scaled down to the height keeping proportions, then to the width.
QSizeF Velikost_obrazku(const QSize& obrazek, qreal vyska, qreal nejvetsi_sirka);

} // namespace zel
