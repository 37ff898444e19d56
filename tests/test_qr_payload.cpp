// The QR Platba+F payload: a validator of the payment-order rules (checked
// against the reference fixtures first), then the payloads the program builds
// for the cases where a careless builder makes a bank refuse the code.

#include "output/qr_payload.h"

#include "core/pricing.h"
#include "output/qr_image.h"
#include "store/demo_data.h"
#include "support/fixtures.h"
#include "support/invoices.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;

namespace {

// Computes the CRC-32 that spaydProblem compares with a payload's CRC32 field. It works bit by bit
// without a lookup table and gives the standard reflected CRC-32 of the given bytes.
quint32 crc32(const QByteArray& data)
{
    // The register starts as all ones and is inverted on return, as the standard CRC-32 does.
    // Without both steps the value would differ from one computed anywhere else.
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= static_cast<quint8>(ch);
        // Each of the eight steps shifts one bit out. 0u - (crc & 1u) is all ones when that bit
        // was 1 and zero when it was 0, so the polynomial is XORed in only after a set bit, with
        // no branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A zero amount is no payment order.
bool zeroAmount(const QString& am)
{
    // Matches any run of zeros with an optional all-zero fraction, such as "0", "000" or "0.00";
    // "0.01" and "10" do not match.
    return QRegularExpression(QStringLiteral("^0+(\\.0+)?$")).match(am).hasMatch();
}

// Checks an IBAN by the ISO 13616 mod-97 rule. The first four characters move to the end, each
// letter becomes two digits (A=10 … Z=35), and the whole number must leave remainder 1 when
// divided by 97.
bool ibanValid(const QString& iban)
{
    // Only two capitals, two check digits and then capitals or digits pass; lowercase letters or
    // spaces fail here, before any arithmetic.
    if (!QRegularExpression(QStringLiteral("^[A-Z]{2}\\d{2}[A-Z0-9]+$")).match(iban).hasMatch())
        return false;
    // For example "CZ65…" becomes "…CZ65", and its C and Z then turn into 12 and 35.
    const QString moved = iban.mid(4) + iban.left(4);
    int remainder = 0;
    for (QChar c : moved) {
        const QString digits = c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
        // The remainder takes in one digit at a time, so it never exceeds 96*10+9 and an IBAN of
        // any length fits in an int.
        for (QChar d : digits)
            remainder = (remainder * 10 + d.digitValue()) % 97;
    }
    return remainder == 1;
}

// A date must be exactly eight digits and a real calendar day: "20250230" matches the pattern but
// fails in QDate.
bool dateValid(const QString& v)
{
    return QRegularExpression(QStringLiteral("^\\d{8}$")).match(v).hasMatch()
           && QDate::fromString(v, QStringLiteral("yyyyMMdd")).isValid();
}

// Accepts a whole number or one with one or two decimals after a dot, and a leading minus only
// when sign is set. "-3.10" passes with sign, while "1.505" and "1,5" never pass.
bool decimalValid(const QString& v, bool sign = false)
{
    return QRegularExpression(sign ? QStringLiteral("^-?\\d+(\\.\\d{1,2})?$") : QStringLiteral("^\\d+(\\.\\d{1,2})?$"))
        .match(v)
        .hasMatch();
}

// The problems of an invoice part (the X-INV value); empty when valid.
QString sidProblem(const QString& value)
{
    // The invoice part sits inside a single payment field whose separator is '*', so its own
    // separators are written as the escape %2A. The header is exactly twelve characters, which
    // mid(12) skips.
    if (!value.startsWith(QLatin1String("SID%2A1.0%2A")))
        return QStringLiteral("SID header");
    const QStringList fields = value.mid(12).split(QStringLiteral("%2A"));
    for (const QString& f : fields) {
        // Empty pieces, such as the one left after a trailing %2A, are skipped, not reported.
        if (f.isEmpty())
            continue;
        const auto colon = f.indexOf(u':');
        // indexOf gives -1 when there is no colon and 0 when the key is empty; both are rejected.
        if (colon <= 0)
            return QStringLiteral("SID field without key: ") + f;
        const QString key = f.left(colon);
        const QString v = f.mid(colon + 1);
        if (!QRegularExpression(QStringLiteral("^[A-Z][A-Z0-9-]*$")).match(key).hasMatch())
            return QStringLiteral("SID key ") + key;
        // A literal '*' would end the X-INV field early in the outer payload.
        if (v.contains(u'*'))
            return QStringLiteral("SID value with *");
        // Maximum value lengths for the listed keys only; other keys get no length check.
        static const QMap<QString, int> lengths{{"ID", 40},  {"MSG", 40}, {"ON", 20}, {"VII", 14},
                                                {"VIR", 14}, {"INI", 8},  {"INR", 8}, {"X-SW", 30}};
        if (lengths.contains(key) && v.size() > lengths[key])
            return QStringLiteral("SID %1 too long").arg(key);
        if ((key == "DD" || key == "DUZP" || key == "DT" || key == "DPPD") && !dateValid(v))
            return QStringLiteral("SID date ") + key;
        if (key == "TP" && !QStringList{"0", "1", "2"}.contains(v))
            return QStringLiteral("SID TP");
        if (key == "TD" && !QStringList{"0", "1", "2", "3", "4", "5", "9"}.contains(v))
            return QStringLiteral("SID TD");
        if (key == "SA" && !QStringList{"0", "1"}.contains(v))
            return QStringLiteral("SID SA");
        // Bases, taxes, the untaxed base and FX may be negative, unlike the payment's AM.
        if (QStringList{"TB0", "T0", "TB1", "T1", "TB2", "T2", "NTB", "FX"}.contains(key) && !decimalValid(v, true))
            return QStringLiteral("SID amount ") + key;
    }
    return {};
}

// The problems of a payment payload; empty when a bank accepts it.
QString spaydProblem(const QString& payload)
{
    // A character above 255 has no ISO-8859-1 byte, so the payload is refused before any parsing.
    for (QChar c : payload)
        if (c.unicode() > 255)
            return QStringLiteral("outside ISO-8859-1");
    // Any digits.digits version passes; the captured length marks where the fields begin.
    const auto header = QRegularExpression(QStringLiteral("^SPD\\*\\d+\\.\\d+\\*")).match(payload);
    if (!header.hasMatch())
        return QStringLiteral("header");
    QString body = payload.mid(header.capturedLength());
    // One closing '*' is allowed. Without the chop, the split would end in an empty field, which
    // fails the key check.
    if (body.endsWith(u'*'))
        body.chop(1);
    // fields holds values by key for the checks; canonical keeps the raw "KEY:value" texts, except
    // CRC32, to rebuild the checksum input.
    QMap<QString, QString> fields;
    QStringList canonical;
    for (const QString& f : body.split(u'*')) {
        const auto colon = f.indexOf(u':');
        if (colon <= 0)
            return QStringLiteral("field without key: ") + f;
        const QString key = f.left(colon);
        if (!QRegularExpression(QStringLiteral("^[A-Z][A-Z0-9-]*$")).match(key).hasMatch())
            return QStringLiteral("key ") + key;
        // A repeated key is refused; the later value never overwrites the first.
        if (fields.contains(key))
            return QStringLiteral("key twice ") + key;
        fields[key] = f.mid(colon + 1);
        if (key != "CRC32")
            canonical.append(f);
    }
    if (!fields.contains("ACC"))
        return QStringLiteral("no ACC");
    // ACC may carry "+BIC" after the IBAN. Only the part before the first '+' is checked as an
    // IBAN, while the 46-character limit applies to the whole field.
    const QString acc = fields["ACC"].section(u'+', 0, 0);
    if (fields["ACC"].size() > 46 || !ibanValid(acc))
        return QStringLiteral("ACC");
    if (fields.contains("AM")) {
        const QString am = fields["AM"];
        // "-100" fails the unsigned pattern, "10000000.23" is over ten characters, and "0.00" is a
        // zero amount.
        if (!decimalValid(am) || am.size() > 10 || zeroAmount(am))
            return QStringLiteral("AM");
    }
    if (fields.contains("CC") && !QRegularExpression(QStringLiteral("^[A-Z]{3}$")).match(fields["CC"]).hasMatch())
        return QStringLiteral("CC");
    if (fields.contains("DT") && !dateValid(fields["DT"]))
        return QStringLiteral("DT");
    // value() gives an empty string for an absent MSG, so a missing message passes.
    if (fields.value("MSG").size() > 60)
        return QStringLiteral("MSG");
    for (const char* key : {"X-VS", "X-SS", "X-KS"})
        if (fields.contains(key) && !QRegularExpression(QStringLiteral("^\\d{1,10}$")).match(fields[key]).hasMatch())
            return QString::fromLatin1(key);
    if (fields.contains("X-PER") && !QRegularExpression(QStringLiteral("^\\d{1,2}$")).match(fields["X-PER"]).hasMatch())
        return QStringLiteral("X-PER");
    if (fields.contains("CRC32")) {
        // The fields are sorted as text and joined behind a fixed "SPD*1.0*" header, so their
        // order in the payload does not change the expected value. The result is compared as eight
        // uppercase hex digits, e.g. 0x1A2B as "00001A2B".
        canonical.sort();
        const QByteArray text = ("SPD*1.0*" + canonical.join(u'*')).toLatin1();
        if (fields["CRC32"] != QStringLiteral("%1").arg(crc32(text), 8, 16, QLatin1Char('0')).toUpper())
            return QStringLiteral("CRC32");
    }
    // The invoice part is checked last, so its problems surface only once the payment part passes.
    if (fields.contains("X-INV"))
        return sidProblem(fields["X-INV"]);
    return {};
}

} // namespace

// Proves the validator before it judges the program's payloads: every line of the valid fixture
// must pass and every row of the invalid table must fail.
TEST(QrPayloadValidator, AgreesWithTheReferenceFixtures)
{
    QFile valid(QStringLiteral(ZELVARINKA_TEST_DATA "/qr-payment-valid.txt"));
    QFile invalid(QStringLiteral(ZELVARINKA_TEST_DATA "/qr-payment-invalid.tsv"));
    ASSERT_TRUE(valid.open(QIODevice::ReadOnly));
    ASSERT_TRUE(invalid.open(QIODevice::ReadOnly));
    for (const QByteArray& line : valid.readAll().split('\n'))
        if (!line.isEmpty()) {
            EXPECT_EQ(spaydProblem(QString::fromUtf8(line)), QString()) << line.constData();
        }
    int checked = 0;
    // mid(1) skips the table's header row. Column 0 is the payload, and column 1 is shown when a
    // row wrongly passes.
    for (const QByteArray& line : invalid.readAll().split('\n').mid(1)) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        EXPECT_NE(spaydProblem(QString::fromUtf8(parts[0])), QString()) << parts.value(1).constData();
        ++checked;
    }
    // Makes sure a truncated or misread fixture cannot let the loop pass with few rows checked.
    EXPECT_EQ(checked, 25);
}

namespace {

// The country rates handed to the builder; the rate-class test shows 21 landing in TB0 and 12 in
// TB1.
const QStringList kCzechRates{QStringLiteral("21"), QStringLiteral("12")};

// AM is the total of the recapitulation made for the pdf purpose. With no kurz given, FX is left
// out.
QR_platba payloadOf(const Tfaktura& f, const Registr& r, std::optional<Money> kurz = std::nullopt)
{
    const Money T = Rekapitulace_dokladu(f, r, Ucel_rekapitulace::pdf).celkem;
    return QR_platba_faktury(f, r, T, kurz, kCzechRates);
}

// The fields of one part: the payment part, or with `invoice` the SID fields.
QStringList keysOf(const QString& payload, bool invoice)
{
    QStringList keys;
    // The first eight characters are "SPD*1.0*" and the last one is the closing '*'; both go
    // before splitting.
    QString body = payload.mid(8);
    body.chop(1);
    for (const QString& f : body.split(u'*')) {
        if (invoice && f.startsWith(QLatin1String("X-INV:"))) {
            // Eighteen characters skip "X-INV:" plus the twelve-character SID header, leaving only
            // the SID fields.
            for (const QString& s : f.mid(18).split(QStringLiteral("%2A")))
                keys.append(s.section(u':', 0, 0));
        } else if (!invoice) {
            keys.append(f.section(u':', 0, 0));
        }
    }
    return keys;
}

QString sidValue(const QString& payload, const QString& key)
{
    // The value ends at the next '*', because values inside X-INV write '*' as %2A.
    const QString inv = payload.section(QStringLiteral("X-INV:"), 1).section(u'*', 0, 0);
    for (const QString& f : inv.split(QStringLiteral("%2A")))
        if (f.startsWith(key + u':'))
            return f.mid(key.size() + 1);
    // An absent key gives an empty string, which the tests use to assert that a field was left
    // out.
    return {};
}

} // namespace

// Pins the whole payload, so any change in field order, formatting or cleaning shows up. The
// builder's own verdict and the validator must both accept it.
TEST(QrPayload, StandardInvoiceExactly)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    const QR_platba p = payloadOf(f, *r);
    EXPECT_EQ(p.data,
              "SPD*1.0*CC:CZK*AM:1924.48*ACC:CZ6508000000192000145399*X-VS:2025001*DT:20250331*"
              "X-INV:SID%2A1.0%2AID:2025001%2AMSG:Zahradni prace%2AVII:CZ12345679%2AINI:12345679%2AVIR:CZ38194619"
              "%2AINR:38194619%2ADD:20250317%2ADUZP:20250316%2ADT:20250331%2ATB0:1350.00%2AT0:283.50%2ATB1:259.80"
              "%2AT1:31.18%2AX-SW:Zelvarinka*");
    EXPECT_TRUE(p.platna) << p.duvod.toStdString();
    EXPECT_EQ(spaydProblem(p.data), QString());
}

TEST(QrPayload, EveryDemoInvoiceGivesAValidPayloadOrNoCode)
{
    // Whatever the program decides to print must pass the bank's rules.
    int printed = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        auto demo = test::referenceRegistry();
        zel::Parametry_dema p;
        p.faktury = 80;
        p.seed = static_cast<unsigned>(seed);
        zel::Vygenerovat_demo(*demo, p);
        for (const auto& f : demo->faktury()) {
            if (f->smer != Tsmer::odchozi)
                continue;
            // The rate of 25.13 makes foreign-currency invoices carry FX too.
            const QR_platba q = payloadOf(*f, *demo, Money::fromCents(2513));
            // Invoices the builder marks as not valid are skipped: the rule covers only what it
            // would print.
            if (!q.platna)
                continue;
            EXPECT_EQ(spaydProblem(q.data), QString()) << q.data.toStdString();
            ++printed;
        }
    }
    // Ensures enough invoices really reach the validator instead of nearly all being skipped.
    EXPECT_GT(printed, 50);
}

TEST(QrPayload, CashInvoiceHasNoAccountAndIsNotPrinted)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    f.forma_uhrady = Tforma_uhrady::hotovost;
    const QR_platba p = payloadOf(f, *r);
    // Paying in cash drops ACC and the variable symbol but keeps the invoice part.
    EXPECT_EQ(keysOf(p.data, false), (QStringList{"CC", "AM", "DT", "X-INV"}));
    // Without ACC a bank refuses the order: the PDF leaves the code out.
    EXPECT_FALSE(p.platna);
    EXPECT_NE(spaydProblem(p.data), QString());
}

TEST(QrPayload, NonPayerHasNoTaxFields)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    // A non-payer here means the supplier flag, no tax ID, and zero VAT on every item.
    f.dodavatel.platce_DPH = Tplatce_DPH::ne;
    f.dodavatel.DIC.clear();
    for (auto& p : f.polozky)
        p.DPH = Money();
    const QStringList keys = keysOf(payloadOf(f, *r).data, true);
    for (const char* k : {"DUZP", "TB0", "T0", "TB1", "T1", "TB2", "T2", "NTB", "VII"})
        EXPECT_FALSE(keys.contains(QLatin1String(k))) << k;
    // INI stays, since the supplier's company ID is kept.
    EXPECT_TRUE(keys.contains("INI"));
}

TEST(QrPayload, InvoiceValuesNeverHoldTheSeparator)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    const struct {
        const char* popis;
        const char* msg;
    } cases[] = {
        {"Oprava č. 5 * servis", "Oprava c. 5 servis"},
        {"Sleva %2A jaro**", "Sleva jaro"},
        {"Řádek\nna dva", "Radek na dva"},
        {"Ůžasně dlouhý popis zakázky, který se do čtyřiceti znaků nevejde",
         "Uzasne dlouhy popis zakazky, ktery se do"},
        {"Pájení – 5 m²", "Pajeni 5 m²"},
        {"Übergröße Ű", "Ubergroße U"},
    };
    // The expected MSG values show the cleaning. '*' and a literal "%2A" vanish with their
    // surrounding spaces collapsed, a line break becomes a space, and diacritics and the en dash
    // go. Latin-1 characters such as ² and ß stay, and the text is cut to the 40 characters MSG
    // allows.
    for (const auto& c : cases) {
        f.popis = QString::fromUtf8(c.popis);
        const QR_platba p = payloadOf(f, *r);
        EXPECT_EQ(sidValue(p.data, "MSG"), QString::fromUtf8(c.msg)) << c.popis;
        EXPECT_EQ(spaydProblem(p.data), QString()) << p.data.toStdString();
    }
    // The invoice number, written as ID, gets the same cleaning: the '*' goes and ř becomes r.
    f.cislo = QStringLiteral("FA*2025/ř");
    EXPECT_EQ(sidValue(payloadOf(f, *r).data, "ID"), "FA2025/r");
}

TEST(QrPayload, DiacriticsTable)
{
    EXPECT_EQ(Odstranit_diakritiku(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ĹĽŔŚŹŃĆ ŐőŨũ")),
              "Prilis zlutoucky kun upel dabelske ody LLRSZNC OoUu");
    // Letters outside the table stay; only the QR value cleaning reduces them.
    EXPECT_EQ(Odstranit_diakritiku(QStringLiteral("ÅÇßŰ")), QStringLiteral("ÅÇßŰ"));
}

TEST(QrPayload, ForeignCurrencyCarriesCodeAndRate)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    f.mena = r->Najit_menu(QStringLiteral("EUR"));
    f.BIC = QStringLiteral("GIBACZPX");
    const QR_platba p = payloadOf(f, *r, M("25.125"));
    EXPECT_TRUE(p.data.startsWith("SPD*1.0*CC:EUR*"));
    // 25.125 appears as 25.13: FX keeps two decimals and rounds the half up.
    EXPECT_EQ(sidValue(p.data, "FX"), "25.13");
    EXPECT_EQ(sidValue(payloadOf(f, *r).data, "FX"), ""); // rate unknown: left out
}

TEST(QrPayload, PartiesWithoutIdentifiers)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    // Without the customer's IDs, INR and VIR are left out rather than written empty.
    f.odberatel.IC.clear();
    f.odberatel.DIC.clear();
    const QStringList keys = keysOf(payloadOf(f, *r).data, true);
    EXPECT_FALSE(keys.contains("VIR"));
    EXPECT_FALSE(keys.contains("INR"));
}

TEST(QrPayload, ReverseChargeType)
{
    const struct {
        std::vector<Ttyp_ceny> types;
        const char* tp;
    } cases[] = {
        {{Ttyp_ceny::jen_zaklad}, "1"},
        {{Ttyp_ceny::jen_zaklad, Ttyp_ceny::bez_dane}, "2"},
        {{Ttyp_ceny::jen_zaklad, Ttyp_ceny::jen_zaklad}, "1"},
        {{Ttyp_ceny::bez_dane, Ttyp_ceny::s_dani}, ""},
    };
    // Each case starts from a fresh invoice with one 100 item at 21 % per listed price type.
    // jen_zaklad items alone give TP 1, adding a bez_dane item gives 2, and no jen_zaklad item
    // leaves TP out.
    for (const auto& c : cases) {
        auto r = test::referenceRegistry();
        Tfaktura& f = test::addInvoice(*r);
        f.polozky.clear();
        for (Ttyp_ceny t : c.types)
            f.Pridat_polozku(Tpolozka("Práce", Quantity(1), "", M("100"), M("21"), t, Ttyp_polozky::standardni));
        EXPECT_EQ(sidValue(payloadOf(f, *r).data, "TP"), QString::fromLatin1(c.tp));
    }
}

TEST(QrPayload, DocumentTypeAndDeductedAdvances)
{
    const struct {
        Ttyp_dokladu typ;
        const char* td;
    } cases[] = {{Ttyp_dokladu::bezna, ""},
                 {Ttyp_dokladu::proforma, "0"},
                 {Ttyp_dokladu::zalohova, "0"},
                 {Ttyp_dokladu::opravny_doklad, "1"},
                 {Ttyp_dokladu::storno, ""}};
    for (const auto& c : cases) {
        auto r = test::referenceRegistry();
        EXPECT_EQ(sidValue(payloadOf(test::addInvoice(*r, c.typ), *r).data, "TD"), QString::fromLatin1(c.td));
    }

    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    // An advance invoice that names this invoice, plus a deduction item, makes this an invoice
    // with advances deducted.
    auto& advance = static_cast<Tzalohova&>(test::addInvoice(*r, Ttyp_dokladu::zalohova, "Z1"));
    advance.bezna = f.cislo;
    f.Pridat_polozku(
        Tpolozka("Odpočet zálohy", Quantity(1), "", M("-1000"), M("21"), Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet));
    const QR_platba p = payloadOf(f, *r);
    EXPECT_EQ(sidValue(p.data, "SA"), "1");
    // The deduction is -1000 net at 21 %, so 1210.00 comes off the reference total of 1924.48.
    EXPECT_TRUE(p.data.contains("*AM:714.48*")); // 1924.48 less 1210.00
}

TEST(QrPayload, RateClassesBySizeOfTheCountryRates)
{
    auto r = test::referenceRegistry();
    Tfaktura& f = test::addInvoice(*r);
    f.Pridat_polozku(
        Tpolozka("Kniha", Quantity(1), "", M("500"), M("0"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    const QString data = payloadOf(f, *r).data;
    EXPECT_EQ(sidValue(data, "TB0"), "1350.00"); // 21 %: the basic rate
    EXPECT_EQ(sidValue(data, "TB1"), "259.80");  // 12 %: the first reduced rate
    EXPECT_EQ(sidValue(data, "NTB"), "500.00");
    // Only two country rates are given, so there is no second reduced rate and TB2 stays out.
    EXPECT_EQ(sidValue(data, "TB2"), "");
}

TEST(QrPayload, AmountsABankRefuses)
{
    const struct {
        const char* price;
        bool printed;
    } cases[] = {{"100", true}, {"8264462.80", true}, {"8264463", false}, {"0", false}, {"-100", false}};
    for (const auto& c : cases) {
        auto r = test::referenceRegistry();
        Tfaktura& f = test::addInvoice(*r);
        f.polozky.clear();
        f.Pridat_polozku(
            Tpolozka("Práce", Quantity(1), "", M(c.price), M("21"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
        const QR_platba p = payloadOf(f, *r);
        EXPECT_EQ(p.platna, c.printed) << c.price << " " << p.data.toStdString();
        EXPECT_EQ(spaydProblem(p.data).isEmpty(), c.printed) << c.price;
    }
}

TEST(QrPayload, AmountFormat)
{
    EXPECT_EQ(Castka_QR(M("1234.5")), "1234.50");
    // 0.005 rounds up to 0.01; negative amounts keep their sign, and no thousands separator is
    // written.
    EXPECT_EQ(Castka_QR(M("0.005")), "0.01");
    EXPECT_EQ(Castka_QR(M("-10.7")), "-10.70");
    EXPECT_EQ(Castka_QR(M("1000000")), "1000000.00");
}

TEST(QrPayload, FieldListKeepsFirstPlace)
{
    Pole_QR p;
    // Adding A again replaces its value but keeps its first place. B, with an empty value, is left
    // out, and the empty second list still gives an SID header inside X-INV.
    p.Pridat("A", "1");
    p.Pridat("B", "");
    p.Pridat("C", "3");
    p.Pridat("A", "9");
    EXPECT_EQ(Sestavit_QR_data(p, Pole_QR()), "SPD*1.0*A:9*C:3*X-INV:SID%2A1.0%2A*");
}

TEST(QrImage, LevelMAndQuietZone)
{
    const QImage img = QR_obrazek(QStringLiteral("SPD*1.0*ACC:CZ8720100000002400123455*AM:100.00*CC:CZK*"));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), img.height());
    // QR symbols are 21 modules wide plus 4 per version, so once the quiet zone is removed the
    // width must fit that series; this arithmetic takes one pixel per module.
    EXPECT_EQ((img.width() - 2 * kTicha_zona_QR - 21) % 4, 0); // a QR version's size
    for (int i = 0; i < img.width(); ++i)
        for (int q = 0; q < kTicha_zona_QR; ++q) {
            EXPECT_EQ(qGray(img.pixel(i, q)), 255);
            EXPECT_EQ(qGray(img.pixel(q, i)), 255);
        }
    // The first pixel inside the quiet zone is dark: the outer corner of the top-left finder
    // pattern.
    EXPECT_EQ(qGray(img.pixel(kTicha_zona_QR, kTicha_zona_QR)), 0); // finder pattern corner
}
