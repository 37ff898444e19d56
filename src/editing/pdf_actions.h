#pragma once
// What is done with the documents' PDFs: showing one in the desktop's PDF
// viewer, printing them silently on the chosen printer through the system's
// print spooler (`lp`), attaching a received PDF to an incoming document,
// and copying every newly built outgoing PDF into the folder the user chose.
// Each document's PDF lives in the company folder: "customer invoices/" or
// "supplier invoices/" by direction, named "faktura_<number>.pdf".

#include "core/interaction.h"
#include "core/model.h"
#include "core/result.h"
#include "app/pdf_copy.h"
#include "output/invoice_pdf.h"
#include "store/settings_records.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace zel {

inline constexpr char kTitulek_tisku[] = "Tisk faktury";
inline constexpr char kTitulek_PDF[] = "PDF";
// The environment variable that names another print program than `lp`
// (a stand-in that records its arguments, a wrapper).
inline constexpr char kPromenna_tiskoveho_programu[] = "ZELVARINKA_LP";

// The PDF of a document in the company folder, by its direction.
QString Cesta_PDF_dokladu(const QString& slozka_firmy, Tsmer smer, const QString& cislo);

// --- Showing ----------------------------------------------------------------

// Opens a file in the program the desktop associates with it. The program
// asks the desktop services; the tests record the call.
class Otevirani_souboru {
public:
    virtual ~Otevirani_souboru() = default;
    virtual bool Otevrit(const QUrl& soubor) = 0;
};
class Otevirani_v_prostredi : public Otevirani_souboru {
public:
    bool Otevrit(const QUrl& soubor) override; // QDesktopServices::openUrl
};

// Shows the document's PDF: an outgoing document's PDF is built first when
// `prepsat` or when it is missing (and then copied to the chosen folder);
// an existing file is opened in the desktop's viewer. The answer: whether
// a file was opened (false: an incoming document without a PDF). An error
// when the PDF could not be built or the desktop could not open it.
Result<bool> Zobrazit_PDF(const Kontext_PDF& kontext, const Nastaveni_programu& nastaveni, const Tfaktura& faktura,
                          bool prepsat, Otevirani_souboru& otevirani);

// --- Printing -----------------------------------------------------------------

struct Nastaveni_tisku {
    // The print program; empty: $ZELVARINKA_LP, else "lp" (from PATH).
    QString program;
    int timeout_ms = 60000; // for one job to be handed over
};
// The print program that is run.
QString Tiskovy_program(const Nastaveni_tisku& nastaveni);
// The arguments of one job: "-d", printer, "--", file; without a printer
// chosen the system's default printer takes it ("--", file).
QStringList Argumenty_tisku(const QString& tiskarna, const QString& soubor);

struct Vysledek_tisku {
    int odeslano = 0;  // jobs the spooler accepted
    QStringList chyby; // one sentence per failed job
};
// Prints the documents' PDFs on the printer chosen in the settings ("Není
// nastavena tiskárna." and nothing printed without one), one job each, in
// order: an outgoing document's
// missing PDF is built first; a document without a PDF is skipped silently.
// Runs the print program without a shell, each file one argument, and
// checks its exit status. Tells the user (caption "Tisk faktury") how many
// jobs were sent and which failed.
Vysledek_tisku Vytisknout_fakturu(const Kontext_PDF& kontext, const Nastaveni_programu& nastaveni,
                                  const std::vector<const Tfaktura*>& faktury, Interakce& interakce,
                                  const Nastaveni_tisku& tisk = {});
// "Tiskový úkol byl odeslán na tiskárnu X." / "Tiskové úkoly byly odeslány ..."
QString Zprava_o_tisku(int pocet, const QString& tiskarna);

// --- Attaching and copying ------------------------------------------------------

// Copies a received PDF to the incoming document's PDF in the company
// folder, replacing an earlier one, atomically. An error for an outgoing
// document or a file that cannot be read or written.
Result<QString> Pripojit_PDF(const QString& slozka_firmy, const Tfaktura& faktura, const QString& soubor);

// --- The editor's output captions ------------------------------------------------

struct Popisky_vystupu {
    QString odeslat;
    QString vytisknout;
    QString otevrit_PDF;
};
// With unsaved changes ("Uložit a odeslat", ...) or without ("Odeslat", ...).
Popisky_vystupu Nastavit_tlacitka_Odeslat_Vytisknout_Otevrit_PDF(bool ulozeni);

} // namespace zel
