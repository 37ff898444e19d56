// The invoice page's actions take what its fields show, as a user goes
// straight from a field to a button or key: a taken number typed and saved
// at once overwrites nothing, a due date picked from the calendar and a
// rounding step typed are saved and printed, and closing or starting anew
// knows of them. A supplier new to the program, fetched from the business
// register, is saved with the account typed for the bank transfer, and a
// refusal writes nothing.

#include "settings_program.h"

#include "core/format.h"
#include "store/invoice_file.h"
#include "store/partner_file.h"
#include "support/fake_http_server.h"
#include "support/pdf_tools.h"
#include "support/service_fixtures.h"
#include "ui/bank_account_dialog.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "workflow/vat_rows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdlib>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::FakeHttpServer;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

namespace {

Stranka_faktury* Faktura(Program& p, const FakeHttpServer& sluzby)
{
    Stranka_faktury* s = p.okno->faktura();
    // The address is set before the switch to the invoice page, so the page already points at the
    // fake server's root URL when it is shown.
    s->varovani().nastaveni.adresa = sluzby.url(QString());
    p.okno->Prepnout_na(Tstranka::invoice);
    return s;
}

// A click into the field and its text replaced by typing; the field keeps
// the focus.
void Prepsat_bez_opusteni(QLineEdit* pole, const QString& text)
{
    // The click gives the field focus as a user would. Ctrl+A then Delete clears all of its text,
    // so the typed text replaces the old value instead of joining it. The field is never left, so
    // anything the page does on leaving a field has not yet run when the action under test fires.
    QTest::mouseClick(pole, Qt::LeftButton);
    ASSERT_TRUE(pole->hasFocus());
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pole, Qt::Key_Delete);
    Napsat(pole, text);
}

// A new outgoing invoice for the demo partner, chosen from the suggestions,
// with one item, paid in cash (no account needed).
void Nova_faktura(Program& p, Stranka_faktury* s)
{
    // The helper needs at least one registered partner that has a company; the first five letters
    // of that company's name are typed.
    const Tpartner* znamy = p.stav.registr.partneri().front();
    ASSERT_TRUE(znamy && znamy->firma);
    // The freshly shown page must already have focus in the partner field, because the helper
    // moves through the fields with Return.
    ASSERT_EQ(QApplication::focusWidget(), s->partner());
    // Only a prefix is typed, so Return takes the partner from the suggestions instead of matching
    // the full name.
    Napsat(s->partner(), znamy->firma->nazev.left(5));
    Klavesa(Qt::Key_Return);
    ASSERT_EQ(s->editor().partner(), znamy);
    // After the partner is chosen, focus moves to the first item's description. The next Return
    // moves on to the field where 450 is typed.
    ASSERT_EQ(QApplication::focusWidget(), s->polozky()->polozka(0)->popis);
    Napsat(QApplication::focusWidget(), QStringLiteral("Údržba zahrady"));
    Klavesa(Qt::Key_Return);
    Napsat(QApplication::focusWidget(), QStringLiteral("450"));
    QTest::mouseClick(s->forma_uhrady(), Qt::LeftButton);
    // A click may open the combo's list. It is hidden so that Down changes the current entry of
    // the combo itself instead of moving inside the open list.
    if (QWidget* seznam = s->forma_uhrady()->view(); seznam && seznam->isVisible())
        s->forma_uhrady()->hidePopup();
    s->forma_uhrady()->setFocus();
    QTest::keyClick(s->forma_uhrady(), Qt::Key_Down);
    // This pins that one Down from the page's default payment form lands on cash. If the combo's
    // order were different, the helper would stop here.
    ASSERT_EQ(s->forma_uhrady()->currentText(), QStringLiteral("Hotovost"));
}

// The calendar of the due-date picker opened by its arrow, `tydny` weeks
// later (earlier when negative) chosen with the keys, Enter.
void Vybrat_z_kalendare(QDateEdit* pole, int tydny)
{
    ASSERT_TRUE(pole->isVisible());
    // The click lands 6 pixels inside the right edge, halfway down, where a date edit with a
    // calendar popup draws its arrow.
    QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(pole->width() - 6, pole->height() / 2));
    QCalendarWidget* kalendar = pole->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kalendar->isVisible(); }, 5000));
    // Keys go to the calendar's inner table view. There Down and Up move the selection by one
    // week, so tydny = -2 means two Up presses, 14 days earlier.
    auto* tabulka = kalendar->findChild<QTableView*>();
    ASSERT_TRUE(tabulka);
    for (int i = 0; i < std::abs(tydny); ++i)
        QTest::keyClick(tabulka, tydny > 0 ? Qt::Key_Down : Qt::Key_Up);
    // Return takes the selected date and closes the popup. The wait below confirms that it closed.
    QTest::keyClick(tabulka, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kalendar->isVisible(); }, 5000));
    // The closed calendar gives the window back its keyboard.
    pole->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pole->window()));
}

// The files of the data folder that name the supplier from the register
// (its IČ), by file name.
QStringList Soubory_s_IC(const QString& data)
{
    // Walks every file under the data folder, subfolders included, and reads each one whole. It
    // keeps only the bare file name, so the same name found in two folders appears twice.
    QStringList out;
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        if (Obsah(cesta).contains("29504856"))
            out << QFileInfo(cesta).fileName();
    }
    return out;
}

QString Datum_v_souboru(const QDate& d)
{
    // The date is written as eight digits, year, month then day, with no separators, as it stands
    // inside the saved invoice file.
    return QStringLiteral("<due_date>%1</due_date>").arg(d.toString(QStringLiteral("yyyyMMdd")));
}

} // namespace

TEST(InvoicePageActions, ATakenNumberSavedStraightFromTheFieldOverwritesNothing)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 6, 2);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    const Kontext_uloziste ctx = p.stav.Uloziste();
    // The loop keeps the last outgoing ordinary invoice. Its number is the one that is already
    // taken.
    const Tfaktura* stara = nullptr;
    for (const Tfaktura* f : p.stav.registr.faktury())
        if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::bezna)
            stara = f;
    ASSERT_TRUE(stara);
    const QString obsazene = stara->cislo;
    const QString popis = stara->popis;
    // Both files are read before any action, so each action can be compared byte for byte. Only
    // the invoice file must be non-empty.
    const QByteArray soubor = Obsah(Cesta_faktury(ctx, Tsmer::odchozi, obsazene));
    const QByteArray pdf = Obsah(Cesta_pdf_faktury(ctx, Tsmer::odchozi, obsazene));
    ASSERT_FALSE(soubor.isEmpty());
    Nova_faktura(p, s);

    // The four ways to save that the page offers, each run in turn against the same taken number.
    const struct {
        const char* nazev;
        std::function<void()> akce;
    } akce[] = {
        {"F9", [] { Klavesa(Qt::Key_F9); }},
        {"Uložit", [&] { QTest::mouseClick(s->ulozit(), Qt::LeftButton); }},
        {"Ctrl+S", [] { Klavesa(Qt::Key_S, Qt::ControlModifier); }},
        {"Uložit a vytisknout", [&] { QTest::mouseClick(s->vytisknout(), Qt::LeftButton); }},
    };
    for (const auto& a : akce) {
        SCOPED_TRACE(a.nazev);
        // A button click can take focus away or change the field, so the taken number is typed
        // again before every action and the field is not left.
        Prepsat_bez_opusteni(s->cislo(), obsazene);
        // Cleared so that the check below sees only the messages from this action.
        p.zpravy.zpravy.clear();
        a.akce();
        EXPECT_TRUE(p.texty_zprav().contains(QStringLiteral("Číslo faktury %1 je již použito.").arg(obsazene)))
            << p.texty_zprav().join(u'\n').toStdString();
        // The refused save leaves the old invoice's file, its PDF and its description in the
        // register as they were. The editor still holds an unsaved new document.
        EXPECT_EQ(Obsah(Cesta_faktury(ctx, Tsmer::odchozi, obsazene)), soubor);
        EXPECT_EQ(Obsah(Cesta_pdf_faktury(ctx, Tsmer::odchozi, obsazene)), pdf);
        ASSERT_NE(p.stav.registr.Najit_fakturu(Tsmer::odchozi, obsazene), nullptr);
        EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, obsazene)->popis, popis);
        EXPECT_TRUE(s->editor().doklad().Je_novy());
    }

    // A free number of another length typed and saved at once: saved under
    // it, without a number format, as leaving the field would decide.
    Prepsat_bez_opusteni(s->cislo(), QStringLiteral("R-77"));
    p.zpravy.zpravy.clear();
    Klavesa(Qt::Key_F9);
    const Tfaktura* nova = p.stav.registr.Najit_fakturu(Tsmer::odchozi, QStringLiteral("R-77"));
    ASSERT_NE(nova, nullptr) << p.texty_zprav().join(u'\n').toStdString();
    EXPECT_TRUE(nova->format_cisla.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Cesta_faktury(ctx, Tsmer::odchozi, QStringLiteral("R-77"))));
    // A successful save under another number still leaves the old invoice file untouched.
    EXPECT_EQ(Obsah(Cesta_faktury(ctx, Tsmer::odchozi, obsazene)), soubor);
    p.Zavrit();

    // A second program on the same folder loads from disk, so these checks test what was written,
    // not what stayed in memory.
    Program znovu(slozka, sluzby.url(QString()));
    ASSERT_NE(znovu.stav.registr.Najit_fakturu(Tsmer::odchozi, obsazene), nullptr);
    EXPECT_EQ(znovu.stav.registr.Najit_fakturu(Tsmer::odchozi, obsazene)->popis, popis);
    ASSERT_NE(znovu.stav.registr.Najit_fakturu(Tsmer::odchozi, QStringLiteral("R-77")), nullptr);
}

TEST(InvoicePageActions, ADueDatePickedFromTheCalendarIsSavedAndPrinted)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 6, 2);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    const Kontext_uloziste ctx = p.stav.Uloziste();
    // The print program: a script that records its arguments.
    const QString zaznam = slozka.dir.filePath(QStringLiteral("lp.txt"));
    const QString lp = slozka.dir.filePath(QStringLiteral("lp.sh"));
    // The script appends each argument it gets on its own line to lp.txt. The owner-only execute
    // bit lets the program run it.
    slozka.Zapsat(lp, QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '") + zaznam.toUtf8() + "'\n");
    QFile::setPermissions(lp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The page's print program is replaced by the script and a printer name is set, so printing
    // writes its arguments to zaznam.
    s->tisk.program = lp;
    p.stav.nastaveni.tiskarna = QStringLiteral("Kancelar");

    Nova_faktura(p, s);
    Klavesa(Qt::Key_F9);
    const QString cislo = s->editor().faktura().cislo;
    const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo);
    ASSERT_NE(f, nullptr) << p.texty_zprav().join(u'\n').toStdString();
    const QDate vystaveni = f->datum_vystaveni.toQDate();
    // A freshly saved invoice starts with the due date equal to the issue date. The weekly offsets
    // below are counted from it.
    ASSERT_EQ(f->datum_splatnosti.toQDate(), vystaveni);

    // "Datum splatnosti:", a date a week later from the calendar, "Uložit".
    QTest::mouseClick(s->popisek_splatnosti(), Qt::LeftButton);
    Vybrat_z_kalendare(s->datum_splatnosti(), 1);
    // Picking a date marks the invoice as edited and enables Save. After saving it is disabled
    // again, as checked below.
    EXPECT_TRUE(s->ulozit()->isEnabled());
    QTest::mouseClick(s->ulozit(), Qt::LeftButton);
    const QDate za_tyden = vystaveni.addDays(7);
    EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo)->datum_splatnosti.toQDate(), za_tyden);
    EXPECT_TRUE(Obsah(Cesta_faktury(ctx, Tsmer::odchozi, cislo)).contains(Datum_v_souboru(za_tyden).toUtf8()));
    EXPECT_EQ(s->datum_splatnosti()->date(), za_tyden);
    EXPECT_FALSE(s->ulozit()->isEnabled());

    // A date before the issue date is raised to it at once.
    Vybrat_z_kalendare(s->datum_splatnosti(), -2);
    // Two Up presses from issue+7 give issue-7. The page lifts that to the issue date, and the
    // editor holds the same date.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->datum_splatnosti()->date() == vystaveni; }, 5000));
    EXPECT_EQ(s->editor().faktura().datum_splatnosti.toQDate(), vystaveni);
    // One Down from the issue date gives issue+7, the saved value again, so Save stays disabled
    // because nothing differs from the saved invoice.
    Vybrat_z_kalendare(s->datum_splatnosti(), 1);
    EXPECT_EQ(s->datum_splatnosti()->date(), za_tyden);
    EXPECT_FALSE(s->ulozit()->isEnabled());

    // A week later again, then "Uložit a vytisknout" by its key: the printed
    // document has the date picked.
    Vybrat_z_kalendare(s->datum_splatnosti(), 1);
    // One more week from issue+7 gives issue+14.
    const QDate za_dva = vystaveni.addDays(14);
    EXPECT_EQ(s->vytisknout()->text(), QStringLiteral("Uložit a vytisknout"));
    // F11 is the key of the button whose label is checked just above.
    Klavesa(Qt::Key_F11);
    EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo)->datum_splatnosti.toQDate(), za_dva);
    EXPECT_TRUE(Obsah(Cesta_faktury(ctx, Tsmer::odchozi, cislo)).contains(Datum_v_souboru(za_dva).toUtf8()));
    // Empty lines are skipped. The fourth recorded argument, at index 3, is read as the printed
    // PDF file.
    const QStringList argumenty = QString::fromUtf8(Obsah(zaznam)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(argumenty.size(), 4) << p.texty_zprav().join(u'\n').toStdString();
    const Tjazyk* cestina = p.stav.registr.Najit_jazyk(QStringLiteral("cs"));
    ASSERT_TRUE(cestina);
    // The date in the document uses the Czech language's own format when it has one, and the
    // general date text when it does not. The expected text follows the same choice.
    auto na_dokladu = [&](const QDate& d) {
        return cestina->format_data.isEmpty() ? Datum_na_text(DateTime::fromQDate(d))
                                              : Datum_dokladu(DateTime::fromQDate(d), *cestina);
    };
    const QString text = zel::test::pdfText(Obsah(argumenty[3]));
    EXPECT_TRUE(text.contains(na_dokladu(za_dva))) << text.toStdString();
    // The print used the date picked just before, not the issue+7 that was saved earlier.
    EXPECT_FALSE(text.contains(na_dokladu(za_tyden))) << text.toStdString();
    EXPECT_EQ(s->datum_splatnosti()->date(), za_dva);
}

TEST(InvoicePageActions, ARoundingStepTypedIsTakenByEveryAction)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 6, 2);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    const Kontext_uloziste ctx = p.stav.Uloziste();
    Nova_faktura(p, s);
    // The invoice is saved first, so the later edits are compared with a saved invoice. A disabled
    // Save means nothing is pending.
    Klavesa(Qt::Key_F9);
    const QString cislo = s->editor().faktura().cislo;
    ASSERT_NE(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo), nullptr)
        << p.texty_zprav().join(u'\n').toStdString();
    ASSERT_FALSE(s->ulozit()->isEnabled());

    // Typed and "Uložit" clicked at once.
    ASSERT_NE(s->editor().faktura().zaokrouhleni, Money::fromWhole(10));
    Prepsat_bez_opusteni(s->zaokrouhleni(), QStringLiteral("10"));
    EXPECT_TRUE(s->ulozit()->isEnabled());
    QTest::mouseClick(s->ulozit(), Qt::LeftButton);
    EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo)->zaokrouhleni, Money::fromWhole(10));
    // The file stores the step with a decimal comma and two places. The field is rewritten in the
    // same amount format.
    EXPECT_TRUE(Obsah(Cesta_faktury(ctx, Tsmer::odchozi, cislo)).contains("<rounding>10,00</rounding>"));
    EXPECT_EQ(s->zaokrouhleni()->text(), Castka_na_text(Money::fromWhole(10)));

    // Typed, then closing: the question names the edited invoice; No stays.
    Prepsat_bez_opusteni(s->zaokrouhleni(), QStringLiteral("20"));
    p.zpravy.zpravy.clear();
    // The fake message box answers with index 1, which here keeps the program open.
    p.zpravy.odpoved = 1;
    Klavesa(Qt::Key_W, Qt::ControlModifier);
    // Exactly one question is asked, and it names the edited invoice.
    ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
    EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy,
              QStringLiteral("Máte upravovanou fakturu, opravdu si přejete ukončit program?"));
    EXPECT_TRUE(p.okno->isVisible());

    // Typed, then a new document from "Vystavit novou": asked first; No
    // keeps the page as it is.
    Prepsat_bez_opusteni(s->zaokrouhleni(), QStringLiteral("5"));
    p.zpravy.zpravy.clear();
    Klavesa(Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->menu_vystavit()->isVisible(); }, 5000));
    QTest::keyClick(s->menu_vystavit(), Qt::Key_Down);
    QTest::keyClick(s->menu_vystavit(), Qt::Key_Return);
    // The menu's action can run after the menu closes, so the test waits for the question to
    // appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.zpravy.zpravy.empty(); }, 5000));
    EXPECT_EQ(p.zpravy.zpravy.back().text_zpravy,
              QStringLiteral("Opravdu chcete vymazat doposud na fakturu zadané údaje?"));
    // The answer is still index 1, so the page keeps the same number, and it keeps step 5 even
    // though the field was never left.
    EXPECT_EQ(s->editor().faktura().cislo, cislo);
    EXPECT_EQ(s->editor().faktura().zaokrouhleni, Money::fromWhole(5));

    // A step the limits refuse, then F9: the step that holds is saved and shown.
    p.okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.get()));
    Prepsat_bez_opusteni(s->zaokrouhleni(), QStringLiteral("abc"));
    Klavesa(Qt::Key_F9);
    // "abc" is refused, so the step last taken, 5, is saved and the field shows it again.
    EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::odchozi, cislo)->zaokrouhleni, Money::fromWhole(5));
    EXPECT_TRUE(Obsah(Cesta_faktury(ctx, Tsmer::odchozi, cislo)).contains("<rounding>5,00</rounding>"));
    EXPECT_EQ(s->zaokrouhleni()->text(), Castka_na_text(Money::fromWhole(5)));
}

TEST(InvoicePageActions, ASupplierNewToTheProgramIsSavedWithTheAccountTyped)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka, 6, 2);
    FakeHttpServer sluzby(Sluzby_rejstriku());
    Program p(slozka, sluzby.url(QString()));
    Stranka_faktury* s = Faktura(p, sluzby);
    const Kontext_uloziste ctx = p.stav.Uloziste();

    // ne answers the account question with 1 and no dialog opens. storno_dialogu answers with 0
    // and then cancels the dialog with Escape. ucet answers with 0 and enters an account.
    enum class Konec { ne, storno_dialogu, ucet };
    for (Konec konec : {Konec::ne, Konec::storno_dialogu, Konec::ucet}) {
        SCOPED_TRACE(static_cast<int>(konec));
        // "Zadat přijatou" → "běžnou", the supplier from the register. (A
        // closed dialog gives the window back its keyboard.)
        p.okno->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.get()));
        s->partner()->setFocus();
        Klavesa(Qt::Key_F8);
        ASSERT_TRUE(QTest::qWaitFor([&] { return s->menu_zadat()->isVisible(); }, 5000));
        // Answer 0 to any question raised while switching. From the second round on, the page
        // still holds the previous round's unsaved invoice.
        p.zpravy.odpoved = 0;
        QTest::keyClick(s->menu_zadat(), Qt::Key_Down);
        QTest::keyClick(s->menu_zadat(), Qt::Key_Return);
        // The menu's second entry turns the editor to an incoming document. The wait holds until
        // that direction is set.
        ASSERT_TRUE(QTest::qWaitFor([&] { return s->editor().smer() == Tsmer::prichozi; }, 5000));
        p.okno->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.get()));
        ASSERT_EQ(QApplication::focusWidget(), s->partner());
        Napsat(s->partner(), QStringLiteral("29504856"));
        Klavesa(Qt::Key_Return);
        // Return after the IČ starts a register lookup against the fake server. The wait, up to 20
        // seconds, lasts until the lookup has finished and a partner is set.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s->ARES().probiha() && s->editor().partner(); }, 20000));
        const QString ID = s->editor().partner()->ID;
        ASSERT_EQ(p.stav.registr.Najit_partnera(ID), nullptr) << "the supplier is new to the program";
        // A bank transfer with no account chosen is the condition that makes F9 ask for one.
        ASSERT_EQ(s->forma_uhrady()->currentText(), QStringLiteral("Převod"));
        ASSERT_TRUE(s->ucet()->currentText().isEmpty());
        // The base at 21 %, and F9 straight from it.
        int i21 = -1;
        // The last VAT row at 21 % is kept; the base is typed into it with F9 pressed straight
        // after.
        for (int i = 0; i < s->sazby()->pocet(); ++i)
            if (s->sazby()->sazba(i)->procenta == Money::fromWhole(21))
                i21 = i;
        ASSERT_GE(i21, 0);
        s->sazby()->sazba(i21)->zaklad->setFocus();
        Napsat(s->sazby()->sazba(i21)->zaklad, QStringLiteral("1000"));
        // The number is taken before saving so the register and file paths can be looked up
        // afterwards.
        const QString cislo = s->editor().faktura().cislo;

        p.zpravy.zpravy.clear();
        p.zpravy.odpoved = konec == Konec::ne ? 1 : 0;
        bool dialog = false;
        // The handler receives the window that appears during F9, which must be the bank account
        // dialog. The limit passed is short for the round where no dialog should open.
        Odpovidac ucet(
            [&](QWidget* w) {
                auto* d = qobject_cast<Dialog_bankovniho_uctu*>(w);
                ASSERT_TRUE(d);
                dialog = true;
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Nastavení bankovního účtu"));
                if (konec == Konec::storno_dialogu) {
                    QTest::keyClick(d, Qt::Key_Escape);
                    return;
                }
                // Account number, then bank code, then the add button, which closes the dialog
                // with the account set.
                Napsat(d->cislo(), QStringLiteral("2001234561"));
                d->banka()->setFocus();
                QTest::keyClicks(d->banka(), QStringLiteral("2010"));
                QTest::mouseClick(d->pridat(), Qt::LeftButton);
            },
            konec == Konec::ne ? 500 : 20000);
        Klavesa(Qt::Key_F9);
        ASSERT_FALSE(p.zpravy.zpravy.empty());
        EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy,
                  QStringLiteral("Forma úhrady je bankovní převod, ale není zadán bankovní účet. Přejete si jej "
                                 "zadat?"));
        EXPECT_EQ(dialog, konec != Konec::ne);
        EXPECT_FALSE(p.texty_zprav().join(u'\n').contains(QStringLiteral("neexistuje")))
            << p.texty_zprav().join(u'\n').toStdString();

        // The partner file path is built from the company ID of the editor's partner, before the
        // branch, so both outcomes can check it.
        const QString soubor_partnera = Soubor_partnera(ctx, s->editor().partner()->firma->ID);
        if (konec != Konec::ucet) {
            // Nothing is written: no invoice, no partner, no company.
            EXPECT_EQ(p.stav.registr.Najit_fakturu(Tsmer::prichozi, cislo), nullptr);
            EXPECT_FALSE(QFileInfo::exists(Cesta_faktury(ctx, Tsmer::prichozi, cislo)));
            EXPECT_EQ(p.stav.registr.Najit_partnera(ID), nullptr);
            EXPECT_FALSE(QFileInfo::exists(soubor_partnera));
            // Only the lookup record, ARES.txt, mentions the IČ, so neither the invoice, the
            // partner nor the company reached disk.
            EXPECT_EQ(Soubory_s_IC(slozka.data()), QStringList{QStringLiteral("ARES.txt")});
            // Save stays enabled: the invoice remains unsaved and is carried into the next round.
            EXPECT_TRUE(s->ulozit()->isEnabled());
            continue;
        }
        const Tfaktura* f = p.stav.registr.Najit_fakturu(Tsmer::prichozi, cislo);
        ASSERT_NE(f, nullptr) << p.texty_zprav().join(u'\n').toStdString();
        EXPECT_EQ(f->BAN, QStringLiteral("2001234561"));
        EXPECT_EQ(f->BC, QStringLiteral("2010"));
        const Tpartner* partner = p.stav.registr.Najit_partnera(ID);
        ASSERT_NE(partner, nullptr);
        ASSERT_NE(partner->bankovni_ucet, nullptr);
        EXPECT_EQ(partner->bankovni_ucet->BAN, QStringLiteral("2001234561"));
        // The partner is saved with its account, and an IBAN is derived from the number and bank
        // code typed.
        EXPECT_FALSE(partner->bankovni_ucet->IBAN.isEmpty());
        EXPECT_TRUE(Obsah(soubor_partnera).contains("2001234561"));
        EXPECT_TRUE(Obsah(Cesta_faktury(ctx, Tsmer::prichozi, cislo)).contains("<BAN>2001234561</BAN>"));
        EXPECT_FALSE(s->ulozit()->isEnabled());
        // The account combo starts with number/code, the first 15 characters of its text.
        EXPECT_EQ(s->ucet()->currentText().left(15), QStringLiteral("2001234561/2010"));
    }
    // This is the number of the invoice saved in the last round, the only one written.
    const QString cislo = s->editor().faktura().cislo;
    p.Zavrit();

    // The next start: the supplier with its account, the invoice with it.
    Program znovu(slozka, sluzby.url(QString()));
    // The reloaded invoice reaches its supplier, and that supplier carries the account, so both
    // were saved and linked.
    const Tfaktura* f = znovu.stav.registr.Najit_fakturu(Tsmer::prichozi, cislo);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->partner);
    ASSERT_NE(f->partner->bankovni_ucet, nullptr);
    EXPECT_EQ(f->partner->bankovni_ucet->BAN, QStringLiteral("2001234561"));
    EXPECT_EQ(f->BAN, QStringLiteral("2001234561"));
}
