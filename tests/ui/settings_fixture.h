#pragma once
// The settings-page tests' program: the main window on a data folder that
// outlives it (a restart is a second Program on the same folder, with the
// same keyring when one is handed over), a data folder with an own company,
// typing over a field, and pictures written as real files.

#include "settings/settings_page.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "store/secret_store.h"
#include "store/store_context.h"
#include "ui/main_window.h"
#include "ui/program_info.h"
#include "ui_support.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zel::ui::test {

struct Program {
    Pametove_uloziste_tajemstvi vlastni_tajemstvi;
    Pametove_uloziste_tajemstvi& tajemstvi;  // this run's own, or the one handed over
    Stav_programu stav;
    Zaznam_zprav zpravy;
    std::unique_ptr<Hlavni_okno> okno;

    explicit Program(const Docasny_program& slozka, const QString& ARES = {},
                     Pametove_uloziste_tajemstvi* klicenka = nullptr)
        : tajemstvi(klicenka ? *klicenka : vlastni_tajemstvi)
    {
        stav.tajemstvi = &tajemstvi;
        stav.Nastavit_interakci(zpravy);
        EXPECT_EQ(Spustit(stav, Volby(slozka)), Vysledek_startu::pokracovat);
        if (!ARES.isEmpty())
            stav.adresa_ARES = ARES;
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
    void Zavrit()
    {
        zpravy.odpoved = 0;  // "Ano" to the close question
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

// Replaces a line edit's text as typing would (and leaves the field).
inline void Prepsat(QLineEdit* pole, const QString& text)
{
    pole->setFocus();
    pole->selectAll();
    QTest::keyClick(pole, Qt::Key_Delete);
    Napsat(pole, text);
    emit pole->editingFinished();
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
inline void Pripravit_firmu(const Docasny_program& slozka)
{
    Registr r;
    Nacist_referencni_data(r, slozka.program());
    Kontext_uloziste ctx{r, slozka.data(), {}};
    Parametry_dema demo;
    demo.faktury = 2;
    demo.partneri = 1;
    EXPECT_TRUE(Zapsat_demo(ctx, demo).ok());
    slozka.Zapsat(slozka.data() + QStringLiteral("settings.ini"),
                  QByteArray("[Basic data]\r\ndefault_company=CZ12345679\r\nlast_version=") + kVerze + "\r\n");
}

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
