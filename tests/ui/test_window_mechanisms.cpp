// The frame's pointer mechanisms on real widgets: the wheel turned into
// arrow keys for the focused control except over the areas that scroll by
// themselves, a click beside the suggestion list hiding it, and the
// "Další..." button whose second click closes its menu.

#include "dialogs/more_button.h"
#include "ui/wheel_filter.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::ui;

namespace {

// A window with a focused list, a plain label, a scrolling area registered
// as free, and a suggestion list.
struct Plocha {
    QWidget okno;
    QListWidget* seznam = new QListWidget;
    QLabel* popisek = new QLabel(QStringLiteral("Jinde"));
    QScrollArea* volna = new QScrollArea;
    QListWidget* napovidac = new QListWidget;
    Filtr_kolecka filtr;

    Plocha()
    {
        auto* rozvrzeni = new QVBoxLayout(&okno);
        for (QWidget* w : {static_cast<QWidget*>(seznam), static_cast<QWidget*>(popisek), static_cast<QWidget*>(volna),
                           static_cast<QWidget*>(napovidac)}) {
            w->setFixedHeight(100);
            rozvrzeni->addWidget(w);
        }
        for (int i = 0; i < 10; ++i)
            seznam->addItem(QStringLiteral("Položka %1").arg(i));
        seznam->setCurrentRow(3);
        auto* dlouhy = new QWidget;
        dlouhy->setFixedSize(200, 2000);
        volna->setWidget(dlouhy);
        napovidac->addItem(QStringLiteral("Návrh"));
        filtr.Pridat_volnou_oblast(volna);
        filtr.Nastavit_napovidac(napovidac);
        okno.show();
        okno.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
        seznam->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == seznam; }, 5000));
    }

    // One wheel message over the middle of the widget.
    bool Kolecko(QWidget* kam, QPoint uhel)
    {
        const QPointF stred = QRectF(kam->rect()).center();
        QWheelEvent e(stred, kam->mapToGlobal(stred), QPoint(), uhel, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        return QApplication::sendEvent(kam, &e);
    }
};

} // namespace

TEST(Filtr_kolecka, WheelMovesTheFocusedControlByOneArrowKey)
{
    Plocha p;
    struct Pripad {
        const char* popis;
        QWidget* kam;
        QPoint uhel;
        int radek;
    };
    const Pripad pripady[] = {
        {"down over another control", p.popisek, {0, -120}, 4},
        {"down again", p.popisek, {0, -120}, 5},
        {"up", p.popisek, {0, 120}, 4},
        {"a small turn is still one key", p.popisek, {0, -15}, 5},
        {"sideways only: no vertical turn", p.popisek, {120, 0}, 5},
        // Over the focused list itself: its row moves, the view does not scroll.
        {"over the list", p.seznam->viewport(), {0, 120}, 4},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        p.Kolecko(c.kam, c.uhel);
        EXPECT_EQ(p.seznam->currentRow(), c.radek);
    }
}

TEST(Filtr_kolecka, FreeAreaScrollsByItself)
{
    Plocha p;
    QScrollBar* posuvnik = p.volna->verticalScrollBar();
    ASSERT_EQ(posuvnik->value(), 0);
    p.Kolecko(p.volna->viewport(), {0, -120});
    EXPECT_EQ(p.seznam->currentRow(), 3); // the focused list did not move
    EXPECT_GT(posuvnik->value(), 0);      // the area scrolled as usual
    // Leaving the area, the rule holds again.
    p.Kolecko(p.popisek, {0, -120});
    EXPECT_EQ(p.seznam->currentRow(), 4);
}

TEST(Filtr_kolecka, LeftClickBesideTheSuggestionListHidesIt)
{
    Plocha p;
    struct Pripad {
        const char* popis;
        QWidget* kam;
        Qt::MouseButton tlacitko;
        bool zustava;
    };
    const Pripad pripady[] = {
        {"left inside the list", p.napovidac->viewport(), Qt::LeftButton, true},
        {"right beside it", p.popisek, Qt::RightButton, true},
        {"left in the free area", p.volna->viewport(), Qt::LeftButton, true},
        {"left beside it", p.popisek, Qt::LeftButton, false},
        {"left on the focused list", p.seznam->viewport(), Qt::LeftButton, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        p.napovidac->show();
        QTest::mouseClick(c.kam, c.tlacitko, {}, QRect(c.kam->rect()).center());
        EXPECT_EQ(p.napovidac->isVisible(), c.zustava);
    }
}

TEST(Tlacitko_dalsi, ClickOpensTheMenuASecondClickOnlyClosesIt)
{
    Prepinac_menu prepinac;
    QWidget okno;
    okno.resize(300, 200);
    auto* tlacitko = new Tlacitko_dalsi(prepinac, &okno);
    tlacitko->move(40, 30);
    tlacitko->nabidka()->addAction(QStringLiteral("Vyúčtovat fakturu"));
    tlacitko->nabidka()->addAction(QStringLiteral("Otevřít PDF (F6)"));
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    QMenu* menu = tlacitko->nabidka();
    QSignalSpy otevreni(menu, &QMenu::aboutToShow);
    EXPECT_EQ(tlacitko->text(), QStringLiteral("Další..."));
    EXPECT_EQ(tlacitko->menu(), nullptr); // popped by the button itself

    // A click pops the menu 25 pixels below the button's top.
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(prepinac.otevreno());
    EXPECT_EQ(menu->pos(), tlacitko->mapToGlobal(QPoint(0, 25)));
    EXPECT_EQ(otevreni.count(), 1);

    // A click arriving while the flag is set does not pop it again.
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_EQ(otevreni.count(), 1);
    EXPECT_FALSE(prepinac.otevreno());
    menu->hide();

    // The second click of the user: its press ends the menu on the button,
    // then the click only closes.
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    tlacitko->stisk_na_tlacitku = [] { return true; };
    menu->hide();
    EXPECT_TRUE(prepinac.otevreno());
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(prepinac.otevreno());
    EXPECT_EQ(otevreni.count(), 2);
    // The third click opens it again.
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(otevreni.count(), 3);

    // Ended anywhere else (no button down on "Další..."): the next click opens it.
    tlacitko->stisk_na_tlacitku = [] { return false; };
    menu->hide();
    EXPECT_FALSE(prepinac.otevreno());
    QTest::mouseClick(tlacitko, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(otevreni.count(), 4);
    menu->hide();
}
