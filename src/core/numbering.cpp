// Document numbering. Tokens are replaced at their first occurrence; the
// sequence value is read back from existing numbers at the position where
// the run of P stands. Formats are checked before use so that a repeated
// token or a stray brace cannot produce a malformed number.

#include "core/numbering.h"

#include "core/registry.h"

#include <QRegularExpression>

namespace zel {

namespace {

// Width is the length of the token's text in a generated number, so positions can be computed
// before the date is known.
struct DateToken {
    const char* token;
    int width;
};
constexpr DateToken kDateTokens[] = {{"{RR}", 4}, {"{R}", 2}, {"{M}", 2}, {"{D}", 2}};

// Any token other than the first three is taken as the day; the month 3 gives "03".
QString datePart(const DateToken& t, const QDate& d)
{
    const QString token = QLatin1String(t.token);
    if (token == QLatin1String("{RR}"))
        return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    if (token == QLatin1String("{R}"))
        return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
    if (token == QLatin1String("{M}"))
        return QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Only the first occurrence is replaced; ZkontrolovatCislo rejects formats that repeat a date
// token.
QString replaceFirst(QString text, const QString& what, const QString& with)
{
    const auto i = text.indexOf(what);
    if (i >= 0)
        text.replace(i, what.size(), with);
    return text;
}

// The sequence token's place once the date tokens are replaced by text of
// their widths: the position of "{P" and the run length of P.
struct SequencePlace {
    qsizetype position = -1;
    int width = 0;
};

// With the date tokens blanked to their widths, the position is where the sequence run starts in a
// real number: "{R}{M}{D}{PPPP}" becomes six spaces and "{PPPP}", giving position 6 and width 4.
SequencePlace sequencePlace(const QString& format)
{
    QString blanked = format;
    for (const auto& t : kDateTokens)
        blanked = replaceFirst(blanked, QLatin1String(t.token), QString(t.width, QLatin1Char(' ')));
    SequencePlace place;
    place.position = blanked.indexOf(QLatin1String("{P"));
    if (place.position < 0)
        return place;
    qsizetype i = place.position + 1;
    while (i < blanked.size() && blanked[i] == u'P') {
        ++place.width;
        ++i;
    }
    return place;
}

// The receipt type pairs with the receipt direction; every other type pairs with the other
// direction.
bool sameDirection(Ttyp_dokladu typ, Tpokladni_doklad_smer smer)
{
    return (typ == Ttyp_dokladu::prijmovy_pokladni) == (smer == Tpokladni_doklad_smer::prijmovy);
}

// Every number used in the direction: invoices of the direction, or the cash
// receipts of the type's direction.
bool numberUsed(const Registr& registr, Ttyp_dokladu typ, Tsmer smer, const QString& cislo)
{
    // Invoice types are looked up by direction in the registry; for cash receipts smer plays no
    // part.
    if (Je_fakturou(typ))
        return registr.Najit_fakturu(smer, cislo) != nullptr;
    for (const auto& d : registr.pokladni_doklady())
        if (sameDirection(typ, d->smer) && d->cislo == cislo)
            return true;
    return false;
}

// Czech plural of "znak": no ending for 0 and 1, "y" for 2 to 4, "ů" from 5 on, so 8 gives " (8
// znaků)".
QString lengthNote(qsizetype length)
{
    QString ending;
    if (length >= 5)
        ending = QStringLiteral("ů");
    else if (length >= 2)
        ending = QStringLiteral("y");
    return QStringLiteral(" (%1 znak%2)").arg(length).arg(ending);
}

} // namespace

QString Vychozi_format_cisla(Ttyp_dokladu typ)
{
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return QStringLiteral("{R}{M}{D}{PPPP}");
    case Ttyp_dokladu::proforma:
        return QStringLiteral("1{R}{M}{D}{PPP}");
    case Ttyp_dokladu::zalohova:
        return QStringLiteral("2{R}{M}{D}{PPP}");
    case Ttyp_dokladu::opravny_doklad:
        return QStringLiteral("3{R}{M}{D}{PPP}");
    case Ttyp_dokladu::storno:
        return QStringLiteral("4{R}{M}{D}{PPP}");
    case Ttyp_dokladu::prijmovy_pokladni:
        return QStringLiteral("PP{R}{M}{D}{PPPP}");
    case Ttyp_dokladu::vydajovy_pokladni:
        return QStringLiteral("VP{R}{M}{D}{PPPP}");
    }
    return {};
}

// The first test is a quick reject; the regular expression then counts whole {P...} tokens, and
// removing every known token leaves any brace that belongs to none. "{R}{PPP}}" keeps a "}" and
// fails.
Result<void> ZkontrolovatCislo(const QString& format)
{
    if (!format.contains(QLatin1String("{P")) || !format.contains(QLatin1String("P}")))
        return fail(QStringLiteral("Číslo musí obsahovat pořadové číslo {P}"));
    for (const auto& t : kDateTokens) {
        const QString token = QLatin1String(t.token);
        if (format.count(token) > 1)
            return fail(QStringLiteral("Značka %1 smí být ve formátu čísla jen jednou.").arg(token));
    }
    // Take out the tokens; whatever brace is left belongs to none of them.
    static const QRegularExpression tokens(QStringLiteral("\\{(RR|R|M|D|P+)\\}"));
    QString rest = format;
    const qsizetype sequences = format.count(QRegularExpression(QStringLiteral("\\{P+\\}")));
    rest.remove(tokens);
    if (sequences == 0)
        return fail(QStringLiteral("Číslo musí obsahovat pořadové číslo {P}"));
    if (sequences > 1)
        return fail(QStringLiteral("Formát čísla smí obsahovat pořadové číslo {P} jen jednou."));
    if (rest.contains(u'{') || rest.contains(u'}'))
        return fail(QStringLiteral("Formát čísla obsahuje složenou závorku, která nepatří k žádné značce."));
    return {};
}

// Each date token present is checked at its own position: the other date tokens are blanked to
// their widths and the sequence token becomes its bare P run. For "{R}{M}{D}{PPP}" the {M} check
// sees "  {M}  PPP", so characters 2 and 3 of the number must be the month. A format without date
// tokens always matches; a number too short fails.
bool Stejne_obdobi(const QString& cislo, const QString& format, const QDate& datum)
{
    QString plain = format;
    static const QRegularExpression seq(QStringLiteral("\\{(P+)\\}"));
    const auto m = seq.match(plain);
    if (m.hasMatch())
        plain.replace(m.capturedStart(), m.capturedLength(), m.captured(1));
    for (const auto& t : kDateTokens) {
        const QString token = QLatin1String(t.token);
        if (!plain.contains(token))
            continue;
        QString others = plain;
        for (const auto& o : kDateTokens)
            if (&o != &t)
                others = replaceFirst(others, QLatin1String(o.token), QString(o.width, QLatin1Char(' ')));
        const auto pos = others.indexOf(token);
        if (cislo.mid(pos, t.width) != datePart(t, datum))
            return false;
    }
    return true;
}

// An empty format gives an empty number and one without "{P" gives "0". After the date tokens are
// replaced, a validated format has only the sequence token's braces left, so the first "{" is at p
// and, once removed, N[p] is the first P of the run of width w.
Result<QString> Nove_cislo(const Registr& registr, Ttyp_dokladu typ, Tsmer smer, const QString& format,
                           const QDate& datum)
{
    if (format.isEmpty())
        return QString();
    if (!format.contains(QLatin1String("{P")))
        return QStringLiteral("0");
    if (auto ok = ZkontrolovatCislo(format); !ok)
        return fail(ok.error());

    QString N = format;
    for (const auto& t : kDateTokens)
        N = replaceFirst(N, QLatin1String(t.token), datePart(t, datum));
    const qsizetype p = N.indexOf(QLatin1String("{P"));
    N.remove(N.indexOf(u'{'), 1);
    N.remove(N.indexOf(u'}'), 1);
    int w = 0;
    while (p + w < N.size() && N[p + w] == u'P')
        ++w;

    // Only numbers made with exactly this format in the same period count; the run must be w
    // digits, and the next value is one past the largest, so runs 0007 and 0012 give 13.
    auto consider = [&](const QString& cislo, const QString& jeho_format, qlonglong& best) {
        if (jeho_format != format || !Stejne_obdobi(cislo, format, datum))
            return;
        const QString digits = cislo.mid(p, w);
        bool isNumber = digits.size() == w;
        for (QChar c : digits)
            isNumber = isNumber && c >= u'0' && c <= u'9';
        if (!isNumber)
            return; // not made from this format after all: no part of the sequence
        best = std::max(best, digits.toLongLong() + 1);
    };

    // The first number of a period has sequence 1, e.g. "001" for {PPP}.
    qlonglong value = 1;
    if (Je_fakturou(typ)) {
        // Invoices count only within the same type and direction; cash receipts count across both
        // receipt types of one direction.
        for (const auto& f : registr.faktury())
            if (f->typ == typ && f->smer == smer)
                consider(f->cislo, f->format_cisla, value);
    } else {
        for (const auto& d : registr.pokladni_doklady())
            if (sameDirection(typ, d->smer))
                consider(d->cislo, d->format_cisla, value);
    }

    // A number that outgrew its run reads back by the run's width only, and a
    // hand-typed number may match a generated one: go on until the number is free.
    for (;;) {
        // rightJustified never truncates, so 1000 under {PPP} lengthens the number by one
        // character.
        QString digits = QString::number(value).rightJustified(w, QLatin1Char('0'));
        QString number = N;
        number.replace(p, w, digits);
        if (!numberUsed(registr, typ, smer, number))
            return number;
        ++value;
    }
}

// The run is cut from the number at its place in the format; a shorter number gives fewer
// characters or none.
QString Vzit_poradove_cislo(const QString& cislo, const QString& format)
{
    if (format.isEmpty())
        return QStringLiteral("0");
    const SequencePlace place = sequencePlace(format);
    if (place.position < 0)
        return QStringLiteral("0");
    return cislo.mid(place.position, place.width);
}

// Collects up to ten digits from the end, skipping other characters: "AB12-345" gives "12345", and
// a number with twelve digits keeps its last ten.
QString Variabilni_symbol(const QString& cislo)
{
    QString digits;
    for (qsizetype i = cislo.size() - 1; i >= 0 && digits.size() < 10; --i)
        if (cislo[i] >= u'0' && cislo[i] <= u'9')
            digits.prepend(cislo[i]);
    return digits;
}

// The preview always uses the outgoing direction; an invalid or empty format gives no text.
// Invoice types also show the variable symbol, e.g. "1234 (4 znaky)".
QString Ukazka_cisla(const Registr& registr, Ttyp_dokladu typ, const QString& format, const QDate& dnes)
{
    const Result<QString> S = Nove_cislo(registr, typ, Tsmer::odchozi, format, dnes);
    if (!S || S->isEmpty())
        return {};
    QString text = *S + lengthNote(S->size());
    if (Je_fakturou(typ)) {
        const QString vs = Variabilni_symbol(*S);
        text += QStringLiteral(", VS: ") + vs + lengthNote(vs.size());
    }
    return text;
}

Rucni_cislo Zkontrolovat_rucni_cislo(const Registr& registr, Tsmer smer, const QString& napsane, const QString& puvodni,
                                     const QString& vygenerovane, const QString& format, const Tfaktura* upravovana)
{
    Rucni_cislo r;
    // An empty, unchanged or freshly generated number needs no question and returns r as
    // constructed.
    if (napsane.isEmpty() || napsane == puvodni || napsane == vygenerovane)
        return r;
    // Only invoices of the same direction are searched, leaving out the one being edited.
    for (const auto& f : registr.faktury()) {
        if (f->smer == smer && f->cislo == napsane && f != upravovana) {
            r.vysledek = Rucni_cislo::Vysledek::pouzito;
            r.zprava = QStringLiteral("Číslo faktury ") + napsane + QStringLiteral(" je již použito.");
            r.titulek = QStringLiteral("Změna čísla faktury");
            return r;
        }
    }
    // Equal length to the generated number suggests the format was kept, so the user is asked; any
    // other length is taken as a number outside the format.
    if (napsane.size() == vygenerovane.size()) {
        r.vysledek = Rucni_cislo::Vysledek::zeptat_se;
        r.zprava = QStringLiteral("Zůstal zachován formát čísla: ") + format + QStringLiteral("?");
        r.titulek = QStringLiteral("Změna formátu čísla");
        return r;
    }
    r.vysledek = Rucni_cislo::Vysledek::bez_formatu;
    return r;
}

} // namespace zel
