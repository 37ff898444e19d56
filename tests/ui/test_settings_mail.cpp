// The settings page's section "E-maily" on an own company, driven as a user
// drives it: the e-mail templates with their reminder tabs and placeholders,
// and the mail server whose password goes to the keyring only. Each ends
// with a restart on the same data folder.

#include "core/reminder_rules.h"
#include "settings/mail_section.h"
#include "store/program_settings.h"
#include "store/secret_store.h"
#include "settings_program.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

// Types text with line breaks as Enter.
void Napsat_radky(QWidget* pole, const QString& text)
{
    // Each line is typed separately, with a Return key press between lines. For example, "a\nb"
    // becomes: a, Return, b. A text ending in a newline ends with a Return, followed by an empty
    // piece.
    const QStringList radky = text.split(u'\n');
    for (qsizetype i = 0; i < radky.size(); ++i) {
        if (i > 0)
            QTest::keyClick(pole, Qt::Key_Return);
        Napsat(pole, radky[i]);
    }
}

// Tab titles are collected in tab order, so a comparison checks both the wording and the position
// of every tab.
QStringList Titulky(const Sekce_emaily* e)
{
    QStringList out;
    for (int i = 0; i < e->zalozky()->count(); ++i)
        out << e->zalozky()->tabText(i);
    return out;
}

// The day counts are read from the company settings in the model, not from the widgets. This shows
// what the page actually wrote and the order it stored them in.
std::vector<int> Dny(const Program& p)
{
    std::vector<int> out;
    for (const Tupominka& u : p.stav.firma->nastaveni.upominky)
        out.push_back(u.pocet_dni);
    return out;
}

// A reminder is found by its spin box's current value rather than its index, because tabs reorder
// whenever days change. If no reminder matches, a non-fatal failure is recorded and the first
// entry is returned so the test can go on.
const Sekce_emaily::Upominka& Na_zalozce(const Sekce_emaily* e, int dny)
{
    for (const auto& u : e->upominky())
        if (u.dny->value() == dny)
            return u;
    ADD_FAILURE() << "no reminder with " << dny << " days";
    return e->upominky().front();
}

} // namespace

TEST(Sekce_emaily, ReminderTabsTakeFreeDaysFollowThemAndAreStored)
{
    // Section 3 of the settings page is the e-mail section in every test here. Only the outgoing
    // document's tab exists at the start.
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    const QString odchozi = QStringLiteral("Odchozí doklad");
    {
        Program p(slozka);
        Otevrit_sekci(p, 3);
        Sekce_emaily* e = p.stranka()->emaily();
        EXPECT_EQ(Titulky(e), QStringList{odchozi});

        // Each added reminder takes the smallest free day counted up from the due date, so three
        // clicks give 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
        EXPECT_EQ(Titulky(e), (QStringList{odchozi, QStringLiteral("Upomínka na den splatnosti"),
                                           QStringLiteral("Upomínka 1 den po"), QStringLiteral("Upomínka 2 dny po")}));
        EXPECT_EQ(Dny(p), (std::vector<int>{0, 1, 2}));
        // Index 3 is the last of the four tabs, the one just added, and its subject field gets the
        // focus.
        EXPECT_EQ(e->zalozky()->currentIndex(), 3) << "the new tab is shown";
        EXPECT_TRUE(e->upominky()[2].predmet->hasFocus());

        // Up from 0 steps over 1 and 2; the tab moves to its place.
        QSpinBox* dny = e->upominky()[0].dny;
        // Tab 1 holds the reminder at 0 days. Selecting it makes its spin box visible, so it can
        // take focus and key presses.
        e->zalozky()->setCurrentIndex(1);
        dny->setFocus();
        // Up from 0 finds 1 and 2 taken and lands on 3. The stored list re-sorts to {1, 2, 3}, and
        // the same spin box widget is now at index 2 on tab 3.
        QTest::keyClick(dny, Qt::Key_Up);
        EXPECT_EQ(dny->value(), 3);
        EXPECT_EQ(Dny(p), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Titulky(e), (QStringList{odchozi, QStringLiteral("Upomínka 1 den po"),
                                           QStringLiteral("Upomínka 2 dny po"), QStringLiteral("Upomínka 3 dny po")}));
        EXPECT_EQ(e->zalozky()->currentIndex(), 3);
        EXPECT_EQ(e->upominky()[2].dny, dny);

        // Down from 2 steps over 1 to 0, and below the due date.
        QSpinBox* druhy = Na_zalozce(e, 2).dny;
        // Down from 2 skips the taken 1 and lands on 0. The next three presses reach -1, -2 and
        // -3, and the fourth is held. The expectations below put the lowest allowed value at -3.
        QTest::keyClick(druhy, Qt::Key_Down);
        EXPECT_EQ(druhy->value(), 0);
        QTest::keyClick(druhy, Qt::Key_Down);
        QTest::keyClick(druhy, Qt::Key_Down);
        QTest::keyClick(druhy, Qt::Key_Down);
        QTest::keyClick(druhy, Qt::Key_Down); // the lowest allowed value holds
        EXPECT_EQ(druhy->value(), kNejmene_dni_upominky);
        EXPECT_EQ(Dny(p), (std::vector<int>{-3, 1, 3}));
        // A negative day count is titled as days before the due date and sorts first, so it takes
        // tab 1.
        EXPECT_EQ(e->zalozky()->tabText(1), QStringLiteral("Upomínka 3 dny před"));

        // Subjects and texts of the tabs, and of the outgoing document.
        const auto& pred = Na_zalozce(e, -3);
        Napsat(pred.predmet, QStringLiteral("Blíží se splatnost faktury {doklad}"));
        Napsat_radky(pred.telo, QStringLiteral("Dobrý den,\nblíží se splatnost."));
        const auto& po = Na_zalozce(e, 3);
        Napsat(po.predmet, QStringLiteral("Upomínka: faktura {doklad}"));
        Napsat(po.telo, QStringLiteral("Faktura je 3 dny po splatnosti."));
        // Text reaches the model while it is typed, without the field being left. Index 0 is the
        // -3 reminder, since the stored list is kept in ascending order.
        EXPECT_EQ(p.stav.firma->nastaveni.upominky[0].predmet, QStringLiteral("Blíží se splatnost faktury {doklad}"));
        EXPECT_EQ(p.stav.firma->nastaveni.upominky[2].telo, QStringLiteral("Faktura je 3 dny po splatnosti."));
        Prepsat(e->predmet(), QStringLiteral("Faktura {doklad} – Zahradnictví"));
        // The body is selected in full so that the typed lines replace its existing text instead
        // of being added to it.
        e->telo()->setFocus();
        e->telo()->selectAll();
        Napsat_radky(e->telo(), QStringLiteral("V příloze zasíláme fakturu.\nS pozdravem"));
        EXPECT_EQ(p.stav.firma->nastaveni.odchozi_doklad.predmet, QStringLiteral("Faktura {doklad} – Zahradnictví"));
        EXPECT_EQ(p.stav.firma->nastaveni.odchozi_doklad.telo,
                  QStringLiteral("V příloze zasíláme fakturu.\nS pozdravem"));

        // Removing the one day after: its tab and its reminder go; the next
        // added takes the smallest free day again.
        QTest::mouseClick(Na_zalozce(e, 1).odebrat, Qt::LeftButton);
        // Removing day 1 takes away both its tab and its stored reminder, leaving {-3, 3}.
        EXPECT_EQ(Dny(p), (std::vector<int>{-3, 3}));
        EXPECT_EQ(e->upominky().size(), 2u);
        EXPECT_FALSE(Titulky(e).contains(QStringLiteral("Upomínka 1 den po")));
        // The search for a free day starts at 0, the due date. The free -1 and -2 are not taken; 0
        // is.
        QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
        EXPECT_EQ(Dny(p), (std::vector<int>{-3, 0, 3}));
        // This reminder is removed again, so the reload below expects only -3 and 3.
        QTest::mouseClick(Na_zalozce(e, 0).odebrat, Qt::LeftButton);
        // No message dialog was collected. On failure, their texts are printed.
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
        // The program is closed inside the block so that everything is saved before a second
        // program opens the same data folder.
        p.Zavrit();
    }
    Program p(slozka);
    Otevrit_sekci(p, 3);
    Sekce_emaily* e = p.stranka()->emaily();
    // After the restart, the tabs come back in day order, with their titles derived from the
    // stored days.
    EXPECT_EQ(Titulky(e),
              (QStringList{odchozi, QStringLiteral("Upomínka 3 dny před"), QStringLiteral("Upomínka 3 dny po")}));
    ASSERT_EQ(e->upominky().size(), 2u);
    EXPECT_EQ(e->upominky()[0].predmet->text(), QStringLiteral("Blíží se splatnost faktury {doklad}"));
    EXPECT_EQ(e->upominky()[0].telo->toPlainText(), QStringLiteral("Dobrý den,\nblíží se splatnost."));
    EXPECT_EQ(e->upominky()[0].dny->value(), -3);
    EXPECT_EQ(e->upominky()[1].predmet->text(), QStringLiteral("Upomínka: faktura {doklad}"));
    EXPECT_EQ(e->upominky()[1].telo->toPlainText(), QStringLiteral("Faktura je 3 dny po splatnosti."));
    EXPECT_EQ(e->predmet()->text(), QStringLiteral("Faktura {doklad} – Zahradnictví"));
    EXPECT_EQ(e->telo()->toPlainText(), QStringLiteral("V příloze zasíláme fakturu.\nS pozdravem"));
    EXPECT_EQ(Dny(p), (std::vector<int>{-3, 3}));
}

TEST(Sekce_emaily, DaysTypedIntoTheSpinBoxCountOnlyOnceConfirmed)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    Program p(slozka);
    Otevrit_sekci(p, 3);
    Sekce_emaily* e = p.stranka()->emaily();
    QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
    QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
    ASSERT_EQ(Dny(p), (std::vector<int>{0, 1}));

    // "14" over the 0: the "1" typed first is no value of its own.
    QSpinBox* dny = e->upominky()[0].dny;
    e->zalozky()->setCurrentIndex(1);
    dny->setFocus();
    dny->selectAll();
    QTest::keyClicks(dny, QStringLiteral("14"));
    // The model and the tab order stay as they were while digits are typed.
    EXPECT_EQ(Dny(p), (std::vector<int>{0, 1})) << "nothing moves while typing";
    // Return confirms the value. 14 is free, so it stays 14. The list becomes {1, 14}, and its tab
    // moves to index 2 with the title for 14 days.
    QTest::keyClick(dny, Qt::Key_Return);
    EXPECT_EQ(dny->value(), 14);
    EXPECT_EQ(Dny(p), (std::vector<int>{1, 14}));
    EXPECT_EQ(e->zalozky()->tabText(2), QStringLiteral("Upomínka 14 dnů po"));

    // Typed onto a taken value it steps on from there; leaving the field confirms too.
    dny->selectAll();
    // The typed 1 is taken. Stepping goes in the direction of the change from the old value, down
    // from 14, past 1 to 0. Leaving with Tab confirms the value just as Return does.
    QTest::keyClicks(dny, QStringLiteral("1"));
    QTest::keyClick(dny, Qt::Key_Tab);
    EXPECT_EQ(dny->value(), 0) << "down from 14 onto the taken 1";
    EXPECT_EQ(Dny(p), (std::vector<int>{0, 1}));
}

TEST(Sekce_emaily, NoReminderIsAddedPastTheLastDayAllowed)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    Program p(slozka);
    Otevrit_sekci(p, 3);
    Sekce_emaily* e = p.stranka()->emaily();
    // kNejvice_dni_upominky + 1 clicks fill every day from 0 up to kNejvice_dni_upominky.
    for (int d = 0; d <= kNejvice_dni_upominky; ++d)
        QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
    ASSERT_EQ(Dny(p).size(), static_cast<std::size_t>(kNejvice_dni_upominky + 1));
    EXPECT_EQ(Dny(p).back(), kNejvice_dni_upominky);
    // With no free day left between the due date and the maximum, the add button is disabled, and
    // the following click on it adds nothing.
    EXPECT_FALSE(e->pridat_upominku()->isEnabled()) << "every day from the due date on has its reminder";
    QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
    EXPECT_EQ(Dny(p).size(), static_cast<std::size_t>(kNejvice_dni_upominky + 1));
    for (const auto& u : e->upominky())
        EXPECT_LE(u.dny->value(), kNejvice_dni_upominky);

    // One moved before the due date frees a day: adding works again.
    QSpinBox* posledni = e->upominky().back().dny;
    // setValue changes the day without typing. Moving the last reminder to the free -2 frees the
    // highest day and enables the button again.
    posledni->setValue(-2);
    EXPECT_TRUE(e->pridat_upominku()->isEnabled());
    // All days from 0 up to kNejvice_dni_upominky - 1 are still taken, so the new reminder takes
    // the freed highest day, and the button is disabled again.
    QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
    EXPECT_EQ(Dny(p).back(), kNejvice_dni_upominky);
    EXPECT_FALSE(e->pridat_upominku()->isEnabled());
    // A removed one frees its day.
    QTest::mouseClick(e->upominky()[5].odebrat, Qt::LeftButton);
    EXPECT_TRUE(e->pridat_upominku()->isEnabled());
}

TEST(Sekce_emaily, PlaceholderGoesIntoTheShownTabsFieldAtItsCursor)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    QString predmet, telo;
    {
        Program p(slozka);
        Otevrit_sekci(p, 3);
        Sekce_emaily* e = p.stranka()->emaily();
        QListWidget* promenne = e->promenne();
        // The placeholder item must match exactly once. It is clicked, then double-clicked, at its
        // centre in the viewport. A failed ASSERT here only leaves the lambda, not the test.
        const auto vlozit = [&](const char* promenna) {
            const auto nalezene = promenne->findItems(QString::fromLatin1(promenna), Qt::MatchExactly);
            ASSERT_EQ(nalezene.size(), 1);
            const QRect misto = promenne->visualItemRect(nalezene[0]);
            QTest::mouseClick(promenne->viewport(), Qt::LeftButton, {}, misto.center());
            QTest::mouseDClick(promenne->viewport(), Qt::LeftButton, {}, misto.center());
        };

        // The body of the outgoing document, at its cursor.
        e->telo()->setFocus();
        // The double space leaves a gap. Position 8 lies between the two spaces, right after
        // "Faktura ".
        Napsat(e->telo(), QStringLiteral("Faktura  je v příloze."));
        QTextCursor kurzor = e->telo()->textCursor();
        kurzor.setPosition(8);
        e->telo()->setTextCursor(kurzor);
        vlozit("{cislo}");
        EXPECT_EQ(e->telo()->toPlainText(), QStringLiteral("Faktura {cislo} je v příloze."));
        EXPECT_EQ(p.stav.firma->nastaveni.odchozi_doklad.telo, QStringLiteral("Faktura {cislo} je v příloze."));
        EXPECT_TRUE(e->telo()->hasFocus()) << "typing goes on where it was";
        // 8 plus the seven characters of "{cislo}" puts the cursor at 15.
        EXPECT_EQ(e->telo()->textCursor().position(), 15);

        // The subject, when it had the focus last.
        Prepsat(e->predmet(), QStringLiteral("Faktura od "));
        e->predmet()->setFocus();
        // The cursor goes to the end of the subject without selecting anything, so the placeholder
        // is appended.
        e->predmet()->end(false);
        // The subject had the focus last, so the placeholder goes there and not into the body.
        vlozit("{nazev_firmy}");
        EXPECT_EQ(e->predmet()->text(), QStringLiteral("Faktura od {nazev_firmy}"));
        EXPECT_EQ(p.stav.firma->nastaveni.odchozi_doklad.predmet, QStringLiteral("Faktura od {nazev_firmy}"));

        // A new reminder's tab: its subject has the focus, then its body.
        QTest::mouseClick(e->pridat_upominku(), Qt::LeftButton);
        ASSERT_EQ(e->upominky().size(), 1u);
        const auto& u = e->upominky()[0];
        // After the add, the new reminder's subject has the focus, so its empty subject receives
        // the placeholder.
        vlozit("{cena}");
        EXPECT_EQ(u.predmet->text(), QStringLiteral("{cena}"));
        u.telo->setFocus();
        Napsat(u.telo, QStringLiteral("Splatnost uplynula."));
        kurzor = u.telo->textCursor();
        // With the cursor at 0, the placeholder goes in front of the existing text.
        kurzor.setPosition(0);
        u.telo->setTextCursor(kurzor);
        vlozit("{doklad}");
        EXPECT_EQ(u.telo->toPlainText(), QStringLiteral("{doklad}Splatnost uplynula."));
        ASSERT_EQ(p.stav.firma->nastaveni.upominky.size(), 1u);
        EXPECT_EQ(p.stav.firma->nastaveni.upominky[0].predmet, QStringLiteral("{cena}"));
        EXPECT_EQ(p.stav.firma->nastaveni.upominky[0].telo, QStringLiteral("{doklad}Splatnost uplynula."));

        // Back on the outgoing document, the reminder's fields are left alone.
        e->zalozky()->setCurrentIndex(0);
        vlozit("{popis}");
        EXPECT_EQ(u.predmet->text(), QStringLiteral("{cena}"));
        EXPECT_EQ(u.telo->toPlainText(), QStringLiteral("{doklad}Splatnost uplynula."));
        EXPECT_EQ(e->predmet()->text().count(QStringLiteral("{popis}"))
                      + e->telo()->toPlainText().count(QStringLiteral("{popis}")),
                  1);
        // Both texts are kept here so they can be compared after the restart.
        predmet = e->predmet()->text();
        telo = e->telo()->toPlainText();
        EXPECT_EQ(p.stav.firma->nastaveni.odchozi_doklad.predmet, predmet);
        EXPECT_EQ(p.stav.firma->nastaveni.odchozi_doklad.telo, telo);
        p.Zavrit();
    }
    Program p(slozka);
    Otevrit_sekci(p, 3);
    Sekce_emaily* e = p.stranka()->emaily();
    EXPECT_EQ(e->predmet()->text(), predmet);
    EXPECT_EQ(e->telo()->toPlainText(), telo);
    ASSERT_EQ(e->upominky().size(), 1u);
    EXPECT_EQ(e->upominky()[0].predmet->text(), QStringLiteral("{cena}"));
    EXPECT_EQ(e->upominky()[0].telo->toPlainText(), QStringLiteral("{doklad}Splatnost uplynula."));
}

namespace {

// The non-ASCII letters make the UTF-8 and UTF-16 forms differ. "Hv3zdicka" is the part that would
// survive an ASCII-only write.
const QString kHeslo = QStringLiteral("Hv3zdicka-Žluťoučký-kůň");

// Every file under the folder whose bytes hold the text in any form the
// program could have written it (UTF-8, UTF-16, or its plain-ASCII part).
QStringList Soubory_s_textem(const QString& slozka, const QString& text, const QByteArray& ascii)
{
    // Each UTF-16 code unit is split into its low and high byte, in both byte orders. For example,
    // 'H' (0x48) gives 48 00 in little-endian and 00 48 in big-endian.
    QByteArray utf16le, utf16be;
    for (const QChar z : text) {
        utf16le.append(static_cast<char>(z.unicode() & 0xff)).append(static_cast<char>(z.unicode() >> 8));
        utf16be.append(static_cast<char>(z.unicode() >> 8)).append(static_cast<char>(z.unicode() & 0xff));
    }
    QStringList out;
    // Hidden and system files and all subfolders are searched, so settings written to dot-files
    // are covered too.
    QDirIterator it(slozka, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        const QByteArray b = Obsah(cesta);
        // A file is listed if any one of the four forms appears anywhere in its bytes.
        if (b.contains(text.toUtf8()) || b.contains(utf16le) || b.contains(utf16be) || b.contains(ascii))
            out << cesta;
    }
    return out;
}

// Files are counted with the same filters as the search, to show that the search walked a
// populated folder.
int Pocet_souboru(const QString& slozka)
{
    int n = 0;
    QDirIterator it(slozka, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

TEST(Sekce_emaily, MailServerIsKeptItsPasswordOnlyInTheKeyring)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    // The in-memory keyring is handed to each program, so its contents can be inspected directly
    // and persist across the restarts in this test.
    Pametove_uloziste_tajemstvi klicenka;
    QString klic;
    {
        Program p(slozka, {}, &klicenka);
        Otevrit_sekci(p, 3);
        Sekce_emaily* e = p.stranka()->emaily();
        // The keyring key for the SMTP password is derived from the data folder.
        klic = Klic_hesla_SMTP(p.stav.datova_slozka);
        // Until the password checkbox is ticked, the password field is disabled and the note
        // beside it is hidden.
        EXPECT_FALSE(e->heslo()->isEnabled());
        EXPECT_FALSE(e->poznamka_hesla()->isVisible());

        Prepsat(e->adresa(), QStringLiteral(" smtp.zahradnictvi-lipa.cz:587 "));
        Prepsat(e->uzivatel(), QStringLiteral("fakturace@zahradnictvi-lipa.cz"));
        Prepsat(e->kopie_na(), QStringLiteral("archiv@zahradnictvi-lipa.cz"));
        // The spaces around the typed address are trimmed in the stored value.
        EXPECT_EQ(p.stav.nastaveni.SMTP.adresa, QStringLiteral("smtp.zahradnictvi-lipa.cz:587"));
        EXPECT_EQ(p.stav.nastaveni.SMTP.login, QStringLiteral("fakturace@zahradnictvi-lipa.cz"));
        EXPECT_EQ(p.stav.nastaveni.SMTP.kopie_na, QStringLiteral("archiv@zahradnictvi-lipa.cz"));

        // Ticking the checkbox sets the flag, enables the field, gives it the focus and shows the
        // note.
        QTest::mouseClick(e->heslo_pouzito(), Qt::LeftButton);
        EXPECT_TRUE(p.stav.nastaveni.SMTP.heslo_pouzito);
        EXPECT_TRUE(e->heslo()->isEnabled());
        EXPECT_TRUE(e->heslo()->hasFocus());
        EXPECT_TRUE(e->poznamka_hesla()->isVisible());
        EXPECT_EQ(e->heslo()->echoMode(), QLineEdit::Password);
        Napsat(e->heslo(), kHeslo);
        // Typing alone writes nothing to the keyring. The password is stored only once the field
        // is left.
        EXPECT_TRUE(klicenka.obsah().isEmpty()) << "stored once the field is left";
        QTest::keyClick(e->heslo(), Qt::Key_Tab);
        EXPECT_EQ(klicenka.obsah().value(klic), kHeslo) << "at once, where it is entered";
        EXPECT_TRUE(e->zprava_klicenky()->isHidden());
        p.Zavrit();
        // Closing produces exactly one collected message.
        EXPECT_EQ(p.zpravy.zpravy.size(), 1u) << p.texty_zprav().join(u'\n').toStdString();
    }
    // The settings file holds the address and the flag that a password is used, while the search
    // below confirms the password itself is in no file.
    const QString ini = slozka.data() + QStringLiteral("settings.ini");
    const QByteArray obsah = Obsah(ini);
    EXPECT_TRUE(obsah.contains("address=smtp.zahradnictvi-lipa.cz:587")) << obsah.toStdString();
    EXPECT_TRUE(obsah.contains("password_is_used=1"));
    // More than ten files are required, so the password search covers a real set of written data.
    EXPECT_GT(Pocet_souboru(slozka.dir.path()), 10);
    EXPECT_EQ(Soubory_s_textem(slozka.dir.path(), kHeslo, "Hv3zdicka"), QStringList());
    EXPECT_EQ(klicenka.obsah().size(), 1);
    {
        Program p(slozka, {}, &klicenka);
        Otevrit_sekci(p, 3);
        Sekce_emaily* e = p.stranka()->emaily();
        EXPECT_EQ(e->adresa()->text(), QStringLiteral("smtp.zahradnictvi-lipa.cz:587"));
        EXPECT_EQ(e->uzivatel()->text(), QStringLiteral("fakturace@zahradnictvi-lipa.cz"));
        EXPECT_EQ(e->kopie_na()->text(), QStringLiteral("archiv@zahradnictvi-lipa.cz"));
        EXPECT_TRUE(e->heslo_pouzito()->isChecked());
        // On start, the password field is filled from the keyring.
        EXPECT_EQ(e->heslo()->text(), kHeslo) << "from the keyring";

        // No password any more: it leaves the keyring at once.
        QTest::mouseClick(e->heslo_pouzito(), Qt::LeftButton);
        EXPECT_FALSE(e->heslo()->isEnabled());
        EXPECT_TRUE(e->heslo()->text().isEmpty());
        EXPECT_FALSE(klicenka.obsah().contains(klic));
        p.Zavrit();
    }
    Program p(slozka, {}, &klicenka);
    Otevrit_sekci(p, 3);
    EXPECT_FALSE(p.stranka()->emaily()->heslo_pouzito()->isChecked());
    EXPECT_TRUE(p.stranka()->emaily()->heslo()->text().isEmpty());
    EXPECT_TRUE(klicenka.obsah().isEmpty());
    EXPECT_EQ(Soubory_s_textem(slozka.dir.path(), kHeslo, "Hv3zdicka"), QStringList());
}

TEST(Sekce_emaily, RefusedKeyringIsToldOnceOnThePageAndClosingSaysNothingMore)
{
    // The password field left with Enter, or the page left straight from it.
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "page left");
        Docasny_program slozka;
        Pripravit_firmu(slozka);
        Pametove_uloziste_tajemstvi klicenka;
        {
            Program p(slozka, {}, &klicenka);
            Otevrit_sekci(p, 3);
            Sekce_emaily* e = p.stranka()->emaily();
            // The failure is switched on after the section is open, so only storing the password
            // is refused.
            klicenka.Nastavit_selhani(true); // a locked keyring
            QTest::mouseClick(e->heslo_pouzito(), Qt::LeftButton);
            Napsat(e->heslo(), kHeslo);
            if (enter)
                QTest::keyClick(e->heslo(), Qt::Key_Return);
            else
                p.okno->Prepnout_na(Tstranka::invoice);
            // The refusal is shown as a message on the page, not as a dialog.
            EXPECT_FALSE(e->zprava_klicenky()->isHidden());
            const QString zprava = e->zprava_klicenky()->text();
            EXPECT_EQ(zprava,
                      QStringLiteral("Heslo k SMTP serveru nelze uložit do úložiště hesel systému, platí proto jen "
                                     "do ukončení programu. Při příštím spuštění ho zadejte znovu.\n"
                                     "Úložiště hesel není dostupné."));
            EXPECT_TRUE(p.zpravy.zpravy.empty()) << "no dialog: " << p.texty_zprav().join(u'\n').toStdString();
            // The password is still kept in the in-memory settings for the rest of this run.
            EXPECT_EQ(p.stav.nastaveni.SMTP.heslo, kHeslo) << "it holds for this run";

            // Another password, leaving the page again: nothing new is said.
            p.okno->Prepnout_na(Tstranka::settings);
            p.stranka()->Vybrat_sekci(3);
            e->heslo()->setFocus();
            // A changed password is confirmed with Return. The message text stays the same, so the
            // refusal is reported only once.
            Napsat(e->heslo(), QStringLiteral("2"));
            QTest::keyClick(e->heslo(), Qt::Key_Return);
            EXPECT_EQ(e->zprava_klicenky()->text(), zprava);
            // This snapshot of the keyring request count shows that the later switch away from the
            // page and the closing make no new attempt.
            const int pozadavky = klicenka.pocet_pozadavku();
            p.okno->Prepnout_na(Tstranka::invoice);
            EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
            p.Zavrit();
            // The only message is the closing dialog, whose window title is checked next.
            ASSERT_EQ(p.zpravy.zpravy.size(), 1u) << p.texty_zprav().join(u'\n').toStdString();
            EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Ukončení programu"));
            EXPECT_EQ(klicenka.pocet_pozadavku(), pozadavky) << "the refused password is not offered again";
        }
        EXPECT_TRUE(klicenka.obsah().isEmpty());
        EXPECT_EQ(Soubory_s_textem(slozka.dir.path(), kHeslo, "Hv3zdicka"), QStringList());
        // The flag that a password is used is saved even though the password itself was not.
        EXPECT_TRUE(Obsah(slozka.data() + QStringLiteral("settings.ini")).contains("password_is_used=1"));

        // The next run, with the keyring working, asks for the password again.
        klicenka.Nastavit_selhani(false);
        Program p(slozka, {}, &klicenka);
        Otevrit_sekci(p, 3);
        Sekce_emaily* e = p.stranka()->emaily();
        EXPECT_TRUE(e->heslo_pouzito()->isChecked());
        EXPECT_TRUE(e->heslo()->text().isEmpty());
        EXPECT_TRUE(e->zprava_klicenky()->isHidden());
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
    }
}
