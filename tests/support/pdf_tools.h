#pragma once
// The PDFs as a user's tools see them: text by pdftotext, fonts by pdffonts,
// the page count by pdfinfo and a QR code by pdftoppm at 300 dpi read by
// zbarimg. Also the GUI application and the document fonts that painting needs.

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
// The raw contents of every QR code on the page (1-based), one per line.
QString qrCodesOnPage(const QByteArray& pdf, int page);
// White space made single blanks, for comparing texts with pdftotext's.
QString oneBlank(const QString& text);

} // namespace zel::test
