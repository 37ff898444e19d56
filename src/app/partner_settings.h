#pragma once
// What the partner page changes on the partner selected in its register:
// the e-mail address, the outgoing-document template, the reminders, the
// due period and the form of payment; and the partner's removal. Every
// change goes through the registry (which announces it, so the register and
// the invoice page follow) and is saved at once: the partner gets the time
// of the change and its file is written atomically.

#include "app/app_context.h"
#include "core/partner_rules.h"
#include "core/result.h"

#include <functional>
#include <optional>
#include <vector>

namespace zel {

// The caption of the messages about a partner that could not be saved.
inline const char* const kTitulek_ulozeni_partnera = "Uložení partnera";

// The due period a partner may have of its own, in days.
inline constexpr int kNejkratsi_splatnost_partnera = 4;
inline constexpr int kNejdelsi_splatnost_partnera = 60;

// Changes the partner of the current own company through the registry, its
// datum becoming `ted` (whole seconds), and writes its files. An error when
// no own company is loaded, the partner is not there (nothing changed) or
// the files could not be written (the registry holds the change then).
Result<void> Ulozit_zmenu_partnera(Kontext_aplikace& kontext, const QString& ID,
                                   const std::function<void(Tpartner&)>& zmena, DateTime ted);

// "Email:" typed: the text is judged (Posoudit_email) and stored only when
// it may be; an address the partner has already is not saved again.
Result<Posouzeni_emailu> Zadat_email_partnera(Kontext_aplikace& kontext, const QString& ID, const QString& text,
                                              DateTime ted);

// The partner's subject or body typed: both stored as the partner's own,
// and "Použít obecný:" follows whether they equal the general template.
Result<void> Zadat_sablonu_partnera(Kontext_aplikace& kontext, const QString& ID, const QString& predmet,
                                    const QString& telo, DateTime ted);
// "Použít obecný:" ticked: the partner uses the general template and its
// texts become the general ones. Unticked: the texts given (the fields) are
// the partner's own template.
Result<void> Pouzit_obecnou_sablonu(Kontext_aplikace& kontext, const QString& ID, bool pouzit, const QString& predmet,
                                    const QString& telo, DateTime ted);

// The due period: the partner's own (kept within the allowed days), or none
// for the company's general one.
Result<void> Nastavit_dobu_splatnosti_partnera(Kontext_aplikace& kontext, const QString& ID, std::optional<int> dny,
                                               DateTime ted);
// The form of payment: the partner's own, or none for the general one.
Result<void> Nastavit_formu_uhrady_partnera(Kontext_aplikace& kontext, const QString& ID,
                                            std::optional<Tforma_uhrady> forma, DateTime ted);

// Reminders. A partner's reminder is named by its record (which stays the
// same while the partner is changed); the page shows them by days.

// The general reminders as the settings page has them now, each as the
// record a partner's reminder follows: the registry keeps one record per
// day count (a reminder follows the general one of its days, as its file
// says), whose texts are brought up to date here.
std::vector<const Tupominka*> Obecne_upominky(Kontext_aplikace& kontext);
// "Přidat upomínku": an empty reminder with the first free day from 0 up;
// an error when every day is taken.
Result<const Tupominka*> Pridat_upominku_partnera(Kontext_aplikace& kontext, const QString& ID, DateTime ted);
// The reminder's subject and body typed: its own texts, then it follows the
// general reminder with the same texts and days, if there is one.
Result<void> Zadat_texty_upominky(Kontext_aplikace& kontext, const QString& ID, const Tupominka* upominka,
                                  const QString& predmet, const QString& telo, DateTime ted);
// The days changed: a count another reminder of the partner has moves on
// in the direction of the change to a free one (reminder_rules.h); then the
// reminder follows a general one as above. Answers the days it got.
Result<int> Zmenit_dny_upominky(Kontext_aplikace& kontext, const QString& ID, const Tupominka* upominka, int dny,
                                DateTime ted);
// "Použít obecný:" of a reminder: following the general reminder (one of
// Obecne_upominky) copies its texts and days; none: the reminder keeps the
// texts it shows as its own.
Result<void> Navazat_upominku(Kontext_aplikace& kontext, const QString& ID, const Tupominka* upominka,
                              const Tupominka* obecna, DateTime ted);
// "Odebrat" of a reminder's tab.
Result<void> Odebrat_upominku_partnera(Kontext_aplikace& kontext, const QString& ID, const Tupominka* upominka,
                                       DateTime ted);

// "Odebrat partnera": possible only for a partner without documents and
// cash receipts that is not the partner of the invoice being edited
// (`partner_editoru`); the user is asked first ("Odebrání partnera"). True
// when the partner was removed, false when the user said No; an error when
// it may not be removed or its files could not be removed.
inline const char* const kTitulek_odebrani_partnera = "Odebrání partnera";
inline const char* const kOtazka_odebrani_partnera = "Opravdu chceš tohoto partnera odebrat?";
Result<bool> Odebrat_partnera_po_dotazu(Kontext_aplikace& kontext, const QString& ID, const Tpartner* partner_editoru,
                                        DateTime ted);

} // namespace zel
