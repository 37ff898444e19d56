// The "Zaplaceno" dialog: what it opens with over a register cell, the
// ways of taking the choice (Enter, "OK", a right-button click) and of
// leaving it (Escape), the hidden amount on marked rows, and the latest date.

#include "core/format.h"
#include "ui/payment_dialog.h"
#include "ui_support.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

const QDate kDnes(2026, 12, 14);
const QPoint kBunka(700, 300);

Predvyplneni_zaplaceni predvyplneni(bool s_castkou)
{
    return {QDate(2026, 11, 3), Money::fromWhole(5000), s_castkou};
}

Money castka(const char* text)
{
    return Text_na_castku(QString::fromUtf8(text));
}

} // namespace

TEST(Dialog_zaplaceni, OpensOverTheCellWithTheRowsDateAndAmountAndEnterTakesThem)
{
    Dialog_zaplaceni d;
    Odpovidac odpovidac([&](QWidget* w) {
        ASSERT_EQ(w, &d);
        EXPECT_EQ(d.objectName(), QStringLiteral("TForm3"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zaplaceno"));
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(d.windowType(), Qt::Tool);
        EXPECT_EQ(d.size(), QSize(124, 75));
        EXPECT_EQ(d.pos(), QPoint(606, 304));
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.datum()->hasFocus(); }, 2000)) << "the date picker has the focus";
        EXPECT_EQ(d.datum()->text(), QStringLiteral("03. 11. 2026"));
        EXPECT_EQ(d.datum()->maximumDate(), kDnes);
        EXPECT_TRUE(d.castka()->isVisible());
        EXPECT_EQ(d.castka()->text(), QStringLiteral("5 000,00"));
        EXPECT_TRUE(d.castka()->alignment().testFlag(Qt::AlignRight));
        EXPECT_TRUE(d.ok()->isVisible());
        EXPECT_GT(d.ok()->x(), d.datum()->x() + d.datum()->width() - 1) << "OK stands beside the picker";

        d.castka()->selectAll();
        QTest::keyClicks(d.castka(), QStringLiteral("4321,5"));
        d.datum()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(d.datum(), Qt::Key_Down);
        QTest::keyClick(d.castka(), Qt::Key_Return);
    });
    const auto volba = d.Zvolit(predvyplneni(true), kDnes, kBunka);
    ASSERT_TRUE(odpovidac.odpovezeno());
    ASSERT_TRUE(volba.has_value());
    EXPECT_EQ(volba->datum, QDate(2026, 11, 2));
    EXPECT_EQ(volba->castka, castka("4321,50"));
    EXPECT_EQ(volba->Stav().Text(), QStringLiteral("20261102"));
}

TEST(Dialog_zaplaceni, OnMarkedRowsTheAmountIsHiddenAndEscapeLeavesIt)
{
    Dialog_zaplaceni d;
    Odpovidac odpovidac([&](QWidget*) {
        EXPECT_EQ(d.size(), QSize(124, 53));
        EXPECT_FALSE(d.castka()->isVisible());
        QTest::keyClick(d.datum(), Qt::Key_Escape);
    });
    EXPECT_FALSE(d.Zvolit(predvyplneni(false), kDnes, kBunka).has_value());
    EXPECT_TRUE(odpovidac.odpovezeno());

    // The same dialog opened again for one row shows the amount again.
    Odpovidac druhy([&](QWidget*) {
        EXPECT_EQ(d.size(), QSize(124, 75));
        EXPECT_TRUE(d.castka()->isVisible());
        QTest::mouseClick(d.ok(), Qt::LeftButton);
    });
    const auto volba = d.Zvolit(predvyplneni(true), kDnes, kBunka);
    ASSERT_TRUE(volba.has_value());
    EXPECT_EQ(volba->datum, QDate(2026, 11, 3));
    EXPECT_EQ(volba->castka, castka("5000"));
}

TEST(Dialog_zaplaceni, NoDateAfterTodayAndNoThirdDecimal)
{
    Dialog_zaplaceni d;
    d.Pripravit({kDnes, Money::fromWhole(1), true}, kDnes);
    d.show();
    d.datum()->setDate(kDnes.addDays(3));
    EXPECT_EQ(d.datum()->date(), kDnes);
    d.datum()->setFocus();
    d.datum()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(d.datum(), Qt::Key_Up);
    EXPECT_EQ(d.datum()->date(), kDnes);
    QTest::keyClick(d.datum(), Qt::Key_Down);
    EXPECT_EQ(d.datum()->date(), kDnes.addDays(-1));

    d.castka()->clear();
    QTest::keyClicks(d.castka(), QStringLiteral("12,345"));
    EXPECT_EQ(d.castka()->text(), QStringLiteral("12,34"));
    EXPECT_EQ(d.Volba().castka, castka("12,34"));
}

TEST(Dialog_zaplaceni, RightButtonOnTheButtonOrTheWindowTakesTheChoice)
{
    for (const bool na_tlacitko : {true, false}) {
        Dialog_zaplaceni d;
        d.Pripravit(predvyplneni(true), kDnes);
        d.show();
        if (na_tlacitko)
            QTest::mouseClick(d.ok(), Qt::RightButton);
        else
            QTest::mouseClick(&d, Qt::RightButton, {}, QPoint(60, 65));
        EXPECT_EQ(d.result(), QDialog::Accepted) << na_tlacitko;
        EXPECT_FALSE(d.isVisible()) << na_tlacitko;
    }
}
