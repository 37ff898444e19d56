// The program's entry: one instance per user, the start-up password, the
// loading, then the main window and its event loop until it closes.

#include "app/command_line.h"
#include "store/keychain_secret_store.h"
#include "ui/main_window.h"
#include "dialogs/message_dialog.h"
#include "ui/program_logo.h"
#include "ui/qt_translation.h"
#include "ui/screenshot_mode.h"
#include "ui/single_instance.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvarinka"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs and buttons in Czech; in English when the translation
    // is not installed.
    zel::ui::Nacist_preklad_Qt(app);
    // The password dialog comes before the main window: the icon is the
    // application's from the start.
    QApplication::setWindowIcon(zel::ui::Ikona_Zelvarinky());

    zel::ui::Snimkovac::Z_prostredi(&app);

    zel::ui::Jedina_instance instance;
    if (!instance.Ziskat()) {
        // Another run holds the data: it may be open, or still ending its
        // work after its window closed. The user hears which, instead of a
        // start that does nothing.
        zel::ui::Interakce_okna interakce;
        interakce.Oznamit(QStringLiteral("Zelvarinka"), zel::ui::Text_druheho_spusteni(), zel::Druh_zpravy::informace);
        return 0;
    }

    zel::Uloziste_tajemstvi_klicenky klicenka;
    zel::ui::Stav_programu stav;
    stav.tajemstvi = &klicenka;
    stav.Nastavit_interakci(std::make_unique<zel::ui::Interakce_okna>(&stav.meritko));
    const zel::Volby_programu prikaz = zel::Precist_volby_programu(QCoreApplication::arguments().mid(1),
                                                                   qEnvironmentVariable(zel::kPromenna_datove_slozky));
    if (!prikaz.chyba.isEmpty()) {
        stav.interakce().Oznamit(QStringLiteral("Zelvarinka"), prikaz.chyba, zel::Druh_zpravy::chyba);
        return 2;
    }
    zel::ui::Volby_startu volby;
    volby.slozka_programu = QCoreApplication::applicationDirPath();
    volby.datova_slozka = prikaz.datova_slozka;
    if (zel::ui::Spustit(stav, volby) == zel::ui::Vysledek_startu::konec)
        return 0;

    zel::ui::Hlavni_okno okno(stav);
    QObject::connect(&okno, &zel::ui::Hlavni_okno::zavreno, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    okno.Spustit();
    return app.exec();
}
