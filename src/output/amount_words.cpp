// The two amount-in-words algorithms. Groups of three digits from the
// billions down; each group's hundreds, tens and ones come from word tables,
// followed by the group's name in the grammatical number its value asks for.

#include "output/amount_words.h"

#include <cassert>

namespace zel {

namespace {

const char* const kOnesCs[] = {"", "jedna", "dva", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"};
const char* const kTeensCs[] = {"",        "jedenáct", "dvanáct",  "třináct", "čtrnáct",
                                "patnáct", "šestnáct", "sedmnáct", "osmnáct", "devatenáct"};
const char* const kTensCs[] = {"",        "",        "dvacet",    "třicet",   "čtyřicet",
                               "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"};
// Group names by group (1 thousands, 2 millions, 3 billions) and form.
const char* const kGroupOneCs[] = {"", "tisíc", "milion", "miliarda"};
const char* const kGroupFewCs[] = {"", "tisíce", "miliony", "miliardy"};
const char* const kGroupManyCs[] = {"", "tisíc", "milionů", "miliard"};

const char* const kOnesEn[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const kTeensEn[] = {"",        "eleven",  "twelve",    "thirteen", "fourteen",
                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTensEn[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kGroupEn[] = {"", "thousand", "million", "billion"};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

std::int64_t power1000(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 1000;
    return p;
}

// The whole units of |castka| and whether it is negative.
std::int64_t wholeUnits(Money castka, bool* negative)
{
    *negative = castka.units() < 0;
    const std::int64_t a = *negative ? -castka.units() : castka.units();
    const std::int64_t whole = a / Money::kScale;
    assert(whole <= kNejvetsi_castka_slovy && "amount in words out of range");
    return whole;
}

// Calls `group(n, t)` for each non-zero group of three digits of W, from
// the billions (n = 3) down to the units (n = 0).
template <typename Group> void forEachGroup(std::int64_t W, Group group)
{
    for (int n = 3; n >= 0; --n) {
        if (W < power1000(n))
            continue;
        const int t = static_cast<int>((W % power1000(n + 1)) / power1000(n));
        if (t != 0)
            group(n, t);
    }
}

} // namespace

QString Castka_slovy_cesky(Money castka)
{
    bool negative = false;
    const std::int64_t W = wholeUnits(castka, &negative);
    QString out = negative ? QStringLiteral("mínus") : QString();
    forEachGroup(W, [&](int n, int t) {
        const int h = t / 100;
        if (h >= 5)
            out += u8(kOnesCs[h]) + QStringLiteral("set");
        else if (h >= 3)
            out += u8(kOnesCs[h]) + QStringLiteral("sta");
        else if (h == 2)
            out += QStringLiteral("dvěstě");
        else if (h == 1)
            out += QStringLiteral("sto");
        const int z = t % 100;
        if (z >= 20)
            out += u8(kTensCs[z / 10]);
        else if (z >= 11)
            out += u8(kTeensCs[z - 10]);
        else if (z == 10)
            out += QStringLiteral("deset");
        const int o = z % 10;
        if ((z < 10 || z > 19) && o > 0) {
            if (o == 1 && (n == 1 || n == 2))
                out += QStringLiteral("jeden");
            else if (o == 2 && n == 3)
                out += QStringLiteral("dvě");
            else
                out += u8(kOnesCs[o]);
        }
        if (n > 0)
            out += u8(t >= 5 ? kGroupManyCs[n] : t >= 2 ? kGroupFewCs[n] : kGroupOneCs[n]);
    });
    return W == 0 ? QString() : out;
}

QString Castka_slovy_anglicky(Money castka)
{
    bool negative = false;
    const std::int64_t W = wholeUnits(castka, &negative);
    QString out = negative ? QStringLiteral("minus") : QString();
    forEachGroup(W, [&](int n, int t) {
        const int h = t / 100;
        if (h >= 1)
            out += u8(kOnesEn[h]) + QStringLiteral(" hundred");
        const int z = t % 100;
        if (z >= 20)
            out += u' ' + u8(kTensEn[z / 10]);
        else if (z >= 11)
            out += u' ' + u8(kTeensEn[z - 10]);
        else if (z == 10)
            out += QStringLiteral(" ten");
        const int o = z % 10;
        if ((z < 10 || z > 19) && o > 0)
            out += (z >= 20 ? QStringLiteral("-") : QStringLiteral(" ")) + u8(kOnesEn[o]);
        if (n > 0)
            out += u' ' + u8(kGroupEn[n]) + QStringLiteral(", ");
    });
    if (W == 0)
        return {};
    // The group separator after the last group would end the text in ", "
    // (or double the blank before a group's leading blank); and "minus" needs a blank before a group that starts with its hundreds.
    if (out.endsWith(QLatin1String(", ")))
        out.chop(2);
    out.replace(QStringLiteral(",  "), QStringLiteral(", "));
    if (negative && out.size() > 5 && out[5] != u' ')
        out.insert(5, u' ');
    return out;
}

} // namespace zel
