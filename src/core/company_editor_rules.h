#pragma once
// The rules of the company editor (`TForm6`), the dialog in which the user
// enters or edits a partner or an own company: its captions, what each field
// accepts, when the data may be saved, which VAT-payer state a DIČ implies,
// where the focus goes, and which data are refused as a duplicate. The
// dialog only binds these to its fields.

#include "core/model.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zel {

class Registr;

// What the editor is opened for.
enum class Ucel_editoru_firmy { novy_partner, nova_moje_firma, uprava_moji_firmy, uprava_partnera };

// "Přidání partnera", "Přidání mojí firmy", "Úprava mojí firmy", "Úprava partnera".
QString Titulek_editoru_firmy(Ucel_editoru_firmy ucel);
// A partner's VAT state is a check box, an own company's three radio buttons.
bool Je_editor_partnera(Ucel_editoru_firmy ucel);
// The dialog's height: 351 with the check box, 374 with the radio buttons.
int Vyska_editoru_firmy(Ucel_editoru_firmy ucel);

inline const char* const kCeska_republika = "Česká republika";

// The countries "Země:" offers: the names of the Czech country list, in its order.
QStringList Zeme_editoru_firmy(const Registr& registr);

// "ČP:", "PSČ:" and "IČ:" take only digits as they are typed: true for a
// key that may go in: digits, keys without a printable text (backspace, the
// arrows), and shortcuts (`zkratka`: Ctrl or Meta held without Alt), which
// are how the clipboard is used.
bool Napsany_znak_cisla_povolen(const QString& text_klavesy, bool zkratka = false);
// What is left of a text pasted into "ČP:" or "IČ:": its digits.
QString Jen_cislice(const QString& text);
// "DIČ:" when the user leaves it: its letters in capitals.
QString DIC_po_opusteni(const QString& DIC);

// The VAT-number pattern: two letters and 8 to 10 digits, nothing else.
bool Odpovida_vzoru_DIC(const QString& DIC);
// The partner's "Plátce DPH:" after "DIČ:" changed: for a Czech company on
// exactly when the DIČ has 10 to 12 characters and matches the pattern;
// none (the check box stays as it is) for other countries.
std::optional<bool> Platce_podle_DIC(const QString& zeme, const QString& DIC);

// Whether the data may be saved (`Spravne_udaje`): the trimmed name has at
// least 2 characters and the country is one of `zeme`; for the Czech
// Republic also "ČP:" is given, "PSČ:" has at least 5 characters, the
// trimmed town at least 2, the trimmed IČ is empty or has exactly 8, a DIČ is
// not given without an IČ, and the DIČ is empty or matches the pattern.
bool Spravne_udaje(const Tfirma& udaje, const QStringList& zeme);

// A new partner opened from the text typed into the invoice's partner
// field: a whole number is an IČ (and the name stays empty), anything else
// the name.
struct Zadany_partner {
    QString nazev;
    QString IC;
};
Zadany_partner Rozdelit_zadany_text(const QString& text);

// The field that gets the focus when the editor shows: the name when a
// company is added without a record to start from; otherwise the first empty
// one of street, land-registry number, house number, postal code and town;
// "Uložit" when none of them is empty.
enum class Pole_firmy { nazev, ulice, cislo_domovni, cislo_orientacni, PSC, obec, ulozit };
Pole_firmy Pole_pri_zobrazeni(const Tfirma& udaje, bool pridani_bez_zaznamu);

inline const char* const kPartner_se_stejnymi_udaji = "Partner s těmito údaji již existuje.";
inline const char* const kPartner_se_stejnym_IC = "Partner s tímto IČ již existuje.";
inline const char* const kFirma_jiz_v_evidenci = "Tato firma je již v evidenci.";

// Why the data cannot be saved as they are; none when they can. A partner is
// refused when a known company other than the edited one (`ID_upravovane`,
// empty for a new partner) has the same name, street, land-registry number,
// postal code, town and country, or, with an IČ given, the same IČ. A new own
// company is refused when an own company has its IČ. Editing the own company
// refuses nothing.
std::optional<QString> Duplicita_firmy(Ucel_editoru_firmy ucel, const Tfirma& udaje, const Registr& registr,
                                       const QString& ID_upravovane = {});

// The editor's fields as they are saved: every text trimmed.
Tfirma Upravit_udaje_firmy(Tfirma udaje);

} // namespace zel
