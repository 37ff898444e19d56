// The settings page as a new user meets it: an empty data folder, the own
// company fetched from a business register on 127.0.0.1, the number formats,
// the due period and the logo set, and after a restart everything is there
// and the company's pages appear.

#include "app/settings_actions.h"
#include "settings/basic_section.h"
#include "settings/documents_section.h"
#include "settings/images_section.h"
#include "settings/mail_section.h"
#include "settings/settings_page.h"
#include "store/program_settings.h"
#include "store/secret_store.h"
#include "support/fake_http_server.h"
#include "support/service_fixtures.h"
#include "ui/bottom_bar.h"
#include "ui/main_window.h"
#include "settings_program.h"
#include "ui_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::FakeHttpServer;
using zel::test::FakeRequest;
using zel::test::jsonReply;
using zel::test::serviceFixture;

// Runs as one test from an empty data folder: the inner scope is the first session and ends in a
// close, and the second Program after it reopens the same folder to prove that everything done
// before was saved.
TEST(Nastaveni, TheFirstHourFromAnEmptyFolderToACompanyReadyToInvoice)
{
    // The register answers with the fixture only for the path ending in 29504856 and with 404
    // otherwise, so the fetch below can only succeed for that one IČ.
    FakeHttpServer ARES([](const FakeRequest& r) {
        if (r.path == kCesta_subjektu + "29504856")
            return jsonReply(200, serviceFixture(QStringLiteral("ares-subject.json")));
        return jsonReply(404, "{\"kod\":\"NENALEZENO\"}");
    });
    // The data folder is declared outside the inner scope so it outlives the first Program and the
    // restart reads what the first session wrote.
    Docasny_program slozka;
    QTemporaryDir obrazky;
    {
        // Only this first session gets the fake register's URL; the restart further down is built
        // from the folder alone.
        Program p(slozka, ARES.url(QString()));
        // With no company only the settings tab exists, the fetch button is shown but disabled
        // until something is typed, and the number formats are disabled.
        EXPECT_EQ(p.zalozky(), QStringList{QStringLiteral("Nastavení")});
        Sekce_zakladni* z = p.zakladni();
        EXPECT_TRUE(z->nacist()->isVisible());
        EXPECT_FALSE(z->nacist()->isEnabled());
        EXPECT_FALSE(z->nacist_dalsi()->isVisible());
        EXPECT_FALSE(p.doklady()->format(Ttyp_dokladu::bezna)->isEnabled());

        // The IČ typed with blanks, Enter fetches it.
        z->moje_firma()->setFocus();
        // The blanks must be dropped before the request, or the server's path check fails and the
        // company never appears.
        Napsat(z->moje_firma(), QStringLiteral("295 048 56"));
        EXPECT_TRUE(z->nacist()->isEnabled());
        QTest::keyClick(z->moje_firma(), Qt::Key_Return);
        EXPECT_TRUE(z->prubeh()->isVisible());
        EXPECT_FALSE(z->nacist()->isEnabled());
        // The fetch is asynchronous, so the test waits up to 20 s for the company; on a timeout
        // the messages collected so far are printed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.stav.firma.has_value(); }, 20000))
            << p.texty_zprav().join(u'\n').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !z->prubeh()->isVisible(); }, 5000));

        EXPECT_EQ(p.zalozky().size(), 4) << "the company's pages appear (\"Partneři\" with its first partner)";
        EXPECT_EQ(p.okno->lista()->firmy()->currentText(), QStringLiteral("Modrá Sova Software s.r.o."));
        EXPECT_TRUE(z->nazev_a_adresa()->text().startsWith(QStringLiteral("Modrá Sova Software s.r.o.\n")));
        EXPECT_EQ(z->popisky_IC()->text(), QStringLiteral("IČ:\nDIČ:"));
        EXPECT_EQ(z->hodnoty_IC()->text(), QStringLiteral("29504856\nCZ29504856"));
        // After a successful fetch the IČ field is cleared, the fetch button gives way to
        // "nacist_dalsi" and the edit button, and the name field is prefilled and focused.
        EXPECT_TRUE(z->moje_firma()->text().isEmpty());
        EXPECT_FALSE(z->nacist()->isVisible());
        EXPECT_TRUE(z->nacist_dalsi()->isVisible());
        EXPECT_TRUE(z->upravit_udaje()->isVisible());
        EXPECT_TRUE(z->moje_jmeno()->isEnabled());
        EXPECT_EQ(z->moje_jmeno()->text(), QStringLiteral("Modrá Sova Software s.r.o."));
        EXPECT_TRUE(z->moje_jmeno()->hasFocus());
        // The same IČ again is not offered.
        Napsat(z->moje_firma(), QStringLiteral("29504856"));
        EXPECT_FALSE(z->nacist_dalsi()->isEnabled());
        z->moje_firma()->clear();
        // The overwritten name is checked again after the restart.
        Prepsat(z->moje_jmeno(), QStringLiteral("Jana Nováková"));

        // The bank account invoices will carry.
        Pridat_ucet(p, QStringLiteral("2000145399"), QStringLiteral("0800"));
        ASSERT_EQ(p.stav.registr.vlastni_ucty().size(), 1u);
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();

        // Number formats: a sample as the format is typed; one without the
        // sequence is refused when the field is left.
        p.stranka()->Vybrat_sekci(1);
        Sekce_doklady* d = p.doklady();
        // The date is pinned so the sample is fixed: with 13.12.2026 and "FA{R}{PPP}" it reads
        // "FA26001", 7 characters, and the variable symbol "26001", 5.
        d->dnes = [] { return QDate(2026, 12, 13); };
        QLineEdit* bezna = d->format(Ttyp_dokladu::bezna);
        EXPECT_TRUE(bezna->isEnabled());
        Prepsat(bezna, QStringLiteral("FA{R}{PPP}"));
        EXPECT_EQ(d->ukazka(Ttyp_dokladu::bezna)->text(), QStringLiteral("FA26001 (7 znaků), VS: 26001 (5 znaků)"));
        // Without {P} the format is refused: exactly one message, and the field returns to the
        // last valid format.
        Prepsat(bezna, QStringLiteral("FA{R}"));
        ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Nastavení čísla"));
        EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy, QStringLiteral("Číslo musí obsahovat pořadové číslo {P}"));
        EXPECT_EQ(bezna->text(), QStringLiteral("FA{R}{PPP}")) << "the valid format comes back";
        p.zpravy.zpravy.clear();
        // The cash receipt's sample shows no variable symbol part, only "PD0001 (6 znaků)".
        Prepsat(d->format(Ttyp_dokladu::prijmovy_pokladni), QStringLiteral("PD{PPPP}"));
        EXPECT_EQ(d->ukazka(Ttyp_dokladu::prijmovy_pokladni)->text(), QStringLiteral("PD0001 (6 znaků)"));

        // Selecting all first makes the typed 21 replace the period instead of joining the old
        // digits.
        d->doba_splatnosti()->setFocus();
        d->doba_splatnosti()->selectAll();
        QTest::keyClicks(d->doba_splatnosti(), QStringLiteral("21"));
        EXPECT_EQ(d->doba_splatnosti()->value(), 21);
        QTest::mouseClick(d->QR_kod(), Qt::LeftButton);

        // The logo: a file over the limit is refused, a good one shown.
        p.stranka()->Vybrat_sekci(2);
        Sekce_obrazky* o = p.stranka()->obrazky();
        // The large file is 500001 bytes, just over the 500kB named in the message.
        const QString velky = Obrazek(obrazky, "velky.png", QSize(20, 20), 500001);
        const QString logo = Obrazek(obrazky, "logo.png", QSize(830, 210));
        // The file dialog is replaced by a lambda, so each click on "Vybrat" takes the path the
        // test sets.
        o->vybrat_soubor = [&](Obrazek_firmy) { return velky; };
        QTest::mouseClick(o->vybrat(Obrazek_firmy::logo), Qt::LeftButton);
        ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Načtení loga"));
        EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy, QStringLiteral("Maximální velikost souboru je 500kB."));
        EXPECT_TRUE(o->obrazek(Obrazek_firmy::logo)->pixmap().isNull());
        p.zpravy.zpravy.clear();
        o->vybrat_soubor = [&](Obrazek_firmy) { return logo; };
        QTest::mouseClick(o->vybrat(Obrazek_firmy::logo), Qt::LeftButton);
        EXPECT_TRUE(p.zpravy.zpravy.empty());
        // An 830 × 210 picture is scaled to fit 415 × 105, here exactly half.
        EXPECT_EQ(o->obrazek(Obrazek_firmy::logo)->pixmap().size(), QSize(415, 105));
        EXPECT_TRUE(o->odebrat(Obrazek_firmy::logo)->isVisible());

        p.Zavrit();
        // The one message expected is the close question, so nothing else complained during the
        // session.
        EXPECT_EQ(p.texty_zprav().size(), 1) << p.texty_zprav().join(u'\n').toStdString(); // the close question
    }

    // Restart: everything is there.
    Program p(slozka);
    EXPECT_EQ(p.zalozky().size(), 4);
    // The restarted program opens on the invoice page, not on the settings page.
    EXPECT_EQ(p.okno->stranka(), Tstranka::invoice) << "the opening screen";
    // The current company is kept under its DIČ.
    EXPECT_EQ(p.stav.aktualni_firma, QStringLiteral("CZ29504856"));
    EXPECT_EQ(p.okno->lista()->firmy()->currentText(), QStringLiteral("Modrá Sova Software s.r.o."));
    EXPECT_EQ(p.zakladni()->moje_jmeno()->text(), QStringLiteral("Jana Nováková"));
    EXPECT_EQ(p.doklady()->format(Ttyp_dokladu::bezna)->text(), QStringLiteral("FA{R}{PPP}"));
    EXPECT_EQ(p.doklady()->format(Ttyp_dokladu::prijmovy_pokladni)->text(), QStringLiteral("PD{PPPP}"));
    EXPECT_EQ(p.doklady()->doba_splatnosti()->value(), 21);
    EXPECT_TRUE(p.doklady()->QR_kod()->isChecked());
    ASSERT_TRUE(p.stav.firma->nastaveni.bankovni_ucet);
    EXPECT_EQ(p.stav.firma->nastaveni.bankovni_ucet->BAN, QStringLiteral("2000145399"));
    EXPECT_EQ(p.stav.firma->nastaveni.bankovni_ucet->banka->BC, QStringLiteral("0800"));
    // This registration note is never typed by the test, so it comes from the register's answer
    // and was saved with the company.
    EXPECT_EQ(
        p.stav.firma->nastaveni.nastaveni.udaj_o_registraci,
        QStringLiteral(
            "Společnost je zapsána v obchodním rejstříku vedeném Krajským soudem v Brně v odd. C, vložce 98765."));
    // The logo appears at the same scaled size after the restart, so the picture was stored with
    // the company.
    EXPECT_EQ(p.stranka()->obrazky()->obrazek(Obrazek_firmy::logo)->pixmap().size(), QSize(415, 105));
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}
