#pragma once
// The automatic copy of every newly built outgoing PDF into the folder the
// user chose ("Automaticky ukládat PDF do zvoleného umístění:"), and building
// a PDF together with that copy: whoever builds an outgoing document's PDF
// (saving, showing, settling a proforma) goes through here.

#include "core/result.h"
#include "output/invoice_pdf.h"
#include "store/settings_records.h"

#include <QString>

namespace zel {

// Builds an outgoing document's PDF (rebuilt with `prepsat`, else only
// when missing) and, when it was built now, copies it to the chosen folder.
Result<QString> Vytvorit_PDF_a_kopii(const Kontext_PDF& kontext, const Nastaveni_programu& nastaveni,
                                     const QString& cislo, bool prepsat, bool hromadne);

enum class Kopie_PDF { zkopirovano, vypnuto, existuje, chyba };
// When "Automaticky ukládat PDF do zvoleného umístění:" is on and its folder
// exists: copies the outgoing document's PDF into it as
// "faktura_<number>.pdf". A file of that name is left as it is; the copy
// appears whole or not at all. Failures are silent (the answer says what
// happened).
Kopie_PDF Zkopirovat_PDF_do_zvoleneho_umisteni(const Nastaveni_programu& nastaveni, const QString& slozka_firmy,
                                               const QString& cislo);

// The folder whose copies go with a deleted document: the chosen folder
// while the automatic copy is on, else none.
QString Slozka_kopii_PDF(const Nastaveni_programu& nastaveni);

// The program knows its own copies by a record in the company folder
// ("pdf copies.dat"): each copy it placed, with the SHA-256 of the bytes it
// wrote. A copy is its own only while the file in the chosen folder still
// holds exactly those bytes; a file the user put there (which the copy
// refused to replace), or later wrote over, is the user's.
QString Zaznam_kopii_PDF(const QString& slozka_firmy);

// Removes the copy of a deleted document's PDF from the folder, but only a
// copy the program placed there and nobody changed since; its line leaves
// the record either way. True when a copy was removed.
bool Smazat_kopii_PDF(const QString& slozka_kopii, const QString& slozka_firmy, const QString& cislo);

} // namespace zel
