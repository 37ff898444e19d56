// The "Faktura" page as a new user meets it: a partner from the business
// register, an invoice written by keyboard and saved with F9, the program
// started again on the same data, the document opened and every value found;
// an incoming invoice entered by totals; the currency's rounding; the VAT
// display of a payer and a non-payer; and typing that is no number or date.

#include "settings_program.h"

#include "core/format.h"
#include "editing/payment_details.h"
#include "editing/pdf_actions.h"
#include "dialogs/company_dialog.h"
#include "dialogs/more_button.h"
#include "dialogs/note_dialog.h"
#include "support/fake_http_server.h"
#include "support/service_fixtures.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::FakeHttpServer;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

namespace {

// The name the fake register returns for the IČ used throughout. Partner names are checked with
// startsWith, so the shown name only has to begin with it.
const QString kModra_sova = QStringLiteral("Modrá Sova Software s.r.o.");

// The program on the demo company with the invoice page in front.
Stranka_faktury* Faktura(Program& p, const FakeHttpServer& sluzby)
{
    // Points the warning checker at the fake server, so its lookups are answered by the test.
    Stranka_faktury* s = p.okno->faktura();
    s->varovani().nastaveni.adresa = sluzby.url(QString());
    p.okno->Prepnout_na(Tstranka::invoice);
    return s;
}

// Types the IČ into the partner field and presses Enter ("Přidat z ARESu"
// when no known company matches), then waits for the register.
void Partner_z_ARESu(Stranka_faktury* s, const QString& IC)
{
    // Requires the focus to be in the partner field already: Klavesa is given no widget, so its
    // Enter goes to the focused one.
    ASSERT_EQ(QApplication::focusWidget(), s->partner());
    Napsat(s->partner(), IC);
    // The register button shows only when no known company matches, so this also confirms that the
    // IČ is new to the data.
    ASSERT_TRUE(s->pridat_z_ARESu()->isVisible());
    Klavesa(Qt::Key_Return);
    // Waits up to 20 seconds until the lookup has finished and a partner is set. Neither condition
    // alone is enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->ARES().probiha() && s->editor().partner(); }, 20000));
}

// One item row by keyboard, from its description: description, Enter to the
// unit price, back to the quantity, forward to the rate; Enter at the end
// adds the next row.
void Polozka(const QString& popis, const QString& pocet, const QString& cena, const QString& sazba, bool dalsi)
{
    // Typed into whatever holds the focus, which the caller must have placed on the row's
    // description.
    Napsat(QApplication::focusWidget(), popis);
    Klavesa(Qt::Key_Return);
    Napsat(QApplication::focusWidget(), cena);
    // Ctrl+Shift+Left twice walks the focus back from the unit price to the quantity. Ctrl+A then
    // selects the old value, so the typed one replaces it.
    Klavesa(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    Klavesa(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    Klavesa(Qt::Key_A, Qt::ControlModifier);
    Napsat(QApplication::focusWidget(), pocet);
    // Four steps forward reach the rate. If the order of fields changes, the assert stops the row
    // here.
    for (int i = 0; i < 4; ++i)
        Klavesa(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(qobject_cast<TDPH*>(QApplication::focusWidget()));
    // The rate is typed as text into the TDPH box.
    QTest::keyClicks(QApplication::focusWidget(), sazba);
    // Enter on the rate adds the next row. The last row gets no Enter, so the row count stays
    // exact.
    if (dalsi)
        Klavesa(Qt::Key_Return);
}

} // namespace

TEST(InvoicePage, AnInvoiceWrittenByKeyboardIsFoundWholeAfterARestart)
{
    // A temporary folder with the demo company, shared by both program runs below.
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    QString cislo;
    QString zaklad, DPH, cena;
    {
        // This Program lives only inside the block. It is destroyed before the second Program
        // starts on the same folder, so the later checks see only what was saved.
        Program p(slozka, sluzby.url(QString()));
        ASSERT_TRUE(p.stav.firma.has_value());
        Stranka_faktury* s = Faktura(p, sluzby);
        EXPECT_EQ(s->titulek()->text(), QStringLiteral("Odchozí běžná faktura"));
        EXPECT_EQ(s->popisek_partnera()->text(), QStringLiteral("Odběratel:"));
        EXPECT_EQ(s->partner()->placeholderText(), QStringLiteral("Zadejte IČ nebo název."));
        EXPECT_EQ(s->popis()->placeholderText(), QStringLiteral("Nezadáte-li, bude to první položka."));
        // A new empty invoice cannot be saved yet.
        EXPECT_FALSE(s->ulozit()->isEnabled());
        EXPECT_EQ(s->vytisknout()->text(), QStringLiteral("Uložit a vytisknout"));
        // The outgoing invoice page has no "Odeslat" button.
        EXPECT_TRUE(s->findChildren<QPushButton*>(QStringLiteral("Odeslat")).isEmpty());
        // The choice of entry by totals is hidden for an outgoing invoice, and the rounding is
        // shown instead.
        EXPECT_FALSE(s->zadavani()->isVisible());
        EXPECT_TRUE(s->zaokrouhleni()->isVisible());

        Partner_z_ARESu(s, QStringLiteral("29504856"));
        EXPECT_TRUE(s->nazev_partnera()->text().startsWith(kModra_sova));
        EXPECT_TRUE(s->popisky_IC()->text().contains(QStringLiteral("IČ:")));
        EXPECT_TRUE(s->hodnoty_IC()->text().contains(QStringLiteral("29504856")));
        EXPECT_TRUE(s->upravit_partnera()->isVisible());
        EXPECT_FALSE(s->pridat_z_ARESu()->isVisible());
        // Waits for the warning check on the new partner before asserting that the
        // unreliable-payer label stays hidden.
        EXPECT_TRUE(s->varovani().Cekat(10000));
        EXPECT_FALSE(s->nespolehlivy()->isVisible());
        // The partner is a VAT payer, so the page shows the taxable supply date and the base
        // total.
        ASSERT_TRUE(s->editor().Pocita_s_DPH());
        EXPECT_TRUE(s->DUZP()->isVisible());
        EXPECT_TRUE(s->zaklad_celkem()->isVisible());

        // The focus waits in the first item's description.
        ASSERT_EQ(QApplication::focusWidget(), s->polozky()->polozka(0)->popis);
        Polozka(QStringLiteral("Programování"), QStringLiteral("10"), QStringLiteral("1500"), QStringLiteral("21"),
                true);
        Polozka(QStringLiteral("Licence"), QStringLiteral("2"), QStringLiteral("800"), QStringLiteral("12"), true);
        Polozka(QStringLiteral("Školení"), QStringLiteral("1"), QStringLiteral("3000,5"), QStringLiteral("21"), false);
        // Three rows, not four, because the last Polozka call pressed no Enter.
        ASSERT_EQ(s->polozky()->pocet(), 3);
        const Tfaktura& f = s->editor().faktura();
        ASSERT_EQ(f.polozky.size(), 3u);
        // Rates and quantities are fixed-point values, so they are compared with fromWhole.
        EXPECT_EQ(f.polozky[1].DPH, Money::fromWhole(12));
        EXPECT_EQ(f.polozky[0].pocet, Quantity::fromWhole(10));
        // Base 15000 + 1600 + 3000.50; VAT 3150 + 192 + 630.11 (rounded per rate).
        EXPECT_EQ(s->zaklad_celkem()->text(), Castka_s_menou_na_text(Money::fromCents(1960050), f.mena));
        EXPECT_TRUE(s->ulozit()->isEnabled());
        EXPECT_EQ(s->vytisknout()->text(), QStringLiteral("Uložit a vytisknout"));
        // The shown totals are kept as text, to be compared after the restart.
        zaklad = s->zaklad_celkem()->text();
        DPH = s->DPH_celkem()->text();
        cena = s->cena_celkem()->text();
        EXPECT_FALSE(cena.isEmpty());
        // The number was filled in on the new invoice before anything was typed.
        cislo = f.cislo;
        ASSERT_FALSE(cislo.isEmpty());

        // F9 saves; without an own account the page offers TForm7 first.
        p.zpravy.odpoved = 0;
        Odpovidac ucet([](QWidget* w) {
            auto* d = qobject_cast<Dialog_bankovniho_uctu*>(w);
            ASSERT_TRUE(d);
            Napsat(d->cislo(), QStringLiteral("2001234561"));
            d->banka()->setFocus();
            QTest::keyClicks(d->banka(), QStringLiteral("2010"));
            QTest::mouseClick(d->pridat(), Qt::LeftButton);
        });
        // F9 asks for the account, the responder adds one, and then the invoice is saved.
        Klavesa(Qt::Key_F9);
        // On failure, prints the program's messages.
        EXPECT_FALSE(s->ulozit()->isEnabled()) << p.texty_zprav().join(u'\n').toStdString();
        ASSERT_NE(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo), nullptr);
        EXPECT_EQ(s->vytisknout()->text(), QStringLiteral("Vytisknout"));
        // Saving also writes the PDF into the company folder.
        EXPECT_TRUE(QFileInfo::exists(Cesta_PDF_dokladu(p.stav.Uloziste().slozka_firmy, Tsmer::odchozi, cislo)));
        EXPECT_TRUE(s->akce_otevrit_PDF()->isVisible());
        EXPECT_TRUE(s->dalsi()->isEnabled());
    }

    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    // Finds the invoice by direction and number in the data the restarted program loaded.
    ASSERT_TRUE(s->Otevrit_doklad(Tsmer::odchozi, cislo));
    EXPECT_EQ(s->cislo()->text(), cislo);
    EXPECT_TRUE(s->nazev_partnera()->text().startsWith(kModra_sova));
    ASSERT_EQ(s->polozky()->pocet(), 3);
    const QStringList popisy{QStringLiteral("Programování"), QStringLiteral("Licence"), QStringLiteral("Školení")};
    const QStringList ceny{QStringLiteral("1 500,00"), QStringLiteral("800,00"), QStringLiteral("3 000,50")};
    // Doubles, because the quantity box reports value() as a double.
    const double pocty[] = {10, 2, 1};
    for (int i = 0; i < 3; ++i) {
        Tzobrazena_polozka* r = s->polozky()->polozka(i);
        EXPECT_EQ(r->popis->toPlainText(), popisy[i]);
        EXPECT_EQ(r->pocet->value(), pocty[i]);
        // The expected price goes through Text_na_castku, so amounts are compared, not their
        // formatting.
        EXPECT_EQ(r->jednotkova_cena->Castka(), Text_na_castku(ceny[i]));
    }
    // Only the first two characters, since the rate box shows more text after the percentage.
    EXPECT_EQ(s->polozky()->polozka(1)->DPH->currentText().left(2), QStringLiteral("12"));
    EXPECT_EQ(s->zaklad_celkem()->text(), zaklad);
    EXPECT_EQ(s->DPH_celkem()->text(), DPH);
    EXPECT_EQ(s->cena_celkem()->text(), cena);
    // A reopened, unchanged invoice has nothing to save, so only printing is offered.
    EXPECT_FALSE(s->ulozit()->isEnabled());
    EXPECT_EQ(s->vytisknout()->text(), QStringLiteral("Vytisknout"));
    // The account added at the first save is shown again on the reopened invoice.
    EXPECT_FALSE(s->ucet()->currentText().isEmpty());
}

TEST(InvoicePage, AnIncomingInvoiceByTotalsFollowsTheSuppliersVatStatus)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);

    // F8 opens the entry menu. Down and Return pick its second entry, which switches the page to
    // an incoming invoice.
    Klavesa(Qt::Key_F8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->menu_zadat()->isVisible(); }, 5000));
    QTest::keyClick(s->menu_zadat(), Qt::Key_Down);
    QTest::keyClick(s->menu_zadat(), Qt::Key_Return);
    // Waits up to 5 seconds for the direction to change after the menu choice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->editor().smer() == Tsmer::prichozi; }, 5000));
    // The closed menu gives the window back its keyboard.
    p.okno->activateWindow();
    // Waits until the window is active again, so the keys sent below reach the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.get()));
    EXPECT_EQ(s->titulek()->text(), QStringLiteral("Příchozí běžná faktura"));
    EXPECT_EQ(s->popisek_partnera()->text(), QStringLiteral("Dodavatel:"));
    // An incoming invoice hides the rounding and shows the entry choice, set to "celkově".
    EXPECT_FALSE(s->zaokrouhleni()->isVisible());
    EXPECT_TRUE(s->zadavani()->isVisible());
    EXPECT_EQ(s->zadavani()->currentText(), QStringLiteral("celkově"));
    EXPECT_TRUE(s->popis()->placeholderText().isEmpty());
    EXPECT_FALSE(s->sazby()->isVisible());
    EXPECT_EQ(s->popisek_splatnosti()->text(), QStringLiteral("Datum splatnosti:"));

    // A payer supplier: the VAT rows.
    Partner_z_ARESu(s, QStringLiteral("29504856"));
    // Entry by totals for a payer supplier shows one row per VAT rate instead of a single price.
    ASSERT_TRUE(s->editor().Pocita_s_DPH());
    EXPECT_TRUE(s->sazby()->isVisible());
    EXPECT_FALSE(s->jedna_cena()->isVisible());
    EXPECT_TRUE(s->DUZP()->isVisible());
    ASSERT_GT(s->sazby()->pocet(), 0);
    // The focus goes to the base of the first rate row.
    EXPECT_EQ(QApplication::focusWidget(), s->sazby()->sazba(0)->zaklad);
    // The order of the rate rows is not assumed; the 21% row is searched for.
    int i21 = -1;
    for (int i = 0; i < s->sazby()->pocet(); ++i)
        if (s->sazby()->sazba(i)->procenta == Money::fromWhole(21))
            i21 = i;
    ASSERT_GE(i21, 0);
    s->sazby()->sazba(i21)->zaklad->setFocus();
    Napsat(s->sazby()->sazba(i21)->zaklad, QStringLiteral("1000"));
    // A base of 1000 at 21% gives 1000 + 210 = 1210.
    EXPECT_EQ(s->editor().doklad().Castky().cena, Money::fromWhole(1210));
    EXPECT_EQ(s->cena_celkem()->text(), Castka_s_menou_na_text(Money::fromWhole(1210), s->editor().faktura().mena));
    EXPECT_TRUE(s->ulozit()->isEnabled());

    // A non-payer supplier: one price, no VAT.
    Tfirma neplatce;
    // Shown directly rather than looked up, so no register answer is needed for a non-payer.
    neplatce.nazev = QStringLiteral("Jan Neplátce");
    neplatce.IC = QStringLiteral("12345678");
    neplatce.obec = QStringLiteral("Brno");
    neplatce.zeme = QStringLiteral("Česká republika");
    neplatce.platce_DPH = Tplatce_DPH::ne;
    ASSERT_TRUE(s->editor().Zobrazit_firmu(neplatce));
    EXPECT_FALSE(s->editor().Pocita_s_DPH());
    EXPECT_TRUE(s->nazev_partnera()->text().startsWith(neplatce.nazev));
    EXPECT_FALSE(s->sazby()->isVisible());
    EXPECT_TRUE(s->jedna_cena()->isVisible());
    EXPECT_FALSE(s->DUZP()->isVisible());
    // For a non-payer the page hides the base and VAT totals and the taxable supply date.
    EXPECT_FALSE(s->zaklad_celkem()->isVisible());
    EXPECT_FALSE(s->DPH_celkem()->isVisible());
    s->jedna_cena()->setFocus();
    Napsat(s->jedna_cena(), QStringLiteral("2500"));
    EXPECT_EQ(s->editor().faktura().cena, Money::fromWhole(2500));
    EXPECT_EQ(s->cena_celkem()->text(), Castka_s_menou_na_text(Money::fromWhole(2500), s->editor().faktura().mena));

    // Saved with its account asked for and refused: nothing is saved.
    p.zpravy.odpoved = 1;
    // With answer 1, the offer to enter an account is refused.
    ASSERT_TRUE(s->ulozit()->isEnabled());
    s->jedna_cena()->setFocus();
    Klavesa(Qt::Key_F9);
    ASSERT_FALSE(p.zpravy.zpravy.empty());
    EXPECT_EQ(p.zpravy.zpravy.back().text_zpravy,
              QStringLiteral("Forma úhrady je bankovní převod, ale není zadán bankovní účet. Přejete si jej zadat?"));
    // The question was refused, so nothing was stored under this number.
    EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::prichozi, s->editor().faktura().cislo), nullptr);
    // Cash needs no account; Ctrl+S saves as F9 does, and no "s" reaches
    // the field.
    s->forma_uhrady()->setCurrentIndex(1);
    // Index 1 is cash, which the reopened invoice later shows as "Hotovost".
    EXPECT_TRUE(s->ulozit()->isEnabled());
    s->jedna_cena()->setFocus();
    Klavesa(Qt::Key_S, Qt::ControlModifier);
    // The shortcut must not leak its letter into the focused price field.
    EXPECT_EQ(s->jedna_cena()->text().contains(u's', Qt::CaseInsensitive), false);
    const Tfaktura* ulozena = p.stav.registr.Najit_fakturu(Tsmer::prichozi, s->editor().faktura().cislo);
    ASSERT_NE(ulozena, nullptr) << p.texty_zprav().join(u'\n').toStdString();
    EXPECT_EQ(ulozena->cena, Money::fromWhole(2500));
    // Entered by totals, the invoice is stored with its price and no items.
    EXPECT_TRUE(ulozena->polozky.empty());

    // Opened again: by totals, with its single price, unchanged.
    const QString cislo = ulozena->cislo;
    // A new outgoing document comes first, so reopening must switch the page back to incoming.
    s->Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna);
    EXPECT_EQ(s->editor().smer(), Tsmer::odchozi);
    ASSERT_TRUE(s->Otevrit_doklad(Tsmer::prichozi, cislo));
    EXPECT_EQ(s->titulek()->text(), QStringLiteral("Příchozí běžná faktura"));
    EXPECT_EQ(s->zadavani()->currentText(), QStringLiteral("celkově"));
    EXPECT_TRUE(s->jedna_cena()->isVisible());
    EXPECT_EQ(s->jedna_cena()->Castka(), Money::fromWhole(2500));
    EXPECT_EQ(s->forma_uhrady()->currentText(), QStringLiteral("Hotovost"));
    EXPECT_TRUE(s->nazev_partnera()->text().startsWith(neplatce.nazev));
    EXPECT_FALSE(s->ulozit()->isEnabled());
}

TEST(InvoicePage, TheRoundingStepFollowsTheCurrencyAndBadInputNeverBreaksThePage)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    // At least two currencies, so switching between them is really exercised.
    ASSERT_GE(s->mena()->count(), 2);
    for (int i = 0; i < s->mena()->count(); ++i) {
        s->mena()->setCurrentIndex(i);
        const Tmena* m = p.stav.registr.Najit_menu(s->mena()->itemText(i));
        ASSERT_TRUE(m);
        EXPECT_EQ(s->editor().faktura().mena, m);
        // The rounding field shows the selected currency's rounding step, and the total is
        // formatted in that currency.
        EXPECT_EQ(s->zaokrouhleni()->text(), Castka_na_text(m->zaokrouhleni)) << m->kod.toStdString();
        EXPECT_EQ(s->cena_celkem()->text(), Castka_s_menou_na_text(s->editor().doklad().Castky().cena, m));
    }
    // A rounding the limits refuse shows the unit again.
    const QString jednotka = s->zaokrouhleni()->text();
    // Text that cannot be parsed as an amount puts the previous rounding back.
    Prepsat(s->zaokrouhleni(), QStringLiteral("abc"));
    EXPECT_EQ(s->zaokrouhleni()->text(), jednotka);

    // Partner_z_ARESu asserts that the focus is in the partner field.
    s->partner()->setFocus();
    Partner_z_ARESu(s, QStringLiteral("29504856"));
    Tzobrazena_polozka* r = s->polozky()->polozka(0);
    r->pocet->setFocus();
    // Each field below gets text that is no valid number or date. The page must keep usable values
    // and a shown total.
    QTest::keyClick(r->pocet, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(r->pocet, QStringLiteral("x!-,,9999999999"));
    r->jednotkova_cena->setFocus();
    QTest::keyClicks(r->jednotkova_cena, QStringLiteral("1e999,,x"));
    s->datum_vystaveni()->setFocus();
    QTest::keyClick(s->datum_vystaveni(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s->datum_vystaveni(), QStringLiteral("99.99.0000"));
    s->DUZP()->setFocus();
    QTest::keyClicks(s->DUZP(), QStringLiteral("31.2.x"));
    s->doba_splatnosti()->setFocus();
    QTest::keyClick(s->doba_splatnosti(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s->doba_splatnosti(), QStringLiteral("999"));
    // Typing 999 days leaves the period no larger than kNejvetsi_doba_splatnosti.
    EXPECT_LE(s->editor().Doba_splatnosti(), kNejvetsi_doba_splatnosti);
    // The issue date stays valid after an impossible date is typed.
    EXPECT_TRUE(s->editor().faktura().datum_vystaveni.toQDate().isValid());
    EXPECT_FALSE(s->cena_celkem()->text().isEmpty());

    // The caption switches the period for the date picker and back.
    EXPECT_EQ(s->popisek_splatnosti()->text(), QStringLiteral("Doba splatnosti:"));
    // Clicking the caption switches between the number of days and the date picker.
    QTest::mouseClick(s->popisek_splatnosti(), Qt::LeftButton);
    EXPECT_EQ(s->popisek_splatnosti()->text(), QStringLiteral("Datum splatnosti:"));
    EXPECT_TRUE(s->datum_splatnosti()->isVisible());
    EXPECT_FALSE(s->doba_splatnosti()->isVisible());
    QTest::mouseClick(s->popisek_splatnosti(), Qt::LeftButton);
    EXPECT_TRUE(s->doba_splatnosti()->isVisible());

    // Cash: due on the issue date, no account box; a transfer shows it again.
    s->forma_uhrady()->setCurrentIndex(1);
    // Cash is due on the issue date, so the period is 0 in both the editor and the box.
    EXPECT_EQ(s->editor().Doba_splatnosti(), 0);
    EXPECT_EQ(s->doba_splatnosti()->value(), 0);
    EXPECT_FALSE(s->ucet()->isVisible());
    s->forma_uhrady()->setCurrentIndex(0);
    EXPECT_TRUE(s->ucet()->isVisible());
    // Going back to a transfer restores the company's default period.
    EXPECT_EQ(s->editor().Doba_splatnosti(), p.stav.firma->nastaveni.nastaveni.doba_splatnosti);
}

TEST(InvoicePage, AKnownPartnerFromTheSuggestionsThenF6F11AndF7)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    // The recorder keeps the opened files instead of opening them.
    Zaznam_otevreni otevreni;
    s->Nastavit_otevirani(&otevreni);
    // The print program: a script that records its arguments.
    const QString zaznam = slozka.dir.filePath(QStringLiteral("lp.txt"));
    // The script appends each of its arguments on a line of its own to lp.txt, so the arguments of
    // the print call can be read back.
    const QString lp = slozka.dir.filePath(QStringLiteral("lp.sh"));
    slozka.Zapsat(lp, QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '") + zaznam.toUtf8() + "'\n");
    // Without the owner's execute bit, the script could not be run as the print program.
    QFile::setPermissions(lp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    s->tisk.program = lp;
    // The printer name that the print call has to pass on.
    p.stav.nastaveni.tiskarna = QStringLiteral("Kancelar");

    // The demo partner by the start of its name: the list with the first
    // match selected; Enter takes it.
    const Tpartner* znamy = p.stav.registr.partneri().front();
    ASSERT_TRUE(znamy && znamy->firma);
    Napsat(s->partner(), znamy->firma->nazev.left(5));
    ASSERT_TRUE(s->navrhy_partnera()->isVisible());
    EXPECT_TRUE(s->pridat_zadanim()->isVisible());
    // The first match is preselected, so Enter alone takes it.
    EXPECT_EQ(s->navrhy_partnera()->currentRow(), 0);
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(s->editor().partner(), znamy);
    // Taking a partner empties the search field and hides the list.
    EXPECT_TRUE(s->partner()->text().isEmpty());
    EXPECT_FALSE(s->navrhy_partnera()->isVisible());
    EXPECT_TRUE(s->nazev_partnera()->text().startsWith(znamy->firma->nazev));
    EXPECT_TRUE(s->varovani().Cekat(10000));

    ASSERT_EQ(QApplication::focusWidget(), s->polozky()->polozka(0)->popis);
    Polozka(QStringLiteral("Údržba zahrady"), QStringLiteral("3"), QStringLiteral("450"), QStringLiteral("21"), false);
    // Cash: no account needed to save.
    s->forma_uhrady()->setCurrentIndex(1);
    // Cash, set just above, needs no account, and the focus returns to the row before F6 is
    // pressed.
    s->polozky()->polozka(0)->popis->setFocus();

    // F6 saves first and opens the new PDF.
    ASSERT_TRUE(s->dalsi()->isEnabled());
    // An unsaved invoice offers saving before opening.
    EXPECT_EQ(s->akce_otevrit_PDF()->text(), QStringLiteral("Uložit a otevřít PDF (F6)"));
    // F6 saves the invoice and then opens its PDF, which the recorder notes once.
    Klavesa(Qt::Key_F6);
    const QString cislo = s->editor().faktura().cislo;
    ASSERT_NE(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo), nullptr)
        << p.texty_zprav().join(u'\n').toStdString();
    const QString pdf = Cesta_PDF_dokladu(p.stav.Uloziste().slozka_firmy, Tsmer::odchozi, cislo);
    ASSERT_EQ(otevreni.soubory.size(), 1);
    EXPECT_EQ(otevreni.soubory[0].toLocalFile(), QFileInfo(pdf).absoluteFilePath());
    // Once the invoice is saved, the action only opens the PDF.
    EXPECT_EQ(s->akce_otevrit_PDF()->text(), QStringLiteral("Otevřít PDF (F6)"));

    // F11 prints the saved document on the chosen printer.
    EXPECT_EQ(s->vytisknout()->text(), QStringLiteral("Vytisknout"));
    // The print call passes four arguments: the second is the printer and the fourth the PDF path.
    // The other two are not checked.
    Klavesa(Qt::Key_F11);
    const QStringList argumenty = QString::fromUtf8(Obsah(zaznam)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(argumenty.size(), 4) << p.texty_zprav().join(u'\n').toStdString();
    EXPECT_EQ(argumenty[1], QStringLiteral("Kancelar"));
    EXPECT_EQ(QFileInfo(argumenty[3]).absoluteFilePath(), QFileInfo(pdf).absoluteFilePath());

    // A change, then F7 "běžnou": the question first; No keeps the page.
    s->popis()->setFocus();
    // A change that makes the page ask before clearing.
    Napsat(s->popis(), QStringLiteral("Jaro"));
    Klavesa(Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->menu_vystavit()->isVisible(); }, 5000));
    // Answer 1 is No, which must keep both the typed text and the invoice number.
    p.zpravy.odpoved = 1;
    const std::size_t pred = p.zpravy.zpravy.size();
    // The second entry of the issue menu issues a regular invoice.
    QTest::keyClick(s->menu_vystavit(), Qt::Key_Down);
    QTest::keyClick(s->menu_vystavit(), Qt::Key_Return);
    // Waits until the question appears among the recorded messages.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.zpravy.zpravy.size() > pred; }, 5000));
    EXPECT_EQ(p.zpravy.zpravy.back().text_zpravy,
              QStringLiteral("Opravdu chcete vymazat doposud na fakturu zadané údaje?"));
    EXPECT_EQ(s->popis()->text(), QStringLiteral("Jaro"));
    EXPECT_EQ(s->editor().faktura().cislo, cislo);
}

TEST(InvoicePage, APartnerTypedInEditedAndAnUnreliablePayerWarned)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    // The services are built with true. The IČ that shows no warning in the other tests is warned
    // at the end of this one.
    FakeHttpServer sluzby(Sluzby_rejstriku(true));
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);

    // "Přidat zadáním" opens TForm6 with the typed name.
    Napsat(s->partner(), QStringLiteral("Kovárna"));
    // An unknown name offers "Přidat zadáním" instead of the register button.
    ASSERT_TRUE(s->pridat_zadanim()->isVisible());
    // Escape hides the panel and keeps the window; typing shows it again.
    Klavesa(Qt::Key_Escape);
    // Escape hides the panel but leaves the main window open.
    EXPECT_FALSE(s->pridat_zadanim()->isVisible());
    EXPECT_TRUE(p.okno->isVisible());
    // A space and its Backspace change the text and restore it, which brings the panel back.
    Napsat(s->partner(), QStringLiteral(" "));
    QTest::keyClick(s->partner(), Qt::Key_Backspace);
    ASSERT_TRUE(s->pridat_zadanim()->isVisible());
    // TForm6 opens with the typed name. The responder replaces the name, fills the address and IČ,
    // and saves.
    Odpovidac zadani([](QWidget* w) {
        auto* d = qobject_cast<Dialog_firmy*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Přidání partnera"));
        EXPECT_EQ(d->nazev()->text(), QStringLiteral("Kovárna"));
        // Selects all, so the typed name replaces the one carried over.
        d->nazev()->selectAll();
        Napsat(d->nazev(), QStringLiteral("Kovárna Dvořák"));
        Napsat(d->ulice(), QStringLiteral("Lidická"));
        Napsat(d->cislo_domovni(), QStringLiteral("1024"));
        Napsat(d->PSC(), QStringLiteral("60200"));
        Napsat(d->obec(), QStringLiteral("Brno"));
        Napsat(d->IC(), QStringLiteral("12345678"));
        QTest::mouseClick(d->ulozit(), Qt::LeftButton);
    });
    QTest::mouseClick(s->pridat_zadanim(), Qt::LeftButton);
    EXPECT_TRUE(zadani.odpovezeno());
    // Saving the dialog sets the new company as the partner.
    ASSERT_NE(s->editor().partner(), nullptr);
    EXPECT_TRUE(s->nazev_partnera()->text().startsWith(QStringLiteral("Kovárna Dvořák")));
    EXPECT_FALSE(s->nespolehlivy()->isVisible()); // no payer, no check

    // "Upravit" edits the partner; the page shows the new name.
    Odpovidac uprava([](QWidget* w) {
        auto* d = qobject_cast<Dialog_firmy*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Úprava partnera"));
        d->nazev()->setFocus();
        // end(false) moves the cursor to the end without selecting, so the typed text is appended.
        d->nazev()->end(false);
        Napsat(d->nazev(), QStringLiteral(" a syn"));
        QTest::mouseClick(d->ulozit(), Qt::LeftButton);
    });
    // The edit dialog is titled "Úprava partnera" rather than "Přidání partnera".
    QTest::mouseClick(s->upravit_partnera(), Qt::LeftButton);
    EXPECT_TRUE(uprava.odpovezeno());
    EXPECT_TRUE(s->nazev_partnera()->text().startsWith(QStringLiteral("Kovárna Dvořák a syn")));

    // The notes of "Poznámka..." reach the document.
    Odpovidac poznamka([](QWidget* w) {
        auto* d = qobject_cast<Dialog_poznamky*>(w);
        ASSERT_TRUE(d);
        d->pred_polozkami()->setFocus();
        Napsat(d->pred_polozkami(), QStringLiteral("Dle objednávky"));
        QTest::mouseClick(d->ok(), Qt::LeftButton);
    });
    // The responder types the note before the items and confirms with OK.
    QTest::mouseClick(s->poznamka(), Qt::LeftButton);
    EXPECT_TRUE(poznamka.odpovezeno());
    EXPECT_EQ(s->editor().faktura().poznamka_pred_polozkami, QStringLiteral("Dle objednávky"));

    // A payer the tax office calls unreliable: the red warning.
    p.okno->activateWindow();
    // The dialogs took activation away. The window must be active again for typed keys to reach
    // the partner field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.get()));
    s->partner()->setFocus();
    Partner_z_ARESu(s, QStringLiteral("29504856"));
    // The unreliability check comes after the lookup, so the test waits up to 10 seconds for the
    // warning.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->nespolehlivy()->isVisible(); }, 10000));
    EXPECT_EQ(s->nespolehlivy()->text(), QStringLiteral("Nespolehlivý\nplátce DPH!"));
}

TEST(InvoicePage, ANumberTypedIntoTheFieldIsCheckedWhenTheFieldIsLeft)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    const Tfaktura* jina = nullptr;
    // Keeps the last outgoing invoice of the demo data, whose number is used to cause a clash.
    for (const Tfaktura* f : p.stav.registr.faktury())
        if (f->smer == Tsmer::odchozi)
            jina = f;
    ASSERT_TRUE(jina);
    const QString cislo_jine = jina->cislo;

    // Another document's number: refused with a message, the field emptied.
    s->cislo()->setFocus();
    // Empties the field first, so it holds only the clashing number.
    s->cislo()->selectAll();
    QTest::keyClick(s->cislo(), Qt::Key_Delete);
    Napsat(s->cislo(), cislo_jine);
    // Leaving the field triggers the check.
    s->popis()->setFocus();
    ASSERT_FALSE(p.zpravy.zpravy.empty());
    EXPECT_EQ(p.zpravy.zpravy.back().text_zpravy, QStringLiteral("Číslo faktury %1 je již použito.").arg(cislo_jine));
    // The refused number is removed from both the field and the document.
    EXPECT_TRUE(s->cislo()->text().isEmpty());
    EXPECT_TRUE(s->editor().faktura().cislo.isEmpty());

    // A number of another length: taken as typed, saved without a format.
    p.zpravy.zpravy.clear();
    // Messages were cleared, so the check below sees only what the new number causes.
    s->cislo()->setFocus();
    Napsat(s->cislo(), QStringLiteral("R-2026-7"));
    s->popis()->setFocus();
    EXPECT_TRUE(p.zpravy.zpravy.empty());
    EXPECT_EQ(s->editor().faktura().cislo, QStringLiteral("R-2026-7"));
    // A typed number marks the invoice as numbered by hand, and no number format is remembered.
    EXPECT_TRUE(s->editor().Cislo_rucne());
    EXPECT_TRUE(s->editor().Zapamatovany_format().isEmpty());
}

// A stored corrective document opens as a document derived anew from the one
// it corrects; its account, which no own account is, shows as the account
// box shows accounts (with the bank's country).
TEST(InvoicePage, ACorrectiveDocumentShowsItsAccountWithTheBanksCountry)
{
    // One own account with bank 0100 in CZ. The corrective document carries a different account.
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    auto vlastni = std::make_unique<Tbankovni_ucet>();
    vlastni->BAN = QStringLiteral("1000000001");
    // Looked up in the register; the assert confirms that the code is there.
    vlastni->banka = Banka_dle_kodu(QStringLiteral("0100"), QStringLiteral("CZ"), p.stav.registr);
    ASSERT_NE(vlastni->banka, nullptr);
    std::vector<std::unique_ptr<Tbankovni_ucet>> ucty;
    ucty.push_back(std::move(vlastni));
    p.stav.registr.Nastavit_vlastni_ucty(std::move(ucty));
    // The last outgoing invoice with items becomes the invoice being corrected.
    const Tfaktura* zdroj = nullptr;
    for (const Tfaktura* f : p.stav.registr.faktury())
        if (f->smer == Tsmer::odchozi && !f->polozky.empty())
            zdroj = f;
    ASSERT_NE(zdroj, nullptr);
    auto oprava = Vytvorit_fakturu(Ttyp_dokladu::opravny_doklad);
    // Copies the source, then overrides the type, number, payment and account.
    oprava->Assign(*zdroj);
    oprava->typ = Ttyp_dokladu::opravny_doklad;
    oprava->cislo = QStringLiteral("3990001");
    oprava->forma_uhrady = Tforma_uhrady::bankovni_prevod;
    oprava->BAN = QStringLiteral("19-3000000003");
    oprava->BC = QStringLiteral("0600");
    // No BIC is stored, and the country shown must still follow bank 0600.
    oprava->BIC.clear();
    // The cast relies on Vytvorit_fakturu building a Topravny for this type.
    static_cast<Topravny&>(*oprava).oprava = zdroj->cislo;
    static_cast<Topravny&>(*oprava).duvod_opravy = QStringLiteral("Chybně uvedené množství");
    p.stav.registr.Pridat_fakturu(std::move(oprava));

    ASSERT_TRUE(s->Otevrit_doklad(Tsmer::odchozi, QStringLiteral("3990001")));
    // Opening gives a document derived anew, with no stored invoice behind it.
    EXPECT_EQ(s->editor().Ulozena_faktura(), nullptr);
    EXPECT_TRUE(s->duvod_opravy()->isVisible());
    ASSERT_TRUE(s->ucet()->isVisible());
    // Account, bank code and country, formatted as the account box formats accounts.
    EXPECT_EQ(s->ucet()->currentText(), QStringLiteral("19-3000000003/0600 (CZ)"));
    EXPECT_EQ(s->ucet()->count(), 2); // beside the own account
    // The bank code stays the document's own, not that of the own account.
    EXPECT_EQ(s->editor().faktura().BC, QStringLiteral("0600"));
}

TEST(InvoicePage, AnAccountTypedWhenSavingAsksForOneIsCheckedBeforeTheInvoiceIsSaved)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    // Starts with no own account, so saving a transfer must ask for one.
    ASSERT_TRUE(p.stav.registr.vlastni_ucty().empty());
    Stranka_faktury* s = Faktura(p, sluzby);
    Partner_z_ARESu(s, QStringLiteral("29504856"));
    Polozka(QStringLiteral("Programování"), QStringLiteral("1"), QStringLiteral("1500"), QStringLiteral("21"), false);
    const QString cislo = s->editor().faktura().cislo;

    // "Převod" without an account: Yes to the question opens TForm7, where
    // a mistyped number is refused before anything is saved.
    p.zpravy.odpoved = 0;
    // Answer 0 is Yes, which leads to TForm7.
    bool odmitnuto = false;
    Odpovidac ucet([&](QWidget* w) {
        auto* d = qobject_cast<Dialog_bankovniho_uctu*>(w);
        ASSERT_TRUE(d);
        // A number whose checksum fails; Pridat must refuse it.
        Napsat(d->cislo(), QStringLiteral("1234567/0100"));
        QTest::mouseClick(d->pridat(), Qt::LeftButton);
        // Recorded while the dialog is still open: it is visible and the invoice is not saved yet.
        odmitnuto = d->isVisible() && p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo) == nullptr;
        d->cislo()->selectAll();
        // The field is selected first, so the valid number replaces the refused one.
        Napsat(d->cislo(), QStringLiteral("19-2000145399/0800"));
        QTest::mouseClick(d->pridat(), Qt::LeftButton);
    });
    Klavesa(Qt::Key_F9);
    ASSERT_TRUE(ucet.odpovezeno());
    EXPECT_TRUE(odmitnuto);
    const QStringList zpravy = p.texty_zprav();
    // Two messages: the question and the checksum error.
    ASSERT_EQ(zpravy.size(), 2) << zpravy.join(u'\n').toStdString();
    EXPECT_EQ(zpravy[1], QStringLiteral("Číslo účtu 1234567 není platné: nesedí jeho kontrolní součet. Zkontrolujte, "
                                        "zda je opsané správně."));
    const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->BAN, QStringLiteral("19-2000145399"));
    EXPECT_EQ(f->BC, QStringLiteral("0800"));
    // The IBAN is derived from the stored account and bank code.
    EXPECT_EQ(IBAN_faktury(*f, p.stav.registr), QStringLiteral("CZ6508000000192000145399"));
    // Only the part of the box text before '\r' is compared.
    EXPECT_EQ(s->ucet()->currentText().section(u'\r', 0, 0), QStringLiteral("19-2000145399/0800 (CZ)"));
}
