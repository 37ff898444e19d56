// The main window's frame driven as a user drives it: the pages a first start
// and a start with an own company show, page keys and the pages' function
// keys, tips, Escape, Ctrl+W and Alt+F4 through the close question, the final
// runs before the window goes, the timers, the day roll-over, the background
// trigger, and what the start does about the program's version.

#include "store/company_load.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "store/secret_store.h"
#include "store/program_settings.h"
#include "ui/about_dialog.h"
#include "ui/bottom_bar.h"
#include "ui/main_window.h"
#include "ui/new_version_dialog.h"
#include "ui/program_info.h"
#include "settings/settings_page.h"
#include "ui/startup.h"
#include "ui/welcome_dialog.h"
#include "support/fake_http_server.h"
#include "ui_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;
using zel::test::FakeHttpServer;
using zel::test::FakeReply;
using zel::test::FakeRequest;

namespace {

struct Okno {
    Docasny_program program;
    Pametove_uloziste_tajemstvi tajemstvi;
    Stav_programu stav;
    Zaznam_zprav zpravy;
    std::unique_ptr<Hlavni_okno> okno;
    int uvitani = 0;
    int nove_verze = 0;

    // With a company: a demo own company and a settings.ini (a later start),
    // saved last by this version unless `posledni_verze` names another one
    // (nullptr: a settings.ini without it).
    explicit Okno(bool s_firmou, const char* posledni_verze = kVerze,
                  const std::function<void(const Docasny_program&)>& pred_startem = {})
    {
        if (s_firmou) {
            Registr r;
            Nacist_referencni_data(r, program.program());
            Kontext_uloziste ctx{r, program.data(), {}};
            Parametry_dema demo;
            demo.faktury = 6;
            demo.partneri = 2;
            EXPECT_TRUE(Zapsat_demo(ctx, demo).ok());
            QByteArray ini = "[Basic data]\r\ndefault_company=CZ12345679\r\n";
            if (posledni_verze)
                ini += QByteArray("last_version=") + posledni_verze + "\r\n";
            program.Zapsat(program.data() + QStringLiteral("settings.ini"), ini);
        }
        if (pred_startem)
            pred_startem(program);
        stav.tajemstvi = &tajemstvi;
        stav.Nastavit_interakci(zpravy);
        EXPECT_EQ(Spustit(stav, Volby(program)), Vysledek_startu::pokracovat);
        okno = std::make_unique<Hlavni_okno>(stav);
        okno->napojeni.uvitani = [this] { ++uvitani; };
        okno->napojeni.nova_verze = [this] { ++nove_verze; };
    }

    void Spustit_okno()
    {
        EXPECT_FALSE(okno->isEnabled());
        okno->Spustit();
        EXPECT_TRUE(QTest::qWaitFor([&] { return okno->isEnabled(); }, 20000));
        okno->activateWindow();
    }

    QWidget* cil() const { return QApplication::focusWidget() ? QApplication::focusWidget() : okno.get(); }
    QStringList viditelne_zalozky() const
    {
        QStringList out;
        for (int i = 0; i < okno->stranky()->count(); ++i)
            if (okno->stranky()->isTabVisible(i))
                out << okno->stranky()->tabText(i);
        return out;
    }
};

} // namespace

TEST(Hlavni_okno, FrameFitsTheScreen)
{
    Okno o(false);
    Hlavni_okno& w = *o.okno;
    EXPECT_EQ(w.objectName(), QStringLiteral("TForm1"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zelvarinka"));
    // The design size where the screen has room for it; the offscreen
    // screen (800 × 600) has not, as a small laptop screen has not.
    const QRect dostupne = w.screen()->availableGeometry();
    const Velikost_okna v = Urcit_velikost_okna(dostupne.width(), dostupne.height(), 16, Hlavni_okno::kRam_vysky, 654);
    EXPECT_EQ(w.width(), v.sirka);
    EXPECT_EQ(w.height(), v.vyska);
    // Not fixed: from the smallest size to as wide and high as the user likes.
    EXPECT_EQ(w.minimumSize(), QSize(kNejmensi_sirka_okna, kNejmensi_vyska_okna));
    EXPECT_GT(w.maximumWidth(), 1017);
    EXPECT_GT(w.maximumHeight(), 654);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QStringList zalozky = {QStringLiteral("Faktura"), QStringLiteral("Odchozí faktury"),
                                 QStringLiteral("Příchozí faktury"), QStringLiteral("Partneři"),
                                 QStringLiteral("Nastavení")};
    ASSERT_EQ(w.stranky()->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.stranky()->tabText(i), zalozky[i]);
    QStringList sekce;
    for (int i = 0; i < w.nastaveni()->seznam()->count(); ++i)
        sekce << w.nastaveni()->seznam()->item(i)->text();
    EXPECT_EQ(sekce, (QStringList{QStringLiteral("Základní údaje"), QStringLiteral("Doklady"),
                                  QStringLiteral("Logo a podpis"), QStringLiteral("E-maily")}));
    EXPECT_EQ(w.nastaveni()->sekce_stranky()->objectName(), QStringLiteral("PageControl2"));
    EXPECT_EQ(w.lista()->firmy()->objectName(), QStringLiteral("AdvComboBox6"));
    EXPECT_NE(w.findChild<QLabel*>(QStringLiteral("Label_tip")), nullptr);
    EXPECT_TRUE(w.lista()->dalsi_tip()->text().contains(QStringLiteral("Další tip")));
    EXPECT_TRUE(w.lista()->o_programu()->text().contains(QStringLiteral("O programu")));

    struct Casovac {
        const char* jmeno;
        int interval;
    };
    for (const Casovac& c : {Casovac{"Timer4", 10000}, Casovac{"Timer5", 1}, Casovac{"Timer6", 1}, Casovac{"Timer7", 1},
                             Casovac{"Timer8", 100}, Casovac{"Timer12", 180000}, Casovac{"Timer13", 30000}}) {
        auto* t = w.findChild<QTimer*>(QString::fromLatin1(c.jmeno));
        ASSERT_NE(t, nullptr) << c.jmeno;
        EXPECT_EQ(t->interval(), c.interval) << c.jmeno;
        EXPECT_FALSE(t->isActive()) << c.jmeno;
    }

    // The window's icon is the logo at 16 and 32 pixels.
    const QList<QSize> velikosti = w.windowIcon().availableSizes();
    EXPECT_TRUE(velikosti.contains(QSize(16, 16)));
    EXPECT_TRUE(velikosti.contains(QSize(32, 32)));
}

TEST(Hlavni_okno, FirstStartWelcomesAndShowsOnlySettings)
{
    Okno o(false);
    o.Spustit_okno();
    EXPECT_EQ(o.uvitani, 1);
    EXPECT_EQ(o.viditelne_zalozky(), QStringList{QStringLiteral("Nastavení")});
    EXPECT_EQ(o.okno->stranka(), Tstranka::settings);
    EXPECT_TRUE(o.zpravy.zpravy.empty());
    // The focus waits in "Moje firma:".
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.okno->nastaveni()->moje_firma()->hasFocus(); }, 5000));
    // F1 to F4 do nothing without an own company; F5 stays on the settings.
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5}) {
        QTest::keyClick(o.cil(), k);
        EXPECT_EQ(o.okno->stranka(), Tstranka::settings);
    }
}

TEST(Hlavni_okno, FirstStartShowsTheRealWelcomeDialog)
{
    Okno o(false);
    o.okno->napojeni.uvitani = {};
    QString titulek;
    Odpovidac odpovidac([&](QWidget* w) {
        titulek = w->windowTitle();
        EXPECT_EQ(w->objectName(), QStringLiteral("TForm11"));
        QTest::mouseClick(static_cast<Dialog_uvitani*>(w)->zacneme(), Qt::LeftButton);
    });
    o.okno->Spustit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return odpovidac.odpovezeno() && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(titulek, QStringLiteral("Vítejte"));
}

TEST(Hlavni_okno, WithACompanyAllPagesAndFKeysSwitchWithATipForEachPage)
{
    Okno o(true);
    o.Spustit_okno();
    EXPECT_EQ(o.uvitani, 0);
    EXPECT_EQ(o.viditelne_zalozky().size(), 5);
    EXPECT_EQ(o.stav.aktualni_firma, QStringLiteral("CZ12345679"));
    ASSERT_TRUE(o.stav.firma.has_value());
    EXPECT_EQ(o.okno->lista()->firmy()->count(), 1);
    EXPECT_EQ(o.okno->lista()->firmy()->currentIndex(), 0);
    EXPECT_FALSE(o.stav.registr.faktury().empty());

    const Qt::Key klavesy[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F1};
    const Tstranka stranky[] = {Tstranka::customer_invoices, Tstranka::supplier_invoices, Tstranka::partners,
                                Tstranka::settings, Tstranka::invoice};
    std::vector<Tstranka> obnovene;
    o.okno->napojeni.obnovit_stranku = [&](Tstranka s) { obnovene.push_back(s); };
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(o.cil(), klavesy[i]);
        EXPECT_EQ(o.okno->stranka(), stranky[i]);
        // The tip shown is one of the tips of the new page.
        const QString tip = o.okno->lista()->text_tipu();
        const auto bit = stranka_bit(stranky[i]);
        const bool patri = std::any_of(o.stav.registr.tipy.begin(), o.stav.registr.tipy.end(), [&](const Ttip& t) {
            return Text_tipu(t, o.stav.interakce(), o.stav.datova_slozka) == tip && (t.stranky & bit);
        });
        const bool nektery = std::any_of(o.stav.registr.tipy.begin(), o.stav.registr.tipy.end(),
                                         [&](const Ttip& t) { return t.stranky & bit; });
        EXPECT_EQ(patri, nektery) << i << " " << tip.toStdString();
        EXPECT_EQ(o.okno->lista()->tip_je_odkaz(), tip.contains(QStringLiteral("web")));
    }
    EXPECT_EQ(obnovene,
              (std::vector<Tstranka>{Tstranka::customer_invoices, Tstranka::supplier_invoices, Tstranka::partners}));
    // With Alt an F key is not a page key.
    QTest::keyClick(o.cil(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_EQ(o.okno->stranka(), Tstranka::invoice);
    // The settings page always opens on its first section.
    o.okno->nastaveni()->Vybrat_sekci(2);
    QTest::keyClick(o.cil(), Qt::Key_F5);
    EXPECT_EQ(o.okno->nastaveni()->sekce(), 0);
}

TEST(Hlavni_okno, NextTipCyclesThroughThePageTips)
{
    Okno o(true);
    o.Spustit_okno();
    o.okno->Prepnout_na(Tstranka::settings);
    int tipu_stranky = 0;
    for (const Ttip& t : o.stav.registr.tipy)
        tipu_stranky += (t.stranky & stranka_bit(Tstranka::settings)) ? 1 : 0;
    ASSERT_GT(tipu_stranky, 1);
    QSet<QString> videne = {o.okno->lista()->text_tipu()};
    for (int i = 1; i < tipu_stranky; ++i) {
        o.okno->Dalsi_tip();
        videne.insert(o.okno->lista()->text_tipu());
    }
    EXPECT_EQ(videne.size(), tipu_stranky); // each tip once before any repeats
}

namespace {

struct Zavirani {
    const char* popis;
    Rozdelana_faktura faktura;
    bool s_firmou;
    const char* otazka;
};

} // namespace

TEST(Hlavni_okno, CloseQuestionNamesTheUnsavedInvoice)
{
    const Zavirani pripady[] = {
        // In the formal form of address, the program's default.
        {"nothing open", Rozdelana_faktura::zadna, true, "Opravdu si přejete ukončit program?"},
        {"new invoice", Rozdelana_faktura::nova, true, "Máte rozdělanou fakturu, opravdu si přejete ukončit program?"},
        {"edited invoice", Rozdelana_faktura::upravovana, true,
         "Máte upravovanou fakturu, opravdu si přejete ukončit program?"},
        // Without an own company the invoice page is hidden: nothing to name.
        {"no invoice page", Rozdelana_faktura::nova, false, "Opravdu si přejete ukončit program?"},
    };
    for (const Zavirani& c : pripady) {
        SCOPED_TRACE(c.popis);
        Okno o(c.s_firmou);
        o.Spustit_okno();
        o.okno->Nastavit_rozdelanou_fakturu(c.faktura);
        o.zpravy.odpoved = 1; // "Ne"
        QSignalSpy zavreno(o.okno.get(), &Hlavni_okno::zavreno);
        QTest::keyClick(o.cil(), Qt::Key_Escape);
        ASSERT_EQ(o.zpravy.zpravy.size(), 1u);
        const Zprava& z = o.zpravy.zpravy[0];
        EXPECT_EQ(z.text_zpravy, QString::fromUtf8(c.otazka));
        EXPECT_EQ(z.nazev_okna, QStringLiteral("Ukončení programu"));
        EXPECT_EQ(z.typ, Druh_zpravy::varovani);
        EXPECT_EQ(z.nazvy_tlacitek, (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Ne")}));
        EXPECT_TRUE(o.okno->isVisible());
        EXPECT_FALSE(o.okno->zavirani());
        EXPECT_EQ(zavreno.count(), 0);
    }
}

TEST(Hlavni_okno, ConfirmedCloseSavesTheSettingsAndEnds)
{
    for (const Qt::KeyboardModifiers mod :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        Okno o(false);
        o.Spustit_okno();
        QSignalSpy zavreno(o.okno.get(), &Hlavni_okno::zavreno);
        o.zpravy.odpoved = 0; // "Ano"
        const QString nastaveni = o.stav.datova_slozka + QStringLiteral("settings.ini");
        ASSERT_FALSE(QFileInfo::exists(nastaveni));
        QTest::keyClick(o.cil(), mod == Qt::ControlModifier ? Qt::Key_W : Qt::Key_Escape, mod);
        EXPECT_EQ(o.zpravy.zpravy.size(), 1u);
        EXPECT_TRUE(o.okno->zavirani());
        EXPECT_FALSE(o.okno->isVisible());
        EXPECT_TRUE(QFileInfo::exists(nastaveni)); // the next start is no first one
        // The next start tells an update from this version.
        EXPECT_EQ(Nacist_nastaveni_programu(o.stav.datova_slozka, o.tajemstvi).nastaveni.posledni_verze,
                  QString::fromLatin1(kVerze));
        EXPECT_TRUE(QTest::qWaitFor([&] { return zavreno.count() == 1; }, 20000));
        EXPECT_EQ(o.zpravy.zpravy.size(), 1u); // the granted close asks nothing more
    }
}

TEST(Hlavni_okno, CloseWaitsForTheLaterOfTheFinalRuns)
{
    Okno o(true);
    o.Spustit_okno();
    bool statistika = false, synchronizace_pri_ukonceni = false;
    o.okno->napojeni.odeslat_statistiku = [&] { return statistika = true; };
    o.okno->napojeni.ucet_nastaven = [] { return true; };
    o.okno->napojeni.synchronizovat = [&](bool ukonceni) { return synchronizace_pri_ukonceni = ukonceni; };
    QSignalSpy zavreno(o.okno.get(), &Hlavni_okno::zavreno);
    o.zpravy.odpoved = 0;
    o.okno->close();
    EXPECT_TRUE(statistika);
    EXPECT_TRUE(synchronizace_pri_ukonceni);
    auto* timer8 = o.okno->findChild<QTimer*>(QStringLiteral("Timer8"));
    EXPECT_FALSE(timer8->isActive());
    o.okno->Konec_zaverecneho_behu(); // the first run ends: still waiting
    QCoreApplication::processEvents();
    EXPECT_FALSE(timer8->isActive());
    EXPECT_EQ(zavreno.count(), 0);
    o.okno->Konec_zaverecneho_behu(); // the second: Timer8 closes the window
    EXPECT_TRUE(timer8->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return zavreno.count() == 1; }, 20000));
}

TEST(Hlavni_okno, DayRollOverRunsOnceADayChanges)
{
    Okno o(true);
    QDate den(2026, 12, 13);
    o.okno->hodiny = [&] { return QDateTime(den, QTime(12, 0)); };
    std::vector<bool> filtry;
    int upominky = 0, doklady = 0;
    o.okno->napojeni.datove_filtry = [&](bool spusteni) { filtry.push_back(spusteni); };
    o.okno->napojeni.upominky = [&] { ++upominky; };
    o.okno->napojeni.obnovit_novy_doklad = [&] { ++doklady; };
    o.Spustit_okno();
    EXPECT_TRUE(o.okno->findChild<QTimer*>(QStringLiteral("Timer4"))->isActive());
    EXPECT_EQ(filtry, std::vector<bool>{true});
    EXPECT_EQ(o.okno->posledni_den(), den);
    EXPECT_TRUE(QTest::qWaitFor([&] { return upominky == 1; }, 5000)); // Timer6 after the start

    o.okno->Kontrola_dne(); // same day: nothing
    EXPECT_EQ(filtry.size(), 1u);
    den = den.addDays(1);
    o.okno->Kontrola_dne();
    EXPECT_EQ(filtry, (std::vector<bool>{true, false}));
    EXPECT_EQ(upominky, 2);
    EXPECT_EQ(doklady, 2);
    EXPECT_EQ(o.okno->posledni_den(), den);
}

TEST(Hlavni_okno, BackgroundSynchronizationOnlyAfterTheUserLeft)
{
    Okno o(true);
    int behu = 0;
    o.okno->napojeni.synchronizovat = [&](bool ukonceni) {
        EXPECT_FALSE(ukonceni);
        ++behu;
        return true;
    };
    o.Spustit_okno();
    EXPECT_EQ(behu, 1); // the start sequence's run
    auto* t12 = o.okno->findChild<QTimer*>(QStringLiteral("Timer12"));
    auto* t13 = o.okno->findChild<QTimer*>(QStringLiteral("Timer13"));
    EXPECT_TRUE(t12->isActive());
    t12->setInterval(5);
    t12->start();
    // Still active: the periodic ticks start nothing.
    QSignalSpy tiky(t12, &QTimer::timeout);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tiky.count() >= 3; }, 5000));
    EXPECT_EQ(behu, 1);

    t13->setInterval(1);
    o.okno->Zmena_aktivity(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.okno->neaktivni(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return behu >= 2; }, 5000));
    o.okno->Zmena_aktivity(true);
    EXPECT_FALSE(o.okno->neaktivni());
    EXPECT_FALSE(t13->isActive());
    // The program's own synchronization window is no return of the user.
    o.okno->Zmena_aktivity(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.okno->neaktivni(); }, 5000));
    o.okno->Nastavit_okno_synchronizace(true);
    o.okno->Zmena_aktivity(true);
    EXPECT_TRUE(o.okno->neaktivni());
    t12->stop();
}

TEST(Hlavni_okno, EveryTipFitsTheBottomBar)
{
    Okno o(true);
    o.Spustit_okno();
    Spodni_lista* lista = o.okno->lista();
    const int misto = lista->contentsRect().height() - lista->layout()->contentsMargins().top()
                      - lista->layout()->contentsMargins().bottom();
    ASSERT_FALSE(o.stav.registr.tipy.empty());
    // As worded and as shown in either form of address, with this data folder.
    for (const bool tykani : {false, true}) {
        o.stav.Nastavit_tykani(tykani);
        for (const Ttip& tip : o.stav.registr.tipy) {
            for (const QString& text : {tip.text, Text_tipu(tip, o.stav.interakce(), o.stav.datova_slozka)}) {
                lista->Zobrazit_tip(text, false);
                QApplication::processEvents();
                const int misto_ted = lista->contentsRect().height() - lista->layout()->contentsMargins().top()
                                      - lista->layout()->contentsMargins().bottom();
                EXPECT_LE(lista->tip()->heightForWidth(lista->tip()->width()), std::max(misto, misto_ted))
                    << text.toStdString();
                // The company box and "O programu" stay inside the window.
                EXPECT_LE(lista->o_programu()->geometry().right(), lista->width());
            }
        }
    }
}

TEST(Hlavni_okno, FormOfAddressSwitchesAtOnceInTheTipTheHintAndTheMessages)
{
    Okno o(true);
    o.Spustit_okno();
    QTest::keyClick(o.cil(), Qt::Key_F5);
    ASSERT_EQ(o.okno->stranka(), Tstranka::settings);
    QLineEdit* moje_firma = o.okno->nastaveni()->moje_firma();
    // The formal form until the user chooses the informal one.
    EXPECT_FALSE(o.stav.tykani());
    EXPECT_EQ(moje_firma->placeholderText(), QStringLiteral("Zadejte IČ nebo název."));
    const QString formal = o.okno->lista()->text_tipu();
    const auto shown = std::find_if(o.stav.registr.tipy.begin(), o.stav.registr.tipy.end(), [&](const Ttip& t) {
        return Text_tipu(t, o.stav.interakce(), o.stav.datova_slozka) == formal;
    });
    ASSERT_NE(shown, o.stav.registr.tipy.end()) << formal.toStdString();
    EXPECT_NE(formal, shown->text) << "every tip of the settings page speaks to the user";

    // "Tykání:" switches the texts on show, and the next message.
    o.okno->Nastavit_tykani(true);
    EXPECT_TRUE(o.stav.tykani());
    EXPECT_EQ(moje_firma->placeholderText(), QStringLiteral("Zadej IČ nebo název."));
    EXPECT_EQ(o.okno->lista()->text_tipu(), Text_tipu(*shown, o.stav.interakce(), o.stav.datova_slozka));
    EXPECT_EQ(o.okno->lista()->text_tipu(),
              QString(shown->text)
                  .replace(QString::fromUtf8(kTip_datova_slozka),
                           QDir::toNativeSeparators(QDir::cleanPath(o.stav.datova_slozka))));
    o.zpravy.odpoved = 1; // "Ne"
    QTest::keyClick(o.cil(), Qt::Key_Escape);
    o.okno->Nastavit_tykani(false);
    EXPECT_EQ(moje_firma->placeholderText(), QStringLiteral("Zadejte IČ nebo název."));
    EXPECT_EQ(o.okno->lista()->text_tipu(), formal);
    QTest::keyClick(o.cil(), Qt::Key_Escape);
    ASSERT_EQ(o.zpravy.zpravy.size(), 2u);
    EXPECT_EQ(o.zpravy.zpravy[0].text_zpravy, QStringLiteral("Opravdu si přeješ ukončit program?"));
    EXPECT_EQ(o.zpravy.zpravy[1].text_zpravy, QStringLiteral("Opravdu si přejete ukončit program?"));
}

TEST(Hlavni_okno, DataTipNamesTheDataFolderOfThisRun)
{
    Okno o(true);
    o.Spustit_okno();
    QTest::keyClick(o.cil(), Qt::Key_F5);
    const QString slozka = QDir::toNativeSeparators(QDir::cleanPath(o.stav.datova_slozka));
    bool videno = false;
    for (std::size_t i = 0; i <= o.stav.registr.tipy.size() && !videno; ++i) {
        const QString tip = o.okno->lista()->text_tipu();
        videno = tip.startsWith(QStringLiteral("Všechna data najdete ve složce "));
        if (videno) {
            EXPECT_EQ(tip, QStringLiteral("Všechna data najdete ve složce ") + slozka
                               + QStringLiteral(". Složku s daty pravidelně zálohujte, třeba na flash disk."));
        }
        o.okno->Dalsi_tip();
    }
    EXPECT_TRUE(videno);
}

TEST(Hlavni_okno, CloseWithoutAKeyringSaysNothingAboutAPasswordNobodySet)
{
    // The secret store refuses everything, as on a desktop without a keyring.
    const struct {
        const char* popis;
        bool s_firmou;
        bool heslo_zadano; // a password entered in this run (refused where it was entered)
    } pripady[] = {
        {"first start", false, false},
        {"later start", true, false},
        {"password for this run only", true, true},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.popis);
        Okno o(c.s_firmou);
        o.tajemstvi.Nastavit_selhani(true);
        o.Spustit_okno();
        if (c.heslo_zadano) {
            o.stav.nastaveni.SMTP.heslo_pouzito = true;
            o.stav.nastaveni.SMTP.heslo = QStringLiteral("jen teď");
            EXPECT_FALSE(Ulozit_heslo_SMTP(o.stav.datova_slozka, o.stav.nastaveni.SMTP, o.tajemstvi).ok());
        }
        const int pozadavky = o.tajemstvi.pocet_pozadavku();
        QSignalSpy zavreno(o.okno.get(), &Hlavni_okno::zavreno);
        o.zpravy.odpoved = 0; // "Ano"
        QTest::keyClick(o.cil(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return zavreno.count() == 1; }, 20000));
        // Only the close question was asked; the keyring was left alone.
        ASSERT_EQ(o.zpravy.zpravy.size(), 1u);
        EXPECT_EQ(o.zpravy.zpravy[0].nazev_okna, QStringLiteral("Ukončení programu"));
        EXPECT_EQ(o.tajemstvi.pocet_pozadavku(), pozadavky);
        EXPECT_TRUE(QFileInfo::exists(o.stav.datova_slozka + QStringLiteral("settings.ini")));
    }
}

namespace {

// Records the function keys that got past the window to the control.
struct Prijate_klavesy : QObject {
    std::vector<int> klavesy;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k >= Qt::Key_F1 && k <= Qt::Key_F35)
                klavesy.push_back(k);
        }
        return false;
    }
};

} // namespace

TEST(Hlavni_okno, FunctionKeysGiveTheActivePageItsCommands)
{
    Okno o(true);
    o.Spustit_okno();
    std::vector<std::pair<Tstranka, Prikaz_stranky>> prikazy;
    o.okno->napojeni.prikaz_stranky = [&](Tstranka s, Prikaz_stranky p) {
        prikazy.emplace_back(s, p);
        return true;
    };
    QWidget* cil = o.cil();
    Prijate_klavesy prijate;
    cil->installEventFilter(&prijate);

    // The incoming register takes F10 to F12 as the outgoing one does; its
    // F9 is no command and goes on to the control.
    QTest::keyClick(cil, Qt::Key_F3);
    for (Qt::Key k : {Qt::Key_F10, Qt::Key_F11, Qt::Key_F12, Qt::Key_F9})
        QTest::keyClick(cil, k);
    using P = Prikaz_stranky;
    const Tstranka prichozi = Tstranka::supplier_invoices;
    EXPECT_EQ(prikazy, (std::vector<std::pair<Tstranka, P>>{
                           {prichozi, P::pouzit_pro_novou}, {prichozi, P::upravit}, {prichozi, P::smazat}}));
    EXPECT_EQ(prijate.klavesy, std::vector<int>{Qt::Key_F9});

    // On the invoice page F12 is "Další..."; with Alt it is nothing.
    prikazy.clear();
    prijate.klavesy.clear();
    QTest::keyClick(cil, Qt::Key_F1);
    QTest::keyClick(cil, Qt::Key_F12);
    QTest::keyClick(cil, Qt::Key_F12, Qt::AltModifier);
    EXPECT_EQ(prikazy, (std::vector<std::pair<Tstranka, P>>{{Tstranka::invoice, P::dalsi}}));
    EXPECT_EQ(prijate.klavesy, std::vector<int>{Qt::Key_F12});

    // The settings page's F6 to F9 choose its sections; the pages' hook is not asked.
    prikazy.clear();
    QTest::keyClick(cil, Qt::Key_F5);
    for (int i : {3, 1, 2, 0}) {
        QTest::keyClick(cil, Qt::Key(Qt::Key_F6 + i));
        EXPECT_EQ(o.okno->nastaveni()->sekce(), i);
    }
    QTest::keyClick(cil, Qt::Key_F10); // no command there
    EXPECT_TRUE(prikazy.empty());

    // Nothing while the window is disabled.
    o.okno->setEnabled(false);
    QTest::keyClick(cil, Qt::Key_F2);
    QTest::keyClick(cil, Qt::Key_F8);
    EXPECT_EQ(o.okno->stranka(), Tstranka::settings);
    EXPECT_EQ(o.okno->nastaveni()->sekce(), 0);
    o.okno->setEnabled(true);
    cil->removeEventFilter(&prijate);
}

TEST(Hlavni_okno, AltF4ClosesThroughTheQuestionAndPageChangeForgetsTheMenu)
{
    Okno o(true);
    o.Spustit_okno();
    QTest::keyClick(o.cil(), Qt::Key_F2);
    o.okno->prepinac_menu().Menu_otevreno();
    QTest::keyClick(o.cil(), Qt::Key_F3);
    EXPECT_FALSE(o.okno->menu_otevreno());

    o.zpravy.odpoved = 1; // "Ne"
    QTest::keyClick(o.cil(), Qt::Key_F4, Qt::AltModifier);
    ASSERT_EQ(o.zpravy.zpravy.size(), 1u);
    EXPECT_EQ(o.zpravy.zpravy[0].nazev_okna, QStringLiteral("Ukončení programu"));
    EXPECT_EQ(o.okno->stranka(), Tstranka::supplier_invoices); // no page key
    EXPECT_TRUE(o.okno->isVisible());
}

TEST(Hlavni_okno, StartAfterAnUpdateShowsWhatIsNewOtherwiseChecksTheVersion)
{
    struct Pripad {
        const char* popis;
        bool s_firmou;
        const char* posledni_verze;
        int nove_verze, kontroly, synchronizace;
    };
    const Pripad pripady[] = {
        {"first start: the welcome only", false, kVerze, 0, 0, 0},
        {"updated", true, "2608291", 1, 0, 0},
        {"saved by a version without last_version", true, nullptr, 1, 0, 0},
        {"same version", true, kVerze, 0, 1, 1},
        {"a newer version saved last", true, "2701010", 0, 1, 1},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        Okno o(c.s_firmou, c.posledni_verze);
        int kontroly = 0, synchronizace = 0;
        o.okno->napojeni.zjistit_verzi = [&] { ++kontroly; };
        o.okno->napojeni.synchronizovat = [&](bool) { return ++synchronizace > 0; };
        o.Spustit_okno();
        EXPECT_EQ(o.nove_verze, c.nove_verze);
        EXPECT_EQ(kontroly, c.kontroly);
        EXPECT_EQ(synchronizace, c.synchronizace);
        EXPECT_EQ(o.uvitani, c.s_firmou ? 0 : 1);
        EXPECT_FALSE(o.okno->nova_verze_k_zobrazeni()); // shown once
    }
}

TEST(Hlavni_okno, UpdatedStartShowsTheRealNewVersionDialog)
{
    Okno o(true, "2608291");
    o.okno->napojeni.nova_verze = {};
    QString verze, co_je_nove;
    Odpovidac odpovidac([&](QWidget* w) {
        auto* d = qobject_cast<Dialog_nove_verze*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->parentWidget(), o.okno.get());
        verze = d->verze()->text();
        co_je_nove = d->co_je_nove()->text();
        QTest::keyClick(d, Qt::Key_Return);
    });
    o.okno->Spustit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return odpovidac.odpovezeno() && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(verze, Verze_s_datem(QString::fromLatin1(kVerze)));
    EXPECT_EQ(co_je_nove, QString::fromUtf8(kCo_je_nove));
    EXPECT_TRUE(o.okno->isEnabled());
}

TEST(Hlavni_okno, AboutDialogShowsTheVersionStatusOnceTheCheckEnds)
{
    Okno o(true);
    o.Spustit_okno();
    int kontroly = 0;
    Stav_verze vysledek = Stav_verze::nezjisten;
    o.okno->napojeni.aktualizovat_program = [] {};
    o.okno->napojeni.zjistit_verzi = [&] {
        ++kontroly;
        o.stav.stav_verze = vysledek;
        o.okno->Konec_zjisteni_verze(); // Timer5 shows it
    };
    struct Pripad {
        Stav_verze stav;
        const char* text;
        const char* tlacitko; // nullptr: hidden
    };
    const Pripad pripady[] = {
        {Stav_verze::zastarala, "Verze není aktuální.", "Aktualizovat"},
        {Stav_verze::aktualni, "Verze je aktuální.", nullptr},
        {Stav_verze::chyba, "Nepodařilo se zjistit aktuální verzi.", "Zjistit verzi"},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.text);
        o.stav.stav_verze = Stav_verze::nezjisten;
        vysledek = c.stav;
        const int pred = kontroly;
        Odpovidac odpovidac([&](QWidget* w) {
            auto* d = qobject_cast<Dialog_o_programu*>(w);
            ASSERT_NE(d, nullptr);
            // Opened before any check: the check starts and its end shows the status.
            EXPECT_TRUE(QTest::qWaitFor([&] { return d->stav()->text() == QString::fromUtf8(c.text); }, 5000));
            EXPECT_EQ(kontroly, pred + 1);
            EXPECT_TRUE(d->stav()->isVisibleTo(d));
            EXPECT_EQ(d->zjistit()->isVisibleTo(d), c.tlacitko != nullptr);
            if (c.tlacitko) {
                EXPECT_EQ(d->zjistit()->text(), QString::fromUtf8(c.tlacitko));
                EXPECT_TRUE(d->zjistit()->isEnabled()); // the window has been shown
            }
            d->reject();
        });
        o.okno->Zobrazit_O_programu();
        EXPECT_TRUE(odpovidac.odpovezeno());
    }

    // With the status known, opening the dialog checks nothing and shows it at once.
    const int pred = kontroly;
    QString text;
    Odpovidac znovu([&](QWidget* w) {
        text = static_cast<Dialog_o_programu*>(w)->stav()->text();
        static_cast<QDialog*>(w)->reject();
    });
    o.okno->Zobrazit_O_programu();
    EXPECT_EQ(text, QStringLiteral("Nepodařilo se zjistit aktuální verzi."));
    EXPECT_EQ(kontroly, pred);
}

TEST(Hlavni_okno, AboutDialogOffersNoVersionButtonWhileTheProgramCannotCheck)
{
    // The program as it is: no version check, no update.
    Okno o(true);
    o.Spustit_okno();
    ASSERT_FALSE(o.okno->napojeni.zjistit_verzi);
    bool videno = false;
    Odpovidac odpovidac([&](QWidget* w) {
        auto* d = qobject_cast<Dialog_o_programu*>(w);
        ASSERT_NE(d, nullptr);
        videno = true;
        EXPECT_FALSE(d->zjistit()->isVisibleTo(d)) << "a button that would do nothing";
        EXPECT_FALSE(d->stav()->isVisibleTo(d));
        EXPECT_TRUE(d->zavrit()->isVisibleTo(d));
        EXPECT_TRUE(d->zavrit()->hasFocus());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(o.okno->lista()->o_programu(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return odpovidac.odpovezeno() && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_TRUE(videno);
    EXPECT_EQ(o.stav.stav_verze, Stav_verze::nezjisten);
}

TEST(Hlavni_okno, RateHistoryAtStartAndTheUpdateWhenTheCompanyLoads)
{
    FakeHttpServer server([](const FakeRequest& r) {
        FakeReply odpoved;
        odpoved.headers = {{"Content-Type", "text/plain; charset=UTF-8"}};
        if (r.path == "/ex/stazeni_kurzu.php")
            odpoved.body = "OK 20261211 2\nEUR|20261211|24.315\nUSD|20261211|21.870\n";
        else
            odpoved.status = 404;
        return odpoved;
    });
    // The history the last run left is read at start, before any update.
    Okno o(true, kVerze, [](const Docasny_program& p) {
        p.Zapsat(p.data() + QStringLiteral("currency_conversion_history.dat"), "CZK;EUR;20261201;24,5\r\n");
    });
    const Tmena* eur = o.stav.registr.Najit_menu(QStringLiteral("EUR"));
    const Tmena* usd = o.stav.registr.Najit_menu(QStringLiteral("USD"));
    ASSERT_TRUE(eur && usd);
    ASSERT_EQ(eur->kurz.size(), 1u);
    EXPECT_EQ(eur->kurz[0].hodnota, Money::fromUnits(245000));
    EXPECT_TRUE(usd->kurz.empty());

    // The company loads with the window: the update runs, the program has
    // the new rates and the history file keeps both days.
    o.stav.adresa_sluzby = server.url(QString());
    o.Spustit_okno();
    EXPECT_TRUE(QTest::qWaitFor([&] { return usd->kurz.size() == 1; }, 20000));
    ASSERT_EQ(eur->kurz.size(), 2u);
    EXPECT_EQ(eur->kurz[1].hodnota, Money::fromUnits(243150));
    EXPECT_EQ(eur->kurz[1].datum.toQDate(), QDate(2026, 12, 11));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(o.program.data() + QStringLiteral("currency_conversion_history.dat"));
            return f.open(QIODevice::ReadOnly)
                   && f.readAll() == "CZK;EUR;20261201;24,5\r\nCZK;EUR;20261211;24,315\r\nCZK;USD;20261211;21,87\r\n";
        },
        5000));
    for (const Zprava& z : o.zpravy.zpravy)
        ADD_FAILURE() << z.nazev_okna.toStdString() << ": " << z.text_zpravy.toStdString();
}

namespace {

// The controls of the window that a user cannot reach whole: lying outside
// the window, or squeezed below what their text needs. A control inside a
// scrolling area is reached by scrolling, so there it only has to lie inside
// the area's content.
QStringList Nedostupne_prvky(QWidget* okno)
{
    QStringList vadne;
    auto popis = [](QWidget* w) {
        QString text = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text += QStringLiteral(" \"") + b->text() + u'"';
        if (auto* t = qobject_cast<QTabBar*>(w); t && t->count() > 0)
            text += QStringLiteral(" \"") + t->tabText(0) + QStringLiteral("\"… of %1").arg(t->count());
        return text;
    };
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(okno) || w->isWindow())
            continue;
        QWidget* rodic = w->parentWidget();
        // The parts of a combo box, a spin box or a list are theirs.
        if (qobject_cast<QComboBox*>(rodic) || qobject_cast<QAbstractSpinBox*>(rodic) || qobject_cast<QTabBar*>(rodic))
            continue;
        const bool prvek = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                           || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                           || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QTabBar*>(w);
        if (!prvek)
            continue;
        // The nearest scrolling area whose content holds it.
        QAbstractScrollArea* oblast = nullptr;
        for (QWidget* p = rodic; p && p != okno; p = p->parentWidget())
            if (auto* a = qobject_cast<QAbstractScrollArea*>(p); a && a->viewport()->isAncestorOf(w)) {
                oblast = a;
                break;
            }
        if (oblast && qobject_cast<QAbstractItemView*>(oblast))
            continue; // an editor inside a table
        QWidget* ramec = okno;
        if (auto* posuv = qobject_cast<QScrollArea*>(oblast); posuv && posuv->widget())
            ramec = posuv->widget();
        else if (oblast)
            ramec = oblast->viewport();
        const QRect misto(w->mapTo(ramec, QPoint(0, 0)), w->size());
        if (!ramec->rect().contains(misto))
            vadne << popis(w) + QStringLiteral(" lies outside");
        // A button's or a date's text is cut when the control is smaller than
        // its text needs (an edit's or a list's size hint is that of the
        // longest possible value, so they are left out).
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            if (t->count() > 0 && t->tabRect(t->count() - 1).right() >= t->width())
                vadne << popis(w) + QStringLiteral(" hides some tabs");
            continue;
        }
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QDateEdit*>(w))
            continue;
        const QSize nejmene = w->minimumSizeHint();
        if (w->width() < nejmene.width() || w->height() < nejmene.height())
            vadne << popis(w)
                         + QStringLiteral(" is squeezed: %1x%2 for %3x%4")
                               .arg(w->width())
                               .arg(w->height())
                               .arg(nejmene.width())
                               .arg(nejmene.height());
    }
    return vadne;
}

} // namespace

// A 1024 × 600 netbook: the window fits it (with its frame, and with a task
// bar too), can be made that small, and at that size, at the smallest size
// and at the usual one every page (every section of the settings) shows each
// of its controls whole or in a scrolling area.
TEST(Hlavni_okno, FitsA1024x600ScreenWithEveryPageWhole)
{
    Okno o(true);
    o.Spustit_okno();
    Hlavni_okno& w = *o.okno;
    for (const QSize dostupne : {QSize(1024, 600), QSize(1024, 560)}) {
        const Velikost_okna v =
            Urcit_velikost_okna(dostupne.width(), dostupne.height(), 16, Hlavni_okno::kRam_vysky, 0);
        EXPECT_LE(v.sirka + 16, dostupne.width());
        EXPECT_LE(v.vyska + Hlavni_okno::kRam_vysky, dostupne.height());
        EXPECT_LE(w.minimumWidth() + 16, dostupne.width());
        EXPECT_LE(w.minimumHeight() + Hlavni_okno::kRam_vysky, dostupne.height());
    }
    const Velikost_okna netbook = Urcit_velikost_okna(1024, 600, 16, Hlavni_okno::kRam_vysky, 0);
    for (const QSize velikost : {QSize(netbook.sirka, netbook.vyska), w.minimumSize(), QSize(1017, 654)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(velikost.width()).arg(velikost.height()).toStdString());
        w.resize(velikost);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == velikost; }, 2000));
        // Every page fits the window as it is: the layout squeezes nothing.
        const QSize potreba = w.centralWidget()->minimumSizeHint();
        EXPECT_LE(potreba.width(), w.centralWidget()->width());
        EXPECT_LE(potreba.height(), w.centralWidget()->height());
        const Qt::Key klavesy[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(o.cil(), klavesy[i]);
            ASSERT_EQ(o.okno->stranka(), static_cast<Tstranka>(i));
            const Qt::Key sekce[] = {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
            for (int j = 0; j < (i == 4 ? 4 : 1); ++j) {
                if (i == 4)
                    QTest::keyClick(o.cil(), sekce[j]);
                QApplication::processEvents();
                const QStringList vadne = Nedostupne_prvky(&w);
                EXPECT_TRUE(vadne.isEmpty()) << "page " << i << " section " << j << ":\n"
                                             << vadne.join(u'\n').toStdString();
            }
        }
        // The tab bar and the bottom bar are whole on the window.
        EXPECT_TRUE(w.rect().contains(QRect(w.lista()->mapTo(&w, QPoint()), w.lista()->size())));
        EXPECT_TRUE(
            w.rect().contains(QRect(w.stranky()->tabBar()->mapTo(&w, QPoint()), w.stranky()->tabBar()->size())));
    }
}

// The rate service trickles its answer a byte at a time, so the update never
// falls silent: the user closes the program ("Ano" to the question), and the
// window, which waits for its background calls as it goes, is gone within
// seconds. Before, the update held the process in its retries for an hour.
TEST(Hlavni_okno, AClosedProgramDoesNotWaitForATricklingService)
{
    FakeHttpServer server([](const FakeRequest& r) {
        FakeReply odpoved;
        if (r.path == "/ex/stazeni_kurzu.php") {
            odpoved.headers = {{"Content-Type", "text/plain; charset=UTF-8"}};
            odpoved.body = "OK 20261211 2\nEUR|20261211|24.315\n" + QByteArray(4000, ' ');
            odpoved.trickle = std::chrono::milliseconds(300);
        } else {
            odpoved.status = 404;
        }
        return odpoved;
    });
    Okno o(true);
    o.stav.adresa_sluzby = server.url(QString());
    o.Spustit_okno();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() >= 1; }, 20000));
    QTest::qWait(1500); // the answer has begun to trickle

    QElapsedTimer hodiny;
    hodiny.start();
    o.zpravy.odpoved = 0; // "Ano" to the close question
    bool zavreno = false;
    QObject::connect(o.okno.get(), &Hlavni_okno::zavreno, [&] { zavreno = true; });
    o.okno->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return zavreno; }, 10000));
    o.okno.reset(); // the program's end: the window goes with its runs
    EXPECT_LT(hodiny.elapsed(), 10000);
    for (const Zprava& z : o.zpravy.zpravy)
        EXPECT_EQ(z.nazev_okna, QString::fromUtf8(kTitulek_ukonceni)) << "nothing but the close question";
}
