#pragma once
// The PDFs as a user's tools see them: text by pdftotext (also line by line
// and word by word with positions), fonts by pdffonts, images by pdfimages,
// the page count by pdfinfo and a QR code by pdftoppm at 150 dpi (an ordinary
// scan or screen) read by zbarimg. Also the GUI application and the document
// fonts that painting needs.

#include "output/fonts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zel::test {

// Creates the (offscreen) QGuiApplication once and registers the shipped fonts.
const Pisma_dokladu& documentFonts();

// The text of the PDF in its layout (a caption and its value on one line)
// with every run of white space made one blank.
QString pdfText(const QByteArray& pdf);
// The lines of pdffonts after its header.
QStringList pdfFonts(const QByteArray& pdf);
int pdfPages(const QByteArray& pdf);
// The lines of pdftotext's layout text as they are (columns apart by blanks).
QStringList pdfLines(const QByteArray& pdf);
// A word of the text with its box in points from the page's top-left corner.
struct Pdf_word {
    int page = 0; // 1-based
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
QList<Pdf_word> pdfWords(const QByteArray& pdf);
// The lines of pdfimages -list after its header.
QStringList pdfImages(const QByteArray& pdf);
// The raw contents of every QR code on the page (1-based), one per line,
// from the page rendered at that resolution.
QString qrCodesOnPage(const QByteArray& pdf, int page, int dpi = 150);
// The same from a PDF file.
QString qrCodesOnPage(const QString& pdfFile, int page, int dpi = 150);
// White space made single blanks, for comparing texts with pdftotext's.
QString oneBlank(const QString& text);

} // namespace zel::test
