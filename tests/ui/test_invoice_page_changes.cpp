// The "Faktura" page and what changes around it, as a Czech user meets it:
// the VAT rates offered are those of the supplier's country; an own bank
// account added or removed, a currency's rounding step and the switches of
// the order number and the constant symbol changed on the settings page show
// on the open invoice as soon as the user comes back to it; a new invoice
// left open overnight moves to the new day, keeping what was typed into it.

#include "settings_program.h"

#include "core/format.h"
#include "core/numbering.h"
#include "registers/register_page.h"
#include "settings/basic_section.h"
#include "support/fake_http_server.h"
#include "support/service_fixtures.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::FakeHttpServer;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

namespace {

// A key pressed in the program's window: to the focused control, else to the
// window (a dialog just closed leaves no control focused).
void Klavesa(const Program& p, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : p.okno.get();
    QTest::keyClick(w, k, m);
}

QStringList Polozky(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList Sazby(const Tzobrazene_sazby* sazby)
{
    QStringList out;
    for (int i = 0; i < sazby->pocet(); ++i)
        out << sazby->sazba(i)->DPH_sazba->text();
    return out;
}

// The number the page generates for a new document of that type on that day.
QString Cislo_ke_dni(const Program& p, Ttyp_dokladu typ, Tsmer smer, const QDate& den)
{
    return Nove_cislo(p.stav.registr, typ, smer, Format_cisla_typu(p.stav.firma->nastaveni.nastaveni, typ), den)
        .value();
}

} // namespace

TEST(InvoicePageChanges, ACzechCompanyIsOfferedCzechRatesAndASlovakSupplierSlovakOnes)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 4, 30);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = p.okno->faktura();
    s->varovani().nastaveni.adresa = sluzby.url(QString());
    Klavesa(p, Qt::Key_F1);
    ASSERT_EQ(p.okno->stranka(), Tstranka::invoice);
    ASSERT_EQ(p.stav.firma->firma.zeme, QStringLiteral("Česká republika"));
    ASSERT_TRUE(s->editor().Pocita_s_DPH());

    // A new outgoing invoice of the Czech company: the Czech rates only.
    TDPH* sazba = s->polozky()->polozka(0)->DPH;
    EXPECT_EQ(Polozky(sazba), (QStringList{"0", "12", "21"}));
    EXPECT_EQ(sazba->currentText(), QStringLiteral("21"));

    // A received invoice of a Slovak VAT payer, entered by totals: the
    // Slovak rates, as the supplier's invoice states them.
    const Tpartner* slovensky = nullptr;
    for (const Tpartner* partner : p.stav.registr.partneri())
        if (partner->firma && partner->firma->zeme == QStringLiteral("Slovenská republika")
            && partner->firma->platce_DPH == Tplatce_DPH::ano && !partner->firma->IC.isEmpty())
            slovensky = partner;
    ASSERT_NE(slovensky, nullptr);
    Klavesa(p, Qt::Key_F8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->menu_zadat()->isVisible(); }, 5000));
    QTest::keyClick(s->menu_zadat(), Qt::Key_Down);
    QTest::keyClick(s->menu_zadat(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->editor().smer() == Tsmer::prichozi; }, 5000));
    p.okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.get()));
    s->partner()->setFocus();
    Napsat(s->partner(), slovensky->firma->IC);
    ASSERT_TRUE(s->navrhy_partnera()->isVisible());
    Klavesa(p, Qt::Key_Return);
    ASSERT_EQ(s->editor().partner(), slovensky);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->ARES().probiha(); }, 20000));
    ASSERT_TRUE(s->sazby()->isVisible());
    EXPECT_EQ(Sazby(s->sazby()), (QStringList{"0%", "5%", "19%", "23%"}));
    Tzobrazena_sazba* r23 = s->sazby()->sazba(3);
    r23->zaklad->setFocus();
    Napsat(r23->zaklad, QStringLiteral("1000"));
    EXPECT_EQ(s->editor().doklad().Castky().cena, Money::fromWhole(1230));
    EXPECT_EQ(s->cena_celkem()->text(), Castka_s_menou_na_text(Money::fromWhole(1230), s->editor().faktura().mena));

    // By items: the Slovak rates with the basic one preset.
    s->zadavani()->setFocus();
    Klavesa(p, Qt::Key_Up);
    ASSERT_EQ(s->zadavani()->currentText(), QStringLiteral("položek"));
    ASSERT_TRUE(s->polozky()->isVisible());
    sazba = s->polozky()->polozka(0)->DPH;
    EXPECT_EQ(Polozky(sazba), (QStringList{"0", "5", "19", "23"}));
    EXPECT_EQ(sazba->currentText(), QStringLiteral("23"));

    // Back to a new outgoing invoice: Czech again.
    p.zpravy.odpoved = 0; // "Ano": give up the received one
    Klavesa(p, Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->menu_vystavit()->isVisible(); }, 5000));
    QTest::keyClick(s->menu_vystavit(), Qt::Key_Down);
    QTest::keyClick(s->menu_vystavit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->editor().smer() == Tsmer::odchozi; }, 5000));
    EXPECT_EQ(Polozky(s->polozky()->polozka(0)->DPH), (QStringList{"0", "12", "21"}));
}

TEST(InvoicePageChanges, WhatTheSettingsPageChangesTheOpenInvoiceShowsAtOnce)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 12);
    Program p(slozka);
    Stranka_faktury* s = p.okno->faktura();
    Klavesa(p, Qt::Key_F1);
    ASSERT_EQ(p.okno->stranka(), Tstranka::invoice);
    ASSERT_TRUE(p.stav.firma->nastaveni.bankovni_ucty.empty());
    EXPECT_EQ(s->ucet()->count(), 0);
    // Something typed already: a unit price whose total is no whole crown.
    Tzobrazena_polozka* radek = s->polozky()->polozka(0);
    radek->jednotkova_cena->setFocus();
    Napsat(radek->jednotkova_cena, QStringLiteral("100,30"));
    const Money nezaokrouhleno = s->editor().doklad().Castky().cena;
    ASSERT_NE(Zbytek(nezaokrouhleno, Money::fromWhole(1)), Money());

    // An own account added on the settings page: the invoice is paid to it.
    Klavesa(p, Qt::Key_F5);
    Pridat_ucet(p, QStringLiteral("2001234561"), QStringLiteral("2010"));
    Klavesa(p, Qt::Key_F1);
    EXPECT_EQ(Polozky(s->ucet()), QStringList{QStringLiteral("2001234561/2010 (CZ)")});
    EXPECT_EQ(s->ucet()->currentText(), QStringLiteral("2001234561/2010 (CZ)"));
    EXPECT_EQ(s->editor().faktura().BAN, QStringLiteral("2001234561"));
    // A second one is offered; the invoice keeps the one it has.
    Klavesa(p, Qt::Key_F5);
    Pridat_ucet(p, QStringLiteral("19-2000145399"), QStringLiteral("0800"));
    Klavesa(p, Qt::Key_F1);
    EXPECT_EQ(Polozky(s->ucet()),
              (QStringList{QStringLiteral("19-2000145399/0800 (CZ)"), QStringLiteral("2001234561/2010 (CZ)")}));
    EXPECT_EQ(s->ucet()->currentText(), QStringLiteral("2001234561/2010 (CZ)"));
    // The invoice's account removed: it is paid to the one left.
    Klavesa(p, Qt::Key_F5);
    ASSERT_TRUE(p.zakladni()->ucty()->currentText().startsWith(QStringLiteral("2001234561/2010")));
    QTest::mouseClick(p.zakladni()->smazat_ucet(), Qt::LeftButton);
    Klavesa(p, Qt::Key_F1);
    EXPECT_EQ(Polozky(s->ucet()), QStringList{QStringLiteral("19-2000145399/0800 (CZ)")});
    EXPECT_EQ(s->ucet()->currentText(), QStringLiteral("19-2000145399/0800 (CZ)"));
    EXPECT_EQ(s->editor().faktura().BAN, QStringLiteral("19-2000145399"));

    // The crown's rounding step set to 1: the invoice in crowns rounds by it.
    Klavesa(p, Qt::Key_F5);
    Klavesa(p, Qt::Key_F7); // "Doklady"
    ASSERT_EQ(p.stranka()->sekce(), 1);
    Prepsat_krok(p.doklady()->zaokrouhleni(), QStringLiteral("CZK"), QStringLiteral("1"));
    ASSERT_EQ(p.stav.registr.Najit_menu(QStringLiteral("CZK"))->zaokrouhleni, Money::fromWhole(1));
    Klavesa(p, Qt::Key_F1);
    EXPECT_EQ(s->zaokrouhleni()->text(), Castka_na_text(Money::fromWhole(1)));
    EXPECT_EQ(s->editor().faktura().zaokrouhleni, Money::fromWhole(1));
    const Money zaokrouhleno = s->editor().doklad().Castky().cena;
    EXPECT_EQ(Zbytek(zaokrouhleno, Money::fromWhole(1)), Money());
    EXPECT_EQ(s->cena_celkem()->text(), Castka_s_menou_na_text(zaokrouhleno, s->editor().faktura().mena));
    // Another currency's step leaves the invoice in crowns alone.
    Klavesa(p, Qt::Key_F5);
    Klavesa(p, Qt::Key_F7);
    Prepsat_krok(p.doklady()->zaokrouhleni(), QStringLiteral("EUR"), QStringLiteral("0,05"));
    Klavesa(p, Qt::Key_F1);
    EXPECT_EQ(s->editor().faktura().zaokrouhleni, Money::fromWhole(1));

    // The order number and the constant symbol, allowed: their fields show.
    EXPECT_FALSE(s->cislo_objednavky()->isVisible());
    EXPECT_FALSE(s->konstantni_symbol()->isVisible());
    Klavesa(p, Qt::Key_F5);
    Klavesa(p, Qt::Key_F7);
    for (QCheckBox* c : {p.doklady()->cislo_objednavky(), p.doklady()->konstantni_symbol()}) {
        ASSERT_FALSE(c->isChecked());
        p.doklady()->posuv()->ensureWidgetVisible(c);
        QTest::mouseClick(c, Qt::LeftButton);
        ASSERT_TRUE(c->isChecked());
    }
    Klavesa(p, Qt::Key_F1);
    EXPECT_TRUE(s->cislo_objednavky()->isVisible());
    EXPECT_TRUE(s->konstantni_symbol()->isVisible());
    // And forbidden again: gone, as long as they hold nothing.
    Klavesa(p, Qt::Key_F5);
    Klavesa(p, Qt::Key_F7);
    for (QCheckBox* c : {p.doklady()->cislo_objednavky(), p.doklady()->konstantni_symbol()}) {
        p.doklady()->posuv()->ensureWidgetVisible(c);
        QTest::mouseClick(c, Qt::LeftButton);
    }
    Klavesa(p, Qt::Key_F1);
    EXPECT_FALSE(s->cislo_objednavky()->isVisible());
    EXPECT_FALSE(s->konstantni_symbol()->isVisible());
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}

TEST(InvoicePageChanges, AStoredInvoiceKeepsItsRoundingAndAccount)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 12);
    Program p(slozka);
    Stranka_faktury* s = p.okno->faktura();
    Klavesa(p, Qt::Key_F5);
    Pridat_ucet(p, QStringLiteral("2001234561"), QStringLiteral("2010"));
    Pridat_ucet(p, QStringLiteral("19-2000145399"), QStringLiteral("0800"));

    // A stored outgoing invoice in crowns, paid by transfer to the first account.
    const Tfaktura* ulozena = nullptr;
    for (const Tfaktura* f : p.stav.registr.faktury())
        if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::bezna && f->partner && f->mena
            && f->mena->kod == QStringLiteral("CZK") && f->forma_uhrady == Tforma_uhrady::bankovni_prevod)
            ulozena = f;
    ASSERT_NE(ulozena, nullptr);
    ASSERT_TRUE(s->Otevrit_doklad(Tsmer::odchozi, ulozena->cislo));
    Klavesa(p, Qt::Key_F1);
    ASSERT_EQ(p.okno->stranka(), Tstranka::invoice);
    const int i = static_cast<int>(Polozky(s->ucet()).indexOf(QStringLiteral("2001234561/2010 (CZ)")));
    ASSERT_GE(i, 0);
    s->ucet()->setFocus();
    while (s->ucet()->currentIndex() != i)
        Klavesa(p, s->ucet()->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
    s->polozky()->polozka(0)->popis->setFocus();
    Klavesa(p, Qt::Key_F9);
    ASSERT_FALSE(s->ulozit()->isEnabled()) << p.texty_zprav().join(u'\n').toStdString();
    const Money krok = s->editor().faktura().zaokrouhleni;
    const Money cena = s->editor().doklad().Castky().cena;
    const QString cislo = s->editor().faktura().cislo;

    // Its account removed and the crown's step changed on the settings page:
    // the issued invoice still shows what it was issued with.
    Klavesa(p, Qt::Key_F5);
    QComboBox* ucty = p.zakladni()->ucty();
    for (int k = 0; k < ucty->count(); ++k)
        if (ucty->itemText(k).startsWith(QStringLiteral("2001234561/2010")))
            ucty->setCurrentIndex(k);
    ASSERT_TRUE(ucty->currentText().startsWith(QStringLiteral("2001234561/2010")));
    QTest::mouseClick(p.zakladni()->smazat_ucet(), Qt::LeftButton);
    Klavesa(p, Qt::Key_F7);
    Prepsat_krok(p.doklady()->zaokrouhleni(), QStringLiteral("CZK"),
                 krok == Money::fromWhole(5) ? QStringLiteral("10") : QStringLiteral("5"));
    Klavesa(p, Qt::Key_F1);
    EXPECT_EQ(s->editor().faktura().cislo, cislo);
    EXPECT_EQ(s->editor().faktura().zaokrouhleni, krok);
    EXPECT_EQ(s->zaokrouhleni()->text(), Castka_na_text(krok));
    EXPECT_EQ(s->editor().doklad().Castky().cena, cena);
    EXPECT_EQ(s->ucet()->currentText(), QStringLiteral("2001234561/2010 (CZ)"));
    EXPECT_EQ(s->editor().faktura().BAN, QStringLiteral("2001234561"));
    EXPECT_FALSE(s->ulozit()->isEnabled()) << "nothing to save";
}

TEST(InvoicePageChanges, ANewInvoiceLeftOpenOverNightMovesToTheNewDay)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 12);
    Program p(slozka);
    Stranka_faktury* s = p.okno->faktura();
    Klavesa(p, Qt::Key_F1);
    ASSERT_EQ(p.okno->stranka(), Tstranka::invoice);
    QDate den = p.okno->dnes();
    QDateTime ted(den, QTime(23, 59, 50));
    p.okno->hodiny = [&] { return ted; };
    auto* timer4 = p.okno->findChild<QTimer*>(QStringLiteral("Timer4"));
    ASSERT_TRUE(timer4 && timer4->isActive());
    // Past midnight, the next check of the day (every 10 s; here at once).
    auto pulnoc = [&] {
        den = den.addDays(1);
        ted = QDateTime(den, QTime(0, 0, 5));
        timer4->setInterval(1);
        const bool probehlo = QTest::qWaitFor([&] { return p.okno->posledni_den() == den; }, 10000);
        timer4->setInterval(10000);
        return probehlo;
    };
    auto otazka_pri_zavreni = [&] {
        p.zpravy.odpoved = 1; // "Ne": the program goes on
        Klavesa(p, Qt::Key_Escape);
        return p.zpravy.zpravy.empty() ? QString() : p.zpravy.zpravy.back().text_zpravy;
    };
    const int doba = p.stav.firma->nastaveni.nastaveni.doba_splatnosti;

    // Untouched: a new invoice of the new day, nothing to lose.
    ASSERT_EQ(s->cislo()->text(), Cislo_ke_dni(p, Ttyp_dokladu::bezna, Tsmer::odchozi, den));
    ASSERT_TRUE(pulnoc());
    EXPECT_EQ(s->datum_vystaveni()->date(), den);
    EXPECT_EQ(s->DUZP()->date(), den);
    EXPECT_EQ(s->editor().faktura().datum_splatnosti.toQDate(), den.addDays(doba));
    EXPECT_EQ(s->cislo()->text(), Cislo_ke_dni(p, Ttyp_dokladu::bezna, Tsmer::odchozi, den));
    EXPECT_EQ(otazka_pri_zavreni(), QStringLiteral("Opravdu si přejete ukončit program?"));
    // The registers' ranges still at their defaults moved with the day.
    EXPECT_EQ(p.okno->registr(Tsmer::odchozi)->datum(Datum_filtru::vystaveno_do)->date(), den.addMonths(1));
    EXPECT_EQ(p.okno->registr(Tsmer::prichozi)->datum(Datum_filtru::zaplaceno_do)->date(), den);

    // Typed into: what was typed stays, the invoice is issued on the new day.
    s->popis()->setFocus();
    Napsat(s->popis(), QStringLiteral("Práce na zakázce"));
    s->polozky()->polozka(0)->popis->setFocus();
    Napsat(s->polozky()->polozka(0)->popis, QStringLiteral("Konzultace"));
    ASSERT_TRUE(pulnoc());
    EXPECT_EQ(s->popis()->text(), QStringLiteral("Práce na zakázce"));
    EXPECT_EQ(s->polozky()->polozka(0)->popis->toPlainText(), QStringLiteral("Konzultace"));
    EXPECT_EQ(s->datum_vystaveni()->date(), den);
    EXPECT_EQ(s->cislo()->text(), Cislo_ke_dni(p, Ttyp_dokladu::bezna, Tsmer::odchozi, den));
    EXPECT_EQ(otazka_pri_zavreni(), QStringLiteral("Máte rozdělanou fakturu, opravdu si přejete ukončit program?"));

    // A number of the user's own stays too.
    s->cislo()->setFocus();
    s->cislo()->selectAll();
    Klavesa(p, Qt::Key_Delete);
    Napsat(s->cislo(), QStringLiteral("ZAK-7"));
    Klavesa(p, Qt::Key_Tab);
    ASSERT_EQ(s->editor().faktura().cislo, QStringLiteral("ZAK-7"));
    ASSERT_TRUE(pulnoc());
    EXPECT_EQ(s->cislo()->text(), QStringLiteral("ZAK-7"));
    EXPECT_EQ(s->datum_vystaveni()->date(), den);
    EXPECT_EQ(s->popis()->text(), QStringLiteral("Práce na zakázce"));
}
