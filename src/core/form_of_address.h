#pragma once
// The form of address. The program's own texts are written in the informal
// form (chceš, máš, tvůj); unless the user chose "Tykání:", they are shown in
// the formal form (chcete, máte, váš), rewritten by a fixed, ordered list of
// text replacements. The list is built once from three small tables (base
// phrases, pronouns, verb endings) by adding the forms at the start of a
// line and of a sentence, before punctuation, and with the conditional
// "-li"; one phrase (" jej") is protected from the replacements.
//
// The list is fixed, so the program's informal texts are written to suit
// it: a verb form is converted only before a blank, a punctuation mark, a
// line break or "-li" ("napiš", "zavři" and other imperatives outside its
// endings stay informal); a verb right before "jej", "její" or "jejich"
// stays informal (the protected " jej" takes the blank it needs);
// "tvůj" before a blank or a mark comes out as "váte"; "v tvém" as
// "v vašem".

#include <QString>

#include <vector>

namespace zel {

// One replacement: every occurrence of the informal text becomes the formal
// one (case-sensitively).
struct Nahrada_osloveni {
    QString neformalni;
    QString formalni;
    bool operator==(const Nahrada_osloveni&) const = default;
};

// Builds the replacement list from its tables (a pure function: every call
// gives the same list). A pair added under an informal text already in the
// list (compared without regard to letter case) replaces that pair's formal
// text where it stands.
std::vector<Nahrada_osloveni> Sestavit_nahrady_osloveni();

// The list the program applies, built on first use.
const std::vector<Nahrada_osloveni>& Nahrady_osloveni();

// Texts the replacements must leave alone, each hidden behind its
// placeholder while they run (" jej" would otherwise become " jejte").
struct Vyjimka_osloveni {
    QString zastupce;
    QString text;
};
const std::vector<Vyjimka_osloveni>& Vyjimky_osloveni();

// The informal text in the formal form: the protected texts hidden, every
// replacement applied in the list's order, the protected texts restored.
QString Vykat(const QString& text);

} // namespace zel
