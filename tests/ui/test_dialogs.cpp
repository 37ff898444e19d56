// The small dialogs: one attempt at the start-up password, the note's line
// limit, the message dialog's layout rule and answers, and the About,
// welcome and new-version texts.

#include "core/system_info.h"
#include "ui/about_dialog.h"
#include "dialogs/message_dialog.h"
#include "ui/new_version_dialog.h"
#include "dialogs/note_dialog.h"
#include "ui/password_dialog.h"
#include "ui/program_info.h"
#include "ui/welcome_dialog.h"
#include "ui_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

// Execute is given only this hash, so each test checks typed text against the hash of the one
// password with diacritics.
const QString kHash = Hash_hesla(QStringLiteral("žluťoučký kůň"));

// Runs one start-up prompt and answers it by typing heslo, then pressing Enter or clicking
// "Vstoupit" depending on enter, and returns what Execute returned. pocet_dialogu counts the
// password dialogs the responder saw.
bool Zadat_heslo(const QString& heslo, bool enter, int& pocet_dialogu)
{
    // Reset here because the caller reuses one counter across several calls.
    pocet_dialogu = 0;
    // The lambda receives the shown widget. A dialog of another type fails the cast, and the
    // ASSERT leaves the lambda before anything is typed.
    Odpovidac odpovidac([&](QWidget* w) {
        auto* d = qobject_cast<Dialog_hesla*>(w);
        ASSERT_NE(d, nullptr);
        ++pocet_dialogu;
        Napsat(d->heslo(), heslo);
        if (enter)
            QTest::keyClick(d->heslo(), Qt::Key_Return);
        else
            QTest::mouseClick(d->vstoupit(), Qt::LeftButton);
    });
    // True for the right password. A wrong one gives false after that single dialog instead of
    // asking again.
    const bool vysledek = Dialog_hesla::Execute(kHash);
    // A second dialog would have been answered too: none came.
    QCoreApplication::processEvents();
    // A modal widget still open after the queued events ran would mean the prompt reopened after
    // the first answer.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return vysledek;
}

} // namespace

TEST(Dialog_hesla, RightPasswordEntersWrongOneEndsAfterOneAttempt)
{
    // One counter is shared by all four calls. Zadat_heslo zeroes it each time, so each EXPECT_EQ
    // sees only that call's count.
    int pocet = 0;
    EXPECT_TRUE(Zadat_heslo(QStringLiteral("žluťoučký kůň"), false, pocet));
    EXPECT_EQ(pocet, 1);
    // Differs from the right password only in one letter that lacks its diacritic, so the hashes
    // differ.
    EXPECT_FALSE(Zadat_heslo(QStringLiteral("žluťoučký kun"), false, pocet));
    EXPECT_EQ(pocet, 1);
    // Enter presses "Vstoupit"; the comparison is case-sensitive.
    EXPECT_TRUE(Zadat_heslo(QStringLiteral("žluťoučký kůň"), true, pocet));
    // Only the case of the first letter differs from the accepted password.
    EXPECT_FALSE(Zadat_heslo(QStringLiteral("Žluťoučký kůň"), true, pocet));
}

TEST(Dialog_hesla, ButtonOnlyWithTextEscapeAborts)
{
    // Built directly rather than through Execute, so its widgets can be inspected without a modal
    // loop.
    Dialog_hesla d(kHash);
    EXPECT_EQ(d.objectName(), QStringLiteral("TForm10"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Jaké je heslo?"));
    EXPECT_EQ(d.heslo()->objectName(), QStringLiteral("Edit1"));
    EXPECT_EQ(d.heslo()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.vstoupit()->text(), QStringLiteral("Vstoupit"));
    ASSERT_NE(d.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(d.findChild<QLabel*>()->text(), QStringLiteral("Pro vstup do aplikace je třeba znát heslo:"));
    // Disabled while the field is empty. One character enables it, and Backspace back to empty
    // disables it again.
    EXPECT_FALSE(d.vstoupit()->isEnabled());
    QTest::keyClicks(d.heslo(), QStringLiteral("x"));
    EXPECT_TRUE(d.vstoupit()->isEnabled());
    QTest::keyClick(d.heslo(), Qt::Key_Backspace);
    EXPECT_FALSE(d.vstoupit()->isEnabled());

    // Escape is sent to whatever dialog appears. Execute must report the aborted prompt as false.
    Odpovidac odpovidac([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(Dialog_hesla::Execute(kHash));
    // Confirms that the false came from the escaped dialog and not from a responder that never
    // ran.
    EXPECT_TRUE(odpovidac.odpovezeno());
}

TEST(Dialog_poznamky, FourLinesPassAFifthIsRefused)
{
    // One case: the note before the items, the note at the end, and whether OK should accept them.
    struct Pripad {
        const char* pred;
        const char* konec;
        bool prijato;
    };
    // Blank lines at the start and end are not counted, so "\n\n  1\n2\n3\n4 \n\n" has 4 lines and
    // passes. "1\n\n3\n4\n5" keeps its inner empty line and has 5. Each field is judged on its
    // own, so 4 lines before and 2 at the end still pass, and the four CRLF lines count as four.
    const Pripad pripady[] = {
        {"1\n2\n3\n4", "", true},           {"\n\n  1\n2\n3\n4 \n\n", "a", true}, // leading and trailing blanks go
        {"1\n2\n3\n4\n5", "", false},       {"", "1\n\n3\n4\n5", false},          // an empty line inside counts
        {"1\r\n2\r\n3\r\n4", "x\ny", true},
    };
    for (const Pripad& p : pripady) {
        // On failure, prints both texts so the failing case can be told apart.
        SCOPED_TRACE(p.pred + std::string(" | ") + p.konec);
        // A fresh record and dialog for each case, so messages from one case never count toward
        // the next.
        Zaznam_zprav zaznam;
        Dialog_poznamky d(zaznam);
        d.pred_polozkami()->setPlainText(QString::fromUtf8(p.pred));
        d.na_konci()->setPlainText(QString::fromUtf8(p.konec));
        d.show();
        QTest::mouseClick(d.ok(), Qt::LeftButton);
        // An accepted note closes the dialog. A refused one leaves it open for another edit.
        EXPECT_EQ(d.isVisible(), !p.prijato);
        if (p.prijato) {
            EXPECT_TRUE(zaznam.zpravy.empty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // After OK the field no longer starts with a newline, which the second case's leading
            // blank lines put to the test.
            EXPECT_FALSE(d.pred_polozkami()->toPlainText().startsWith(u'\n'));
        } else {
            // Exactly one error per refused OK. A second one comes only from the Escape below.
            ASSERT_EQ(zaznam.zpravy.size(), 1u);
            EXPECT_EQ(zaznam.zpravy[0].text_zpravy, QStringLiteral("Poznámka smí mít maximálně 4 řádky."));
            EXPECT_EQ(zaznam.zpravy[0].nazev_okna, QStringLiteral("Poznámka"));
            EXPECT_EQ(zaznam.zpravy[0].typ, Druh_zpravy::chyba);
            // Escape presses "OK": refused the same way.
            QTest::keyClick(&d, Qt::Key_Escape);
            // Escape gives the same refusal: the dialog stays open and the record now holds 2
            // messages.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(zaznam.zpravy.size(), 2u);
        }
    }
}

TEST(Dialog_poznamky, ChangesAreReportedExceptWhileLoading)
{
    Zaznam_zprav zaznam;
    Dialog_poznamky d(zaznam);
    int zmeny = 0;
    QObject::connect(&d, &Dialog_poznamky::zmeneno, [&] { ++zmeny; });
    // While loading is on, setting text must not emit zmeneno, so filling the fields from a
    // document does not count as a change.
    d.Nastavit_nacitani(true);
    d.pred_polozkami()->setPlainText(QStringLiteral("načteno"));
    EXPECT_EQ(zmeny, 0);
    d.Nastavit_nacitani(false);
    // With loading off, a change in either field emits zmeneno once.
    d.na_konci()->setPlainText(QStringLiteral("změna"));
    EXPECT_EQ(zmeny, 1);
    EXPECT_EQ(d.objectName(), QStringLiteral("TForm14"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Poznámka"));
}

namespace {

// Pixel width of a caption in the given font. The tests compare against it, so they hold for
// whatever font the platform supplies.
int sirka(const QString& caption, const QFont& pismo)
{
    return QFontMetrics(pismo).horizontalAdvance(caption);
}

} // namespace

TEST(Dialog_zpravy, WidthFollowsButtonsOrTextAndButtonsAreCentred)
{
    const QStringList tri = {QStringLiteral("&Ano"), QStringLiteral("&Ne"), QStringLiteral("&Zrušit")};
    {
        // Default index 2 at scale 1.0. The text "Ok?" is short, so the button row sets the width.
        Dialog_zpravy d({QStringLiteral("T"), QStringLiteral("Ok?"), Druh_zpravy::otazka, tri, 2}, 1.0);
        const auto& b = d.tlacitka();
        ASSERT_EQ(b.size(), 3);
        int soucet = 0;
        for (int i = 0; i < 3; ++i) {
            // Each button is as wide as its caption with '&' removed, plus 8. The accelerator mark
            // adds no width.
            EXPECT_EQ(b[i]->width(), sirka(QString(tri[i]).remove(u'&'), d.font()) + 8);
            soucet += b[i]->width();
        }
        // Three buttons with two 6-pixel gaps. For widths 40, 30 and 55, W is 125 + 12 = 137 and
        // the dialog is 151 wide. The first button sits at x 7, half of the 14 margin.
        const int W = soucet + 2 * 6;
        EXPECT_EQ(d.width(), W + 14);
        EXPECT_EQ(b[0]->x(), 7);
        // The last field of the message picks the default button; here index 2, the third button.
        EXPECT_TRUE(b[2]->isDefault());
        EXPECT_FALSE(b[0]->isDefault());
        EXPECT_EQ(b[1]->x(), b[0]->geometry().right() + 1 + 6);
        EXPECT_EQ(b[2]->x(), b[1]->geometry().right() + 1 + 6);
        // Short text: the height is the icon's 32 plus 47.
        EXPECT_EQ(d.height(), 32 + 47);
        // The button row starts 15 pixels below the 32-pixel icon row.
        EXPECT_EQ(b[0]->y(), 32 + 15);
    }
    {
        const QString dlouhy =
            QStringLiteral("Tento text je mnohem delší než všechna tlačítka dohromady, takže určuje šířku.");
        Dialog_zpravy d({QStringLiteral("T"), dlouhy, Druh_zpravy::varovani, tri, 0}, 1.0);
        // A long text sets the width instead: 48 pixels to its left edge and 8 to its right, 56 in
        // all.
        EXPECT_EQ(d.width(), 56 + d.text()->width());
        EXPECT_EQ(d.text()->x(), 48);
        const auto& b = d.tlacitka();
        const int levy = b.first()->x();
        // Space from the right edge of the last button to the right edge of the dialog.
        const int pravy = d.width() - (b.last()->geometry().right() + 1);
        // The row is centred under the wider text. One pixel of difference covers an odd leftover
        // width.
        EXPECT_LE(std::abs(levy - pravy), 1);
    }
}

TEST(Dialog_zpravy, AnswersTheButtonTitleBarGivesDefaultLastButtonFocused)
{
    const Zprava z{QStringLiteral("Ukončení programu"),
                   QStringLiteral("Opravdu?"),
                   Druh_zpravy::varovani,
                   {QStringLiteral("&Ano"), QStringLiteral("&Ne"), QStringLiteral("Později")},
                   1};
    // Each button in turn; the returned value must be the index of the clicked button.
    for (int stisknout = 0; stisknout < 3; ++stisknout) {
        Odpovidac odpovidac([&](QWidget* w) {
            auto* d = qobject_cast<Dialog_zpravy*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), z.nazev_okna);
            // Focus starts on the last button, although the default here is index 1.
            EXPECT_EQ(d->focusWidget(), d->tlacitka().last());
            QTest::mouseClick(d->tlacitka()[stisknout], Qt::LeftButton);
        });
        EXPECT_EQ(Zobrazit_zpravu(nullptr, z), stisknout);
    }
    Odpovidac zavrit([](QWidget* w) { w->close(); });
    // Closing from the title bar returns the default index 1 given in the message, not the index
    // of any button pressed.
    EXPECT_EQ(Zobrazit_zpravu(nullptr, z), 1);
    Odpovidac escape([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // Escape returns the same default index as closing.
    EXPECT_EQ(Zobrazit_zpravu(nullptr, z), 1);
}

TEST(Dialog_zpravy, TextPassesTheFormOfAddressAndIconFollowsKind)
{
    // The program's interaction converts the text before the dialog shows it.
    Interakce_okna interakce;
    // The conversion only replaces the informal verb form. The dialog must show the converted
    // text, not the text passed to Oznamit.
    interakce.Nastavit_osloveni(
        [](const QString& t) { return QString(t).replace(QStringLiteral("Přeješ"), QStringLiteral("Přejete")); });
    QString shown;
    bool icon = false;
    Odpovidac odpovidac([&](QWidget* w) {
        auto* d = qobject_cast<Dialog_zpravy*>(w);
        ASSERT_NE(d, nullptr);
        shown = d->text()->text();
        // The icon is a QLabel named "Image". It is present for an error message, and the vlastni
        // kind below has none.
        icon = d->findChild<QLabel*>(QStringLiteral("Image")) != nullptr;
        QTest::mouseClick(d->tlacitka()[0], Qt::LeftButton);
    });
    interakce.Oznamit(QStringLiteral("T"), QStringLiteral("Přeješ si?"), Druh_zpravy::chyba);
    EXPECT_EQ(shown, QStringLiteral("Přejete si?"));
    EXPECT_TRUE(icon);
    // Built without being shown, so its children can be searched directly.
    Dialog_zpravy bez({QStringLiteral("T"), QStringLiteral("x"), Druh_zpravy::vlastni, {QStringLiteral("OK")}, 0}, 1.0);
    EXPECT_EQ(bez.findChild<QLabel*>(QStringLiteral("Image")), nullptr);
    // The accelerator is marked, not shown.
    Dialog_zpravy a({QStringLiteral("T"), QStringLiteral("x"), Druh_zpravy::otazka, {QStringLiteral("&Ano")}, 0}, 1.0);
    // The caption keeps its '&', while the width ignores it, matching the layout test.
    EXPECT_EQ(a.tlacitka()[0]->text(), QStringLiteral("&Ano"));
    EXPECT_EQ(a.tlacitka()[0]->width(), sirka(QStringLiteral("Ano"), a.font()) + 8);
}

TEST(Dialog_o_programu, TextsAndVersionStatus)
{
    Dialog_o_programu d;
    EXPECT_EQ(d.objectName(), QStringLiteral("TForm5"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("O programu"));
    QStringList texty;
    // All label texts are collected, so the checks do not depend on which label holds which text.
    for (auto* l : d.findChildren<QLabel*>())
        texty << l->text();
    const QString vse = texty.join(u'\n');
    EXPECT_TRUE(vse.contains(QStringLiteral("slouží od roku 2013")));
    // The version line must match exactly, built from kVerze by Verze_s_datem.
    EXPECT_TRUE(texty.contains(QStringLiteral("Verze: ") + Verze_s_datem(QString::fromLatin1(kVerze))));
    EXPECT_TRUE(vse.contains(QStringLiteral("mailto:podpora@zelvarinka.cz")));
    EXPECT_TRUE(vse.contains(QStringLiteral("https://www.zelvarinka.cz")));
    EXPECT_EQ(d.zavrit()->text(), QStringLiteral("Zavřít"));
    EXPECT_EQ(d.zjistit()->text(), QStringLiteral("Zjistit verzi"));

    // The bool sets whether the button is enabled. An outdated version also renames the button to
    // "Aktualizovat".
    d.Nastavit_stav_verze(Stav_verze::zastarala, true);
    EXPECT_EQ(d.stav()->text(), QStringLiteral("Verze není aktuální."));
    EXPECT_EQ(d.zjistit()->text(), QStringLiteral("Aktualizovat"));
    EXPECT_TRUE(d.zjistit()->isEnabled());
    // A failed check shows its message and disables the button.
    d.Nastavit_stav_verze(Stav_verze::chyba, false);
    EXPECT_EQ(d.stav()->text(), QStringLiteral("Nepodařilo se zjistit aktuální verzi."));
    EXPECT_FALSE(d.zjistit()->isEnabled());
    // With a current version the button is hidden, even though the flag is true.
    d.Nastavit_stav_verze(Stav_verze::aktualni, true);
    EXPECT_EQ(d.stav()->text(), QStringLiteral("Verze je aktuální."));
    EXPECT_TRUE(d.zjistit()->isHidden());

    d.show();
    // After show, the focus is on "Zavřít".
    EXPECT_EQ(d.focusWidget(), d.zavrit());
}

TEST(Dialog_nove_verze, TextsLinkAndClosing)
{
    // Each key gets a fresh dialog, because the key closes the previous one.
    for (const Qt::Key klavesa : {Qt::Key_Return, Qt::Key_Escape}) {
        Dialog_nove_verze d(QStringLiteral("2608291"), QStringLiteral("- Oprava komunikace se serverem."),
                            QStringLiteral("CZ12345678"));
        EXPECT_EQ(d.objectName(), QStringLiteral("TForm15"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nová verze"));
        // A fixed size. The check after show confirms that every child lies inside it.
        EXPECT_EQ(d.size(), QSize(571, 298));
        QStringList texty;
        for (auto* l : d.findChildren<QLabel*>())
            texty << l->text();
        for (const char* t : {"Nová verze nainstalována", "Program Zelvarinka byl aktualizován na verzi:",
                              "2608291 (29.08.2026)", "- Oprava komunikace se serverem.",
                              "Pomocí Zelvarinky lze fakturovat též online, jak na počítači, tak i na mobilu.\n"
                              "Samozřejmostí je automatická synchronizace s tímto programem.\nVíce na:"})
            EXPECT_TRUE(texty.contains(QString::fromUtf8(t))) << t;
        EXPECT_EQ(d.co_je_nove()->size(), QSize(555, 88));
        EXPECT_TRUE(d.co_je_nove()->wordWrap());
        EXPECT_EQ(d.ok()->text(), QStringLiteral("OK"));

        d.show();
        // Child geometry is only settled once the window has been exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Everything laid out inside the fixed client area.
        for (QWidget* w : d.findChildren<QWidget*>())
            EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
        // The link opens the page of this version for the own company.
        Zachytavac_odkazu odkazy;
        // Clicked 4 pixels from the left at mid-height, so the click lands on the link text and
        // not on empty label space.
        QTest::mouseClick(d.odkaz(), Qt::LeftButton, {}, QPoint(4, d.odkaz()->height() / 2));
        // The capturer records exactly one URL instead of opening it. The address carries the
        // version and the third constructor argument.
        ASSERT_EQ(odkazy.adresy.size(), 1);
        EXPECT_EQ(odkazy.adresy[0],
                  QUrl(QStringLiteral("https://www.zelvarinka.cz/zdroj/nova-verze-2608291/CZ12345678")));
        // Enter ("OK") and Escape close it.
        QTest::keyClick(&d, klavesa);
        // Both Return and Escape must hide the dialog.
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(Dialog_nove_verze, TextsFollowTheFormOfAddressAndNameNoOtherSystem)
{
    // The informal variant uses a default-constructed Prevod_osloveni, which leaves the text as
    // written. &Vykat converts it to the formal form.
    for (const bool tykani : {false, true}) {
        Dialog_nove_verze d(QStringLiteral("2608291"), QStringLiteral("- Fakturu nyní uložíš i klávesou F9."),
                            QString(), nullptr, tykani ? Prevod_osloveni() : Prevod_osloveni(&Vykat));
        // The release note is written in the informal form and changes only for the formal
        // variant.
        EXPECT_EQ(d.co_je_nove()->text(), tykani ? QStringLiteral("- Fakturu nyní uložíš i klávesou F9.")
                                                 : QStringLiteral("- Fakturu nyní uložíte i klávesou F9."));
        for (auto* l : d.findChildren<QLabel*>())
            EXPECT_FALSE(l->text().contains(QStringLiteral("Windows"))) << l->text().toStdString();
    }
}

TEST(Dialog_uvitani, TextsInTheFormOfAddressChosen)
{
    const struct {
        Prevod_osloveni osloveni;
        std::vector<const char*> texty;
    } formy[] = {
        {Prevod_osloveni(&Vykat), // the formal form, the program's default
         {"Vítejte v programu Zelvarinka.",
          "naleznete na adrese:", "Používáním programu souhlasíte s odesíláním vašeho IČ pro účely statistiky.",
          "Zelvarinka je program vytvořený za účelem co nejsnadnější fakturace\npro živnostníky a malé firmy.\n\n"
          "Napřed vyplníte svoji firmu, pak již můžete ihned vytvořit fakturu.\n\n"
          "Kdyby vám cokoliv nešlo, můžete se na mne obrátit.\n"
          "Email naleznete po kliknutí na odkaz \"O programu\" vpravo dole na hlavním okně."}},
        {Prevod_osloveni(), // "Tykání:"
         {"Vítej v programu Zelvarinka.",
          "nalezneš na adrese:", "Používáním programu souhlasíš s odesíláním tvého IČ pro účely statistiky.",
          "Zelvarinka je program vytvořený za účelem co nejsnadnější fakturace\npro živnostníky a malé firmy.\n\n"
          "Napřed vyplníš svoji firmu, pak již můžeš ihned vytvořit fakturu.\n\n"
          "Kdyby ti cokoliv nešlo, můžeš se na mne obrátit.\n"
          "Email nalezneš po kliknutí na odkaz \"O programu\" vpravo dole na hlavním okně."}},
    };
    // Collects every label text of a dialog. It takes a const reference so that temporaries can be
    // passed to it.
    auto texty = [](const Dialog_uvitani& d) {
        QStringList out;
        for (auto* l : d.findChildren<QLabel*>())
            out << l->text();
        return out;
    };
    for (const auto& forma : formy) {
        // The dialog is a temporary that lives just long enough for its texts to be copied.
        const QStringList ukazane = texty(Dialog_uvitani(1.0, nullptr, forma.osloveni));
        for (const char* t : forma.texty)
            EXPECT_TRUE(ukazane.contains(QString::fromUtf8(t))) << t;
    }
    // Without a word about it, the dialog speaks formally.
    EXPECT_EQ(texty(Dialog_uvitani()), texty(Dialog_uvitani(1.0, nullptr, Prevod_osloveni(&Vykat))));
}

TEST(Dialog_uvitani, TextsAndClosing)
{
    Dialog_uvitani d;
    EXPECT_EQ(d.objectName(), QStringLiteral("TForm11"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Vítejte"));
    QStringList texty;
    for (auto* l : d.findChildren<QLabel*>())
        texty << l->text();
    // Formal unless told otherwise.
    for (const char* t :
         {"Zelvarinka", "...a fakturace je hračka", "Vítejte v programu Zelvarinka.", "Web s",
          "naleznete na adrese:", "Používáním programu souhlasíte s odesíláním vašeho IČ pro účely statistiky."})
        EXPECT_TRUE(texty.contains(QString::fromUtf8(t))) << t;
    // Joined first, because the sentence and its link may sit in separate labels.
    EXPECT_TRUE(texty.join(u' ').contains(QStringLiteral("ukázkou vytvoření faktury")));
    EXPECT_TRUE(texty.join(u' ').contains(QStringLiteral("https://www.zelvarinka.cz/ukazka")));
    EXPECT_EQ(d.zacneme()->text(), QStringLiteral("Začněme :-)"));

    Odpovidac escape([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // exec runs the modal loop, and the responder's Escape ends it.
    d.exec();
    EXPECT_TRUE(escape.odpovezeno());
    // Escape leaves the dialog hidden after exec returns.
    EXPECT_FALSE(d.isVisible());
}
