// The "Zaplaceno" dialog: what it opens with over a register cell, the
// ways of taking the choice (Enter, "OK", a right-button click) and of
// leaving it (Escape), the hidden amount on marked rows, and the latest date.

#include "core/format.h"
#include "core/pricing.h"
#include "dialogs/payment_dialog.h"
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
        // At least the usual 124 × 75, larger where the system's font needs it.
        EXPECT_GE(d.width(), 124);
        EXPECT_GE(d.height(), 75);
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
    QSize s_castkou;
    {
        Dialog_zaplaceni jiny;
        jiny.Pripravit(predvyplneni(true), kDnes);
        s_castkou = jiny.size();
    }
    Odpovidac odpovidac([&](QWidget*) {
        EXPECT_GE(d.height(), 53);
        EXPECT_LT(d.height(), s_castkou.height()) << "lower without the amount";
        EXPECT_EQ(d.width(), s_castkou.width());
        EXPECT_FALSE(d.castka()->isVisible());
        QTest::keyClick(d.datum(), Qt::Key_Escape);
    });
    EXPECT_FALSE(d.Zvolit(predvyplneni(false), kDnes, kBunka).has_value());
    EXPECT_TRUE(odpovidac.odpovezeno());

    // The same dialog opened again for one row shows the amount again.
    Odpovidac druhy([&](QWidget*) {
        EXPECT_EQ(d.size(), s_castkou);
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

// An amount typed beyond what a document holds is taken as too large (the
// payment is then refused with the reason), never as 0.
TEST(Dialog_zaplaceni, AnAmountTooLargeStaysTooLarge)
{
    for (const char* text : {"500000000000000", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        Dialog_zaplaceni d;
        Odpovidac odpovidac([&](QWidget*) {
            d.castka()->setFocus();
            d.castka()->selectAll();
            QTest::keyClicks(d.castka(), QString::fromUtf8(text));
            QTest::keyClick(d.castka(), Qt::Key_Return);
        });
        const auto volba = d.Zvolit(predvyplneni(true), kDnes, kBunka);
        ASSERT_TRUE(odpovidac.odpovezeno());
        ASSERT_TRUE(volba.has_value());
        EXPECT_FALSE(Je_castka_dokladu(volba->castka));
    }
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

// A user fills the dialog in with Tab: the date, then the amount, then "OK"
// (the date's day, month and year are parts of one field, not three stops).
TEST(Dialog_zaplaceni, TabGoesFromTheDateToTheAmountToOk)
{
    for (const bool s_castkou : {true, false}) {
        SCOPED_TRACE(s_castkou);
        Dialog_zaplaceni d;
        QList<QWidget*> poradi;
        Odpovidac odpovidac([&](QWidget*) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return d.datum()->hasFocus(); }, 2000));
            for (int i = 0; i < 3; ++i) {
                poradi << QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            poradi << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        d.Zvolit(predvyplneni(s_castkou), kDnes, kBunka);
        ASSERT_TRUE(odpovidac.odpovezeno());
        // QDateEdit's inner line edit may hold the focus: what counts is the field.
        auto pole = [&](QWidget* w) -> QWidget* {
            for (QWidget* p = w; p; p = p->parentWidget())
                if (p == d.datum() || p == d.castka() || p == d.ok())
                    return p;
            return w;
        };
        QList<QWidget*> pole_poradi;
        for (QWidget* w : poradi)
            pole_poradi << pole(w);
        const QList<QWidget*> cekane = s_castkou ? QList<QWidget*>{d.datum(), d.castka(), d.ok(), d.datum()}
                                                 : QList<QWidget*>{d.datum(), d.ok(), d.datum(), d.ok()};
        EXPECT_EQ(pole_poradi, cekane);
    }
}

// The whole date shows: "13. 12. 2026" fits the field beside its calendar
// button, in the font the system gives it.
TEST(Dialog_zaplaceni, TheWholeDateIsVisible)
{
    Dialog_zaplaceni d;
    d.Pripravit({QDate(2026, 12, 13), Money::fromWhole(1), true}, kDnes);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QDateEdit* datum = d.datum();
    EXPECT_EQ(datum->text(), QStringLiteral("13. 12. 2026"));
    EXPECT_GE(datum->width(), datum->sizeHint().width());
    // The text is drawn in the field's own line edit (the calendar button
    // beside it); with less room than the text and its margins it scrolls
    // and cuts the year.
    auto* pole = datum->findChild<QLineEdit*>();
    ASSERT_NE(pole, nullptr);
    const int text = pole->fontMetrics().horizontalAdvance(QStringLiteral("28. 12. 2026"));
    EXPECT_GE(pole->width(), text + 2 * 2 + 1) << "the text needs " << text << " px, the field is " << pole->width();
    EXPECT_LE(datum->geometry().right(), d.ok()->geometry().left()) << "the date does not run under OK";
    EXPECT_LE(d.ok()->geometry().right(), d.width());
}
