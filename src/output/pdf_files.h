#pragma once
// Where the document PDFs live in the company folder and how they are saved:
// rendered to memory, then written atomically, so a failed write leaves the
// previous file as it was. A failure the user can cure (the file is open in
// a viewer, the folder is read-only) is offered for retry without limit.

#include "core/interaction.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zel {

class Tpokladni_doklad;

inline const char* const kTitulek_ulozeni_PDF = "Uložení PDF";

// company folder + "customer invoices/faktura_<number>.pdf", or
// "delivery notes/dodaci_list_<number>.pdf"; the number made safe for a file name.
QString Cesta_PDF_faktury(const QString& slozka_firmy, const QString& cislo, bool dodaci_list);
// company folder + "in cash receipts/prijmovy_pokladni_doklad_<number>.pdf" (or ex, vydajovy).
QString Cesta_PDF_pokladniho_dokladu(const QString& slozka_firmy, const Tpokladni_doklad& doklad);

// The question after a failed write: "Nepodařilo se uložit PDF" (+ " faktury
// číslo <number>" in a bulk run) + ", chybou může být, ...".
QString Otazka_opakovani_PDF(const QString& cislo_hromadne);

// Writes a rendered PDF to its path with the retry question of the context
// (naming the document in a bulk run) and returns the path.
struct Kontext_PDF;
Result<QString> Ulozit_PDF_dokladu(const Kontext_PDF& kontext, const QString& cesta, const QByteArray& obsah,
                                   const QString& cislo_hromadne);

// Writes the bytes inside `koren` (see Zapsat_datovy_soubor); while the write
// fails and the user answers the question Yes, tries again (nobody to ask:
// no second try). The error names the file and the reason of the last failure.
Result<void> Ulozit_PDF(const QString& koren, const QString& cesta, const QByteArray& obsah, const QString& otazka,
                        Interakce* interakce);

} // namespace zel
