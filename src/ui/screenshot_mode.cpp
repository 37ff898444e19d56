// Pictures of the real windows for checking the layout by eye: the program
// photographs itself (a widget grab has no window manager to depend on) and
// answers its own dialogs so that a script can run it unattended.

#include "ui/screenshot_mode.h"

#include "registers/register_page.h"
#include "settings/settings_page.h"
#include "ui/main_window.h"
#include "ui/screenshot_invoices.h"
#include "workflow/invoice_page.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace zel::ui {

Snimkovac* Snimkovac::Z_prostredi(QObject* rodic)
{
    const QString predpona = qEnvironmentVariable("ZELVARINKA_SCREENSHOTS");
    return predpona.isEmpty() ? nullptr : new Snimkovac(predpona, rodic);
}

Snimkovac::Snimkovac(QString predpona, QObject* rodic) : QObject(rodic), m_predpona(std::move(predpona))
{
    QDir().mkpath(QFileInfo(m_predpona + QStringLiteral("x")).absolutePath());
    m_casovac = new QTimer(this);
    m_casovac->setInterval(300);
    connect(m_casovac, &QTimer::timeout, this, &Snimkovac::Krok);
    m_casovac->start();
}

void Snimkovac::Ulozit(QWidget* okno, const QString& jmeno)
{
    okno->grab().save(m_predpona + jmeno + QStringLiteral(".png"));
}

void Snimkovac::Krok()
{
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        const QString jmeno = dialog->objectName();
        if (jmeno == QLatin1String("TForm10")) {
            Ulozit(dialog, QStringLiteral("password"));
            dialog->reject(); // one wrong attempt: the program ends
        } else if (jmeno == QLatin1String("TForm11")) {
            Ulozit(dialog, QStringLiteral("welcome"));
            dialog->accept();
        } else if (jmeno == QLatin1String("TForm15")) {
            Ulozit(dialog, QStringLiteral("new-version"));
            dialog->accept();
        } else if (jmeno == QLatin1String("TForm6")) {
            Ulozit(dialog, QStringLiteral("company-editor"));
            dialog->reject();
        } else if (jmeno == QLatin1String("TForm7")) {
            Ulozit(dialog, QStringLiteral("bank-account"));
            dialog->reject();
        } else if (jmeno == QLatin1String("TForm5")) {
            Ulozit(dialog, QStringLiteral("about"));
            dialog->reject();
        } else if (jmeno == QLatin1String("TForm3")) {
            // The payment dialog over its row: the screen as the user sees it.
            if (QScreen* obrazovka = dialog->screen())
                obrazovka->grabWindow(0).save(m_predpona + QStringLiteral("payment.png"));
            Ulozit(dialog, QStringLiteral("payment-dialog"));
            dialog->reject();
        } else if (jmeno == QLatin1String("Zobrazit_zpravu")) {
            Ulozit(dialog, m_faze == 2 ? QStringLiteral("close-question") : QStringLiteral("message"));
            dialog->reject(); // the default-and-cancel answer ("Ne" for the close question)
            if (m_faze == 2)
                m_faze = 3;
        }
        return;
    }
    Hlavni_okno* okno = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<Hlavni_okno*>(w); o && o->isVisible() && o->isEnabled())
            okno = o;
    if (!okno)
        return;
    switch (m_faze) {
    case 0: {
        const char* nazvy[] = {"page-1-invoice", "page-2-customer-invoices", "page-3-supplier-invoices",
                               "page-4-partners", "page-5-settings"};
        for (int i = 0; i < okno->stranky()->count(); ++i) {
            if (!okno->stranky()->isTabVisible(i))
                continue;
            okno->Prepnout_na(static_cast<Tstranka>(i));
            if (static_cast<Tstranka>(i) == Tstranka::invoice) {
                // A document of every type and direction, then the page as
                // the tour of the pages shows it: the company's first issued
                // invoice with items.
                Vyfotit_doklady(*okno, [&](const QString& jmeno) { Ulozit(okno, jmeno); });
                for (const Tfaktura* f : okno->stav().registr.faktury())
                    if (f->smer == Tsmer::odchozi && !f->polozky.empty() && f->partner) {
                        okno->faktura()->Otevrit_doklad(f->smer, f->cislo);
                        break;
                    }
            }
            QApplication::processEvents();
            if (static_cast<Tstranka>(i) != Tstranka::settings) {
                Ulozit(okno, QString::fromLatin1(nazvy[i]));
                continue;
            }
            // Every section of the settings page.
            for (int sekce = 0; sekce < okno->nastaveni()->seznam()->count(); ++sekce) {
                okno->nastaveni()->Vybrat_sekci(sekce);
                QApplication::processEvents();
                Ulozit(okno, QStringLiteral("%1-%2").arg(QString::fromLatin1(nazvy[i])).arg(sekce + 1));
            }
            okno->nastaveni()->Vybrat_sekci(0);
        }
        m_faze = okno->Je_stranka_viditelna(Tstranka::customer_invoices) ? 7 : 4;
        break;
    }
    case 7: {
        // The payment dialog of the outgoing register's selected row.
        m_faze = 4;
        okno->Prepnout_na(Tstranka::customer_invoices);
        Stranka_registru* registr = okno->registr(Tsmer::odchozi);
        const QString cislo = registr->Vybrane_cislo();
        if (!cislo.isEmpty())
            QTimer::singleShot(0, registr, [registr, cislo] { registr->Zaplatit_dialogem(cislo); });
        break;
    }
    case 4:
    case 5: {
        // The company editor ("Upravit údaje", or "Zadat ručně..." without a
        // company), then the bank-account dialog, from the settings page.
        okno->Prepnout_na(Tstranka::settings);
        const char* tlacitka[] = {"Button_upravit_udaje", "Button_zadat_rucne", "Button_pridat_ucet"};
        const int od = m_faze == 4 ? 0 : 2;
        m_faze = m_faze == 4 ? 5 : 1;
        for (int i = od; i < 3; ++i) {
            auto* b = okno->nastaveni()->findChild<QPushButton*>(QString::fromLatin1(tlacitka[i]));
            if (b && b->isVisible() && b->isEnabled()) {
                QTimer::singleShot(0, b, &QPushButton::click);
                break;
            }
        }
        break;
    }
    case 1:
        m_faze = 6;
        QTimer::singleShot(0, okno, &Hlavni_okno::Zobrazit_O_programu);
        break;
    case 6:
        m_faze = 2;
        QTimer::singleShot(0, okno, &QWidget::close);
        break;
    case 3:
        m_casovac->stop();
        QCoreApplication::exit(0);
        break;
    default:
        break;
    }
}

} // namespace zel::ui
