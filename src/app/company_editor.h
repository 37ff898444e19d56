#pragma once
// What "Uložit" of the company editor (`TForm6`) does with the data once the
// dialog holds valid ones: refuse a duplicate, then add or change the
// partner or the own company through the registry and the store. The
// dialog shows what this answers; the pages take over what was saved.

#include "app/app_context.h"
#include "core/company_editor_rules.h"
#include "core/result.h"

namespace zel {

struct Ulozena_firma {
    // The record as saved: a partner's company record with its identifier,
    // the new own company (not stored yet: the settings page takes it over
    // as it takes a company found in the register), or the edited own company.
    Tfirma firma;
    QString ID_partnera;             // partners only: the partner's identifier
    bool moje_firma_zapsana = false; // editing the own company: my_company.xml was written
    // Files that could not be written after the change was made (the
    // change itself stands); the dialog reports them.
    Result<void> zapis;
};

// Saves the editor's data (`udaje`; a partner's VAT state is ne or ano, the
// own company's any of the three):
// - a new partner: a new known company (datum `ted`) and a new partner of
//   the current own company, both with their identifiers derived (other
//   companies of the same name get theirs too), the company file and the
//   partner file written;
// - an edited partner (`ID_partnera`): its company record takes the data
//   (datum `ted`), the company's and the partner's identifiers are derived
//   anew (a change carried through the files), the company file written;
// - the edited own company: the current own company takes the data, the
//   company-settings date becomes `ted` (and the last-write time of the
//   company's settings.ini when it exists), my_company.xml is written when
//   the company changed;
// - a new own company: only checked and returned with datum `ted`.
// Texts are saved trimmed. An error (nothing changed) when a duplicate is
// refused (the editor's messages), when a partner or the own company is
// edited that is not there, or when a partner is added or the own company
// edited while no own company is loaded.
Result<Ulozena_firma> Ulozit_udaje_firmy(Kontext_aplikace& kontext, Ucel_editoru_firmy ucel, const Tfirma& udaje,
                                         DateTime ted, const QString& ID_partnera = {});

} // namespace zel
