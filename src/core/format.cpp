// Texts of money, numbers, dates, addresses and bank accounts. Every reader is
// total: a text that is not a valid number reads as 0, never as an error, as
// the screens and files expect.

#include "core/format.h"

#include "core/registry.h"

#include <QRegularExpression>

namespace zel {

namespace {

// Reads [sign] digits [thousands separators within the whole part] [decimal
// separator digits]; more than four decimals are rounded R4. Empty when the
// text is not such a number.
std::optional<Money> parseMoney(const QString& text, QChar decimal, QChar thousands)
{
    // A leading "+" or "-" is read once; the digits build the magnitude and the sign is applied
    // only at the end, so "-0,5" gives -5000 units.
    int i = 0;
    const int n = static_cast<int>(text.size());
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Thousands separators are accepted only between groups of three digits
    // ("1,234.50"); anything else is no number ("1234,50" with a point).
    __int128 whole = 0;
    // digits counts every whole digit, so "0" and "007" are numbers, while significant counts only
    // those from the first non-zero one on; a text past 15 of them is no number.
    int digits = 0;
    int significant = 0;
    // groupDigits counts the digits since the last thousands separator; grouped turns true at the
    // first separator and stays so.
    int groupDigits = 0;
    bool grouped = false;
    while (i < n) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            whole = whole * 10 + (c.unicode() - '0');
            // Leading zeros hold no value and count against no limit.
            if (whole != 0 && ++significant > 15)
                return std::nullopt;
            ++digits;
            ++groupDigits;
        } else if (c == thousands && thousands != decimal) {
            // The first group may hold one to three digits, every later group exactly three; a
            // separator with no digit before it fails. With "," as the separator, "1,234,567"
            // passes, while "1234,567" (a first group of four) and ",5" fail.
            if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
        ++i;
    }
    // The last group must also be complete: "1,23" with "," as the separator is no number.
    if (grouped && groupDigits != 3)
        return std::nullopt;
    __int128 frac = 0;
    __int128 fracScale = 1;
    int fracDigits = 0;
    if (i < n && text[i] == decimal) {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            // Digits past the eighteenth are accepted but not counted. With whole below 10^15 and
            // fracScale at most 10^18, the products below stay under 10^37, inside __int128.
            if (fracDigits < 18) {
                frac = frac * 10 + (text[i].unicode() - '0');
                fracScale *= 10;
            }
            ++fracDigits;
            ++i;
        }
    }
    // The whole text must be consumed, and at least one digit must be seen: a lone sign or a lone
    // decimal separator is no number, while "5," and ",5" are numbers.
    if (i != n || (digits == 0 && fracDigits == 0))
        return std::nullopt;
    // In money units: (whole + frac / fracScale) * 10^4, rounded R4.
    const __int128 num = (whole * fracScale + frac) * Money::kScale;
    // Rounding is half to even: "0,00005" gives num 50000 over fracScale 100000, q 0 and r exactly
    // half, so it stays 0 units; "0,00015" gives q 1 and r half, and odd q rounds up to 2 units.
    const __int128 q = num / fracScale;
    const __int128 r = num % fracScale;
    __int128 units = q;
    if (r * 2 > fracScale || (r * 2 == fracScale && (q % 2) != 0))
        ++units;
    // Fifteen nines pass the digit limit but make about 9.99·10^18 units, above INT64_MAX, so that
    // text is no number too.
    if (units > static_cast<__int128>(INT64_MAX))
        return std::nullopt;
    return Money::fromUnits(static_cast<std::int64_t>(negative ? -units : units));
}

// Only U+0020 is removed; a tab or any other blank stays in the text and makes it no number.
QString removeBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// "1234.5" style digits of |units| with the given separators and a fixed
// number of decimals (0 to 4).
QString digitsOf(std::int64_t units, int decimals, QChar decimal, QChar thousands)
{
    // The magnitude is taken in unsigned arithmetic, so even INT64_MIN has one. The sign is left
    // to the callers.
    const unsigned long long a =
        units < 0 ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    QString whole = QString::number(a / Money::kScale);
    if (!thousands.isNull()) {
        // Separators are inserted from the right in steps of three: 1234567 becomes "1 234 567". A
        // null thousands character means no grouping.
        for (int pos = static_cast<int>(whole.size()) - 3; pos > 0; pos -= 3)
            whole.insert(pos, thousands);
    }
    if (decimals == 0)
        return whole;
    // The fraction is padded to four digits, then cut to the requested count without rounding:
    // 12345 units with two decimals gives "1,23". Callers round first.
    QString frac = QStringLiteral("%1").arg(a % Money::kScale, 4, 10, QLatin1Char('0')).left(decimals);
    return whole + decimal + frac;
}

QString shortestDecimal(std::int64_t units, QChar decimal)
{
    // Four decimals are written, then trailing zeros and a bare separator are dropped: 15000 units
    // gives "1,5", 20000 gives "2", 0 gives "0".
    QString text = digitsOf(units, 4, decimal, QChar());
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(decimal))
        text.chop(1);
    return units < 0 ? QLatin1Char('-') + text : text;
}

// Places the number and the symbol by the currency's layout codes.
QString layout(const QString& number, const QString& symbol, bool negative, int format, int negativeFormat)
{
    // The number arrives unsigned. A negative amount is marked only by the "-" or the parentheses
    // placed here. An unknown positive code is laid out as code 3 ("N S"), an unknown negative
    // code as code 15 ("(N S)").
    const QString& S = symbol;
    const QString& N = number;
    if (!negative) {
        switch (format) {
        case 0:
            return S + N;
        case 1:
            return N + S;
        case 2:
            return S + u' ' + N;
        default:
            return N + u' ' + S;
        }
    }
    switch (negativeFormat) {
    case 0:
        return u'(' + S + N + u')';
    case 1:
        return u'-' + S + N;
    case 2:
        return S + u'-' + N;
    case 3:
        return S + N + u'-';
    case 4:
        return u'(' + N + S + u')';
    case 5:
        return u'-' + N + S;
    case 6:
        return N + u'-' + S;
    case 7:
        return N + S + u'-';
    case 8:
        return u'-' + N + u' ' + S;
    case 9:
        return u'-' + S + u' ' + N;
    case 10:
        return N + u' ' + S + u'-';
    case 11:
        return S + u' ' + N + u'-';
    case 12:
        return S + u' ' + u'-' + N;
    case 13:
        return N + u'-' + u' ' + S;
    case 14:
        return u'(' + S + u' ' + N + u')';
    default:
        return u'(' + N + u' ' + S + u')';
    }
}

QString moneyText(Money castka, const Tmena* mena, bool withSymbol)
{
    // The sign is taken from the rounded value, so an amount that rounds to zero shows no minus.
    const Money rounded = R2(Exact(castka));
    const QChar decimal = mena ? mena->desetinny_oddelovac : QChar(program_format::desetinny_oddelovac);
    const QChar thousands = mena ? mena->tisicinny_oddelovac : QChar(program_format::tisicinny_oddelovac);
    const QString symbol =
        withSymbol ? (mena ? mena->zkratka : QString::fromUtf8(program_format::symbol_meny)) : QString();
    // Without a currency, the program's layout is used: code 3 for positive amounts ("1 234,50
    // Kč") and code 8 for negative ones ("-1 234,50 Kč").
    const int format = mena ? mena->format : 3;
    const int negativeFormat = mena ? mena->format_zaporneho_cisla : 8;
    const QString number = digitsOf(rounded.units(), 2, decimal, thousands);
    // Without a symbol the layouts leave a stray blank ("1 234,50 "), which trimmed removes.
    return layout(number, symbol, rounded.units() < 0, format, negativeFormat).trimmed();
}

} // namespace

QString Castka_na_text(Money castka, const Tmena* mena)
{
    return moneyText(castka, mena, false);
}
QString Castka_s_menou_na_text(Money castka, const Tmena* mena)
{
    return moneyText(castka, mena, true);
}

Money Text_na_castku(const QString& text)
{
    // Total reader: "abc" gives 0, and "1 234,5" (blanks removed) gives 1234,5.
    return parseMoney(removeBlanks(text), u',', u' ').value_or(Money());
}

std::optional<Money> Precist_castku(const QString& text)
{
    return parseMoney(removeBlanks(text), u',', u' ');
}

bool Je_cislo_mimo_rozsah(const QString& text)
{
    // The pattern accepts any decimal-comma number shape. A text that matches it but that
    // parseMoney rejects can only have failed on its size: past 15 significant digits or past
    // INT64_MAX units.
    static const QRegularExpression cislo(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = removeBlanks(text);
    return cislo.match(t).hasMatch() && !parseMoney(t, u',', u' ').has_value();
}

bool Je_platna_castka(const QString& text)
{
    return parseMoney(removeBlanks(text), u',', u' ').has_value();
}

bool Vice_nez_dve_desetiny(const QString& text)
{
    // Either mark counts as the decimal here, and the whole part may be empty: ",333" and "1.005"
    // are true, "1,50" is false.
    static const QRegularExpression cislo(QStringLiteral("^[+-]?\\d*[.,]\\d{3,}$"));
    return cislo.match(removeBlanks(text)).hasMatch();
}

Money Text_na_castku_s_teckou(const QString& text)
{
    return parseMoney(removeBlanks(text), u'.', u',').value_or(Money());
}

Quantity Text_na_cislo(const QString& text)
{
    // Only the first point becomes a comma, so "1.5" reads as 1,5 and "1.2.3" as no number, that
    // is 0. Blanks are not removed first; they pass only as thousands separators between groups of
    // three ("1 234").
    QString t = text;
    const auto dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        t[dot] = QLatin1Char(',');
    const Money m = parseMoney(t, u',', u' ').value_or(Money());
    return Quantity(static_cast<long double>(m.units()) / Money::kScale);
}

QString Castka_na_text_s_teckou(Money castka)
{
    return shortestDecimal(castka.units(), u'.');
}
QString Castka_na_prosty_text(Money castka)
{
    return shortestDecimal(castka.units(), u',');
}

QString Castka_na_text_souboru(Money castka)
{
    // Rounding before the digits and the sign keeps the two decimals exact and drops a minus from
    // an amount that rounds to zero.
    const Money rounded = R2(Exact(castka));
    const QString digits = digitsOf(rounded.units(), 2, QChar(program_format::desetinny_oddelovac), QChar());
    return rounded.units() < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {
QString quantityText(Quantity cislo, QChar decimal)
{
    // The scaled value is split into a whole part and a fraction padded to eight digits; trailing
    // zeros of the fraction are then dropped, together with the separator if nothing is left.
    const __int128 scaled = cislo.decimalScaled();
    const bool negative = scaled < 0;
    const __int128 a = negative ? -scaled : scaled;
    QString whole = QString::number(static_cast<qulonglong>(a / Quantity::kDecimalScale));
    QString frac =
        QStringLiteral("%1").arg(static_cast<qulonglong>(a % Quantity::kDecimalScale), 8, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString text = frac.isEmpty() ? whole : whole + decimal + frac;
    return negative ? QLatin1Char('-') + text : text;
}
} // namespace

QString Cislo_na_text_s_teckou(Quantity cislo)
{
    return quantityText(cislo, u'.');
}
QString Cislo_na_prosty_text(Quantity cislo)
{
    return quantityText(cislo, u',');
}

QString Datum_na_text_ISO(DateTime datum)
{
    return datum.toQDate().toString(QStringLiteral("yyyy-MM-dd"));
}
QString Datum_na_text(DateTime datum)
{
    return Datum_na_text_ISO(datum);
}

QString Cas_na_text_ISO(DateTime datum)
{
    return datum.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

DateTime Text_na_datum(const QString& text)
{
    // Exactly eight digits are required, read as year, month and day ("20240331"); any other text
    // gives an empty DateTime.
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    if (!eight.match(text).hasMatch())
        return DateTime();
    return DateTime::fromQDate(QDate(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt()));
}

DateTime Text_na_cas(const QString& text)
{
    // The month, day, hour, minute and second may have one or two digits. A missing time reads as
    // 00:00:00, and fractional seconds are matched but ignored. A month 13 or an hour 25 makes the
    // date or time invalid and gives an empty DateTime.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.\\d+)?)?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return DateTime();
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return DateTime();
    return DateTime::fromQDateTime(QDateTime(d, t));
}

DateTime Bez_milisekund(DateTime datum)
{
    return datum.withoutMilliseconds();
}

QString Formatovat_datum(const QString& vzor, const QDate& datum, const std::array<QString, 12>& kratke,
                         const std::array<QString, 12>& dlouhe)
{
    QString out;
    const int n = static_cast<int>(vzor.size());
    // The pattern is read left to right in runs of one letter, with letter case ignored. For
    // 2024-03-05, "d. mmmm yyyy" gives "5. " followed by dlouhe[2] and " 2024".
    for (int i = 0; i < n;) {
        const QChar c = vzor[i];
        // Text in single or double quotes is copied without the quotes. An unclosed quote copies
        // the rest of the pattern.
        if (c == u'\'' || c == u'"') {
            const auto end = vzor.indexOf(c, i + 1);
            const int stop = end < 0 ? n : static_cast<int>(end);
            out += vzor.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        // A run's length picks the form: "d" is unpadded and any longer run gives two digits;
        // "mmm" is the short month name and four or more m's the long one.
        int run = 1;
        while (i + run < n && vzor[i + run].toLower() == lower)
            ++run;
        if (lower == u'd') {
            out += run == 1 ? QString::number(datum.day())
                            : QStringLiteral("%1").arg(datum.day(), 2, 10, QLatin1Char('0'));
        } else if (lower == u'm') {
            const int m = datum.month();
            if (run == 1)
                out += QString::number(m);
            else if (run == 2)
                out += QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            else if (run == 3)
                out += kratke[m - 1];
            else
                out += dlouhe[m - 1];
        } else if (lower == u'y') {
            // One or two y's give the year modulo 100 as two digits; three or more give the full
            // year.
            out += run <= 2 ? QStringLiteral("%1").arg(datum.year() % 100, 2, 10, QLatin1Char('0'))
                            : QString::number(datum.year());
        } else if (c == u'/') {
            // Each "/" in the run becomes the program's date separator, so "dd/mm/yyyy" gives
            // "05-03-2024". Any other character is copied unchanged.
            out += QString(run, QChar(program_format::oddelovac_data));
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

QString Datum_dokladu(DateTime datum, const Tjazyk& jazyk)
{
    return Formatovat_datum(jazyk.format_data, datum.toQDate(), jazyk.mesice_kratky_format, jazyk.mesice_dlouhy_format);
}

QString Nazev_zeme(const QString& nazev_zeme, const QString& zdrojovy, const QString& cilovy, const Registr& registr)
{
    // The name is mapped to a country code in the source language, then looked up by that code in
    // the target language's list. An unknown name, code or language gives an empty text.
    const QString kod = registr.Kod_zeme(zdrojovy, nazev_zeme);
    const Tjazyk* cil = registr.Najit_jazyk(cilovy);
    if (kod.isEmpty() || !cil)
        return {};
    for (const auto& [k, nazev] : cil->zeme)
        if (k == kod)
            return nazev;
    return {};
}

namespace {

// Countries whose post writes the town first and the postal code after it.
bool obecPredPSC(const QString& kod)
{
    // Every other country gets the postal code before the town.
    static const QStringList kody = {QStringLiteral("GB"), QStringLiteral("IE"), QStringLiteral("US"),
                                     QStringLiteral("CA"), QStringLiteral("AU"), QStringLiteral("NZ")};
    return kody.contains(kod);
}

} // namespace

QString Psc_na_text(const QString& psc, const QString& kod_zeme)
{
    const QString text = psc.trimmed();
    // Only Czech and Slovak codes are regrouped; any other code comes back only trimmed.
    if (kod_zeme != QLatin1String("CZ") && kod_zeme != QLatin1String("SK"))
        return text;
    QString cislice = text;
    cislice.remove(u' ');
    static const QRegularExpression pet_cislic(QStringLiteral("^\\d{5}$"));
    if (!pet_cislic.match(cislice).hasMatch())
        return text;
    return cislice.left(3) + u' ' + cislice.mid(3);
}

QString Radek_obce(const Tfirma& f, const Registr& registr)
{
    // A company without a country is a domestic one.
    const QString kod = f.zeme.isEmpty()                             ? QStringLiteral("CZ")
                        : f.zeme == QLatin1String("Česká republika") ? QStringLiteral("CZ")
                        : f.zeme == QLatin1String("Slovenská republika")
                            ? QStringLiteral("SK")
                            : registr.Kod_zeme(QStringLiteral("cs"), f.zeme);
    // Either of the two Czech country names maps straight to its code; any other name is looked up
    // in the Czech list.
    const QString psc = Psc_na_text(f.PSC, kod);
    QString obec = f.obec;
    // A district is added only to a named town: "Brno - Žabovřesky".
    if (!obec.isEmpty() && !f.cast_obce.isEmpty())
        obec += QStringLiteral(" - ") + f.cast_obce;
    // With one of the two parts missing, the other is returned alone, with no blank.
    if (psc.isEmpty() || obec.isEmpty())
        return psc + obec;
    // "602 00 Brno", but "London SW1A 1AA" for a country listed in obecPredPSC.
    return obecPredPSC(kod) ? obec + u' ' + psc : psc + u' ' + obec;
}

QString Adresa_firmy(const Tfirma& f, bool se_zemi, const QString& cilovy_jazyk, const Registr& registr)
{
    QString text;
    // The street line appears when a street or either house number is present: "Street 12/3",
    // "Street 12", or a bare "12/3".
    const bool numbers = !f.cislo_domovni.isEmpty() || !f.cislo_orientacni.isEmpty();
    if (!f.ulice.isEmpty() || numbers) {
        text += f.ulice;
        if (!f.ulice.isEmpty() && numbers)
            text += u' ';
        text += f.cislo_domovni;
        if (!f.cislo_orientacni.isEmpty()) {
            if (!f.cislo_domovni.isEmpty())
                text += u'/';
            text += f.cislo_orientacni;
        }
        // Lines are separated by a lone '\r'.
        text += u'\r';
    }
    text += Radek_obce(f, registr);
    if (se_zemi && !f.zeme.isEmpty()) {
        // The break before the country depends on the raw postal code and town fields, not on what
        // Radek_obce returned.
        if (!f.PSC.isEmpty() || !f.obec.isEmpty())
            text += u'\r';
        // The country name is translated from Czech to the target language. An unknown name adds
        // an empty line text.
        text += Nazev_zeme(f.zeme, QStringLiteral("cs"), cilovy_jazyk, registr);
    }
    return text;
}

bool Je_cele_cislo(const QString& text)
{
    // At most 18 digits, so the value always fits a qlonglong in Format_IC.
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d{1,18}$"));
    return re.match(text).hasMatch();
}

QString Format_IC(const QString& text)
{
    if (!Je_cele_cislo(text))
        return {};
    const qlonglong n = text.toLongLong();
    // The magnitude is padded to eight digits: "12345" gives "00012345". Longer numbers are
    // unchanged; a sign, if any, goes back in front.
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(8, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

const Tbanka* Banka_dle_kodu(const QString& kod_banky, const QString& kod_zeme, const Registr& registr)
{
    // The first bank matching both the code and the country wins; none gives nullptr.
    for (const auto& b : registr.banky)
        if (b->BC == kod_banky && b->zeme == kod_zeme)
            return b.get();
    return nullptr;
}

namespace {

// The country's letters as ISO 13616 numbers (A = 10 ... Z = 35): CZ is 1235.
QString countryDigits(const QString& kod)
{
    QString out;
    // The country code is uppercased and its non-letters are skipped.
    for (QChar c : kod.toUpper())
        if (c >= u'A' && c <= u'Z')
            out += QString::number(c.unicode() - 'A' + 10);
    return out;
}

int mod97(const QString& digits)
{
    // Piecewise: nine digits at a time, the remainder so far in front.
    QString rest = digits;
    QString chunk;
    int remainder = 0;
    bool first = true;
    while (!rest.isEmpty()) {
        const QString prefix = first ? QString() : QString::number(remainder);
        // Each chunk stays within nine digits, so it fits a long long. For "123456789012", the
        // first chunk "123456789" leaves 39, and the next chunk "39012" leaves 18.
        const int take = 9 - static_cast<int>(prefix.size());
        chunk = prefix + rest.left(take);
        rest = rest.mid(take);
        remainder = static_cast<int>(chunk.toLongLong() % 97);
        first = false;
    }
    return remainder;
}

} // namespace

QString IBAN(const QString& cislo_uctu, const Tbanka& banka)
{
    const QStringList parts = cislo_uctu.trimmed().split(QLatin1Char('-'));
    QString A;
    // The prefix is padded to six digits and the number to ten: "19-1234567890" gives
    // "0000191234567890". Without a dash, the prefix is six zeros.
    if (parts.size() >= 2)
        A = parts[0].rightJustified(6, QLatin1Char('0')) + parts[1].rightJustified(10, QLatin1Char('0'));
    else
        A = QStringLiteral("000000") + parts.value(0).rightJustified(10, QLatin1Char('0'));
    // For the check, the country letters as digits and "00" follow the bank code and account
    // number; the check digits are 98 minus the remainder, as two digits ("08").
    const int remainder = mod97(banka.BC + A + countryDigits(banka.zeme) + QStringLiteral("00"));
    const QString check = QStringLiteral("%1").arg(98 - remainder, 2, 10, QLatin1Char('0'));
    return banka.zeme + check + banka.BC + A;
}

QString IBAN_faktury(const Tfaktura& faktura, const Registr& registr)
{
    // Company records keep Czech country names: a document in another
    // language finds the supplier's country in the Czech list.
    QString zeme =
        !faktura.BIC.isEmpty() ? faktura.BIC.mid(4, 2) : registr.Kod_zeme(faktura.jazyk, faktura.dodavatel.zeme);
    // A BIC gives the country directly (its fifth and sixth characters); without one, a name not
    // found in the document's language is looked up in the Czech list.
    if (zeme.isEmpty())
        zeme = registr.Kod_zeme(QStringLiteral("cs"), faktura.dodavatel.zeme);
    const Tbanka* banka = Banka_dle_kodu(faktura.BC, zeme, registr);
    return banka ? IBAN(faktura.BAN, *banka) : QString();
}

QString Text_ucet(const Tbankovni_ucet& ucet)
{
    if (!ucet.banka)
        return ucet.BAN;
    QString text = ucet.BAN + u'/' + ucet.banka->BC + QStringLiteral(" (") + ucet.banka->zeme + u')';
    if (!ucet.banka->BIC.isEmpty()) {
        // A stored IBAN is shown as it is; only a missing one is computed.
        const QString iban = ucet.IBAN.isEmpty() ? IBAN(ucet.BAN, *ucet.banka) : ucet.IBAN;
        text += QStringLiteral("\rIBAN: ") + iban + QStringLiteral("\rBIC: ") + ucet.banka->BIC;
    }
    return text;
}

QString Na_CRLF(const QString& text)
{
    // Converting to LF first keeps existing CRLF pairs from turning into "\r\r\n".
    QString out = Na_LF(text);
    return out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString Na_LF(const QString& text)
{
    QString out = text;
    // Only CRLF pairs change; a lone '\r' stays.
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Z_escape(const QString& text)
{
    QString out = text;
    // Only the two-character sequence backslash-n is turned into a line break; other escapes stay
    // as typed.
    return out.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

} // namespace zel
