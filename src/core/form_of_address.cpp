// The replacement list is built in fixed steps, each adding forms of the
// pairs collected so far; the order matters, because the list is applied in
// it and an earlier pair changes the text the later ones see.

#include "core/form_of_address.h"

#include <initializer_list>

namespace zel {

namespace {

using Pair = Nahrada_osloveni;

// Phrases that are only ever replaced as they stand.
std::vector<Pair> basePairs()
{
    return {{QStringLiteral(" ti "), QStringLiteral(" vám ")},
            {QStringLiteral(" o tobě "), QStringLiteral(" o vás ")},
            {QStringLiteral(" tebou "), QStringLiteral(" vámi ")},
            {QStringLiteral(" bys "), QStringLiteral(" byste ")},
            {QStringLiteral(" tvém"), QStringLiteral(" vašem")}};
}

// Pronouns and "jsi", which also start sentences.
std::vector<Pair> pronounPairs()
{
    return {
        {QStringLiteral(" ty "), QStringLiteral(" vy ")},      {QStringLiteral(" tebe "), QStringLiteral(" vás ")},
        {QStringLiteral(" tobě "), QStringLiteral(" vám ")},   {QStringLiteral(" jsi "), QStringLiteral(" jste ")},
        {QStringLiteral(" tvého"), QStringLiteral(" vašeho")}, {QStringLiteral(" tvoje"), QStringLiteral(" vaše")},
        {QStringLiteral(" tvoji"), QStringLiteral(" vaši")},   {QStringLiteral(" tvojí"), QStringLiteral(" vaší")},
        {QStringLiteral(" tvůj"), QStringLiteral(" váš")},     {QStringLiteral(" tvých"), QStringLiteral(" vašich")},
        {QStringLiteral(" tvým"), QStringLiteral(" vaším")}};
}

// Endings of verbs in the second person singular and the imperative.
std::vector<Pair> verbEndingPairs()
{
    return {{QStringLiteral("áš "), QStringLiteral("áte ")},  {QStringLiteral("ej "), QStringLiteral("ejte ")},
            {QStringLiteral("uj "), QStringLiteral("ujte ")}, {QStringLiteral("eš "), QStringLiteral("ete ")},
            {QStringLiteral("íš "), QStringLiteral("íte ")},  {QStringLiteral("lož "), QStringLiteral("ložte ")}};
}

// Adds a pair at the end, or, when its informal text is in the list already
// (in any letter case), gives that pair the new formal text in its place.
void add(std::vector<Pair>& list, const Pair& pair)
{
    for (Pair& p : list) {
        if (p.neformalni.compare(pair.neformalni, Qt::CaseInsensitive) == 0) {
            p.formalni = pair.formalni;
            return;
        }
    }
    list.push_back(pair);
}

void addAll(std::vector<Pair>& list, const std::vector<Pair>& pairs)
{
    for (const Pair& p : pairs)
        add(list, p);
}

// The pair with the first character of both texts replaced.
Pair withStart(const Pair& p, const QString& start)
{
    return {start + p.neformalni.mid(1), start + p.formalni.mid(1)};
}

// The pair with the last character of both texts replaced.
Pair withEnd(const Pair& p, const QString& end)
{
    return {p.neformalni.chopped(1) + end, p.formalni.chopped(1) + end};
}

QString capitalized(const QString& text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

} // namespace

std::vector<Nahrada_osloveni> Sestavit_nahrady_osloveni()
{
    const std::vector<Pair> pronouns = pronounPairs();
    std::vector<Pair> list;
    addAll(list, basePairs());
    addAll(list, pronouns);

    // At the start of a line, in HTML text and in plain text.
    std::vector<Pair> collected;
    for (const Pair& p : list) {
        collected.push_back(withStart(p, QStringLiteral("<br>")));
        collected.push_back(withStart(p, QStringLiteral("\r")));
    }
    // At the start of a sentence: "Ty " becomes "Vy ".
    for (const Pair& p : pronouns)
        collected.push_back({capitalized(p.neformalni.mid(1)), capitalized(p.formalni.mid(1))});
    addAll(list, collected);
    addAll(list, verbEndingPairs());

    // Before a line break or a punctuation mark instead of a blank.
    const std::initializer_list<QString> marks = {QStringLiteral("\r"), QStringLiteral(","),   QStringLiteral(","),
                                                  QStringLiteral("."),  QStringLiteral(":"),   QStringLiteral("?"),
                                                  QStringLiteral("!"),  QStringLiteral("<br>")};
    collected.clear();
    for (const Pair& p : list) {
        if (!p.formalni.endsWith(u' '))
            continue;
        for (const QString& mark : marks)
            collected.push_back(withEnd(p, mark));
    }
    addAll(list, collected);

    // The conditional: "jsi-li" becomes "jste-li".
    collected.clear();
    for (const Pair& p : list)
        collected.push_back(withEnd(p, QStringLiteral("-li")));
    addAll(list, collected);
    return list;
}

const std::vector<Nahrada_osloveni>& Nahrady_osloveni()
{
    static const std::vector<Nahrada_osloveni> list = Sestavit_nahrady_osloveni();
    return list;
}

const std::vector<Vyjimka_osloveni>& Vyjimky_osloveni()
{
    static const std::vector<Vyjimka_osloveni> exceptions = {
        {QStringLiteral("výjímka0"), QStringLiteral(" jej")},
    };
    return exceptions;
}

QString Vykat(const QString& text)
{
    QString out = text;
    const auto& exceptions = Vyjimky_osloveni();
    for (const Vyjimka_osloveni& e : exceptions)
        out.replace(e.text, e.zastupce, Qt::CaseSensitive);
    for (const Nahrada_osloveni& p : Nahrady_osloveni())
        out.replace(p.neformalni, p.formalni, Qt::CaseSensitive);
    for (const Vyjimka_osloveni& e : exceptions)
        out.replace(e.zastupce, e.text, Qt::CaseSensitive);
    return out;
}

} // namespace zel
