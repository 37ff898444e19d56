// A foreign-currency invoice saved on the "Faktura" page as a new user
// writes it: the rate of its taxable-supply date comes from the national
// bank (a fake on 127.0.0.1 speaking the bank's daily file) into the rate
// history and onto the PDF; offline the user types it into the rate dialog,
// or saves without one and the register's summary says what its sums leave
// out.

#include "settings_program.h"

#include "core/format.h"
#include "registers/register_page.h"
#include "services/rate_history.h"
#include "support/fake_http_server.h"
#include "support/service_fixtures.h"
#include "ui/rate_dialog.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

namespace {

Money M(const char* text)
{
    return Text_na_castku_s_teckou(QString::fromLatin1(text));
}

// The business register knows 29504856, the tax office calls it reliable.
FakeReply Sluzby(const FakeRequest& r)
{
    if (r.path == kCesta_subjektu + "29504856")
        return jsonReply(200, serviceFixture(QStringLiteral("ares-subject.json")));
    if (r.method == "POST") {
        FakeReply odpoved;
        odpoved.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
        odpoved.body = serviceFixture(QStringLiteral("vat-reliability-response-reliable.xml"));
        odpoved.body.replace("28361091", "29504856");
        return odpoved;
    }
    return jsonReply(404, "{\"kod\":\"NENALEZENO\"}");
}

// The bank's daily file for the day asked, EUR at 24,315.
FakeReply Banka(const FakeRequest& r)
{
    const qsizetype i = r.path.indexOf("?date=");
    const QByteArray den = i >= 0 ? r.path.mid(i + 6, 10) : QByteArray("14.12.2026");
    FakeReply odpoved;
    odpoved.headers = {{"Content-Type", "text/plain; charset=UTF-8"}};
    odpoved.body = den + " #241\n" + QByteArray("země|měna|množství|kód|kurz\n")
                   + QByteArray("EMU|euro|1|EUR|24,315\nJaponsko|jen|100|JPY|15,487\n");
    return odpoved;
}

void Klavesa(QWidget* w, Qt::Key k)
{
    QTest::keyClick(w, k);
}

// A new outgoing invoice for 29504856 (a payer), one item of 2 x 100 at
// 21 %, in the currency, paid in cash; left with the focus in its item.
void Napsat_fakturu(Stranka_faktury* s, const QString& mena)
{
    s->partner()->setFocus();
    Napsat(s->partner(), QStringLiteral("29504856"));
    Klavesa(s->partner(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->ARES().probiha() && s->editor().partner(); }, 20000));
    ASSERT_TRUE(s->editor().Pocita_s_DPH());
    s->mena()->setFocus();
    // Typed as a new search (a user is slower than the box's search interval).
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(s->mena(), mena);
    ASSERT_EQ(s->mena()->currentText(), mena);
    s->forma_uhrady()->setFocus();
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(s->forma_uhrady(), QStringLiteral("H"));
    ASSERT_EQ(s->editor().Forma_uhrady(), Tforma_uhrady::hotovost);
    Tzobrazena_polozka* r = s->polozky()->polozka(0);
    r->popis->setFocus();
    Napsat(r->popis, QStringLiteral("Překlad smlouvy"));
    r->pocet->setFocus();
    QTest::keyClick(r->pocet, Qt::Key_A, Qt::ControlModifier);
    Napsat(r->pocet, QStringLiteral("2"));
    r->jednotkova_cena->setFocus();
    Napsat(r->jednotkova_cena, QStringLiteral("100"));
    r->popis->setFocus();
}

QString Historie(const Program& p)
{
    return QString::fromLatin1(Obsah(p.stav.datova_slozka + QString::fromLatin1(kSoubor_historie_kurzu)));
}

} // namespace

TEST(InvoiceRate, TheBanksRateOfTheDayIsTakenOnSavingAndTheInvoiceShowsItsVatInCrowns)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 1);
    FakeHttpServer sluzby(Sluzby);
    FakeHttpServer banka(Banka);
    Program p(slozka, sluzby.url(QString()));
    p.stav.adresa_CNB = banka.url(QString());
    Stranka_faktury* s = p.okno->faktura();
    p.okno->Prepnout_na(Tstranka::invoice);
    Napsat_fakturu(s, QStringLiteral("EUR"));
    const QString cislo = s->editor().faktura().cislo;
    const QDate DUZP = s->editor().faktura().DUZP.toQDate();

    QTest::mouseClick(s->ulozit(), Qt::LeftButton);
    ASSERT_NE(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo), nullptr)
        << p.texty_zprav().join(u'\n').toStdString();
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
    ASSERT_EQ(banka.requests().size(), 1u);
    EXPECT_TRUE(banka.requests()[0].path.endsWith("?date=" + DUZP.toString(QStringLiteral("dd.MM.yyyy")).toLatin1()));
    EXPECT_EQ(Historie(p), QStringLiteral("CZK;EUR;%1;24,315\r\n").arg(DUZP.toString(QStringLiteral("yyyyMMdd"))));
    // What the PDF's line in crowns and the QR code are drawn with.
    EXPECT_EQ(Kurz_z_historie(p.stav.registr, QStringLiteral("EUR"), DUZP), M("24.315"));
    EXPECT_TRUE(QFileInfo::exists(Cesta_PDF_dokladu(p.stav.Uloziste().slozka_firmy, Tsmer::odchozi, cislo)));

    // The register counts it in crowns and leaves nothing out.
    Stranka_registru* r = p.okno->registr(Tsmer::odchozi);
    p.okno->Prepnout_na(Tstranka::customer_invoices);
    EXPECT_EQ(r->soucet()->text(), Castka_s_menou_na_text(Money::fromCents(588423), nullptr));
    EXPECT_TRUE(r->bez_kurzu()->text().isEmpty());
}

TEST(InvoiceRate, OfflineTheRateIsTypedOrTheInvoiceSavedWithoutOneAndTheRegisterSaysSo)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 0, 1);
    FakeHttpServer sluzby(Sluzby);
    Program p(slozka, sluzby.url(QString()));
    ASSERT_TRUE(p.stav.adresa_CNB.isEmpty()); // offline: the bank is not asked
    Stranka_faktury* s = p.okno->faktura();
    p.okno->Prepnout_na(Tstranka::invoice);
    Napsat_fakturu(s, QStringLiteral("EUR"));
    const QString v_eurech = s->editor().faktura().cislo;
    const QDate DUZP = s->editor().faktura().DUZP.toQDate();

    // Saved with "Uložit": the rate dialog asks; a wrong rate is told in it.
    QString text_dialogu, chyba;
    bool po_chybe_otevreny = false;
    Odpovidac zadani([&](QWidget* w) {
        auto* d = qobject_cast<Dialog_kurzu*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Kurz měny"));
        text_dialogu = d->text()->text();
        EXPECT_EQ(QApplication::focusWidget(), d->kurz());
        Napsat(d->kurz(), QStringLiteral("abc"));
        Klavesa(d->kurz(), Qt::Key_Return);
        chyba = d->chyba()->isVisible() ? d->chyba()->text() : QString();
        po_chybe_otevreny = d->isVisible();
        QTest::keyClick(d->kurz(), Qt::Key_A, Qt::ControlModifier);
        Napsat(d->kurz(), QStringLiteral("24,5"));
        Klavesa(d->kurz(), Qt::Key_Return);
    });
    QTest::mouseClick(s->ulozit(), Qt::LeftButton);
    ASSERT_TRUE(zadani.odpovezeno());
    EXPECT_EQ(text_dialogu,
              QStringLiteral("Kurz EUR ke dni zdanitelného plnění %1 není známý a z ČNB se ho nepodařilo zjistit. "
                             "Bez kurzu doklad neuvede DPH v korunách a do součtů v seznamu faktur se nezapočítá.\n\n"
                             "Zadejte kurz podle kurzovního lístku ČNB, nebo uložte doklad bez kurzu.")
                  .arg(DUZP.toString(QStringLiteral("d.M.yyyy"))));
    EXPECT_EQ(chyba,
              QStringLiteral("Kurz abc není číslo. Zadejte ho jako počet korun za jednotku měny, například 25,125."));
    EXPECT_TRUE(po_chybe_otevreny);
    ASSERT_NE(p.stav.registr.Najit_fakturu(Tsmer::odchozi, v_eurech), nullptr);
    EXPECT_EQ(Historie(p), QStringLiteral("CZK;EUR;%1;24,5\r\n").arg(DUZP.toString(QStringLiteral("yyyyMMdd"))));
    EXPECT_EQ(Kurz_z_historie(p.stav.registr, QStringLiteral("EUR"), DUZP), M("24.5"));

    // A second one in yen, saved without a rate ("Uložit bez kurzu").
    s->Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna);
    Napsat_fakturu(s, QStringLiteral("JPY"));
    const QString v_jenech = s->editor().faktura().cislo;
    Odpovidac bez([](QWidget* w) {
        auto* d = qobject_cast<Dialog_kurzu*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->text()->text().left(27), QStringLiteral("Kurz JPY ke dni zdanitelnéh"));
        QTest::mouseClick(d->bez_kurzu(), Qt::LeftButton);
    });
    QTest::mouseClick(s->ulozit(), Qt::LeftButton);
    ASSERT_TRUE(bez.odpovezeno());
    ASSERT_NE(p.stav.registr.Najit_fakturu(Tsmer::odchozi, v_jenech), nullptr);
    EXPECT_FALSE(Historie(p).contains(QStringLiteral("JPY")));
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();

    // The register sums the euros in crowns and says it left the yen out.
    Stranka_registru* r = p.okno->registr(Tsmer::odchozi);
    p.okno->Prepnout_na(Tstranka::customer_invoices);
    EXPECT_EQ(r->soucet()->text(), Castka_s_menou_na_text(Money::fromCents(592900), nullptr));
    EXPECT_EQ(r->bez_kurzu()->text(), QStringLiteral("(součty bez 1 dokladu v cizí měně, jehož kurz chybí)"));
    EXPECT_TRUE(r->bez_kurzu()->isVisible());
    EXPECT_EQ(r->bez_kurzu()->toolTip(),
              QStringLiteral("Kurz ke dni zdanitelného plnění chybí u dokladů: %1.").arg(v_jenech));
    EXPECT_GE(r->bez_kurzu()->x(), r->soucet()->geometry().right());
    EXPECT_LE(r->bez_kurzu()->geometry().right(), r->soucet_zaplaceno()->x());

    // "Zrušit" leaves the page as it was, unsaved.
    s->Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna);
    p.okno->Prepnout_na(Tstranka::invoice);
    Napsat_fakturu(s, QStringLiteral("JPY"));
    const QString zruseny = s->editor().faktura().cislo;
    Odpovidac zpet([](QWidget* w) {
        auto* d = qobject_cast<Dialog_kurzu*>(w);
        ASSERT_TRUE(d);
        Klavesa(d->kurz(), Qt::Key_Escape);
    });
    QTest::mouseClick(s->ulozit(), Qt::LeftButton);
    ASSERT_TRUE(zpet.odpovezeno());
    EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, zruseny), nullptr);
    EXPECT_TRUE(s->ulozit()->isEnabled());
    EXPECT_EQ(s->polozky()->polozka(0)->popis->toPlainText(), QStringLiteral("Překlad smlouvy"));
}
