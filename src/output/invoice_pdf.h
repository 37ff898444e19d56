#pragma once
// The PDF of an outgoing document (standard, proforma, advance, cancellation
// or corrective invoice) or of its delivery note: the only producer of these
// files. Captions come from the document's language, amounts and dates from
// the core's formatting, the recapitulation and rounding from the PDF variant
// of the document's pricing.

#include "core/money.h"
#include "core/result.h"
#include "output/fonts.h"
#include "output/pdf_files.h"
#include "output/pdf_settings.h"
#include "output/qr_payload.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zel {

class Registr;
class Tfaktura;
struct Tjazyk;

// The exchange rate of a currency for a day (the rate history's look-up);
// nothing when no rate is known.
using Kurz_meny = std::function<std::optional<Money>(const QString& kod_meny, const QDate& den)>;

struct Kontext_PDF {
    const Registr& registr;
    QString slozka_firmy; // the open company's folder
    Nastaveni_dokladu nastaveni;
    Pisma_dokladu pisma;      // from Registrovat_pisma_dokladu
    QStringList sazby_DPH_QR; // the supplier country's rates for the QR code's rate classes
    Kurz_meny kurz;           // may be empty: no rate known
    // The retry question after a failed write; none: no retry.
    Interakce* interakce = nullptr;
};

// The exchange rate a foreign-currency document is converted to crowns with:
// its currency's rate for the day of Den_kurzu_dokladu (the taxable-supply
// date, else the issue date). Nothing for a document in crowns or when no
// rate is known. The PDF's line in crowns, its QR code and the tool all take
// the rate from here.
std::optional<Money> Kurz_dokladu(const Tfaktura& faktura, const Kontext_PDF& kontext);

// The QR payment code of an outgoing document exactly as its PDF carries it:
// the amount to pay, the rate and the rate classes of the context. The PDF
// draws it when it is valid (and the document settings and the customer's
// country allow a code at all).
QR_platba QR_platba_dokladu(const Tfaktura& faktura, const Kontext_PDF& kontext);

// The document's PDF in memory, in the given language (captions, dates).
// Rendering only reads: documents of different languages may be rendered on
// several threads at once from one context.
QByteArray Vykreslit_PDF_faktury(const Tfaktura& faktura, const Tjazyk& jazyk, const Kontext_PDF& kontext,
                                 bool dodaci_list);
// The same in the document's own language (Registr::Jazyk_dokladu).
QByteArray Vykreslit_PDF_faktury(const Tfaktura& faktura, const Kontext_PDF& kontext, bool dodaci_list);

// Renders the outgoing document `cislo` (or its delivery note) into its file
// in the company folder and returns the file's path. Without `prepsat` an
// existing file is kept as it is. `hromadne` names the document in the retry
// question of a bulk run. Errors: unknown document, file not written.
Result<QString> Vytvorit_PDF(const Kontext_PDF& kontext, const QString& cislo, bool prepsat, bool hromadne,
                             bool dodaci_list);

} // namespace zel
