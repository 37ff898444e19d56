// The decisions of the invoice page's item and VAT rows: the keys, copying a
// field to every row, moving rows, the row controls, the rate boxes, the VAT
// rows of entry by totals, and the suggestions of earlier items.

#include "editing/item_row_keys.h"
#include "models/draft_document.h"
#include "models/item_model.h"
#include "models/item_rows.h"
#include "models/item_suggestions.h"

#include "core/format.h"
#include "store/reference_data.h"
#include "support/fixtures.h"
#include "support/invoice_fixtures.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Keys -------------------------------------------------------------------------

using Druh = Akce_klavesy::Druh;
using P = Pole_polozky;

// One case of the key table: the key and modifiers pressed, the field and row that have focus,
// whether the rows show VAT fields, whether the suggestion list is open, and the action expected
// back.
struct Pripad_klavesy {
    const char* nazev;
    int klavesa;
    Qt::KeyboardModifiers mod;
    P pole;
    int radek;
    bool s_DPH;
    bool navrhy;
    Akce_klavesy ocekavano;
};

// Each case calls Klavesa_polozky with 3 rows, so row 0 is first and row 2 last. Enter in
// description, quantity or unit goes to price, and from the row's last field (rate with VAT, price
// without) to the next row's description. In the last row it asks for a new row. The whole
// Akce_klavesy is compared, so an empty {} expectation means the key is left to the widget.
TEST(ItemRowKeys, EveryKeyOfTheRowsInThreeRows)
{
    // Short aliases keep each case on one line; CS is both modifiers held together.
    const auto C = Qt::ControlModifier;
    const auto S = Qt::ShiftModifier;
    const auto CS = Qt::ControlModifier | Qt::ShiftModifier;
    const auto N = Qt::NoModifier;
    // Ctrl+Up/Down asks to move the row by -1 or +1, but at an edge it returns Druh::nic, which
    // handles the key without doing anything. Ctrl+Shift with arrows only moves focus.
    // Ctrl+Shift+Right stops at price when VAT is hidden and at the rate, and Ctrl+Shift+Left
    // stops at description.
    const Pripad_klavesy pripady[] = {
        {"enter in description goes to price", Qt::Key_Return, N, P::popis, 1, true, false, {Druh::fokus, 1, P::cena}},
        {"keypad enter in quantity",
         Qt::Key_Enter,
         Qt::KeypadModifier,
         P::pocet,
         0,
         true,
         false,
         {Druh::fokus, 0, P::cena}},
        {"enter in unit", Qt::Key_Return, N, P::jednotka, 2, false, false, {Druh::fokus, 2, P::cena}},
        {"enter in price goes down", Qt::Key_Return, N, P::cena, 0, true, false, {Druh::fokus, 1, P::popis}},
        {"enter in rate of last row adds", Qt::Key_Return, N, P::DPH, 2, true, false, {Druh::pridat_radek}},
        {"enter in price of last row adds", Qt::Key_Return, N, P::cena, 2, false, false, {Druh::pridat_radek}},
        {"enter with suggestions takes one", Qt::Key_Return, N, P::popis, 1, true, true, {Druh::prevzit_navrh, 1}},
        {"esc with suggestions hides them", Qt::Key_Escape, N, P::popis, 1, true, true, {Druh::skryt_navrhy, 1}},
        {"esc without suggestions passes", Qt::Key_Escape, N, P::popis, 1, true, false, {}},
        {"shift enter copies", Qt::Key_Return, S, P::pocet, 1, true, false, {Druh::kopirovat, 1, P::pocet}},
        {"shift enter in rate copies", Qt::Key_Return, S, P::DPH, 1, true, false, {Druh::kopirovat, 1, P::DPH}},
        {"ctrl up in first row", Qt::Key_Up, C, P::cena, 0, true, false, {Druh::nic}},
        {"ctrl down in last row", Qt::Key_Down, C, P::cena, 2, true, false, {Druh::nic}},
        {"ctrl up moves", Qt::Key_Up, C, P::jednotka, 1, true, false, {Druh::presunout, 1, P::jednotka, -1}},
        {"ctrl down moves", Qt::Key_Down, C, P::popis, 0, true, false, {Druh::presunout, 0, P::popis, 1}},
        {"ctrl shift up in first row", Qt::Key_Up, CS, P::pocet, 0, true, false, {Druh::nic}},
        {"ctrl shift down in last row", Qt::Key_Down, CS, P::pocet, 2, true, false, {Druh::nic}},
        {"ctrl shift up", Qt::Key_Up, CS, P::typ_ceny, 2, true, false, {Druh::fokus, 1, P::typ_ceny}},
        {"ctrl shift down", Qt::Key_Down, CS, P::DPH, 1, true, false, {Druh::fokus, 2, P::DPH}},
        {"ctrl shift left", Qt::Key_Left, CS, P::pocet, 1, true, false, {Druh::fokus, 1, P::popis}},
        {"ctrl shift left in description passes", Qt::Key_Left, CS, P::popis, 1, true, false, {}},
        {"ctrl shift right", Qt::Key_Right, CS, P::cena, 1, true, false, {Druh::fokus, 1, P::typ_ceny}},
        {"ctrl shift right at price without VAT", Qt::Key_Right, CS, P::cena, 1, false, false, {}},
        {"ctrl shift right at rate", Qt::Key_Right, CS, P::DPH, 1, true, false, {}},
        {"ctrl space adds", Qt::Key_Space, C, P::jednotka, 0, true, false, {Druh::pridat_radek}},
        {"plain up passes", Qt::Key_Up, N, P::popis, 1, true, true, {}},
        {"a letter passes", Qt::Key_A, N, P::popis, 1, true, false, {}},
    };
    // The case name is printed with any failure, since all cases share one loop.
    for (const auto& p : pripady)
        EXPECT_EQ(Klavesa_polozky(p.klavesa, p.mod, p.pole, p.radek, 3, p.s_DPH, p.navrhy), p.ocekavano) << p.nazev;
}

// With a single row, row 0 is both first and last, so neither Ctrl+Up nor Ctrl+Down can move it.
// Dalsi_radek_sazby gives the following row index, or -1 past the end: from row 0 of 3 it is 1,
// from row 2 of 3 it is -1.
TEST(ItemRowKeys, OneRowIsFirstAndLast)
{
    EXPECT_EQ(Klavesa_polozky(Qt::Key_Up, Qt::ControlModifier, P::popis, 0, 1, true, false).druh, Druh::nic);
    EXPECT_EQ(Klavesa_polozky(Qt::Key_Down, Qt::ControlModifier, P::popis, 0, 1, true, false).druh, Druh::nic);
    EXPECT_EQ(Dalsi_radek_sazby(0, 3), 1);
    EXPECT_EQ(Dalsi_radek_sazby(2, 3), -1);
}

// Rows over a draft --------------------------------------------------------------

class Rows : public Invoice_folder {
protected:
    // Each test starts from a new outgoing ordinary draft with both parties and the partner
    // filled. The draft already holds one row: most tests remove it before adding their own, and
    // the long-description test writes straight into row 0.
    Rows() : d(registr)
    {
        d.Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
        d.Zmenit([&](Tfaktura& f) {
            f.dodavatel = modra_sova();
            f.odberatel = zeleny_kopec();
            f.partner = partner;
            f.zaokrouhleni = Money::fromCents(1); // totals without rounding
        });
    }
    Model_polozek& m() { return d.Polozky(); }
    // Appends a row at the end with unit "ks" and the standard item type. The quantity is parsed
    // by Text_na_cislo, and price and rate by M. A failed ASSERT here only returns from this
    // helper, so the calling test goes on with fewer rows.
    void radek(const char* popis, const char* pocet, const char* cena, const char* DPH,
               Ttyp_ceny typ = Ttyp_ceny::bez_dane)
    {
        const int r = m().rowCount();
        ASSERT_TRUE(m().insertRows(r, 1));
        ASSERT_TRUE(m().Zmenit(r, Tpolozka(QString::fromUtf8(popis), Text_na_cislo(QString::fromUtf8(pocet)),
                                           QStringLiteral("ks"), M(cena), M(DPH), typ, Ttyp_polozky::standardni)));
    }
    // Reads the descriptions from the draft's invoice rather than from the model, so the checks
    // prove that the model's changes reached the document.
    QStringList popisy()
    {
        QStringList out;
        for (const auto& p : d.faktura().polozky)
            out << p.popis;
        return out;
    }
    Rozpracovany_doklad d;
};

TEST_F(Rows, QuantityCopiedToEveryRow)
{
    m().removeRows(0, 1);
    radek("A", "1", "100", "21");
    radek("B", "3", "50", "12");
    radek("C", "7", "10", "21");
    // The quantity is typed with a decimal comma, and Cislo_na_prosty_text gives it back the same
    // way.
    ASSERT_TRUE(m().setData(m().index(1, Model_polozek::pocet), QStringLiteral("2,5")));
    EXPECT_EQ(Kopirovat_do_vsech_radku(m(), 1, Model_polozek::pocet), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cislo_na_prosty_text(m().Polozka(i).pocet), QStringLiteral("2,5")) << i;
    // The rows' labels and the totals follow: 2.5 x (100 + 10) at 21 %, 2.5 x 50 at 12 %.
    EXPECT_EQ(d.Castky_polozky(0).cena, M("302.5"));
    EXPECT_EQ(d.Castky().cena, M("472.75"));
}

// Copying row 1's 12 % to both other rows makes every row of 100 cost 112. The VAT total is then 3
// × 12 = 36, which shows the other rows were recomputed.
TEST_F(Rows, RateCopiedRecomputesTheOtherRows)
{
    m().removeRows(0, 1);
    radek("A", "1", "100", "21");
    radek("B", "1", "100", "12");
    radek("C", "1", "100", "21");
    EXPECT_EQ(Kopirovat_do_vsech_radku(m(), 1, Model_polozek::DPH), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m().Polozka(i).DPH, M("12")) << i;
        EXPECT_EQ(d.Castky_polozky(i).cena, M("112")) << i;
    }
    EXPECT_EQ(d.Castky().DPH, M("36"));
}

// The deduction row (Ttyp_polozky::odpocet) is skipped, so each copy from row 0 changes only row 1
// and returns 1. The deduction keeps its description and negative price.
TEST_F(Rows, CopyLeavesDeductionRowsAndTakesEveryField)
{
    m().removeRows(0, 1);
    radek("A", "1", "100", "21");
    radek("B", "1", "100", "21");
    ASSERT_TRUE(m().Vlozit(2, Tpolozka(QStringLiteral("Odpočet zálohy"), Quantity::fromWhole(1), {}, M("-50"), M("21"),
                                       Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet)));
    ASSERT_TRUE(m().setData(m().index(0, Model_polozek::jednotka), QStringLiteral("hod")));
    ASSERT_TRUE(m().setData(m().index(0, Model_polozek::typ_ceny), QVariant::fromValue(Ttyp_ceny::s_dani)));
    for (int sloupec : {int(Model_polozek::popis), int(Model_polozek::jednotka), int(Model_polozek::cena),
                        int(Model_polozek::typ_ceny)})
        EXPECT_EQ(Kopirovat_do_vsech_radku(m(), 0, sloupec), 1) << sloupec;
    EXPECT_EQ(m().Polozka(1).jednotka, QStringLiteral("hod"));
    EXPECT_EQ(m().Polozka(1).typ_ceny, Ttyp_ceny::s_dani);
    EXPECT_EQ(m().Polozka(2).popis, QStringLiteral("Odpočet zálohy"));
    EXPECT_EQ(m().Polozka(2).cena, M("-50"));
    // Neither the labels nor a column out of the row's fields copy.
    EXPECT_EQ(Kopirovat_do_vsech_radku(m(), 0, Model_polozek::cena_celkem), 0);
    EXPECT_EQ(Kopirovat_do_vsech_radku(m(), 5, Model_polozek::pocet), 0);
}

// Posunout_polozku moves a row to row + step. If that target falls outside the rows, it returns
// false and the order stays. The last call, 1 + 2 = 3, is such a case. After the moves, row 2
// holds A at 1 with 21 %, so its label reads 1.21.
TEST_F(Rows, MovingByOnePlaceStopsAtTheEdges)
{
    m().removeRows(0, 1);
    radek("A", "1", "1", "21");
    radek("B", "1", "2", "21");
    radek("C", "1", "3", "21");
    EXPECT_FALSE(Posunout_polozku(m(), 0, -1));
    EXPECT_FALSE(Posunout_polozku(m(), 2, 1));
    EXPECT_EQ(popisy(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(Posunout_polozku(m(), 0, 1));
    EXPECT_EQ(popisy(), (QStringList{"B", "A", "C"}));
    EXPECT_TRUE(Posunout_polozku(m(), 2, -1));
    EXPECT_EQ(popisy(), (QStringList{"B", "C", "A"}));
    // Labels move with their rows.
    EXPECT_EQ(d.Castky_polozky(2).cena, M("1.21"));
    EXPECT_FALSE(Posunout_polozku(m(), 1, 2));
}

// Ovladani_polozky offers the drag-and-remove control only when there is more than one row. A
// deduction row can be neither edited nor removed.
TEST(ItemRowRules, ControlsFocusAfterRemovalAndDescriptionLimit)
{
    Tpolozka p;
    EXPECT_FALSE(Ovladani_polozky(p, 1).uchop_a_odebrat);
    EXPECT_TRUE(Ovladani_polozky(p, 2).uchop_a_odebrat);
    EXPECT_TRUE(Ovladani_polozky(p, 2).upravitelny);
    p.typ_polozky = Ttyp_polozky::odpocet;
    EXPECT_FALSE(Ovladani_polozky(p, 2).upravitelny);
    EXPECT_FALSE(Ovladani_polozky(p, 2).odebratelny);

    // The cases show focus going to the row before the removed one, to 0 when nothing precedes it,
    // and to -1 when the count is 0.
    EXPECT_EQ(Radek_po_odebrani(0, 1), 0);
    EXPECT_EQ(Radek_po_odebrani(2, 4), 1);
    EXPECT_EQ(Radek_po_odebrani(3, 3), 2);
    EXPECT_EQ(Radek_po_odebrani(0, 0), -1);

    // A description within the limit comes back unchanged.
    EXPECT_EQ(Omezit_popis(QStringLiteral("krátký")), QStringLiteral("krátký"));
    // A cut never leaves half of a surrogate pair.
    QString dlouhy = QString(kNejdelsi_popis_polozky - 1, u'x') + QString::fromUcs4(U"😀") + QStringLiteral("yyy");
    const QString cut = Omezit_popis(dlouhy);
    EXPECT_EQ(cut.size(), kNejdelsi_popis_polozky - 1);
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

// A 10 MiB description written through setData is stored cut to kNejdelsi_popis_polozky
// characters. The whole write must finish within 2000 ms.
TEST_F(Rows, TenMegabyteDescriptionIsCutQuickly)
{
    QElapsedTimer t;
    t.start();
    const QString obri(10 * 1024 * 1024, u'a');
    ASSERT_TRUE(m().setData(m().index(0, Model_polozek::popis), obri));
    EXPECT_EQ(m().Polozka(0).popis.size(), kNejdelsi_popis_polozky);
    EXPECT_LT(t.elapsed(), 2000);
}

// Sazby_radku returns the offered rates, adding the row's own rate in numeric order when it is
// missing. 10.5 is shown as "10,5", and 25 goes last. Typy_ceny_radku likewise adds a missing
// price type of the row, turning two types into three.
TEST(ItemRowRules, RateBoxKeepsARateTheListNoLongerHas)
{
    const QStringList nabizene{"0", "12", "21"};
    EXPECT_EQ(Sazby_radku(nabizene, M("21")), nabizene);
    EXPECT_EQ(Sazby_radku(nabizene, M("15")), (QStringList{"0", "12", "15", "21"}));
    EXPECT_EQ(Sazby_radku(nabizene, M("10.5")), (QStringList{"0", "10,5", "12", "21"}));
    EXPECT_EQ(Sazby_radku(nabizene, M("25")), (QStringList{"0", "12", "21", "25"}));
    const std::vector<Ttyp_ceny> dva{Ttyp_ceny::bez_dane, Ttyp_ceny::s_dani};
    EXPECT_EQ(Typy_ceny_radku(dva, Ttyp_ceny::s_dani), dva);
    EXPECT_EQ(Typy_ceny_radku(dva, Ttyp_ceny::jen_zaklad).size(), 3u);
}

// The first flag set gives three price types for an ordinary invoice and two for an advance
// invoice. With it cleared, only bez_dane remains.
TEST_F(Rows, PriceTypesOfTheDocument)
{
    const Tfirma vlastni = modra_sova();
    // Both payers: all three; an advance invoice never "jen základ".
    EXPECT_EQ(Typy_ceny_dokladu(d.faktura(), true, false, &vlastni).size(), 3u);
    d.Zmenit_typ(Ttyp_dokladu::zalohova);
    EXPECT_EQ(Typy_ceny_dokladu(d.faktura(), true, false, &vlastni).size(), 2u);
    EXPECT_EQ(Typy_ceny_dokladu(d.faktura(), false, false, &vlastni), (std::vector<Ttyp_ceny>{Ttyp_ceny::bez_dane}));
}

// Radky_sazeb keeps the offered order, which here is not sorted (21 before 12). In these cases, a
// stored rate missing from the list goes before the first offered rate above it, or last when none
// is higher. For example, 15 and 10.5 land before 21, and 25 lands at the end.
TEST(ItemRowRules, VatRowsForEntryByTotals)
{
    const QStringList nabizene{"0", "21", "12"};
    struct Pripad {
        const char* nazev;
        TDPH_sazby ulozene;
        QStringList popisky;
    };
    const Pripad pripady[] = {
        {"empty", {}, {"0%", "21%", "12%"}},
        {"stored current rate", {TDPH_sazba1(M("21"), M("100"), Ttyp_ceny::bez_dane)}, {"0%", "21%", "12%"}},
        {"stored rate gone from the list",
         {TDPH_sazba1(M("15"), M("115"), Ttyp_ceny::s_dani), TDPH_sazba1(M("21"), M("100"), Ttyp_ceny::bez_dane)},
         {"0%", "15%", "21%", "12%"}},
        {"higher than all", {TDPH_sazba1(M("25"), M("10"), Ttyp_ceny::bez_dane)}, {"0%", "21%", "12%", "25%"}},
        {"fractional", {TDPH_sazba1(M("10.5"), M("10"), Ttyp_ceny::bez_dane)}, {"0%", "10,5%", "21%", "12%"}},
    };
    for (const auto& p : pripady) {
        const auto radky = Radky_sazeb(nabizene, p.ulozene);
        QStringList popisky;
        for (const auto& r : radky) {
            popisky << r.popisek;
            // A row carries its stored entry (ulozena) exactly when a stored rate has the same
            // percentage. The stored amount must come through unchanged.
            const auto it = std::find_if(p.ulozene.begin(), p.ulozene.end(),
                                         [&](const TDPH_sazba1& s) { return s.procenta == r.procenta; });
            ASSERT_EQ(r.ulozena.has_value(), it != p.ulozene.end()) << p.nazev << " " << r.popisek.toStdString();
            if (r.ulozena) {
                EXPECT_EQ(r.ulozena->castka, it->castka) << p.nazev;
            }
        }
        EXPECT_EQ(popisky, p.popisky) << p.nazev;
    }
    // A list without "0" still has the 0 % row first.
    EXPECT_EQ(Radky_sazeb({"21"}, {}).front().popisek, QStringLiteral("0%"));
}

// Suggestions ----------------------------------------------------------------------

class Suggestions : public Invoice_folder {
protected:
    // A stored document of the supplier with items "popis|cena" issued that day.
    void doklad(const QString& cislo, int den_v_mesici, Tfirma dodavatel, std::vector<Tpolozka> polozky)
    {
        // Each call adds an outgoing ordinary invoice in CZK and Czech to the fixture's registr,
        // so Navrhy_polozek can search it. The number and the day of issue set the document's
        // place in the newest-first order.
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->smer = Tsmer::odchozi;
        f->cislo = cislo;
        f->format_cisla = QStringLiteral("{R}{M}{PPPP}");
        f->dodavatel = std::move(dodavatel);
        f->odberatel = zeleny_kopec();
        f->partner = partner;
        f->datum_vystaveni = den(2024, 3, den_v_mesici);
        f->mena = registr.Najit_menu(QStringLiteral("CZK"));
        f->jazyk = QStringLiteral("cs");
        f->polozky = std::move(polozky);
        registr.Pridat_fakturu(std::move(f));
    }
    // Every item has quantity 1 and a price without VAT. Rate and unit default to 21 and "ks".
    static Tpolozka p(const char* popis, const char* cena, const char* DPH = "21", const char* jednotka = "ks")
    {
        return Tpolozka(QString::fromUtf8(popis), Quantity::fromWhole(1), QString::fromUtf8(jednotka), M(cena), M(DPH),
                        Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
    }
    // Turns suggestions into "popis|cena" texts so whole lists compare in one check.
    static QStringList texty(const std::vector<Tpolozka>& v)
    {
        QStringList out;
        for (const auto& x : v)
            out << x.popis + u'|' + Castka_na_prosty_text(x.cena);
        return out;
    }
    const QString IC = modra_sova().IC;
};

// Suggestions come from the newest document first, and within a document they keep item order (D
// before E). A repeated "Práce A" appears once, as do other repeats. Without the count argument
// the list stops at five, so A and B, though matching, are left out. The other supplier's item and
// "Jiné" never appear.
TEST_F(Suggestions, FiveDistinctNewestFirst)
{
    doklad("24030001", 1, modra_sova(), {p("Práce A", "1"), p("Práce B", "2"), p("Jiné", "9")});
    doklad("24030002", 5, modra_sova(), {p("Práce C", "3"), p("Práce A", "1")});
    // Same day: the higher sequence number is newer.
    doklad("24030004", 9, modra_sova(), {p("Práce D", "4"), p("Práce E", "5")});
    doklad("24030003", 9, modra_sova(), {p("Práce F", "6"), p("Práce G", "7")});
    doklad("24030005", 20, modra_sova_zs(), {p("Práce Z", "8", "0")}); // another supplier
    EXPECT_EQ(texty(Navrhy_polozek(registr, IC, true, QStringLiteral("Práce"))),
              (QStringList{"Práce D|4", "Práce E|5", "Práce F|6", "Práce G|7", "Práce C|3"}));
    EXPECT_EQ(texty(Navrhy_polozek(registr, IC, true, QStringLiteral("Práce A"))), (QStringList{"Práce A|1"}));
    // Case-sensitive prefix; nothing for an empty text or supplier.
    EXPECT_TRUE(Navrhy_polozek(registr, IC, true, QStringLiteral("práce")).empty());
    EXPECT_TRUE(Navrhy_polozek(registr, IC, true, QStringLiteral("A")).empty());
    EXPECT_TRUE(Navrhy_polozek(registr, IC, true, QString()).empty());
    EXPECT_TRUE(Navrhy_polozek(registr, QString(), true, QStringLiteral("P")).empty());
}

// The item with quantity 7 differs only in quantity, so it merges with the first one. The other
// items each differ in rate, unit, price or price type, giving 5 of the 6. The limit of 10 keeps
// the count from being cut.
TEST_F(Suggestions, DistinctByUnitPriceRateAndTypeOnly)
{
    Tpolozka s_dani = p("Práce", "1");
    s_dani.typ_ceny = Ttyp_ceny::s_dani;
    Tpolozka jiny_pocet = p("Práce", "1");
    jiny_pocet.pocet = Quantity::fromWhole(7);
    doklad("24030001", 1, modra_sova(),
           {p("Práce", "1"), jiny_pocet, p("Práce", "1", "12"), p("Práce", "1", "21", "h"), p("Práce", "2"), s_dani});
    EXPECT_EQ(Navrhy_polozek(registr, IC, true, QStringLiteral("Pr"), 10).size(), 5u);
}

// The third argument picks the documents by their supplier's VAT payer state. The payer's and the
// non-payer's items never mix.
TEST_F(Suggestions, OnlyDocumentsOfTheSameVatState)
{
    Tfirma neplatce = modra_sova();
    neplatce.platce_DPH = Tplatce_DPH::ne;
    doklad("24030001", 1, modra_sova(), {p("Práce s DPH", "1")});
    doklad("24030002", 2, neplatce, {p("Práce bez DPH", "1", "0")});
    EXPECT_EQ(texty(Navrhy_polozek(registr, IC, true, QStringLiteral("Práce"))), (QStringList{"Práce s DPH|1"}));
    EXPECT_EQ(texty(Navrhy_polozek(registr, IC, false, QStringLiteral("Práce"))), (QStringList{"Práce bez DPH|1"}));
}

// For an outgoing page, IC_dodavatele_stranky gives the own company's IC. For an incoming page it
// is empty until a partner is set, and then it is the partner's IC, here zeleny_kopec's.
TEST_F(Suggestions, SupplierOfThePageAndTakingASuggestion)
{
    Rozpracovany_doklad d(registr);
    const Tfirma vlastni = modra_sova();
    d.Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
    EXPECT_EQ(IC_dodavatele_stranky(d.faktura(), &vlastni), vlastni.IC);
    d.Novy(Tsmer::prichozi, Ttyp_dokladu::bezna);
    EXPECT_TRUE(IC_dodavatele_stranky(d.faktura(), &vlastni).isEmpty());
    d.Zmenit([&](Tfaktura& f) { f.partner = partner; });
    EXPECT_EQ(IC_dodavatele_stranky(d.faktura(), &vlastni), zeleny_kopec().IC);

    d.Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
    d.Zmenit([&](Tfaktura& f) {
        f.dodavatel = modra_sova();
        f.odberatel = zeleny_kopec();
        f.partner = partner;
    });
    // Quantity 3 is set before taking the suggestion, to show that Prevzit_polozku keeps the row's
    // quantity.
    Model_polozek& m = d.Polozky();
    ASSERT_TRUE(m.setData(m.index(0, Model_polozek::pocet), QStringLiteral("3")));
    Tpolozka vzor = p("Řádek 1\nŘádek 2", "250", "12", "h");
    vzor.typ_ceny = Ttyp_ceny::s_dani;
    // The suggestion brings description, unit, price, price type and rate. Line breaks become
    // "\r\n". With the price including VAT, the row costs 3 × 250 = 750.
    ASSERT_TRUE(Prevzit_polozku(m, 0, vzor, true, d.Nabizene_sazby()));
    const Tpolozka& r = m.Polozka(0);
    EXPECT_EQ(r.popis, QStringLiteral("Řádek 1\r\nŘádek 2"));
    EXPECT_EQ(r.jednotka, QStringLiteral("h"));
    EXPECT_EQ(r.cena, M("250"));
    EXPECT_EQ(r.typ_ceny, Ttyp_ceny::s_dani);
    EXPECT_EQ(r.DPH, M("12"));
    EXPECT_EQ(Cislo_na_prosty_text(r.pocet), QStringLiteral("3"));
    EXPECT_EQ(d.Castky_polozky(0).cena, M("750"));
    // A rate the list does not offer leaves the row's rate.
    ASSERT_TRUE(Prevzit_polozku(m, 0, p("X", "1", "17"), true, d.Nabizene_sazby()));
    EXPECT_EQ(m.Polozka(0).DPH, M("12"));
}

} // namespace
