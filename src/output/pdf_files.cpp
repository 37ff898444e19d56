// File names and the save-with-retry of document PDFs. The retry question is
// the program's own Czech text; the caller's callback shows it (passed through
// the form-of-address conversion by the caller) and answers.

#include "output/pdf_files.h"

#include "output/invoice_pdf.h"

#include "core/enums.h"
#include "core/model.h"
#include "store/atomic_file.h"
#include "store/file_names.h"
#include "store/folders.h"

#include <QDir>

namespace zel {

QString Cesta_PDF_faktury(const QString& slozka_firmy, const QString& cislo, bool dodaci_list)
{
    // Both names carry their subfolder inside the relative name, so QDir::filePath puts an invoice
    // under "customer invoices" and a delivery note under "delivery notes" of the company folder.
    const QString name =
        dodaci_list ? QStringLiteral("delivery notes/dodaci_list_") : QStringLiteral("customer invoices/faktura_");
    return QDir(slozka_firmy).filePath(name + Bezpecna_cast_nazvu(cislo) + QStringLiteral(".pdf"));
}

QString Cesta_PDF_pokladniho_dokladu(const QString& slozka_firmy, const Tpokladni_doklad& doklad)
{
    return QDir(slozka_firmy)
        .filePath(Slovo_slozky(doklad.smer) + QStringLiteral(" cash receipts/") + Synchronizacni_nazev(doklad.smer)
                  + QStringLiteral("_pokladni_doklad_") + Bezpecna_cast_nazvu(doklad.cislo) + QStringLiteral(".pdf"));
}

QString Otazka_opakovani_PDF(const QString& cislo_hromadne)
{
    QString text = QStringLiteral("Nepodařilo se uložit PDF");
    // A single save passes an empty number and gets only "Nepodařilo se uložit PDF, chybou může
    // být, ..."; a bulk run names the invoice that failed.
    if (!cislo_hromadne.isEmpty())
        text += QStringLiteral(" faktury číslo ") + cislo_hromadne;
    return text + QStringLiteral(", chybou může být, že máš otevřenu starší verzi. Přeješ si zkusit uložení znovu?");
}

Result<void> Ulozit_PDF(const QString& koren, const QString& cesta, const QByteArray& obsah, const QString& otazka,
                        Interakce* interakce)
{
    // The same bytes are written again on each Yes. The loop ends only on a successful write, on a
    // No, or at once when there is no interaction object to ask.
    for (;;) {
        Result<void> written = Zapsat_datovy_soubor(koren, cesta, obsah);
        if (written)
            return written;
        // The returned error keeps the reason given by the last failed write, after a fixed
        // prefix.
        if (!interakce || !interakce->Ano_ne(QString::fromUtf8(kTitulek_ulozeni_PDF), otazka, Druh_zpravy::chyba))
            return fail(QStringLiteral("PDF se nepodařilo uložit. ") + written.error());
    }
}

Result<QString> Ulozit_PDF_dokladu(const Kontext_PDF& kontext, const QString& cesta, const QByteArray& obsah,
                                   const QString& cislo_hromadne)
{
    // The atomic write is rooted in the company's data folder as given by Datova_slozka_firmy. An
    // empty number makes the question name no invoice.
    Result<void> saved = Ulozit_PDF(Datova_slozka_firmy(kontext.slozka_firmy), cesta, obsah,
                                    Otazka_opakovani_PDF(cislo_hromadne), kontext.interakce);
    if (!saved)
        return fail(saved.error());
    // The caller gets back the path it passed in, so it can open the saved file.
    return cesta;
}

} // namespace zel
