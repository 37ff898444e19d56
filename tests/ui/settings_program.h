#pragma once
// The whole program on a data folder that outlives it, for the settings
// page's tests: a restart is a second Program on the same folder (with the
// same keyring when one is handed over), the business register is a fake
// server on 127.0.0.1, the national bank is not asked (a test that wants it
// sets its fake's address), and every message lands in a recorder.

#include "editing/pdf_actions.h"
#include "settings/basic_section.h"
#include "settings/documents_section.h"
#include "settings/settings_page.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "store/secret_store.h"
#include "store/store_context.h"
#include "ui/main_window.h"
#include "ui/bank_account_dialog.h"
#include "ui/program_info.h"
#include "support/fake_http_server.h"
#include "support/service_fixtures.h"
#include "ui_support.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zel::ui::test {

// The register's path of one subject, followed by its IČ.
inline const QByteArray kCesta_subjektu = "/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/";

// The business register and the tax office: the register knows one company
// (29504856, a VAT payer), the tax office calls it reliable (or, with
// `nespolehlivi`, unreliable).
inline zel::test::FakeHandler Sluzby_rejstriku(bool nespolehlivi = false)
{
    return [nespolehlivi](const zel::test::FakeRequest& r) {
        if (r.path == kCesta_subjektu + "29504856")
            return zel::test::jsonReply(200, zel::test::serviceFixture(QStringLiteral("ares-subject.json")));
        if (r.method == "POST") {
            zel::test::FakeReply odpoved;
            odpoved.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
            odpoved.body =
                zel::test::serviceFixture(nespolehlivi ? QStringLiteral("vat-reliability-response-unreliable.xml")
                                                       : QStringLiteral("vat-reliability-response-reliable.xml"));
            // The verdict is about the DIČ asked for.
            odpoved.body.replace("28361091", "29504856");
            return odpoved;
        }
        return zel::test::jsonReply(404, "{\"kod\":\"NENALEZENO\"}");
    };
}

// A key pressed in the program's window: to the focused control, else to the
// active window (a dialog just closed leaves no control focused).
inline void Klavesa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_TRUE(w);
    QTest::keyClick(w, k, m);
}

struct Program {
    Pametove_uloziste_tajemstvi vlastni_klicenka;
    Pametove_uloziste_tajemstvi& tajemstvi;
    Stav_programu stav;
    Zaznam_zprav zpravy;
    std::unique_ptr<Hlavni_okno> okno;

    // `klicenka`: the system keyring that outlives this run (none: one of its own).
    explicit Program(const Docasny_program& slozka, const QString& ARES = {},
                     Pametove_uloziste_tajemstvi* klicenka = nullptr)
        : tajemstvi(klicenka ? *klicenka : vlastni_klicenka)
    {
        stav.tajemstvi = &tajemstvi;
        stav.Nastavit_interakci(zpravy);
        EXPECT_EQ(Spustit(stav, Volby(slozka)), Vysledek_startu::pokracovat);
        if (!ARES.isEmpty())
            stav.adresa_ARES = ARES;
        // The national bank is asked only by the tests that start a fake of it.
        stav.adresa_CNB.clear();
        okno = std::make_unique<Hlavni_okno>(stav);
        okno->napojeni.uvitani = [] {};
        okno->Spustit();
        EXPECT_TRUE(QTest::qWaitFor([&] { return okno->isEnabled(); }, 20000));
        okno->activateWindow();
    }
    ~Program()
    {
        if (okno && !okno->zavirani())
            Zavrit();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Zavrit()
    {
        zpravy.odpoved = 0; // "Ano" to the close question
        bool zavreno = false;
        QObject::connect(okno.get(), &Hlavni_okno::zavreno, [&] { zavreno = true; });
        okno->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return zavreno; }, 20000));
    }
    Stranka_nastaveni* stranka() const { return okno->nastaveni(); }
    Sekce_zakladni* zakladni() const { return stranka()->zakladni(); }
    Sekce_doklady* doklady() const { return stranka()->dokladova(); }
    QStringList zalozky() const
    {
        QStringList out;
        for (int i = 0; i < okno->stranky()->count(); ++i)
            if (okno->stranky()->isTabVisible(i))
                out << okno->stranky()->tabText(i);
        return out;
    }
    QStringList texty_zprav() const
    {
        QStringList out;
        for (const Zprava& z : zpravy.zpravy)
            out << z.text_zpravy;
        return out;
    }
};

// Replaces a line edit's text as typing would and leaves the field with
// Tab, as a user goes on to the next one.
inline void Prepsat(QLineEdit* pole, const QString& text)
{
    pole->setFocus();
    pole->selectAll();
    QTest::keyClick(pole, Qt::Key_Delete);
    Napsat(pole, text);
    QTest::keyClick(pole, Qt::Key_Tab);
}

// The dialog of that type the page opened over the window.
template <class Dialog> Dialog* Otevreny_dialog(const Program& p)
{
    Dialog* otevreny = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (Dialog* d : p.okno->template findChildren<Dialog*>())
                if (d->isVisible())
                    otevreny = d;
            return otevreny != nullptr;
        },
        20000);
    return otevreny;
}

// "Přidat..." on the page, then in TForm7 the number typed, the bank
// picked by typing its code into "Banka:", and the token when the bank
// takes one.
inline void Pridat_ucet(Program& p, const QString& cislo, const QString& kod_banky, const QString& token = {})
{
    QTest::mouseClick(p.zakladni()->pridat_ucet(), Qt::LeftButton);
    QPointer<Dialog_bankovniho_uctu> d = Otevreny_dialog<Dialog_bankovniho_uctu>(p);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->objectName(), QStringLiteral("TForm7"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Přidání bankovního účtu"));
    Napsat(d->cislo(), cislo);
    d->banka()->setFocus();
    QTest::keyClicks(d->banka(), kod_banky);
    ASSERT_TRUE(d->banka()->currentText().startsWith(kod_banky + QStringLiteral(" - ")));
    if (!token.isEmpty()) {
        ASSERT_FALSE(d->token()->isHidden());
        Napsat(d->token(), token);
    }
    ASSERT_TRUE(d->pridat()->isEnabled());
    QTest::mouseClick(d->pridat(), Qt::LeftButton);
    EXPECT_TRUE(!d || !d->isVisible());
}

// A green PNG of that size; `doplnit_na` > 0 pads the file with bytes after
// the image's end to exactly that many bytes (the picture stays the same).
inline QString Obrazek(const QTemporaryDir& dir, const char* jmeno, QSize velikost, qint64 doplnit_na = 0)
{
    QImage obrazek(velikost, QImage::Format_RGB32);
    obrazek.fill(QColor(0x2e, 0x7d, 0x32));
    const QString cesta = dir.filePath(QString::fromLatin1(jmeno));
    obrazek.save(cesta, "PNG");
    if (doplnit_na > 0) {
        QFile f(cesta);
        f.open(QIODevice::Append);
        f.write(QByteArray(doplnit_na - f.size(), '\0'));
    }
    return cesta;
}

// A data folder with an own company (generated, with its settings.ini) that
// the program opens by default, saved last by this version.
inline void Pripravit_firmu(const Docasny_program& slozka, int faktury = 2, int partneri = 1)
{
    Registr r;
    Nacist_referencni_data(r, slozka.program());
    Kontext_uloziste ctx{r, slozka.data(), {}};
    Parametry_dema demo;
    demo.faktury = faktury;
    demo.partneri = partneri;
    EXPECT_TRUE(Zapsat_demo(ctx, demo).ok());
    slozka.Zapsat(slozka.data() + QStringLiteral("settings.ini"),
                  QByteArray("[Basic data]\r\ndefault_company=CZ12345679\r\nlast_version=") + kVerze + "\r\n");
}

// The row of a currency in the rounding grid; -1 without one.
inline int Radek_meny(QTableWidget* t, const QString& mena)
{
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0) && t->item(r, 0)->text() == mena)
            return r;
    return -1;
}

// Types over a step of the rounding grid (a double click opens the cell)
// and confirms it with Enter.
inline void Prepsat_krok(QTableWidget* t, const QString& mena, const QString& text)
{
    const int radek = Radek_meny(t, mena);
    ASSERT_GE(radek, 0) << mena.toStdString();
    t->scrollToItem(t->item(radek, 1));
    const QPoint bunka = t->visualItemRect(t->item(radek, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, bunka);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, bunka);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr) << "the cell opens";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    Napsat(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(0);
}

// What the program opened through the desktop, instead of opening it.
struct Zaznam_otevreni : Otevirani_souboru {
    QList<QUrl> soubory;
    bool Otevrit(const QUrl& soubor) override
    {
        soubory << soubor;
        return true;
    }
};

// The program on that company with the settings page at a section.
inline void Otevrit_sekci(Program& p, int sekce)
{
    ASSERT_TRUE(p.stav.firma.has_value()) << p.texty_zprav().join(u'\n').toStdString();
    p.okno->Prepnout_na(Tstranka::settings);
    p.stranka()->Vybrat_sekci(sekce);
}

inline QByteArray Obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zel::ui::test
