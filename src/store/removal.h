#pragma once
// Deleting documents and removing partners: the files go, the deletion is
// logged for synchronization, and the registry forgets the record. The
// registers' rows are the caller's; so is the question before removing a
// partner.

#include "core/datetime.h"
#include "core/result.h"
#include "store/store_context.h"

namespace zel {

// A PDF that cannot be deleted (it is typically open in a viewer) is offered
// for another try through the context's interaction, as long as the user
// says Yes.

// The user's deletion of an invoice: recorded in the deleted-invoice list,
// then removed. The copy in the folder for automatic PDF copies goes too
// (empty: none).
Result<void> Smazat_fakturu(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo, DateTime ted,
                            const QString& slozka_kopii_pdf = {});
// Removes an invoice's files and record and logs it in its folder's deleted.dat.
Result<void> Odebrat_fakturu(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo, DateTime ted,
                             const QString& slozka_kopii_pdf = {});
// The same for the files alone (a document saved under another number keeps
// its record).
Result<void> Odebrat_soubory_faktury(const Kontext_uloziste& ctx, Tsmer smer, const QString& cislo, DateTime ted,
                                     const QString& slozka_kopii_pdf = {});

Result<void> Smazat_pokladni_doklad(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer, const QString& cislo,
                                    DateTime ted);
Result<void> Odebrat_pokladni_doklad(const Kontext_uloziste& ctx, Tpokladni_doklad_smer smer, const QString& cislo,
                                     DateTime ted);

// A partner can be removed only while no document and no cash receipt names
// it and it is not the partner of the invoice being edited.
bool Lze_odebrat_partnera(const Registr& registr, const Tpartner& partner, const Tpartner* partner_editoru);
// The user's removal of a partner (after the question): logged, its file
// removed, and its company too when no other own company has it as partner.
Result<void> Odebrat_partnera_uzivatelem(const Kontext_uloziste& ctx, const Tpartner* partner, DateTime ted);
// Whether an own company other than the current one has the company as
// partner (a partner file of that name, whatever its case).
bool Firma_sdilena_jinou_firmou(const Kontext_uloziste& ctx, const QString& ID_firmy);
// Removes the partner's file and record.
Result<void> Odebrat_partnera(const Kontext_uloziste& ctx, const Tpartner* partner);

} // namespace zel
