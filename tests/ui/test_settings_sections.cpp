// The settings page's sections "Doklady" and "Logo a podpis" on an own
// company, driven as a user drives them: the rounding grid, the switches and
// the automatic PDF folder, the logo and the signature. Each ends with a
// restart on the same data folder.

#include "app/settings_actions.h"
#include "settings/documents_section.h"
#include "settings/images_section.h"
#include "store/company_images.h"
#include "settings_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

// Opens a step of the rounding grid and types over it, without Enter: the
// cell stays open.
QLineEdit* Psat_krok(QTableWidget* t, const QString& mena, const QString& text)
{
    // A missing currency fails the test and returns null, so the callers stop instead of clicking
    // nowhere.
    const int radek = Radek_meny(t, mena);
    EXPECT_GE(radek, 0) << mena.toStdString();
    if (radek < 0)
        return nullptr;
    // The row is scrolled into view first, since the click goes to the cell's visual rectangle,
    // which must lie inside the viewport.
    t->scrollToItem(t->item(radek, 1));
    const QPoint bunka = t->visualItemRect(t->item(radek, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, bunka);
    // A single click and then a double click on the step cell open its editor.
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, bunka);
    QLineEdit* editor = nullptr;
    // The last visible line edit under the viewport is taken as the open editor; hidden ones are
    // skipped.
    for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    EXPECT_NE(editor, nullptr) << "the cell opens";
    if (!editor)
        return nullptr;
    // Selecting all and deleting empties the cell, so the typed text replaces the old step rather
    // than joining it.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    Napsat(editor, text);
    return editor;
}

// Reads the step as the grid shows it, column 1 of the currency's row, or an empty string if the
// row or cell is missing.
QString Krok(QTableWidget* t, const QString& mena)
{
    const int radek = Radek_meny(t, mena);
    return radek < 0 || !t->item(radek, 1) ? QString() : t->item(radek, 1)->text();
}

// Reads the step from the currency register rather than the grid, so the tests can tell what was
// taken from what is only shown; an unknown currency gives Money().
Money Krok_meny(const Program& p, const char* mena)
{
    const Tmena* m = p.stav.registr.Najit_menu(QString::fromLatin1(mena));
    return m ? m->zaokrouhleni : Money();
}

} // namespace

TEST(Sekce_doklady, RoundingStepTakesEffectAtOnceARefusedOneGivesTheLastValidBack)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    {
        Program p(slozka);
        Otevrit_sekci(p, 1);
        QTableWidget* t = p.doklady()->zaokrouhleni();
        // A currency starts with the step 0,01.
        EXPECT_EQ(Krok(t, QStringLiteral("CHF")), QStringLiteral("0,01"));

        Prepsat_krok(t, QStringLiteral("CHF"), QStringLiteral("0,05"));
        EXPECT_EQ(Krok_meny(p, "CHF"), Money::fromCents(5)) << "the currency rounds by it at once";
        EXPECT_EQ(Krok(t, QStringLiteral("CHF")), QStringLiteral("0,05"));
        // A dot is accepted as the decimal sign and the step is shown normalised: "1.0" becomes
        // "1", stored as one whole unit.
        Prepsat_krok(t, QStringLiteral("CZK"), QStringLiteral("1.0"));
        EXPECT_EQ(Krok_meny(p, "CZK"), Money::fromWhole(1));
        EXPECT_EQ(Krok(t, QStringLiteral("CZK")), QStringLiteral("1"));

        // Refused without a word: the step that holds comes back.
        for (const char* spatny : {"0", "0,001", "1000,5", "-1", "abc", ""}) {
            SCOPED_TRACE(spatny);
            Prepsat_krok(t, QStringLiteral("CHF"), QString::fromUtf8(spatny));
            EXPECT_EQ(Krok(t, QStringLiteral("CHF")), QStringLiteral("0,05"));
            EXPECT_EQ(Krok_meny(p, "CHF"), Money::fromCents(5));
            Prepsat_krok(t, QStringLiteral("EUR"), QString::fromUtf8(spatny));
            EXPECT_EQ(Krok(t, QStringLiteral("EUR")), QStringLiteral("0,01"));
            EXPECT_EQ(Krok_meny(p, "EUR"), Money::fromCents(1));
        }
        // Refusals in the grid raise no message at all.
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
        // The grid keeps exactly one row per currency in the register.
        EXPECT_EQ(t->rowCount(), static_cast<int>(p.stav.registr.meny.size()));
        p.Zavrit();
    }
    Program p(slozka);
    Otevrit_sekci(p, 1);
    QTableWidget* t = p.doklady()->zaokrouhleni();
    EXPECT_EQ(Krok(t, QStringLiteral("CHF")), QStringLiteral("0,05"));
    EXPECT_EQ(Krok(t, QStringLiteral("CZK")), QStringLiteral("1"));
    EXPECT_EQ(Krok(t, QStringLiteral("EUR")), QStringLiteral("0,01"));
    EXPECT_EQ(Krok_meny(p, "CHF"), Money::fromCents(5));
    // rounding.dat lies in the company folder and holds a "code;step" line per currency with a dot
    // and CRLF, so the grid's "0,05" is written as "0.05" and "1" stays "1".
    const QByteArray soubor = Obsah(p.stav.Uloziste().slozka_firmy + QStringLiteral("rounding.dat"));
    EXPECT_TRUE(soubor.contains("CHF;0.05\r\n")) << soubor.toStdString();
    EXPECT_TRUE(soubor.contains("CZK;1\r\n"));
    EXPECT_TRUE(soubor.contains("EUR;0.01\r\n"));
}

TEST(Sekce_doklady, WhatAFieldShowsCountsWhenTheUserGoesStraightToAnotherPageOrCloses)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    const QString ini = slozka.data() + QStringLiteral("CZ12345679/settings.ini");
    {
        Program p(slozka);
        Otevrit_sekci(p, 1);
        Sekce_doklady* d = p.doklady();
        QTableWidget* t = d->zaokrouhleni();
        const QString rounding = p.stav.Uloziste().slozka_firmy + QStringLiteral("rounding.dat");

        // A step typed into the grid, then F1: taken, and saved as the page is left.
        ASSERT_TRUE(Psat_krok(t, QStringLiteral("CHF"), QStringLiteral("0,05")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_EQ(p.okno->stranka(), Tstranka::invoice);
        EXPECT_EQ(Krok_meny(p, "CHF"), Money::fromCents(5));
        EXPECT_TRUE(Obsah(rounding).contains("CHF;0.05\r\n")) << Obsah(rounding).toStdString();

        // A number format the rules refuse, then F2: told, and the format
        // that holds stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        ASSERT_EQ(p.okno->stranka(), Tstranka::settings);
        p.stranka()->Vybrat_sekci(1);
        QLineEdit* bezna = d->format(Ttyp_dokladu::bezna);
        // The format that holds before the edit, used to check that the refused one is not taken.
        const QString format = p.stav.firma->nastaveni.nastaveni.format_cisla_bezne_faktury;
        bezna->setFocus();
        QTest::keyClick(bezna, Qt::Key_End);
        // An unclosed brace appended to the valid format makes it invalid.
        Napsat(bezna, QStringLiteral("{"));
        p.zpravy.zpravy.clear();
        // F2 leaves for the customer invoices page; the refusal is still reported once, and
        // neither the field nor the company's setting keeps the bad text.
        QTest::keyClick(bezna, Qt::Key_F2);
        EXPECT_EQ(p.okno->stranka(), Tstranka::customer_invoices);
        ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Nastavení čísla"));
        EXPECT_EQ(bezna->text(), format);
        EXPECT_EQ(p.stav.firma->nastaveni.nastaveni.format_cisla_bezne_faktury, format);

        // A step, a period and a format typed, then Ctrl+W: all three are
        // taken and saved on closing.
        p.okno->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        p.stranka()->Vybrat_sekci(1);
        bezna->setFocus();
        // Ctrl+A selects the whole field so the typed format replaces it.
        QTest::keyClick(bezna, Qt::Key_A, Qt::ControlModifier);
        Napsat(bezna, QStringLiteral("FA{RR}{PPPP}"));
        d->doba_splatnosti()->setFocus();
        QTest::keyClick(d->doba_splatnosti(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->doba_splatnosti(), QStringLiteral("30"));
        // The EUR step stays open in its editor when Ctrl+W arrives.
        ASSERT_TRUE(Psat_krok(t, QStringLiteral("EUR"), QStringLiteral("0,1")));
        p.zpravy.zpravy.clear();
        // The answer the fake messages give to the close question; the wait below needs the window
        // to close after it.
        p.zpravy.odpoved = 0;
        bool zavreno = false;
        QObject::connect(p.okno.get(), &Hlavni_okno::zavreno, [&] { zavreno = true; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return zavreno; }, 20000));
        // The close question is the only message, so none of the three values typed was refused.
        EXPECT_EQ(p.zpravy.zpravy.size(), 1u) << p.texty_zprav().join(u'\n').toStdString();
    }
    Program p(slozka);
    Otevrit_sekci(p, 1);
    EXPECT_EQ(Krok_meny(p, "CHF"), Money::fromCents(5));
    // The EUR step "0,1" left open in the grid was taken as 10 cents and saved on closing.
    EXPECT_EQ(Krok_meny(p, "EUR"), Money::fromCents(10));
    EXPECT_EQ(Krok(p.doklady()->zaokrouhleni(), QStringLiteral("EUR")), QStringLiteral("0,1"));
    EXPECT_EQ(p.stav.firma->nastaveni.nastaveni.format_cisla_bezne_faktury, QStringLiteral("FA{RR}{PPPP}"));
    EXPECT_EQ(p.doklady()->format(Ttyp_dokladu::bezna)->text(), QStringLiteral("FA{RR}{PPPP}"));
    EXPECT_EQ(p.stav.firma->nastaveni.nastaveni.doba_splatnosti, 30);
    EXPECT_EQ(p.doklady()->doba_splatnosti()->value(), 30);
}

TEST(Sekce_doklady, SwitchesChangeTheCompanysSettingsAtOnceAndSurviveARestart)
{
    // Each switch pairs its checkbox getter with the bool it drives in Nastaveni_firmy, so one
    // loop can click each one and the restart can check each one.
    const struct {
        const char* nazev;
        QCheckBox* (Sekce_doklady::*prepinac)() const;
        bool Nastaveni_firmy::*pole;
    } prepinace[] = {
        {"IBAN a BIC", &Sekce_doklady::IBAN_a_BIC, &Nastaveni_firmy::vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene},
        {"číslo objednávky", &Sekce_doklady::cislo_objednavky, &Nastaveni_firmy::cislo_objednavky},
        {"konstantní symbol", &Sekce_doklady::konstantni_symbol, &Nastaveni_firmy::konstantni_symbol},
        {"množství", &Sekce_doklady::mnozstvi, &Nastaveni_firmy::vzdy_zobrazovat_mnozstvi},
        {"QR kód", &Sekce_doklady::QR_kod, &Nastaveni_firmy::zobrazit_QR_kod},
        {"jméno vystavitele", &Sekce_doklady::jmeno_vystavitele, &Nastaveni_firmy::zobrazit_jmeno_vystavitele},
        {"ceny na dodacím listu", &Sekce_doklady::ceny_na_dodacim_listu,
         &Nastaveni_firmy::zobrazit_ceny_na_dodacim_listu},
    };
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    // The starting values in table order; the restart loop compares by the same index.
    std::vector<bool> puvodni;
    {
        Program p(slozka);
        Otevrit_sekci(p, 1);
        Sekce_doklady* d = p.doklady();
        for (const auto& c : prepinace) {
            SCOPED_TRACE(c.nazev);
            QCheckBox* box = (d->*c.prepinac)();
            Nastaveni_firmy& n = p.stav.firma->nastaveni.nastaveni;
            puvodni.push_back(n.*c.pole);
            EXPECT_EQ(box->isChecked(), n.*c.pole);
            QTest::mouseClick(box, Qt::LeftButton);
            // A click flips the company's setting at once, with no save step.
            EXPECT_EQ(n.*c.pole, !puvodni.back()) << "at once";
        }
        // The space bar toggles too: QR code back and forth.
        QCheckBox* QR = d->QR_kod();
        QR->setFocus();
        // Space toggles too; the second press undoes the first, so the QR switch ends flipped once
        // like the others.
        QTest::keyClick(QR, Qt::Key_Space);
        EXPECT_EQ(p.stav.firma->nastaveni.nastaveni.zobrazit_QR_kod, QR->isChecked());
        QTest::keyClick(QR, Qt::Key_Space);
        p.Zavrit();
    }
    Program p(slozka);
    Otevrit_sekci(p, 1);
    for (std::size_t i = 0; i < std::size(prepinace); ++i) {
        SCOPED_TRACE(prepinace[i].nazev);
        EXPECT_EQ(p.stav.firma->nastaveni.nastaveni.*prepinace[i].pole, !puvodni[i]);
        EXPECT_EQ((p.doklady()->*prepinace[i].prepinac)()->isChecked(), !puvodni[i]);
    }
}

TEST(Sekce_doklady, AutomaticPdfFolderTypedOrChosenIsKept)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    // Both folders are created beforehand, with spaces and diacritics in their names.
    QTemporaryDir pdf;
    const QString napsana = pdf.filePath(QStringLiteral("Faktury vydané"));
    const QString vybrana = pdf.filePath(QStringLiteral("Účetnictví 2026"));
    ASSERT_TRUE(QDir().mkpath(napsana));
    ASSERT_TRUE(QDir().mkpath(vybrana));
    {
        Program p(slozka);
        Otevrit_sekci(p, 1);
        Sekce_doklady* d = p.doklady();
        // Automatic PDF saving is off at first, and its field and button are disabled until it is
        // switched on.
        EXPECT_FALSE(d->ukladat_PDF()->isChecked());
        EXPECT_FALSE(d->slozka_PDF()->isEnabled());
        EXPECT_FALSE(d->vybrat_PDF()->isEnabled());
        QTest::mouseClick(d->ukladat_PDF(), Qt::LeftButton);
        EXPECT_TRUE(p.stav.nastaveni.ukladat_automaticky_PDF);
        EXPECT_TRUE(d->slozka_PDF()->isEnabled());
        EXPECT_TRUE(d->vybrat_PDF()->isEnabled());
        // A typed folder is stored exactly as typed.
        Prepsat(d->slozka_PDF(), napsana);
        EXPECT_EQ(p.stav.nastaveni.umisteni_PDF, napsana);
        p.Zavrit();
    }
    {
        Program p(slozka);
        Otevrit_sekci(p, 1);
        Sekce_doklady* d = p.doklady();
        EXPECT_TRUE(d->ukladat_PDF()->isChecked());
        EXPECT_TRUE(d->slozka_PDF()->isEnabled());
        EXPECT_EQ(d->slozka_PDF()->text(), napsana);

        // "Vybrat" opens at the folder in the field; a cancelled choice keeps it.
        QStringList od;
        QString odpoved;
        // The folder dialog is replaced: the lambda records the folder it is opened at and returns
        // odpoved, where an empty string acts as a cancel.
        d->vybrat_slozku = [&](const QString& z) {
            od << z;
            return odpoved;
        };
        // The first choice returns empty, so the field and the setting keep the typed folder.
        QTest::mouseClick(d->vybrat_PDF(), Qt::LeftButton);
        EXPECT_EQ(d->slozka_PDF()->text(), napsana);
        EXPECT_EQ(p.stav.nastaveni.umisteni_PDF, napsana);
        odpoved = vybrana;
        QTest::mouseClick(d->vybrat_PDF(), Qt::LeftButton);
        // Both dialogs opened at the folder shown in the field.
        EXPECT_EQ(od, (QStringList{napsana, napsana}));
        // A chosen folder is stored with native separators, unlike a typed one.
        EXPECT_EQ(d->slozka_PDF()->text(), QDir::toNativeSeparators(vybrana));
        EXPECT_EQ(p.stav.nastaveni.umisteni_PDF, QDir::toNativeSeparators(vybrana));
        p.Zavrit();
    }
    {
        Program p(slozka);
        Otevrit_sekci(p, 1);
        Sekce_doklady* d = p.doklady();
        EXPECT_EQ(d->slozka_PDF()->text(), QDir::toNativeSeparators(vybrana));
        // Switched off: the field goes grey, the folder stays for next time.
        QTest::mouseClick(d->ukladat_PDF(), Qt::LeftButton);
        EXPECT_FALSE(p.stav.nastaveni.ukladat_automaticky_PDF);
        EXPECT_FALSE(d->slozka_PDF()->isEnabled());
        p.Zavrit();
    }
    Program p(slozka);
    Otevrit_sekci(p, 1);
    EXPECT_FALSE(p.doklady()->ukladat_PDF()->isChecked());
    EXPECT_FALSE(p.doklady()->slozka_PDF()->isEnabled());
    EXPECT_EQ(p.doklady()->slozka_PDF()->text(), QDir::toNativeSeparators(vybrana));
    // The switch is saved in settings.ini in the data folder itself, under a readable key written
    // as 0.
    const QByteArray ini = Obsah(p.stav.datova_slozka + QStringLiteral("settings.ini"));
    EXPECT_TRUE(ini.contains("automatically_save_PDF_to_the_selected_location=0")) << ini.toStdString();
}

TEST(Sekce_obrazky, LogoChosenSignatureTypedBothShownScaledAndRemoved)
{
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    QTemporaryDir obrazky;
    const QString logo = Obrazek(obrazky, "logo.png", QSize(830, 210));
    const QString podpis = Obrazek(obrazky, "podpis.png", QSize(600, 300));
    // A file of 1000 bytes, a 20-byte chunk written 50 times, that no image loader can read.
    const QString sum = obrazky.filePath(QStringLiteral("rozbitý.png"));
    {
        QFile f(sum);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x13\x37 to není obrázek ", 20).repeated(50));
    }
    QString slozka_firmy;
    {
        Program p(slozka);
        Otevrit_sekci(p, 2);
        Sekce_obrazky* o = p.stranka()->obrazky();
        slozka_firmy = p.stav.Uloziste().slozka_firmy;
        EXPECT_TRUE(o->obrazek(Obrazek_firmy::logo)->pixmap().isNull());
        // With no logo the picture is empty and the remove button hidden.
        EXPECT_TRUE(o->odebrat(Obrazek_firmy::logo)->isHidden());

        // The logo through "Vybrat": shown within 415 × 105, copied into the company.
        o->vybrat_soubor = [&](Obrazek_firmy) { return logo; };
        QTest::mouseClick(o->vybrat(Obrazek_firmy::logo), Qt::LeftButton);
        EXPECT_EQ(o->obrazek(Obrazek_firmy::logo)->pixmap().size(), QSize(415, 105));
        EXPECT_EQ(o->cesta(Obrazek_firmy::logo)->text(), logo);
        EXPECT_TRUE(o->odebrat(Obrazek_firmy::logo)->isVisible());
        // The chosen logo is copied byte for byte into the company folder as logo.png.
        EXPECT_EQ(Obsah(slozka_firmy + QStringLiteral("logo.png")), Obsah(logo));

        // A file that is no picture, typed: told, nothing shown, the field empties on leaving.
        QLineEdit* cesta = o->cesta(Obrazek_firmy::podpis);
        cesta->setFocus();
        // The path is tried as it is typed, so the message comes while the field still has focus.
        Napsat(cesta, sum);
        ASSERT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(p.zpravy.zpravy[0].nazev_okna, QStringLiteral("Načtení podpisu"));
        EXPECT_EQ(p.zpravy.zpravy[0].text_zpravy,
                  QStringLiteral("Soubor %1 se nepodařilo načíst jako obrázek.").arg(sum));
        EXPECT_TRUE(o->obrazek(Obrazek_firmy::podpis)->pixmap().isNull());
        // Leaving the field after a failed load empties it, and no signature file is stored for
        // the company.
        QTest::keyClick(cesta, Qt::Key_Tab);
        EXPECT_FALSE(cesta->hasFocus());
        EXPECT_TRUE(cesta->text().isEmpty());
        EXPECT_FALSE(Najit_obrazek(slozka_firmy, QString::fromLatin1(kJmeno_podpisu)).has_value());
        p.zpravy.zpravy.clear();

        // The signature typed: it loads once the path names the file.
        Prepsat(cesta, podpis);
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
        // The 600 × 300 signature fits 415 × 105 by its height: 105 / 300 = 0.35, and 600 × 0.35 =
        // 210, so it shows as 210 × 105.
        EXPECT_EQ(o->obrazek(Obrazek_firmy::podpis)->pixmap().size(), QSize(210, 105));
        EXPECT_EQ(cesta->text(), podpis);
        EXPECT_TRUE(o->odebrat(Obrazek_firmy::podpis)->isVisible());
        EXPECT_EQ(Obsah(slozka_firmy + QStringLiteral("signature.png")), Obsah(podpis));

        // A refused file leaves the shown logo as it was.
        o->vybrat_soubor = [&](Obrazek_firmy) { return sum; };
        QTest::mouseClick(o->vybrat(Obrazek_firmy::logo), Qt::LeftButton);
        EXPECT_EQ(p.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(o->obrazek(Obrazek_firmy::logo)->pixmap().size(), QSize(415, 105));
        EXPECT_EQ(Obsah(slozka_firmy + QStringLiteral("logo.png")), Obsah(logo));
        p.zpravy.zpravy.clear();
        p.Zavrit();
    }
    {
        Program p(slozka);
        Otevrit_sekci(p, 2);
        Sekce_obrazky* o = p.stranka()->obrazky();
        EXPECT_EQ(o->obrazek(Obrazek_firmy::logo)->pixmap().size(), QSize(415, 105));
        EXPECT_EQ(o->obrazek(Obrazek_firmy::podpis)->pixmap().size(), QSize(210, 105));
        EXPECT_TRUE(o->odebrat(Obrazek_firmy::podpis)->isVisible());

        // Removing the logo asks nothing, hides the picture and the button, empties the path,
        // deletes the company's copy and clears firma->logo, while the user's source file stays.
        QTest::mouseClick(o->odebrat(Obrazek_firmy::logo), Qt::LeftButton);
        EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
        EXPECT_TRUE(o->obrazek(Obrazek_firmy::logo)->pixmap().isNull());
        EXPECT_TRUE(o->odebrat(Obrazek_firmy::logo)->isHidden());
        EXPECT_TRUE(o->cesta(Obrazek_firmy::logo)->text().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(slozka_firmy + QStringLiteral("logo.png")));
        EXPECT_FALSE(p.stav.firma->logo.has_value());
        EXPECT_TRUE(QFileInfo::exists(logo)) << "the user's own file stays";
        p.Zavrit();
    }
    // After the last restart the logo stays removed, while the signature saved in the first
    // session still shows.
    Program p(slozka);
    Otevrit_sekci(p, 2);
    Sekce_obrazky* o = p.stranka()->obrazky();
    EXPECT_TRUE(o->obrazek(Obrazek_firmy::logo)->pixmap().isNull());
    EXPECT_TRUE(o->odebrat(Obrazek_firmy::logo)->isHidden());
    EXPECT_FALSE(p.stav.firma->logo.has_value());
    EXPECT_EQ(o->obrazek(Obrazek_firmy::podpis)->pixmap().size(), QSize(210, 105));
    EXPECT_TRUE(p.zpravy.zpravy.empty()) << p.texty_zprav().join(u'\n').toStdString();
}
