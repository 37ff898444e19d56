// The invoice page's item and VAT rows driven with real keys and the mouse,
// over a draft of the demo company: adding, filling, copying to every row,
// moving, removing, the deduction rows, garbage and huge pastes, the VAT rows
// of entry by totals and the suggestions of earlier items.

#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include "core/format.h"
#include "core/pricing.h"
#include "core/registry.h"
#include "models/draft_document.h"
#include "models/item_model.h"
#include "models/item_rows.h"
#include "store/demo_data.h"
#include "core/vat_rates.h"
#include "store/reference_data.h"
#include "ui_support.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace zel;
using namespace zel::ui;

namespace {

// Parses a dotted amount literal into Money, so expected values are written with a dot even though
// the page is typed with a comma ("1234,5", "2,5"); each expectation is compared either as Money
// or after Castka_na_text.
Money M(const char* t)
{
    return Text_na_castku_s_teckou(QString::fromLatin1(t));
}

// Fixture shared by every test: a registry filled with demo data, one draft document `d` set up as
// a new outgoing invoice, and the rows widget `w`, which only exists after ukazat().
class ItemRows : public ::testing::Test {
protected:
    // The demo is generated with 30 documents and 6 partners, then the first partner whose company
    // pays VAT and sits in the supplier's country is chosen. When none matches, `partner` stays
    // null; the first test asserts it is set.
    ItemRows()
    {
        Nacist_referencni_data(registr, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
        Parametry_dema p;
        p.faktury = 30;
        p.partneri = 6;
        firma = Vygenerovat_demo(registr, p);
        for (const Tpartner* x : registr.partneri())
            if (x->firma && x->firma->platce_DPH == Tplatce_DPH::ano && x->firma->zeme == firma.zeme) {
                partner = x;
                break;
            }
        // The draft is built over the filled registry, and novy() then starts the document each
        // test begins from.
        d = std::make_unique<Rozpracovany_doklad>(registr);
        novy();
    }
    // Starts a new outgoing invoice with the demo company as supplier and, when a partner was
    // found, that partner's company as customer.
    void novy()
    {
        d->Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
        d->Zmenit([&](Tfaktura& f) {
            f.dodavatel = firma;
            f.partner = partner;
            if (partner)
                f.odberatel = *partner->firma;
            f.zaokrouhleni = Money::fromCents(1); // totals without rounding
        });
        // The first row was made before the supplier was known (without VAT):
        // a new row as the page starts it.
        d->Polozky().removeRows(0, 1);
        d->Polozky().insertRows(0, 1);
    }
    // Chooses a rate in a row's rate box by typing it, as a user does.
    void sazba(int i, const char* text)
    {
        // Focus comes first so the typed keys reach the combo box's own search; the assertion
        // checks the typed text picked an entry of that exact name.
        r(i)->DPH->setFocus();
        QTest::keyClicks(r(i)->DPH, QString::fromLatin1(text));
        ASSERT_EQ(r(i)->DPH->currentText(), QString::fromLatin1(text));
    }
    // Builds the rows widget over the draft, gives it the demo company through a callback, and
    // waits until the window is active, because the key, focus and Return checks need real
    // keyboard focus.
    void ukazat()
    {
        // The widget is built over `*d` and `registr`, so it must not outlive them; see the member
        // order below.
        w = std::make_unique<Tzobrazene_polozky>(*d, registr);
        w->Nastavit_vlastni_firmu([this] { return &firma; });
        w->resize(820, 400);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // Valid only after ukazat(); `w` is null before it.
    Tzobrazena_polozka* r(int i) { return w->polozka(i); }
    // After setFocus the key goes to whichever widget actually holds focus, and falls back to the
    // field itself when no widget does.
    void klik(QWidget* pole, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        pole->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pole, k, m);
    }
    // Types through test::Napsat into the widget that holds focus after setFocus, not straight
    // into `pole`.
    void napsat(QWidget* pole, const QString& text)
    {
        pole->setFocus();
        test::Napsat(QApplication::focusWidget(), text);
    }
    // Three rows of 1 x 100 at 21 %, "bez daně".
    void tri_radky()
    {
        ukazat();
        // Every row after the first is created by Return in the previous row's rate box; Return in
        // popis moves on to the unit price instead of adding a line. The final count of 3 confirms
        // both.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                klik(r(i - 1)->DPH, Qt::Key_Return);
            sazba(i, "21");
            napsat(r(i)->popis, QStringLiteral("Řádek %1").arg(i + 1));
            klik(r(i)->popis, Qt::Key_Return);
            napsat(r(i)->jednotkova_cena, QStringLiteral("100"));
        }
        ASSERT_EQ(w->pocet(), 3);
    }
    // Reads the descriptions from the document model rather than from the widgets, so order checks
    // see what would be stored.
    QStringList popisy() const
    {
        QStringList out;
        for (const auto& p : d->faktura().polozky)
            out << p.popis;
        return out;
    }

    // Members are destroyed in reverse order, so `w` goes first, then `d`, then `registr`, each
    // before whatever it was built over.
    Registr registr;
    Tfirma firma;
    const Tpartner* partner = nullptr;
    std::unique_ptr<Rozpracovany_doklad> d;
    std::unique_ptr<Tzobrazene_polozky> w;
};

TEST_F(ItemRows, ANewDocumentHasOneRowWithoutHandleAndItsCaptions)
{
    // Without a matching partner the document has no customer, and later tests that dereference
    // `partner` could not run meaningfully.
    ASSERT_TRUE(partner);
    ukazat();
    ASSERT_EQ(w->pocet(), 1);
    // With a single row the handle and remove button are hidden, although their captions and
    // tooltips are still set.
    EXPECT_FALSE(r(0)->uchop->isVisible());
    EXPECT_FALSE(r(0)->odebrat->isVisible());
    EXPECT_EQ(r(0)->odebrat->text(), QStringLiteral("-"));
    EXPECT_EQ(r(0)->odebrat->toolTip(), QStringLiteral("Odebrat"));
    EXPECT_EQ(r(0)->uchop->text(), QStringLiteral("▲▼"));
    EXPECT_EQ(r(0)->uchop->toolTip(), QStringLiteral("Posunout"));
    QStringList zahlavi;
    // Eight captions are read in column order, including the three VAT columns, which this
    // supplier shows.
    for (int i = 0; i < 8; ++i)
        zahlavi << w->zahlavi(i)->text();
    EXPECT_EQ(zahlavi,
              (QStringList{"Popis", "Počet", "Jednotka", "Jedn. cena", "Typ ceny", "DPH %", "Základ DPH", "Cena"}));
    // Quantity box: starts at 1 with two decimals, in the range 0.01 to 100000.
    EXPECT_EQ(r(0)->pocet->value(), 1.0);
    EXPECT_EQ(r(0)->pocet->decimals(), 2);
    EXPECT_EQ(r(0)->pocet->minimum(), 0.01);
    EXPECT_EQ(r(0)->pocet->maximum(), 100000.0);
    EXPECT_EQ(r(0)->typ_ceny->currentText(), QStringLiteral("bez daně"));
    // The Czech basic rate (the Slovak 23 % is offered above it).
    EXPECT_EQ(r(0)->DPH->currentText(), QStringLiteral("21"));
    EXPECT_TRUE(r(0)->jednotkova_cena->alignment() & Qt::AlignRight);
}

TEST_F(ItemRows, EnterWalksTheRowAndAddsOneAtTheEnd)
{
    ukazat();
    sazba(0, "21");
    napsat(r(0)->popis, QStringLiteral("Konzultace"));
    // Return in popis goes straight to jednotkova_cena, and the description stays exactly
    // "Konzultace" with no newline in the model.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), r(0)->jednotkova_cena);
    EXPECT_EQ(d->faktura().polozky[0].popis, QStringLiteral("Konzultace")); // no line break typed
    QTest::keyClicks(r(0)->jednotkova_cena, QStringLiteral("1234,5"));
    // 1234.5 at 21 % is 1234.5 × 1.21 = 1493.745, shown as 1493.75; the base column shows the unit
    // price itself because the price type is "bez daně".
    EXPECT_EQ(r(0)->cena->text(), Castka_na_text(M("1493.75")));
    EXPECT_EQ(r(0)->zaklad_DPH->text(), Castka_na_text(M("1234.5")));
    // Return in the last row's unit price appends a row and focuses its popis. With two rows the
    // handle and remove button become visible.
    QTest::keyClick(r(0)->jednotkova_cena, Qt::Key_Return);
    ASSERT_EQ(w->pocet(), 2);
    EXPECT_EQ(QApplication::focusWidget(), r(1)->popis);
    EXPECT_TRUE(r(0)->uchop->isVisible());
    EXPECT_TRUE(r(1)->odebrat->isVisible());
    // Ctrl+Space anywhere adds another.
    QTest::keyClick(r(1)->popis, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(w->pocet(), 3);
    EXPECT_EQ(QApplication::focusWidget(), r(2)->popis);
}

TEST_F(ItemRows, ShiftEnterCopiesAQuantityOfTwoAndAHalfToEveryRow)
{
    tri_radky();
    QDoubleSpinBox* q = r(1)->pocet;
    q->setFocus();
    // selectAll makes "2,5" replace the initial 1 instead of being appended to it.
    q->selectAll();
    QTest::keyClicks(q, QStringLiteral("2,5"));
    // Shift+Return copies this field's value to every row. Per row: 2.5 × 100 = 250 base, 250 ×
    // 1.21 = 302.5 price; three rows give a base of 3 × 250 = 750.
    QTest::keyClick(q, Qt::Key_Return, Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cislo_na_prosty_text(d->faktura().polozky[static_cast<std::size_t>(i)].pocet), QStringLiteral("2,5"))
            << i;
        EXPECT_EQ(r(i)->pocet->value(), 2.5) << i;
        EXPECT_EQ(r(i)->cena->text(), Castka_na_text(M("302.5"))) << i;
    }
    EXPECT_EQ(d->Castky().zaklad, M("750"));
}

TEST_F(ItemRows, ShiftEnterOnARateRecomputesTheOtherRows)
{
    tri_radky();
    TDPH* box = r(1)->DPH;
    // The index of "12" is taken before typing so the keyboard search can be checked to land
    // exactly on it.
    const int i12 = box->findText(QStringLiteral("12"));
    ASSERT_GE(i12, 0);
    box->setFocus();
    QTest::qWait(QApplication::keyboardInputInterval() + 100); // a new search, not "2112"
    QTest::keyClicks(box, QStringLiteral("12"));
    ASSERT_EQ(box->currentIndex(), i12);
    // Picking the rate in the box writes it to the model before any copy happens.
    ASSERT_EQ(d->faktura().polozky[1].DPH, M("12"));
    // Copying 12 % to all rows recomputes each one: 100 × 1.12 = 112 price, so VAT is 3 × 12 = 36
    // and the total is 3 × 112 = 336.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r(i)->DPH->currentText(), QStringLiteral("12")) << i;
        EXPECT_EQ(r(i)->cena->text(), Castka_na_text(M("112"))) << i;
    }
    EXPECT_EQ(d->Castky().DPH, M("36"));
    EXPECT_EQ(d->Castky().cena, M("336"));
}

TEST_F(ItemRows, CtrlArrowsMoveRowsAndFieldsButNotPastTheEdges)
{
    tri_radky();
    // First row: Ctrl+Up and Ctrl+Shift+Up do nothing.
    klik(r(0)->jednotka, Qt::Key_Up, Qt::ControlModifier);
    klik(r(0)->jednotka, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(popisy(), (QStringList{"Řádek 1", "Řádek 2", "Řádek 3"}));
    EXPECT_EQ(QApplication::focusWidget(), r(0)->jednotka);
    klik(r(2)->jednotka, Qt::Key_Down, Qt::ControlModifier);
    klik(r(2)->jednotka, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(popisy(), (QStringList{"Řádek 1", "Řádek 2", "Řádek 3"}));
    EXPECT_EQ(QApplication::focusWidget(), r(2)->jednotka);
    // Ctrl+Down moves the row and its field keeps the focus.
    klik(r(0)->jednotkova_cena, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(popisy(), (QStringList{"Řádek 2", "Řádek 1", "Řádek 3"}));
    EXPECT_EQ(QApplication::focusWidget(), r(1)->jednotkova_cena);
    EXPECT_EQ(r(1)->popis->toPlainText(), QStringLiteral("Řádek 1"));
    // Row slots are 30 px apart and start at y 5, as the drag test checks as well.
    EXPECT_EQ(r(1)->y(), r(0)->y() + 30);
    // Ctrl+Shift+Up/Left/Right move the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), r(0)->jednotkova_cena);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), r(0)->jednotka);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    // Two steps right from jednotka pass jednotkova_cena and land on typ_ceny.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), r(0)->typ_ceny);
}

TEST_F(ItemRows, DraggingTheHandleReordersTheRows)
{
    tri_radky();
    QWidget* uchop = r(0)->uchop;
    // Positions are kept in the coordinates of the scroll area's content, because the handle moves
    // with its row during the drag; each step is mapped back into the handle's current place.
    QWidget* obsah = w->oblast()->widget();
    const QPoint stred = uchop->rect().center();
    const QPoint start = uchop->mapTo(obsah, stred);
    QTest::mousePress(uchop, Qt::LeftButton, {}, stred);
    // Down by two rows and a bit, in steps as a hand moves; the handle moves
    // with its row.
    for (int dy = 9; dy <= 66; dy += 9)
        QTest::mouseMove(uchop, uchop->mapFrom(obsah, start + QPoint(0, dy)));
    EXPECT_EQ(popisy(), (QStringList{"Řádek 1", "Řádek 2", "Řádek 3"})); // nothing until released
    // While the mouse is held only the layout changes: row 1 ("Řádek 2") has moved up into slot y
    // 5.
    EXPECT_EQ(r(1)->y(), 5);                                             // the rows passed took the freed slots
    // Releasing at 66 px, two rows and a bit down, commits the order so the first row becomes the
    // last; all rows snap back to y 5 + 30·i.
    QTest::mouseRelease(uchop, Qt::LeftButton, {}, uchop->mapFrom(obsah, start + QPoint(0, 66)));
    EXPECT_EQ(popisy(), (QStringList{"Řádek 2", "Řádek 3", "Řádek 1"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r(i)->y(), 5 + 30 * i) << i;
    EXPECT_EQ(r(2)->popis->toPlainText(), QStringLiteral("Řádek 1"));
}

TEST_F(ItemRows, RemovingTheFirstOfTwoRowsLeavesOneFocusedWithoutButtons)
{
    ukazat();
    napsat(r(0)->popis, QStringLiteral("První"));
    // Ctrl+Space adds a second row and moves focus into it.
    klik(r(0)->popis, Qt::Key_Space, Qt::ControlModifier);
    napsat(r(1)->popis, QStringLiteral("Druhý"));
    ASSERT_EQ(w->pocet(), 2);
    // Removing row 0 leaves "Druhý" alone in slot y 5, focused, with handle and remove button
    // hidden again.
    QTest::mouseClick(r(0)->odebrat, Qt::LeftButton);
    ASSERT_EQ(w->pocet(), 1);
    EXPECT_EQ(popisy(), (QStringList{"Druhý"}));
    EXPECT_FALSE(r(0)->uchop->isVisible());
    EXPECT_FALSE(r(0)->odebrat->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), r(0)->popis);
    EXPECT_EQ(r(0)->y(), 5);
}

TEST_F(ItemRows, GarbagePriceShowsAnEmptyPriceAndKeepsTheTotals)
{
    ukazat();
    sazba(0, "21");
    napsat(r(0)->jednotkova_cena, QStringLiteral("100"));
    // The total with a valid unit price of 100 at 21 %, kept to check that garbage does not change
    // it.
    const Money pred = d->Castky().cena;
    // Appended to "100", the field holds unparsable text: the price label empties and the totals
    // keep their last valid value.
    QTest::keyClicks(r(0)->jednotkova_cena, QStringLiteral("x!,,"));
    EXPECT_TRUE(r(0)->cena->text().isEmpty());
    EXPECT_EQ(d->Castky().cena, pred);
    r(0)->jednotkova_cena->selectAll();
    QTest::keyClicks(r(0)->jednotkova_cena, QStringLiteral("-50,25"));
    // A negative price is accepted: −50.25 × 1.21 = −60.8025, shown as −60.80.
    EXPECT_EQ(d->faktura().polozky[0].cena, M("-50.25"));
    EXPECT_EQ(r(0)->cena->text(), Castka_na_text(M("-60.8")));
    // A third decimal is not taken: the file keeps hundredths, and what the
    // page totals is what is saved.
    r(0)->jednotkova_cena->selectAll();
    QTest::keyClicks(r(0)->jednotkova_cena, QStringLiteral("0,333"));
    // The field itself refuses the third decimal, so the model holds 0.33.
    EXPECT_EQ(r(0)->jednotkova_cena->text(), QStringLiteral("0,33"));
    EXPECT_EQ(d->faktura().polozky[0].cena, M("0.33"));
    // An amount no document holds is no price either.
    r(0)->jednotkova_cena->selectAll();
    // Twenty nines is not a valid document amount: the price label is empty, while the model still
    // holds an amount Je_castka_dokladu accepts.
    QTest::keyClicks(r(0)->jednotkova_cena, QStringLiteral("99999999999999999999"));
    EXPECT_TRUE(r(0)->cena->text().isEmpty());
    EXPECT_TRUE(Je_castka_dokladu(d->faktura().polozky[0].cena));
}

TEST_F(ItemRows, PastingTenMegabytesIntoADescriptionIsCut)
{
    ukazat();
    // A 10 MiB clipboard text; the paste must finish within 5 s and be cut to
    // kNejdelsi_popis_polozky in both the field and the model.
    QApplication::clipboard()->setText(QString(10 * 1024 * 1024, u'x'));
    r(0)->popis->setFocus();
    QElapsedTimer t;
    t.start();
    QTest::keyClick(r(0)->popis, Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(r(0)->popis->toPlainText().size(), kNejdelsi_popis_polozky);
    EXPECT_EQ(d->faktura().polozky[0].popis.size(), kNejdelsi_popis_polozky);
    // Full: another paste and more typing add nothing.
    QTest::keyClick(r(0)->popis, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(r(0)->popis, QStringLiteral("abc"));
    EXPECT_EQ(d->faktura().polozky[0].popis.size(), kNejdelsi_popis_polozky);
    // Clearing the clipboard keeps the 10 MiB text out of later tests.
    QApplication::clipboard()->clear();
}

TEST_F(ItemRows, DeductionRowIsReadOnlyAndCannotBeRemoved)
{
    ukazat();
    // A deduction row inserted through the model appears in the widget without rebuilding it by
    // hand.
    d->Polozky().Vlozit(1, Tpolozka(QStringLiteral("Odpočet zálohy"), Quantity::fromWhole(1), {}, M("-100"), M("21"),
                                    Ttyp_ceny::bez_dane, Ttyp_polozky::odpocet));
    ASSERT_EQ(w->pocet(), 2);
    // Its fields and remove button are disabled, while the ordinary row's button stays enabled.
    EXPECT_FALSE(r(1)->popis->isEnabled());
    EXPECT_FALSE(r(1)->jednotkova_cena->isEnabled());
    EXPECT_FALSE(r(1)->DPH->isEnabled());
    EXPECT_FALSE(r(1)->odebrat->isEnabled());
    EXPECT_TRUE(r(0)->odebrat->isEnabled());
    // Asking the widget to remove the deduction row is ignored, and the count stays 2.
    w->Odebrat_zobrazenou_polozku(1);
    EXPECT_EQ(w->pocet(), 2);
    // Copying from the first row leaves it alone.
    napsat(r(0)->jednotka, QStringLiteral("ks"));
    // Shift+Return copies the unit "ks" to every row except the deduction row, whose unit stays
    // empty.
    QTest::keyClick(r(0)->jednotka, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(d->faktura().polozky[1].jednotka.isEmpty());
}

TEST_F(ItemRows, WithoutVatTheVatColumnsAreHidden)
{
    // A copy of the supplier that does not pay VAT; the draft must then report it does not compute
    // VAT.
    Tfirma neplatce = firma;
    neplatce.platce_DPH = Tplatce_DPH::ne;
    d->Zmenit([&](Tfaktura& f) { f.dodavatel = neplatce; });
    ASSERT_FALSE(d->Pocita_s_DPH());
    ukazat();
    EXPECT_FALSE(r(0)->typ_ceny->isVisible());
    EXPECT_FALSE(r(0)->DPH->isVisible());
    EXPECT_FALSE(r(0)->zaklad_DPH->isVisible());
    EXPECT_FALSE(w->zahlavi(4)->isVisible());
    // With the VAT columns hidden, popis widens to 430 px, against 215 px with them (checked
    // below).
    EXPECT_EQ(r(0)->popis->width(), 430);
    napsat(r(0)->jednotkova_cena, QStringLiteral("100"));
    // Without VAT the price equals the unit price: 1 × 100 = 100.
    EXPECT_EQ(r(0)->cena->text(), Castka_na_text(M("100")));
    // Ctrl+Shift+Right stops at the unit price.
    QTest::keyClick(r(0)->jednotkova_cena, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), r(0)->jednotkova_cena);
    // The supplier becomes a payer: the rows are rebuilt with the VAT columns.
    d->Zmenit([&](Tfaktura& f) { f.dodavatel = firma; });
    EXPECT_TRUE(r(0)->DPH->isVisible());
    EXPECT_EQ(r(0)->popis->width(), 215);
}

TEST_F(ItemRows, AStoredDocumentOpensWithItsLabels)
{
    const Tfaktura* ulozeny = nullptr;
    // The first stored outgoing document with at least three items whose supplier pays VAT, so
    // every column is filled.
    for (const Tfaktura* f : registr.faktury())
        if (f->smer == Tsmer::odchozi && f->polozky.size() >= 3 && Je_dodavatel_platce(*f, registr)) {
            ulozeny = f;
            break;
        }
    ASSERT_TRUE(ulozeny);
    ukazat();
    // Loading into the draft already shown refills the widget with one row per stored item.
    ASSERT_TRUE(d->Nacist(Tsmer::odchozi, ulozeny->cislo));
    ASSERT_EQ(w->pocet(), static_cast<int>(ulozeny->polozky.size()));
    for (int i = 0; i < w->pocet(); ++i) {
        const Tpolozka& p = ulozeny->polozky[static_cast<std::size_t>(i)];
        EXPECT_EQ(r(i)->popis->toPlainText(), Na_LF(p.popis));
        // The row price is compared with the draft's own per-row amounts and the base with
        // Zaklad_radku_polozky, so the widget shows what the model computes.
        EXPECT_EQ(r(i)->cena->text(), Castka_na_text(d->Castky_polozky(i).cena));
        EXPECT_EQ(r(i)->zaklad_DPH->text(), Castka_na_text(Zaklad_radku_polozky(p)));
        EXPECT_TRUE(r(i)->uchop->isVisible());
    }
    // Opening a stored document does not count as a change.
    EXPECT_FALSE(d->Je_zmena());
}

TEST_F(ItemRows, AStoredTenMegabyteDescriptionOpensCutAndUnchanged)
{
    // A copy of the first stored document with two items, each carrying a 10 MiB description,
    // stored under its own number.
    auto f = Kopie_faktury(*registr.faktury().front());
    f->smer = Tsmer::odchozi;
    f->cislo = QStringLiteral("OBRI-1");
    f->polozky.assign(2, Tpolozka(QString(10 * 1024 * 1024, u'y'), Quantity::fromWhole(1), QStringLiteral("ks"),
                                  M("10"), M("21"), Ttyp_ceny::bez_dane, Ttyp_polozky::standardni));
    registr.Pridat_fakturu(std::move(f));
    ukazat();
    QElapsedTimer t;
    t.start();
    // Loading and laying out both rows must stay under 5 s.
    ASSERT_TRUE(d->Nacist(Tsmer::odchozi, QStringLiteral("OBRI-1")));
    QApplication::processEvents();
    EXPECT_LT(t.elapsed(), 5000);
    ASSERT_EQ(w->pocet(), 2);
    // The field shows only kNejdelsi_popis_polozky characters, yet the model keeps the full 10 MiB
    // and the draft stays unchanged.
    EXPECT_EQ(r(0)->popis->toPlainText().size(), kNejdelsi_popis_polozky);
    EXPECT_EQ(d->faktura().polozky[0].popis.size(), 10 * 1024 * 1024);
    EXPECT_FALSE(d->Je_zmena());
    // Editing it keeps what the field shows.
    r(0)->popis->setFocus();
    r(0)->popis->moveCursor(QTextCursor::End);
    // The first edit stores what the field shows: the cut text minus the deleted character.
    QTest::keyClick(r(0)->popis, Qt::Key_Backspace);
    EXPECT_EQ(d->faktura().polozky[0].popis.size(), kNejdelsi_popis_polozky - 1);
}

// Suggestions ----------------------------------------------------------------------------

TEST_F(ItemRows, FiveSuggestionsNewestFirstAndTakingOne)
{
    // Six earlier documents of the supplier, one a day, two items each.
    for (int n = 1; n <= 6; ++n) {
        // Six stored outgoing documents of this supplier with items "Zkušební služba n" at 100 × n
        // per unit, price type "s daní", rate 12 %.
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->smer = Tsmer::odchozi;
        // The number is "2799" plus n padded to four digits, e.g. n = 3 gives "27990003".
        f->cislo = QStringLiteral("2799%1").arg(n, 4, 10, QLatin1Char('0'));
        f->dodavatel = firma;
        f->odberatel = *partner->firma;
        f->partner = partner;
        // One issue date per day, so n = 6 is the newest.
        f->datum_vystaveni = DateTime::fromQDate(QDate(2027, 1, n));
        f->mena = registr.Najit_menu(QStringLiteral("CZK"));
        f->jazyk = QStringLiteral("cs");
        f->polozky.emplace_back(QStringLiteral("Zkušební služba %1\nřádek 2").arg(n), Quantity::fromWhole(1),
                                QStringLiteral("h"), Money::fromWhole(100 * n), M("12"), Ttyp_ceny::s_dani,
                                Ttyp_polozky::standardni);
        f->polozky.emplace_back(QStringLiteral("Zkušební služba %1\nřádek 2").arg(n), Quantity::fromWhole(2),
                                QStringLiteral("h"), Money::fromWhole(100 * n), M("12"), Ttyp_ceny::s_dani,
                                Ttyp_polozky::standardni);
        registr.Pridat_fakturu(std::move(f));
    }
    ukazat();
    // The quantity is set before typing so the test can check that taking a suggestion keeps it.
    r(0)->pocet->setValue(3);
    napsat(r(0)->popis, QStringLiteral("Zkuš"));
    // The suggestion list does not open at once; the wait gives it up to 3 s.
    EXPECT_FALSE(w->naseptavac()->isVisible()); // not before a second
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->naseptavac()->isVisible(); }, 3000));
    // Five of the six are listed, newest first: 6, 5, 4, 3, 2; only the first line of each
    // description is shown.
    ASSERT_EQ(w->naseptavac()->topLevelItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->naseptavac()->topLevelItem(i)->text(0), QStringLiteral("Zkušební služba %1").arg(6 - i)) << i;
    EXPECT_EQ(w->naseptavac()->currentItem(), w->naseptavac()->topLevelItem(0));
    EXPECT_EQ(w->naseptavac()->topLevelItem(0)->text(3), QStringLiteral("s daní"));
    EXPECT_EQ(w->naseptavac()->topLevelItem(0)->text(4), QStringLiteral("12"));
    // Return takes the highlighted newest item, closes the list and moves to pocet.
    QTest::keyClick(r(0)->popis, Qt::Key_Return);
    EXPECT_FALSE(w->naseptavac()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), r(0)->pocet);
    const Tpolozka& p = d->faktura().polozky[0];
    EXPECT_EQ(Na_LF(p.popis), QStringLiteral("Zkušební služba 6\nřádek 2"));
    EXPECT_EQ(p.jednotka, QStringLiteral("h"));
    // The unit price 600 with quantity 3 kept gives 3 × 600 = 1800; with "s daní" that is the
    // shown price.
    EXPECT_EQ(p.cena, Money::fromWhole(600));
    EXPECT_EQ(p.typ_ceny, Ttyp_ceny::s_dani);
    EXPECT_EQ(p.DPH, M("12"));
    EXPECT_EQ(r(0)->DPH->currentText(), QStringLiteral("12"));
    EXPECT_EQ(r(0)->pocet->value(), 3.0);
    EXPECT_EQ(r(0)->cena->text(), Castka_na_text(M("1800")));
    // No new search from filling the row.
    QTest::qWait(1300);
    EXPECT_FALSE(w->naseptavac()->isVisible());
}

TEST_F(ItemRows, EscapeOrLeavingHidesTheSuggestionsAndAClickTakesOne)
{
    ukazat();
    const Tpolozka* earlier = nullptr;
    // An earlier outgoing item of the same supplier (matched by IC) on a document with VAT, whose
    // first three characters are typed to get suggestions.
    for (const Tfaktura* f : registr.faktury())
        if (f->smer == Tsmer::odchozi && !f->polozky.empty() && f->dodavatel.IC == firma.IC
            && Doklad_s_DPH(*f, registr)) {
            earlier = &f->polozky.front();
            break;
        }
    ASSERT_TRUE(earlier);
    const QString zacatek = earlier->popis.left(3);
    napsat(r(0)->popis, zacatek);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->naseptavac()->isVisible(); }, 3000));
    // Escape closes the list; the next edit (Backspace) opens it again.
    QTest::keyClick(r(0)->popis, Qt::Key_Escape);
    EXPECT_FALSE(w->naseptavac()->isVisible());
    QTest::keyClick(r(0)->popis, Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->naseptavac()->isVisible(); }, 3000));
    // Moving focus out of popis also closes the list.
    r(0)->jednotka->setFocus();
    EXPECT_FALSE(w->naseptavac()->isVisible());
    // Typing "%" and deleting it is an edit that starts a new search.
    napsat(r(0)->popis, QStringLiteral("%"));
    QTest::keyClick(r(0)->popis, Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->naseptavac()->isVisible(); }, 3000));
    auto* item = w->naseptavac()->topLevelItem(0);
    const QString vybrany = item->text(0);
    // A mouse click on the first item takes it like Return: the list closes, focus goes to pocet,
    // and the first line of the stored description equals the clicked text.
    QTest::mouseClick(w->naseptavac()->viewport(), Qt::LeftButton, {}, w->naseptavac()->visualItemRect(item).center());
    EXPECT_FALSE(w->naseptavac()->isVisible());
    EXPECT_EQ(Na_LF(d->faktura().polozky[0].popis).section(u'\n', 0, 0), vybrany);
    EXPECT_EQ(QApplication::focusWidget(), r(0)->pocet);
}

// VAT rows of entry by totals -------------------------------------------------------------

// A low box (the page on a small screen) keeps its scroll area inside it:
// the scroll bar is whole and scrolled down it shows the last row whole. The
// same for the VAT rows of entry by totals.
TEST_F(ItemRows, ALowBoxScrollsItsLastRowIntoViewWithinIt)
{
    // Checks that the scroll area ends inside the box, its scroll bar is shown, and after
    // scrolling to the end the last row's bottom is within the box. rect().bottom() is height − 1,
    // so the + 1 lets a row end exactly at the edge (80 for a box 80 px high).
    auto v_celku = [](QWidget* box, QScrollArea* oblast, QWidget* posledni) {
        EXPECT_LE(oblast->geometry().bottom(), box->rect().bottom());
        ASSERT_TRUE(oblast->verticalScrollBar()->isVisible());
        oblast->verticalScrollBar()->setValue(oblast->verticalScrollBar()->maximum());
        QApplication::processEvents();
        EXPECT_LE(posledni->mapTo(box, QPoint(0, posledni->height())).y(), box->rect().bottom() + 1);
    };
    tri_radky();
    w->resize(820, 80);
    QApplication::processEvents();
    v_celku(w.get(), w->oblast(), r(2));

    // A new incoming document for the totals rows; more than three rate rows are needed in 120 px
    // for scrolling.
    d->Novy(Tsmer::prichozi, Ttyp_dokladu::bezna);
    Tzobrazene_sazby s(*d, registr);
    s.resize(400, 120);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    ASSERT_GT(s.pocet(), 3);
    v_celku(&s, s.findChild<QScrollArea*>(), s.sazba(s.pocet() - 1));
}

TEST_F(ItemRows, StoredTotalsWithARateNoLongerInTheListKeepTheirRow)
{
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->smer = Tsmer::prichozi;
    f->cislo = QStringLiteral("DF-77");
    f->dodavatel = *partner->firma;
    f->odberatel = firma;
    f->partner = partner;
    f->datum_vystaveni = DateTime::fromQDate(QDate(2026, 5, 1));
    f->mena = registr.Najit_menu(QStringLiteral("CZK"));
    f->jazyk = QStringLiteral("cs");
    // Two stored rates: 15 % entered as a price with VAT (1150) and 21 % as a base (100).
    f->sazby = {TDPH_sazba1(M("15"), M("1150"), Ttyp_ceny::s_dani),
                TDPH_sazba1(M("21"), M("100"), Ttyp_ceny::bez_dane)};
    registr.Pridat_fakturu(std::move(f));
    ASSERT_TRUE(d->Nacist(Tsmer::prichozi, QStringLiteral("DF-77")));
    ASSERT_TRUE(d->Zadani_celkem());
    ASSERT_TRUE(d->Pocita_s_DPH());
    Tzobrazene_sazby s(*d, registr);
    s.resize(400, 300);
    s.show();
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    QStringList sazby;
    for (int i = 0; i < s.pocet(); ++i)
        sazby << s.sazba(i)->DPH_sazba->text();
    // The supplier country's rates, 0, and the stored 15 % the list no longer has.
    EXPECT_TRUE(sazby.contains(QStringLiteral("15%")));
    // 15 is not among the country's rates, yet its row is shown; with equal counts and every
    // offered rate present, the stored 15 is among Nabizene_sazby.
    EXPECT_FALSE(Sazby_DPH_zeme(registr, QStringLiteral("CZ")).contains(QStringLiteral("15")));
    for (const QString& n : d->Nabizene_sazby())
        EXPECT_TRUE(sazby.contains(n + u'%')) << n.toStdString();
    EXPECT_EQ(sazby.size(), d->Nabizene_sazby().size());
    const int i15 = static_cast<int>(sazby.indexOf(QStringLiteral("15%")));
    // 1150 with VAT at 15 % splits into a base of 1000 and VAT of 150; with 100 × 1.21 = 121, the
    // total is 1150 + 121 = 1271.
    EXPECT_EQ(s.sazba(i15)->cena->text(), QStringLiteral("1150"));
    EXPECT_EQ(s.sazba(i15)->DPH->text(), Castka_na_text(M("150")));
    EXPECT_EQ(s.sazba(i15)->zaklad->text(), QStringLiteral("1000"));
    EXPECT_EQ(d->Castky().cena, M("1271"));
    EXPECT_FALSE(d->Je_zmena());

    // Typing a base fills the others and the totals; Enter goes down the column.
    const int i21 = static_cast<int>(sazby.indexOf(QStringLiteral("21%")));
    s.sazba(i21)->zaklad->setFocus();
    s.sazba(i21)->zaklad->selectAll();
    // A base of 200 gives 200 × 1.21 = 242 as price, so the total becomes 1150 + 242 = 1392.
    QTest::keyClicks(s.sazba(i21)->zaklad, QStringLiteral("200"));
    EXPECT_EQ(s.sazba(i21)->cena->text(), Castka_na_text(M("242")));
    EXPECT_EQ(d->Castky().cena, M("1392"));
    s.sazba(0)->cena->setFocus();
    // Return in a price field moves to the same field in the next rate row.
    QTest::keyClick(s.sazba(0)->cena, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.sazba(1)->cena);
    // Garbage empties the other fields and drops the rate's line.
    s.sazba(i21)->zaklad->selectAll();
    // An unparsable base empties the row's other fields and drops the 21 % line, leaving only
    // 1150.
    QTest::keyClicks(s.sazba(i21)->zaklad, QStringLiteral("abc"));
    EXPECT_TRUE(s.sazba(i21)->cena->text().isEmpty());
    EXPECT_EQ(d->Castky().cena, M("1150"));
}

} // namespace
