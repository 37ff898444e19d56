#pragma once
// The one-page PDF of a cash receipt: both parties, the VAT lines, signature
// lines, the amount in figures and in words and the purpose of the payment.

#include "core/result.h"
#include "output/invoice_pdf.h"

#include <QByteArray>
#include <QString>

namespace zel {

class Tpokladni_doklad;

// The receipt's PDF in memory, in the given language; rendering only reads.
QByteArray Vykreslit_PDF_pokladniho_dokladu(const Tpokladni_doklad& doklad, const Tjazyk& jazyk,
                                            const Kontext_PDF& kontext);
// The same in the receipt's own language.
QByteArray Vykreslit_PDF_pokladniho_dokladu(const Tpokladni_doklad& doklad, const Kontext_PDF& kontext);

// Renders and saves the receipt's PDF (retrying while the user asks for it)
// and returns its path; opening it is the caller's part.
Result<QString> Vytvorit_PDF_pokladniho_dokladu(const Tpokladni_doklad& doklad, const Kontext_PDF& kontext);

} // namespace zel
