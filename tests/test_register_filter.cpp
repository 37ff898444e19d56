// The invoice registers' filter bar: which rows pass, how its fields link,
// the summary line, and the proxy over a generated company against what the
// command line says of the same documents.

#include "models/register_filter.h"

#include "core/amount_filter.h"
#include "core/format.h"
#include "support/company_context.h"
#include "support/fixtures.h"
#include "support/tool_runner.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

using Radek = Model_faktur::Radek_faktury;

// Turns a calendar date into the day count of DateTime, the scale the row's issue field holds, so
// the test rows and the filter's QDate bounds can be compared.
qint64 d(int rok, int mesic, int den)
{
    return static_cast<qint64>(DateTime::fromQDate(QDate(rok, mesic, den)).days());
}

// Builds one register row with a fixed description and partner, both with diacritics so the
// case-insensitive text matches are tested. The due date is 14 days after issue and the currency
// is CZK. The payment state is parsed from text: the empty default gives an unpaid row, "1" a row
// paid without a date, and a date text a row paid on that day, as the case names below read them.
Radek radek(const char* cislo, Ttyp_dokladu typ, const char* cena, qint64 vystaveno, const char* zaplaceno = "")
{
    Radek r;
    r.cislo = QString::fromLatin1(cislo);
    r.popis = QStringLiteral("Údržba zahrady");
    r.partner = QStringLiteral("Kučera elektro s.r.o.");
    r.typ = typ;
    r.cena = M(cena);
    r.vystaveno = vystaveno;
    r.splatnost = vystaveno + 14;
    r.zaplaceni = Tstav_zaplaceni::Z_textu(QString::fromLatin1(zaplaceno));
    r.kod_meny = QStringLiteral("CZK");
    return r;
}

} // namespace

TEST(RegisterFilter, RowsPassByEveryField)
{
    // The base filter gets the defaults for a "today" of 13 December 2026. Each case copies it and
    // changes only what its lambda sets, so no case leaks into the next.
    Filtr_registru zaklad;
    Nastavit_vychozi_rozsahy(zaklad, QDate(2026, 12, 13));
    // Two issue dates inside the default issue range and one day before it begins on 1 January
    // 2026, the start checked in the next test.
    const qint64 leden = d(2026, 1, 20), cerven = d(2026, 6, 1), loni = d(2025, 12, 31);
    // One named case: the row, an optional change to the filter (an empty std::function keeps the
    // defaults), and whether the row should pass.
    struct Pripad {
        const char* nazev;
        Radek r;
        std::function<void(Filtr_registru&)> nastavit;
        bool prochazi;
    };
    // Worked examples: "FA-2613x" contains "13X" when case is ignored, so it passes. The row
    // issued 1 June is due 15 June, after a due-to of 10 June, so it fails. Storno at -500 passes
    // because a zero amount-to does not bound anything. The proforma row fails once typy[1] is
    // cleared.
    const Pripad pripady[] = {
        {"the defaults show this year's documents", radek("2026001", Ttyp_dokladu::bezna, "100", leden), {}, true},
        {"issued last year is outside", radek("2025099", Ttyp_dokladu::bezna, "100", loni), {}, false},
        {"a type unchecked", radek("2026002", Ttyp_dokladu::proforma, "100", leden),
         [](Filtr_registru& f) { f.typy[1] = false; }, false},
        {"number contains 13, any case", radek("FA-2613x", Ttyp_dokladu::bezna, "1", cerven),
         [](Filtr_registru& f) { f.cislo = QStringLiteral("13X"); }, true},
        {"number without it", radek("FA-2612", Ttyp_dokladu::bezna, "1", cerven),
         [](Filtr_registru& f) { f.cislo = QStringLiteral("13"); }, false},
        {"description with diacritics, any case", radek("1", Ttyp_dokladu::bezna, "1", cerven),
         [](Filtr_registru& f) { f.popis = QStringLiteral("ÚDRŽBA"); }, true},
        {"partner", radek("1", Ttyp_dokladu::bezna, "1", cerven),
         [](Filtr_registru& f) { f.partner = QStringLiteral("kučera"); }, true},
        {"amount from, equal passes", radek("1", Ttyp_dokladu::bezna, "1000", cerven),
         [](Filtr_registru& f) { f.castka_od = M("1000"); }, true},
        {"amount below from", radek("1", Ttyp_dokladu::bezna, "999.99", cerven),
         [](Filtr_registru& f) { f.castka_od = M("1000"); }, false},
        {"amount above to", radek("1", Ttyp_dokladu::bezna, "1000.01", cerven),
         [](Filtr_registru& f) { f.castka_do = M("1000"); }, false},
        {"a zero bound is no bound", radek("1", Ttyp_dokladu::storno, "-500", cerven),
         [](Filtr_registru& f) { f.castka_do = Money(); }, true},
        {"due after the due range", radek("1", Ttyp_dokladu::bezna, "1", cerven),
         [&](Filtr_registru& f) { f.splatnost_do = QDate(2026, 6, 10); }, false},
        {"grayed: unpaid shown", radek("1", Ttyp_dokladu::bezna, "1", cerven), {}, true},
        {"grayed: paid without a date shown", radek("1", Ttyp_dokladu::bezna, "1", cerven, "1"), {}, true},
        {"grayed: paid two months before the paid range", radek("1", Ttyp_dokladu::bezna, "1", cerven, "20261001"),
         [](Filtr_registru& f) { f.zaplaceno_od = QDate(2026, 11, 1); }, false},
        {"checked: unpaid hidden", radek("1", Ttyp_dokladu::bezna, "1", cerven),
         [](Filtr_registru& f) { f.zaplaceni = Filtr_zaplaceni::zaplacene; }, false},
        {"checked: paid in the range shown", radek("1", Ttyp_dokladu::bezna, "1", cerven, "20260605"),
         [](Filtr_registru& f) { f.zaplaceni = Filtr_zaplaceni::zaplacene; }, true},
        {"unchecked: paid hidden", radek("1", Ttyp_dokladu::bezna, "1", cerven, "1"),
         [](Filtr_registru& f) { f.zaplaceni = Filtr_zaplaceni::nezaplacene; }, false},
        {"unchecked: unpaid shown", radek("1", Ttyp_dokladu::bezna, "1", cerven),
         [](Filtr_registru& f) { f.zaplaceni = Filtr_zaplaceni::nezaplacene; }, true},
    };
    for (const Pripad& p : pripady) {
        // A fresh copy for every case, so each lambda starts from the untouched defaults.
        Filtr_registru f = zaklad;
        if (p.nastavit)
            p.nastavit(f);
        // The case name is streamed into the failure message so a failing entry of the table can
        // be found.
        EXPECT_EQ(Prochazi_filtrem(p.r, f), p.prochazi) << p.nazev;
    }
}

TEST(RegisterFilter, FieldsLinkAsTheUserExpects)
{
    Filtr_registru f;
    // Defaults for 13 December 2026: issued from the start of the year to one month ahead, due up
    // to two months ahead, paid up to today.
    Nastavit_vychozi_rozsahy(f, QDate(2026, 12, 13));
    EXPECT_EQ(f.vystaveno_od, QDate(2026, 1, 1));
    EXPECT_EQ(f.vystaveno_do, QDate(2027, 1, 13));
    EXPECT_EQ(f.splatnost_do, QDate(2027, 2, 13));
    EXPECT_EQ(f.zaplaceno_do, QDate(2026, 12, 13));

    // Issued from after issued to: the others follow.
    f.vystaveno_od = QDate(2027, 3, 1);
    // The edited field is named, so the linking knows which side to keep. Issued-from, now 1 March
    // 2027, lies after issued-to (13 January 2027), so issued-to and both ends of the due and paid
    // ranges are pulled to that day.
    Propojit_data(f, Datum_filtru::vystaveno_od);
    EXPECT_EQ(f.vystaveno_do, QDate(2027, 3, 1));
    EXPECT_EQ(f.splatnost_od, QDate(2027, 3, 1));
    EXPECT_EQ(f.splatnost_do, QDate(2027, 3, 1));
    EXPECT_EQ(f.zaplaceno_od, QDate(2027, 3, 1));
    EXPECT_EQ(f.zaplaceno_do, QDate(2027, 3, 1));
    // Issued to earlier: due to two months later, paid to the same day.
    f.vystaveno_do = QDate(2026, 5, 31);
    // Issued-to of 31 May 2026 now lies before issued-from of 1 March 2027, so issued-from drops
    // to it. Due-to becomes 31 July, two months later, and both paid ends become 31 May.
    Propojit_data(f, Datum_filtru::vystaveno_do);
    EXPECT_EQ(f.vystaveno_od, QDate(2026, 5, 31));
    EXPECT_EQ(f.splatnost_do, QDate(2026, 7, 31));
    EXPECT_EQ(f.zaplaceno_do, QDate(2026, 5, 31));
    EXPECT_EQ(f.zaplaceno_od, QDate(2026, 5, 31));

    // After midnight only the defaults move.
    Filtr_registru g;
    Nastavit_vychozi_rozsahy(g, QDate(2026, 12, 31));
    g.splatnost_do = QDate(2027, 6, 1);
    // Given the old and the new day, only fields that still hold the old day's defaults move.
    // Issued-from goes from 1 January 2026 to 1 January 2027 because the year changed, and paid-to
    // goes to the new day, while the due-to set by hand stays.
    Posunout_vychozi_rozsahy(g, QDate(2026, 12, 31), QDate(2027, 1, 1));
    EXPECT_EQ(g.vystaveno_od, QDate(2027, 1, 1));
    EXPECT_EQ(g.zaplaceno_do, QDate(2027, 1, 1));
    EXPECT_EQ(g.splatnost_do, QDate(2027, 6, 1));

    // Ctrl on "Storno" with all five checked (the click unchecked it, four
    // others stay): only cancellations; Ctrl on it again (none would be
    // left): all five. Without Ctrl a click is just a click.
    EXPECT_EQ(Typy_po_kliknuti({true, true, true, false, true}, 3, true),
              (Typy_filtru{false, false, false, true, false}));
    // The states passed are those after the click, followed by the clicked index and whether Ctrl
    // was held. With all five unchecked after a Ctrl-click, all five come back. The same happens
    // without Ctrl, so the register never ends up with no type.
    EXPECT_EQ(Typy_po_kliknuti({false, false, false, false, false}, 3, true),
              (Typy_filtru{true, true, true, true, true}));
    EXPECT_EQ(Typy_po_kliknuti({true, true, true, false, true}, 3, false),
              (Typy_filtru{true, true, true, false, true}));
    EXPECT_EQ(Typy_po_kliknuti({false, false, false, false, false}, 3, false),
              (Typy_filtru{true, true, true, true, true}));
    // A Ctrl-click on the first type, which is already the only one checked, leaves the states as
    // they are.
    EXPECT_EQ(Typy_po_kliknuti({true, false, false, false, false}, 0, true),
              (Typy_filtru{true, false, false, false, false}));

    // Amounts: from above to raises to; to below from lowers from.
    EXPECT_EQ(Srovnat_do(QStringLiteral("1 000"), QStringLiteral("500")), QStringLiteral("1 000"));
    // Each call returns the text for the other field when it has to move, or std::nullopt when
    // nothing changes. A zero or empty field is no bound, so it moves nothing.
    EXPECT_EQ(Srovnat_od(QStringLiteral("1000"), QStringLiteral("500")), QStringLiteral("500"));
    EXPECT_EQ(Srovnat_od(QStringLiteral("1000"), QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(Srovnat_od(QString(), QStringLiteral("500")), std::nullopt);
    // Amount text is read with spaces as group separators and a decimal comma; unreadable text
    // becomes a zero Money, which means no bound.
    EXPECT_EQ(Castka_filtru(QStringLiteral("1 234,5")), M("1234.5"));
    EXPECT_EQ(Castka_filtru(QStringLiteral("abc")), Money());

    // The paid box cycles; its hint names the next state.
    EXPECT_EQ(Dalsi_stav_zaplaceni(Filtr_zaplaceni::vse), Filtr_zaplaceni::zaplacene);
    // The three-state paid box cycles all, then paid, then unpaid, then all again. Its tooltip
    // names the state the next click gives.
    EXPECT_EQ(Dalsi_stav_zaplaceni(Filtr_zaplaceni::zaplacene), Filtr_zaplaceni::nezaplacene);
    EXPECT_EQ(Dalsi_stav_zaplaceni(Filtr_zaplaceni::nezaplacene), Filtr_zaplaceni::vse);
    EXPECT_EQ(Napoveda_filtru_zaplaceni(Filtr_zaplaceni::vse), QStringLiteral("Zobrazí pouze zaplacené"));

    // The Czech plural: 1 takes "faktura", 2 to 4 take "faktury", and 5 and also 0 take "faktur".
    EXPECT_EQ(Popis_poctu_faktur(1), QStringLiteral("Celkem 1 faktura"));
    EXPECT_EQ(Popis_poctu_faktur(4), QStringLiteral("Celkem 4 faktury"));
    EXPECT_EQ(Popis_poctu_faktur(5), QStringLiteral("Celkem 5 faktur"));
    EXPECT_EQ(Popis_poctu_faktur(0), QStringLiteral("Celkem 0 faktur"));
}

TEST(RegisterFilter, TheSummarySaysWhatItsSumsLeaveOutForWantOfARate)
{
    // No document without a rate gives an empty string, so the summary shows no note. One document
    // takes the singular form, two and five take the plural.
    EXPECT_EQ(Popis_dokladu_bez_kurzu(0), QString());
    EXPECT_EQ(Popis_dokladu_bez_kurzu(1), QStringLiteral("(součty bez 1 dokladu v cizí měně, jehož kurz chybí)"));
    EXPECT_EQ(Popis_dokladu_bez_kurzu(2), QStringLiteral("(součty bez 2 dokladů v cizí měně, jejichž kurz chybí)"));
    EXPECT_EQ(Popis_dokladu_bez_kurzu(5), QStringLiteral("(součty bez 5 dokladů v cizí měně, jejichž kurz chybí)"));
    EXPECT_EQ(Napoveda_dokladu_bez_kurzu({}), QString());
    EXPECT_EQ(Napoveda_dokladu_bez_kurzu({QStringLiteral("2026001"), QStringLiteral("2026007")}),
              QStringLiteral("Kurz ke dni zdanitelného plnění chybí u dokladů: 2026001, 2026007."));
    // Twelve numbers, but the hint lists only the first ten, followed by "a další".
    QStringList dvanact;
    for (int i = 1; i <= 12; ++i)
        dvanact << QString::number(i);
    EXPECT_EQ(
        Napoveda_dokladu_bez_kurzu(dvanact),
        QStringLiteral("Kurz ke dni zdanitelného plnění chybí u dokladů: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 a další."));
}

// A generated company: the proxy shows what the filter passes, sorts by
// every column with the number breaking ties, and its summary equals the sum
// of the command line's prices of the same documents, foreign ones converted
// with the same rate.
TEST(RegisterFilter, TheProxyOnACompanyAgreesWithTheCommandLine)
{
    Kontext_s_firmou k{6, {}, 60};
    // (the demo company issues in crowns and euros)
    Model_faktur model(k.app.registr, Tsmer::odchozi);
    // The proxy filters and sorts the outgoing register model of the generated company.
    Filtr_faktur proxy(model);
    Filtr_registru f;
    // Ranges wide enough that no document drops out by date, so the proxy must hold every row of
    // the model.
    f.vystaveno_od = QDate(2000, 1, 1);
    f.vystaveno_do = f.splatnost_do = f.zaplaceno_do = QDate(2100, 1, 1);
    proxy.Nastavit_filtr(f);
    ASSERT_EQ(proxy.rowCount(), model.rowCount());

    // Default order: issued, newest first.
    for (int i = 1; i < proxy.rowCount(); ++i)
        EXPECT_GE(model.Hodnoty(proxy.Radek_modelu(i - 1)).vystaveno, model.Hodnoty(proxy.Radek_modelu(i)).vystaveno);
    // Every column sorts; equal values keep the number's order.
    for (int sloupec = 0; sloupec < Model_faktur::pocet_sloupcu; ++sloupec) {
        // Pred is the model's "before" for a column. Ascending order holds when no row is before
        // the row above it, and ties count as not before.
        proxy.sort(sloupec, Qt::AscendingOrder);
        for (int i = 1; i < proxy.rowCount(); ++i)
            EXPECT_FALSE(model.Pred(proxy.Radek_modelu(i), proxy.Radek_modelu(i - 1), sloupec)) << sloupec << " " << i;
    }

    // Only one partner's documents, only regular ones.
    const QString partner = model.Hodnoty(0).partner;
    // The first six letters of one partner's name, upper-cased, still match that partner because
    // the partner field ignores case.
    f.partner = partner.left(6).toUpper();
    // Only the first type, regular invoices, stays checked; each row left must have that type.
    f.typy = {true, false, false, false, false};
    proxy.Nastavit_filtr(f);
    ASSERT_GT(proxy.rowCount(), 0);
    for (int i = 0; i < proxy.rowCount(); ++i)
        EXPECT_EQ(model.Hodnoty(proxy.Radek_modelu(i)).typ, Ttyp_dokladu::bezna);

    const Money eur = M("25.125");
    // Rate lookup for the summary: only EUR has a rate. Any other foreign currency gets
    // std::nullopt and so counts as a document without a rate.
    auto kurz = [&](const QString& kod, const QDate&) -> std::optional<Money> {
        if (kod == QLatin1String("EUR"))
            return eur;
        return std::nullopt;
    };
    // Back to the defaults with the same wide dates, so all types and partners pass again before
    // the summary is taken.
    f = Filtr_registru{};
    f.vystaveno_od = QDate(2000, 1, 1);
    f.vystaveno_do = f.splatnost_do = f.zaplaceno_do = QDate(2100, 1, 1);
    proxy.Nastavit_filtr(f);
    const Souhrn_registru s = proxy.Souhrn(kurz);
    Money soucet;
    QStringList cisla_bez_kurzu;
    for (int i = 0; i < proxy.rowCount(); ++i) {
        const auto& r = model.Hodnoty(proxy.Radek_modelu(i));
        // Asks the command line tool for the same document by company, direction and number. Its
        // JSON carries the document's total and currency.
        const ToolRun t =
            tool({QStringLiteral("--program"), QStringLiteral(ZELVARINKA_PROGRAM_DIR), QStringLiteral("--data"), k.data,
                  QStringLiteral("invoice"), QStringLiteral("show"), QStringLiteral("--company"), k.ID_firmy(),
                  QStringLiteral("--direction"), QStringLiteral("customer"), QStringLiteral("--number"), r.cislo});
        ASSERT_EQ(t.code, 0) << t.err.toStdString();
        // The register sums the amounts to pay, the command line's totals.
        const Money cena = Text_na_castku_s_teckou(t.json.value(QStringLiteral("total")).toString());
        const QString mena = t.json.value(QStringLiteral("currency")).toString();
        if (mena == QLatin1String("CZK"))
            soucet += cena;
        else if (mena == QLatin1String("EUR"))
            soucet += R2(Exact(cena) * Exact(eur));
        else
            cisla_bez_kurzu << r.cislo;
    }
    // The summary counts the rows the proxy shows, sums their prices, and lists the numbers it had
    // to skip, in the proxy's row order.
    EXPECT_EQ(s.pocet, proxy.rowCount());
    EXPECT_EQ(s.cena, soucet);
    EXPECT_EQ(s.bez_kurzu, cisla_bez_kurzu.size());
    EXPECT_EQ(s.cisla_bez_kurzu, cisla_bez_kurzu);
}
