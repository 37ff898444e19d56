#pragma once
// The partner register's own rules: the count under the register, the
// e-mail address a partner may be given, and when a partner's templates
// count as the general ones.

#include "core/model.h"

#include <QString>

#include <vector>

namespace zel {

// "Celkem 1 partner", "Celkem 3 partneři", "Celkem 6 partnerů" (0 too: "Celkem 0 partnerů").
QString Celkem_partneru(int pocet);

// An e-mail address as the program takes it: one address, matched whole
// (a local part, "@", a domain ending in a dot and two to four letters).
bool Je_platny_email(const QString& text);

// What the partner's "Email:" makes of a typed text: an empty text is stored
// and clears the label, a valid address is stored ("Je validní"), anything
// else is not stored ("Není validní") and the partner keeps its address.
struct Posouzeni_emailu {
    bool ulozit = false;
    QString popisek;
};
Posouzeni_emailu Posoudit_email(const QString& text);
inline const char* const kEmail_validni = "Je validní";
inline const char* const kEmail_nevalidni = "Není validní";

// A partner's outgoing-document template counts as the general one exactly
// when its subject and body equal the general ones.
bool Je_obecna_sablona(const QString& predmet, const QString& telo, const Tsablona_emailu& obecna);

// The general reminder a partner's reminder follows: the first whose subject,
// body and days all equal its own; none without such a one.
const Tupominka* Shodna_obecna_upominka(const QString& predmet, const QString& telo, int pocet_dni,
                                        const std::vector<const Tupominka*>& obecne);

// The texts a partner's reminder shows and sends: the general one's when it
// follows one, else its own.
const Tupominka& Texty_upominky(const Tupominka& upominka);

} // namespace zel
