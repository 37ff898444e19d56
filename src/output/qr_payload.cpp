// Building the QR Platba+F payload. The field order follows the program's
// fixed lists; the values are cleaned so that the payload stays a valid
// payment order: a value never holds a separator, the invoice part never
// holds "*" or its escape, and only ISO-8859-1 characters reach the encoder.

#include "output/qr_payload.h"

#include "core/format.h"
#include "core/model.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "store/text_file.h"

#include <QDir>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>

namespace zel {

// Adding a key costs a linear search, which suits the few fields of a payload.
void Pole_QR::Pridat(const QString& klic, const QString& hodnota)
{
    // An empty value neither adds the key nor clears an earlier value of it. This is why empty
    // dates and stripped texts simply drop out of the payload.
    if (hodnota.isEmpty())
        return;
    for (auto& [k, v] : m_pole) {
        if (k == klic) {
            v = hodnota;
            return;
        }
    }
    // A new key goes to the end, so the order of Pridat calls is the order of the fields in the
    // payload.
    m_pole.append({klic, hodnota});
}

QString Pole_QR::Hodnota(const QString& klic) const
{
    for (const auto& [k, v] : m_pole)
        if (k == klic)
            return v;
    return {};
}

bool Pole_QR::Obsahuje(const QString& klic) const
{
    return std::any_of(m_pole.begin(), m_pole.end(), [&](const auto& p) { return p.first == klic; });
}

// The payment list is taken by value, so adding X-INV here leaves the caller's list untouched. For
// example, payment CC:CZK and AM:100.00 with invoice ID:F1 gives
// "SPD*1.0*CC:CZK*AM:100.00*X-INV:SID%2A1.0%2AID:F1*".
QString Sestavit_QR_data(Pole_QR platba, const Pole_QR& faktura)
{
    QStringList invoice;
    for (const auto& [k, v] : faktura.Pole())
        invoice.append(k + u':' + v);
    // X-INV is always added, even for an empty invoice list. It goes last unless the payment list
    // already has that key. Invoice values are joined here as they are, so they must already be
    // cleaned by Hodnota_faktury_QR.
    platba.Pridat(QStringLiteral("X-INV"), QStringLiteral("SID%2A1.0%2A") + invoice.join(QStringLiteral("%2A")));
    QString out = QStringLiteral("SPD*1.0*");
    for (const auto& [k, v] : platba.Pole())
        out += k + u':' + v + u'*';
    return out;
}

QString Odstranit_diakritiku(const QString& text)
{
    struct Range {
        char16_t from;
        char16_t to;
        char letter;
    };
    static const Range table[] = {
        {192, 196, 'A'}, {200, 203, 'E'}, {282, 282, 'E'}, {204, 207, 'I'}, {209, 209, 'N'}, {323, 323, 'N'},
        {327, 327, 'N'}, {210, 214, 'O'}, {336, 336, 'O'}, {217, 220, 'U'}, {360, 360, 'U'}, {366, 366, 'U'},
        {221, 221, 'Y'}, {224, 228, 'a'}, {232, 235, 'e'}, {283, 283, 'e'}, {236, 239, 'i'}, {241, 241, 'n'},
        {324, 324, 'n'}, {328, 328, 'n'}, {242, 246, 'o'}, {337, 337, 'o'}, {249, 252, 'u'}, {361, 361, 'u'},
        {367, 367, 'u'}, {253, 253, 'y'}, {262, 262, 'C'}, {268, 268, 'C'}, {263, 263, 'c'}, {269, 269, 'c'},
        {270, 270, 'D'}, {271, 271, 'd'}, {313, 313, 'L'}, {317, 317, 'L'}, {314, 314, 'l'}, {318, 318, 'l'},
        {340, 340, 'R'}, {344, 344, 'R'}, {341, 341, 'r'}, {345, 345, 'r'}, {346, 346, 'S'}, {352, 352, 'S'},
        {347, 347, 's'}, {353, 353, 's'}, {356, 356, 'T'}, {357, 357, 't'}, {377, 377, 'Z'}, {381, 381, 'Z'},
        {378, 378, 'z'}, {382, 382, 'z'},
    };
    // Each character takes the letter of the first range that contains it and is replaced one for
    // one, so the length stays the same. Characters found in no range pass through unchanged.
    QString out = text;
    for (QChar& c : out) {
        for (const Range& r : table) {
            if (c.unicode() >= r.from && c.unicode() <= r.to) {
                c = QLatin1Char(r.letter);
                break;
            }
        }
    }
    return out;
}

QString Hodnota_faktury_QR(const QString& text, int nejvetsi_delka)
{
    // Diacritics are removed first so that table letters become ASCII before the check below,
    // which would otherwise drop or reduce them.
    QString value = Odstranit_diakritiku(text);
    value.remove(QStringLiteral("%2A"), Qt::CaseInsensitive);
    value.remove(u'*');
    QString out;
    for (QChar c : value) {
        // Control characters become a single space, so "Oprava\r\nokna" turns into "Oprava okna"
        // rather than two spaces.
        if (c.unicode() < 32 || c.unicode() == 127) {
            if (!out.endsWith(u' '))
                out += u' ';
        } else if (c.unicode() <= 255) {
            out += c;
        } else {
            // Letters outside the table (Ű, ł, ...): their base letter when
            // one exists in ISO-8859-1, else nothing.
            const QString base = QString(c).normalized(QString::NormalizationForm_D);
            // The canonical decomposition puts the base letter first and any combining marks after
            // it; only that first character is kept.
            if (!base.isEmpty() && base[0].unicode() <= 255 && base[0].unicode() >= 32)
                out += base[0];
        }
    }
    // simplified() trims the ends and collapses inner whitespace runs into one space.
    out = out.simplified();
    // A negative limit, which is the default, means no cut. For example, "sleva 10%2x" with limit
    // 10 is cut to "sleva 10%2", and the loop then drops the dangling "%2", leaving "sleva 10".
    if (nejvetsi_delka >= 0 && out.size() > nejvetsi_delka)
        out = out.left(nejvetsi_delka).trimmed();
    // Cutting may leave a "%2" that would read as the start of an escape.
    while (out.endsWith(u'%') || out.endsWith(QLatin1String("%2"), Qt::CaseInsensitive))
        out.chop(out.endsWith(u'%') ? 1 : 2);
    return out;
}

QString Castka_QR(Money castka)
{
    // The sign is taken apart from the rounded units so that a negative amount gets a single
    // leading minus. The fraction is padded to two digits, so a fraction below ten gets a leading
    // zero.
    const Money r = R2(Exact(castka));
    const std::int64_t u = r.units();
    const std::int64_t a = u < 0 ? -u : u;
    const QString text =
        QStringLiteral("%1.%2").arg(a / Money::kScale).arg((a % Money::kScale) / 100, 2, 10, QLatin1Char('0'));
    return u < 0 ? QLatin1Char('-') + text : text;
}

bool Odecita_zalohy(const Tfaktura& f, const Registr& registr)
{
    for (const auto& other : registr.faktury()) {
        const auto* advance = dynamic_cast<const Tzalohova*>(other);
        // The check that the number is not empty keeps an unnumbered document from matching
        // advances whose reference is empty.
        if (advance && advance->smer == f.smer && !f.cislo.isEmpty() && advance->bezna == f.cislo)
            return true;
    }
    return false;
}

QStringList Nacist_sazby_zeme(const QString& slozka_programu, const QString& kod_zeme)
{
    QStringList rates;
    QSet<QString> seen;
    for (const QString& line :
         Precist_radky(QDir(slozka_programu).filePath(QStringLiteral("VAT rates/%1.dat").arg(kod_zeme)))) {
        // Lines are trimmed, blank ones skipped, and a repeated rate is kept only at its first
        // place in the file.
        const QString rate = line.trimmed();
        if (!rate.isEmpty() && !seen.contains(rate)) {
            seen.insert(rate);
            rates.append(rate);
        }
    }
    return rates;
}

namespace {

QString dateText(DateTime d)
{
    // An empty date gives an empty string, which Pridat then leaves out of the payload.
    return d.isEmpty() ? QString() : d.toQDate().toString(QStringLiteral("yyyyMMdd"));
}

const Skupina_sazby* findLine(const Rekapitulace& r, const QString& key)
{
    for (const auto& g : r.skupiny)
        if (g.klic == key)
            return &g;
    return nullptr;
}

bool digitsOnly(const QString& text, int maxLength)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    // An empty text fails the pattern, which needs at least one digit.
    return text.size() <= maxLength && digits.match(text).hasMatch();
}

} // namespace

QString Chyba_QR_platby(const QString& data)
{
    QString acc;
    QString am;
    // Invoice fields sit inside X-INV with "%2A" separators, so splitting on "*" cannot make them
    // look like ACC or AM fields.
    for (const QString& field : data.split(u'*', Qt::SkipEmptyParts)) {
        if (field.startsWith(QLatin1String("ACC:")))
            acc = field.mid(4);
        else if (field.startsWith(QLatin1String("AM:")))
            am = field.mid(3);
    }
    // The checks run in order and the first failure is the reason returned.
    for (QChar c : data)
        if (c.unicode() > 255)
            return QStringLiteral("znak mimo ISO-8859-1");
    if (acc.isEmpty())
        return QStringLiteral("bez čísla účtu (IBAN)");
    // A minus sign or exactly "0.00" counts as not positive, as does a missing AM field.
    if (am.isEmpty() || am.startsWith(u'-') || am == QLatin1String("0.00"))
        return QStringLiteral("částka k úhradě není kladná");
    // Castka_QR gives for example "1234567.89", which is exactly ten characters and still passes.
    if (am.size() > 10)
        return QStringLiteral("částka má víc než 10 znaků");
    return {};
}

QR_platba QR_platba_faktury(const Tfaktura& f, const Registr& registr, Money castka, std::optional<Money> kurz,
                            const QStringList& sazby_DPH)
{
    const bool transfer = f.forma_uhrady == Tforma_uhrady::bankovni_prevod;
    const bool payer = Je_dodavatel_platce(f, registr);

    Pole_QR payment;
    // An invoice without a currency is paid in CZK.
    payment.Pridat(QStringLiteral("CC"), f.mena ? f.mena->kod : QStringLiteral("CZK"));
    payment.Pridat(QStringLiteral("AM"), Castka_QR(castka));
    // Only a bank transfer gets ACC, so for any other payment method Chyba_QR_platby reports the
    // missing account and the code is marked invalid. An empty IBAN has the same effect, because
    // Pridat leaves it out.
    if (transfer) {
        payment.Pridat(QStringLiteral("ACC"), IBAN_faktury(f, registr));
        // The bank reads the symbol as at most ten digits; anything else is left out.
        if (digitsOnly(f.VS, 10))
            payment.Pridat(QStringLiteral("X-VS"), f.VS);
    }
    // The due date is added to both parts: here as the payment's date and again in the invoice
    // part.
    payment.Pridat(QStringLiteral("DT"), dateText(f.datum_splatnosti));

    Pole_QR invoice;
    invoice.Pridat(QStringLiteral("ID"), Hodnota_faktury_QR(f.cislo, 40));
    invoice.Pridat(QStringLiteral("ON"), Hodnota_faktury_QR(f.cislo_objednavky, 20));
    // The message is the invoice description, else the first item's description, else nothing.
    const QString description = !f.popis.isEmpty() ? f.popis : !f.polozky.empty() ? f.polozky.front().popis : QString();
    invoice.Pridat(QStringLiteral("MSG"), Hodnota_faktury_QR(description, 40));
    const auto reverse = std::count_if(f.polozky.begin(), f.polozky.end(),
                                       [](const Tpolozka& p) { return p.typ_ceny == Ttyp_ceny::jen_zaklad; });
    // TP is "1" when every item is base-only and "2" when only some are. For example, one
    // base-only item out of three gives "2".
    if (reverse > 0)
        invoice.Pridat(QStringLiteral("TP"),
                       reverse == static_cast<long>(f.polozky.size()) ? QStringLiteral("1") : QStringLiteral("2"));
    // Proformas and advance invoices get TD 0, corrective documents get TD 1, and other types get
    // no TD.
    if (f.typ == Ttyp_dokladu::proforma || f.typ == Ttyp_dokladu::zalohova)
        invoice.Pridat(QStringLiteral("TD"), QStringLiteral("0"));
    else if (f.typ == Ttyp_dokladu::opravny_doklad)
        invoice.Pridat(QStringLiteral("TD"), QStringLiteral("1"));
    if (Odecita_zalohy(f, registr))
        invoice.Pridat(QStringLiteral("SA"), QStringLiteral("1"));
    invoice.Pridat(QStringLiteral("VII"), Hodnota_faktury_QR(f.dodavatel.DIC, 14));
    invoice.Pridat(QStringLiteral("INI"), Hodnota_faktury_QR(f.dodavatel.IC, 8));
    invoice.Pridat(QStringLiteral("VIR"), Hodnota_faktury_QR(f.odberatel.DIC, 14));
    invoice.Pridat(QStringLiteral("INR"), Hodnota_faktury_QR(f.odberatel.IC, 8));
    invoice.Pridat(QStringLiteral("DD"), dateText(f.datum_vystaveni));
    // The tax date and all VAT amounts go only into the code of a supplier who is a VAT payer.
    if (payer)
        invoice.Pridat(QStringLiteral("DUZP"), dateText(f.DUZP));
    invoice.Pridat(QStringLiteral("DT"), dateText(f.datum_splatnosti));
    if (payer) {
        const Rekapitulace r = Rekapitulace_dokladu(f, registr, Ucel_rekapitulace::pdf);
        // The rate classes by size: the highest rate is the basic one.
        QList<Money> rates;
        for (const QString& s : sazby_DPH) {
            const Money m = Text_na_castku(s);
            // Only positive, distinct rates count; a zero rate is reported separately as NTB.
            if (m > Money() && !rates.contains(m))
                rates.append(m);
        }
        // After sorting in descending order, a list that parses to 21, 12 and 0 becomes [21, 12].
        // Here 21 fills TB0/T0 and 12 fills TB1/T1; a rate with no line in the summary adds no
        // fields.
        std::sort(rates.begin(), rates.end(), std::greater<>());
        const char* const keys[3][2] = {{"TB0", "T0"}, {"TB1", "T1"}, {"TB2", "T2"}};
        for (int i = 0; i < 3 && i < rates.size(); ++i) {
            if (const Skupina_sazby* line = findLine(r, Klic_sazby(rates[i]))) {
                invoice.Pridat(QLatin1String(keys[i][0]), Castka_QR(line->castky.zaklad));
                invoice.Pridat(QLatin1String(keys[i][1]), Castka_QR(line->castky.DPH));
            }
        }
        if (const Skupina_sazby* zero = findLine(r, Klic_sazby(Money())))
            invoice.Pridat(QStringLiteral("NTB"), Castka_QR(zero->castky.zaklad));
    }
    // An exchange rate is written only for a foreign currency and only when one is known.
    if (f.mena && f.mena->kod != QLatin1String("CZK") && kurz)
        invoice.Pridat(QStringLiteral("FX"), Castka_QR(*kurz));
    invoice.Pridat(QStringLiteral("X-SW"), QStringLiteral("Zelvarinka"));

    QR_platba out;
    out.data = Sestavit_QR_data(payment, invoice);
    // The code counts as valid exactly when the check finds no reason.
    out.duvod = Chyba_QR_platby(out.data);
    out.platna = out.duvod.isEmpty();
    return out;
}

} // namespace zel
