// Texts of money, numbers, dates, addresses and bank accounts.

#include "core/format.h"
#include "core/pricing.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace zel;
using zel::test::M;

// The shipped registry supplies the EUR and USD entries, with their symbol placement, grouping and
// decimal mark.
TEST(Format, MoneyToText)
{
    const Registr& r = test::shipped();
    // The default format groups thousands with a blank, uses a decimal comma and two decimals, and
    // appends Kč when a symbol is asked for.
    EXPECT_EQ(Castka_na_text(M("1234.5")), "1 234,50");
    EXPECT_EQ(Castka_na_text(M("-1234.5")), "-1 234,50");
    // Halves round away from zero on both signs: 2.345 gives 2,35 and -2.345 gives -2,35. A value
    // of 0.004 shows as 0,00 with no minus.
    EXPECT_EQ(Castka_na_text(M("2.345")), "2,35");
    EXPECT_EQ(Castka_na_text(M("-2.345")), "-2,35");
    EXPECT_EQ(Castka_na_text(M("0.004")), "0,00");
    EXPECT_EQ(Castka_na_text(M("1234567.891")), "1 234 567,89");
    EXPECT_EQ(Castka_s_menou_na_text(M("1234.5")), "1 234,50 Kč");
    EXPECT_EQ(Castka_s_menou_na_text(M("-1234.5")), "-1 234,50 Kč");
    EXPECT_EQ(Castka_s_menou_na_text(M("1234.5"), r.Najit_menu("EUR")), "1 234,50 €");
    // The USD entry puts the symbol first, groups with commas and uses a decimal point, so the
    // separators come with the currency, not the program.
    EXPECT_EQ(Castka_s_menou_na_text(M("1234.5"), r.Najit_menu("USD")), "$1,234.50");
    EXPECT_EQ(Castka_na_text(M("-1234.5"), r.Najit_menu("USD")), "-1,234.50");

    // Every layout code places symbol and number as its table says.
    Tmena m;
    // A bare currency with symbol "S", so that only the layout codes decide where the symbol and
    // sign go.
    m.zkratka = "S";
    // Codes 0 to 3: symbol before with no blank, after with no blank, before with a blank, after
    // with a blank.
    const char* positive[] = {"S1,00", "1,00S", "S 1,00", "1,00 S"};
    for (int i = 0; i < 4; ++i) {
        m.format = i;
        EXPECT_EQ(Castka_s_menou_na_text(M("1"), &m), positive[i]) << i;
    }
    // Each of the 16 negative codes gives one distinct arrangement of symbol, minus or
    // parentheses, and blank.
    const char* negative[] = {"(S1,00)", "-S1,00",  "S-1,00",  "S1,00-",  "(1,00S)", "-1,00S",  "1,00-S",   "1,00S-",
                              "-1,00 S", "-S 1,00", "1,00 S-", "S 1,00-", "S -1,00", "1,00- S", "(S 1,00)", "(1,00 S)"};
    for (int i = 0; i < 16; ++i) {
        m.format_zaporneho_cisla = i;
        EXPECT_EQ(Castka_s_menou_na_text(M("-1"), &m), negative[i]) << i;
    }
    // Without the symbol, code 0 keeps its parentheses: -1 becomes "(1,00)".
    m.format_zaporneho_cisla = 0;
    EXPECT_EQ(Castka_na_text(M("-1"), &m), "(1,00)") << "the symbol's place is dropped, the layout stays";
}

TEST(Format, TextToMoney)
{
    // Each text goes through both parsers. Anything a parser refuses reads as zero.
    struct Case {
        const char* text;
        const char* comma; // Text_na_castku
        const char* point; // Text_na_castku_s_teckou
    } cases[] = {
        {"1 234,50", "1234.5000", "0.0000"}, {"1234.50", "0.0000", "1234.5000"},
        {"1,234.50", "0.0000", "1234.5000"}, {"", "0.0000", "0.0000"},
        {"-12,5", "-12.5000", "0.0000"},     {"+7", "7.0000", "7.0000"},
        {",5", "0.5000", "0.0000"},          {"0,00005", "0.0000", "0.0000"}, // tie to even
        {"0,00015", "0.0002", "0.0000"},     {"12,34567", "12.3457", "0.0000"},
        {"abc", "0.0000", "0.0000"},         {"1,2,3", "0.0000", "0.0000"},
        {"1e3", "0.0000", "0.0000"},         {"99999999999999999999", "0.0000", "0.0000"},
    };
    // In the cases, the comma parser takes blank grouping and a decimal comma; the point parser
    // takes comma grouping and a decimal point. Each refuses the other's decimal mark. Results
    // keep four decimals, rounding halves to even: 0,00005 becomes 0.0000 and 0,00015 becomes
    // 0.0002. A leading "+" is accepted, exponents and two decimal commas are not, and 20 digits
    // read as zero.
    for (const auto& c : cases) {
        EXPECT_EQ(Text_na_castku(QString::fromUtf8(c.text)).toFixed4(), c.comma) << c.text;
        EXPECT_EQ(Text_na_castku_s_teckou(QString::fromUtf8(c.text)).toFixed4(), c.point) << c.text;
    }
    // The point form drops trailing zeros and the integer-only ".0", so 21 stays "21". The plain
    // form is the same with a comma.
    EXPECT_EQ(Castka_na_text_s_teckou(M("1250.5")), "1250.5");
    EXPECT_EQ(Castka_na_text_s_teckou(M("-0.0001")), "-0.0001");
    EXPECT_EQ(Castka_na_text_s_teckou(M("21")), "21");
    EXPECT_EQ(Castka_na_prosty_text(M("1250.5")), "1250,5");
    // Text_na_cislo takes either decimal mark, and "nic" reads as 0.
    EXPECT_EQ(Cislo_na_text_s_teckou(Text_na_cislo("2.5")), "2.5");
    EXPECT_EQ(Cislo_na_text_s_teckou(Text_na_cislo("0,3333")), "0.3333");
    EXPECT_EQ(Cislo_na_text_s_teckou(Text_na_cislo("nic")), "0");

    // What a money field refuses to take while typing.
    for (const char* t : {"0,333", "1.005", "-12,345", "1 234,567", ",001"})
        EXPECT_TRUE(Vice_nez_dve_desetiny(QString::fromUtf8(t))) << t;
    // Two decimals or fewer, an unfinished "-12,", an empty field, and text that is not a number
    // ("abc", "1,2,345") are all let through.
    for (const char* t : {"", "0,33", "1.5", "-12,", "1 234,56", "abc", "1,2,345", "12345"})
        EXPECT_FALSE(Vice_nez_dve_desetiny(QString::fromUtf8(t))) << t;
}

// A typed number with more digits than any amount holds is too large, not
// "no number": the range check of every amount field refuses it.
TEST(Format, NumbersBeyondTheRangeAreTooLargeNotZero)
{
    // Two limits apply. Too many digits means the text has more digits than any amount holds;
    // beyond the document means the value exceeds 999 999 999 999,99.
    const struct {
        const char* text;
        bool tooManyDigits;  // Je_cislo_mimo_rozsah
        bool beyondDocument; // Je_text_mimo_rozsah_dokladu
    } cases[] = {
        {"99999999999999999999", true, true},
        {"-99 999 999 999 999 999 999,5", true, true},
        {"0000000000000000001", false, false},
        {"500000000000000", false, true},
        {"1 000 000 000 000", false, true},
        {"-1000000000000", false, true},
        {"999 999 999 999,99", false, false},
        {"-999999999999,9999", false, false},
        {"12,5", false, false},
        {"", false, false},
        {"abc", false, false},
        {"1e30", false, false},
        {"1234.50", false, false},
    };
    // The three results must agree for each text. Unreadable texts such as "1e30" or "1234.50" are
    // neither too large nor beyond the document.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Je_cislo_mimo_rozsah(text), c.tooManyDigits) << c.text;
        EXPECT_EQ(Je_text_mimo_rozsah_dokladu(text), c.beyondDocument) << c.text;
        // Zadana_castka keeps a too-large value instead of zeroing it, so the document check
        // refuses it.
        EXPECT_EQ(Je_castka_dokladu(Zadana_castka(text)), !c.beyondDocument) << c.text;
    }
    EXPECT_EQ(Zadana_castka(QStringLiteral("12,5")), Text_na_castku(QStringLiteral("12,5")));
    // Nineteen digits, all of them leading zeros except the last, are not too many: the value is
    // 1.
    EXPECT_EQ(Text_na_castku(QStringLiteral("0000000000000000001")), Money::fromWhole(1));
    EXPECT_TRUE(Zadana_castka(QStringLiteral("abc")).isZero());
    // Too large negative text stays below the negative limit, so the range check catches it as
    // well.
    EXPECT_LT(Zadana_castka(QStringLiteral("-99999999999999999999")), -kNejvetsi_castka_dokladu);
}

TEST(Format, Dates)
{
    // Days are counted from 1899-12-30 as day 0, so 2024-03-31 is day 45382.
    const DateTime d = DateTime::fromQDate(QDate(2024, 3, 31));
    EXPECT_EQ(d.days(), 45382);
    EXPECT_EQ(DateTime::fromQDate(QDate(1899, 12, 30)).days(), 0);
    EXPECT_EQ(Datum_na_text_ISO(d), "2024-03-31");
    // Dates are read from eight digits yyyymmdd. Seven digits or month 13 give an empty date.
    EXPECT_EQ(Text_na_datum("20240331").days(), 45382);
    EXPECT_TRUE(Text_na_datum("2024033").isEmpty());
    EXPECT_TRUE(Text_na_datum("20241399").isEmpty());
    const DateTime t = Text_na_cas("2024-03-31 14:05:00");
    EXPECT_EQ(Cas_na_text_ISO(t), "2024-03-31 14:05:00");
    EXPECT_EQ(t.toQDateTime(), QDateTime(QDate(2024, 3, 31), QTime(14, 5)));
    EXPECT_TRUE(Text_na_cas("not a date").isEmpty());
    const DateTime withMs = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(14, 5, 7, 999)));
    // Milliseconds are cut off, not rounded: 14:05:07.999 becomes 14:05:07.
    EXPECT_EQ(Bez_milisekund(withMs).toQDateTime(), QDateTime(QDate(2024, 3, 31), QTime(14, 5, 7)));
    // Before the epoch the fraction still counts the time forward.
    const DateTime old = DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The integer part names the day (-1 is 29 December) and the 6 hours add 0.25 in magnitude,
    // giving -1.25 rather than -0.75. The conversion back reads it the same way.
    EXPECT_DOUBLE_EQ(old.days(), -1.25);
    EXPECT_EQ(old.toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));

    const Registr& r = test::shipped();
    ASSERT_TRUE(r.Najit_jazyk("cs") && r.Najit_jazyk("en"));
    // Each language's own date format and month names shape document dates.
    EXPECT_EQ(Datum_dokladu(d, *r.Najit_jazyk("cs")), "31. 3. 2024");
    EXPECT_EQ(Datum_dokladu(d, *r.Najit_jazyk("en")), "31 March 2024");
    Tjazyk custom;
    custom.format_data = "dd/mm/yy 'dne' mmm";
    custom.mesice_kratky_format[2] = "bře";
    // In this custom format, "/" comes out as "-", quoted text stays literal, and "mmm" takes
    // entry 2 of the short month names for March, so the array is zero-based.
    EXPECT_EQ(Datum_dokladu(DateTime::fromQDate(QDate(2024, 3, 5)), custom), "05-03-24 dne bře");
}

TEST(Format, AddressAndCountries)
{
    const Registr& r = test::shipped();
    Tfirma f;
    f.ulice = "Dlouhá";
    f.cislo_domovni = "12";
    f.cislo_orientacni = "5a";
    f.PSC = "110 00";
    f.obec = "Praha";
    f.cast_obce = "Staré Město";
    f.zeme = "Česká republika";
    // Lines are joined with "\r". House and orientation numbers are joined with "/", the part of
    // town follows " - ", and the country name is given in the requested language when the flag
    // asks for it.
    EXPECT_EQ(Adresa_firmy(f, true, "en", r), "Dlouhá 12/5a\r110 00 Praha - Staré Město\rCzech Republic");
    EXPECT_EQ(Adresa_firmy(f, false, "en", r), "Dlouhá 12/5a\r110 00 Praha - Staré Město");
    Tfirma onlyNumber;
    onlyNumber.cislo_orientacni = "7";
    onlyNumber.obec = "Brno";
    // With no street and no house number, the orientation number stands alone on the first line.
    EXPECT_EQ(Adresa_firmy(onlyNumber, false, "cs", r), "7\rBrno");
    Tfirma unknownCountry;
    unknownCountry.PSC = "12345";
    unknownCountry.zeme = "Atlantida";
    // An unknown country translates to empty, which leaves an empty last line after the "\r".
    EXPECT_EQ(Adresa_firmy(unknownCountry, true, "cs", r), "12345\r");
    // The source name must be in the source language, and an unknown target language gives empty.
    EXPECT_EQ(Nazev_zeme("Slovenská republika", "cs", "en", r), "Slovakia");
    EXPECT_EQ(Nazev_zeme("Slovakia", "cs", "en", r), "");
    EXPECT_EQ(Nazev_zeme("Slovenská republika", "cs", "xx", r), "");
    EXPECT_EQ(r.Kod_zeme("cs", "Německo"), "DE");
    // The country code lookup is case-sensitive.
    EXPECT_EQ(r.Kod_zeme("cs", "německo"), "");
}

// The postal code and the town as each country's post writes them; the
// record keeps what was typed or fetched.
TEST(Format, PostalCodeAndTownLine)
{
    const Registr& r = test::shipped();
    const struct {
        const char* zeme;
        const char* psc;
        const char* obec;
        const char* radek;
    } pripady[] = {
        {"Česká republika", "60200", "Brno", "602 00 Brno"}, // as the company editor and ARES give it
        {"Česká republika", "602 00", "Brno", "602 00 Brno"},
        {"Česká republika", " 602  00 ", "Brno", "602 00 Brno"},
        {"", "11000", "Praha", "110 00 Praha"}, // no country: a domestic company
        {"Slovenská republika", "81101", "Bratislava", "811 01 Bratislava"},
        {"Česká republika", "6020", "Brno", "6020 Brno"}, // not a postal code: as typed
        {"Česká republika", "60200", "", "602 00"},
        {"Česká republika", "", "Brno", "Brno"},
        {"Německo", "10115", "Berlin", "10115 Berlin"},
        {"Rakousko", "1010", "Wien", "1010 Wien"},
        {"Polsko", "00-950", "Warszawa", "00-950 Warszawa"},
        {"Spojené království", "SW1A 1AA", "London", "London SW1A 1AA"},
        {"Spojené státy americké", "10001", "New York", "New York 10001"},
        {"Atlantida", "123", "Poseidonis", "123 Poseidonis"},
    };
    // Radek_obce gives the town line. For a company with no street, Adresa_firmy without the
    // country must produce that same line alone.
    for (const auto& p : pripady) {
        Tfirma f;
        f.zeme = QString::fromUtf8(p.zeme);
        f.PSC = QString::fromUtf8(p.psc);
        f.obec = QString::fromUtf8(p.obec);
        EXPECT_EQ(Radek_obce(f, r), QString::fromUtf8(p.radek)) << p.zeme << " " << p.psc;
        EXPECT_EQ(Adresa_firmy(f, false, "cs", r), QString::fromUtf8(p.radek)) << p.zeme << " " << p.psc;
    }
    Tfirma s_casti;
    s_casti.zeme = "Česká republika";
    s_casti.PSC = "11000";
    s_casti.obec = "Praha";
    s_casti.cast_obce = "Staré Město";
    // In the Czech layout, the part of town follows the town and comes before nothing else.
    EXPECT_EQ(Radek_obce(s_casti, r), "110 00 Praha - Staré Město");
    s_casti.zeme = "Spojené království";
    s_casti.PSC = "SW1A 1AA";
    s_casti.obec = "London";
    s_casti.cast_obce = "Westminster";
    // In the UK layout, the town and its part come first and the postal code last.
    EXPECT_EQ(Radek_obce(s_casti, r), "London - Westminster SW1A 1AA");
}

TEST(Format, IdentifiersAndForms)
{
    // Digit strings are left-padded with zeros to eight. Anything with a non-digit, or an empty
    // string, gives empty.
    EXPECT_EQ(Format_IC("12345678"), "12345678");
    EXPECT_EQ(Format_IC("123"), "00000123");
    EXPECT_EQ(Format_IC("1234567"), "01234567");
    EXPECT_EQ(Format_IC("CZ123"), "");
    EXPECT_EQ(Format_IC(""), "");
    EXPECT_EQ(Forma_uhrady_z_nazvu("cash"), Tforma_uhrady::hotovost);
    EXPECT_EQ(Forma_uhrady_z_nazvu("GoPay"), Tforma_uhrady::gopay);
    // Unknown payment names give no value instead of a default form.
    EXPECT_EQ(Forma_uhrady_z_nazvu("cheque"), std::nullopt);
    // Lone "\n" becomes "\r\n", while an existing "\r\n" is not doubled.
    EXPECT_EQ(Na_CRLF("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(Na_LF("a\r\nb"), "a\nb");
    EXPECT_EQ(Z_escape("a\\nb"), "a\nb");
}

namespace {
// ISO 13616: move the first four characters to the end, letters to numbers,
// the whole number modulo 97 is 1.
int ibanMod97(const QString& iban)
{
    // Moving the country and check digits to the end puts them where the check expects them.
    const QString moved = iban.mid(4) + iban.left(4);
    int rem = 0;
    for (QChar c : moved) {
        // Each letter becomes two digits (A = 10 up to Z = 35), so "CZ" feeds 12 then 35.
        const QString digits = c.isLetter() ? QString::number(c.toUpper().unicode() - 'A' + 10) : QString(c);
        for (QChar d : digits)
            rem = (rem * 10 + (d.unicode() - '0')) % 97;
    }
    return rem;
}
} // namespace

TEST(Format, Iban)
{
    const Registr& r = test::shipped();
    struct Case {
        const char* account;
        const char* bank;
        const char* country;
        const char* expectedBody; // after the check digits
    } cases[] = {
        {"19-1234567890", "0800", "CZ", "08000000191234567890"},
        {"1234567890", "2010", "CZ", "20100000001234567890"},
        {"123", "0100", "CZ", "01000000000000000123"},
        {"000000-0123456789", "0900", "SK", "09000000000123456789"},
    };
    for (const auto& c : cases) {
        const Tbanka* bank = Banka_dle_kodu(c.bank, c.country, r);
        ASSERT_TRUE(bank) << c.bank;
        const QString iban = IBAN(c.account, *bank);
        EXPECT_EQ(iban.left(2), c.country);
        EXPECT_EQ(iban.mid(4), c.expectedBody) << c.account;
        EXPECT_EQ(ibanMod97(iban), 1) << iban.toStdString();
    }
    // A known published example: CZ65 0800 0000 1920 0014 5399.
    EXPECT_EQ(IBAN("19-2000145399", *Banka_dle_kodu("0800", "CZ", r)), "CZ6508000000192000145399");
    // Bank codes are looked up per country, and 0800 has no Slovak entry.
    EXPECT_EQ(Banka_dle_kodu("0800", "SK", r), nullptr);

    Tbankovni_ucet ucet;
    ucet.BAN = "19-2000145399";
    ucet.banka = Banka_dle_kodu("0800", "CZ", r);
    // Three lines joined with "\r": account/code with country, IBAN, and the bank's BIC.
    EXPECT_EQ(Text_ucet(ucet), "19-2000145399/0800 (CZ)\rIBAN: CZ6508000000192000145399\rBIC: GIBACZPX");

    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->BAN = "19-2000145399";
    f->BC = "0800";
    f->jazyk = "cs";
    f->dodavatel.zeme = "Česká republika";
    // With no BIC on the invoice, the supplier's country selects the bank for code 0800.
    EXPECT_EQ(IBAN_faktury(*f, r), "CZ6508000000192000145399");
    f->BIC = "GIBASKBX"; // the BIC's country wins: no bank 0800 in Slovakia
    EXPECT_EQ(IBAN_faktury(*f, r), "");
}
