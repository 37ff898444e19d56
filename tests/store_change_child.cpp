// A child process for the crash tests of changes that span several files: it
// loads the company of a data folder as the program does at start, makes one
// change through the document store and exits. The test kills it (or fills
// its disk) at a chosen step and then reads the folder as the next start
// does.
//
//   store_change_child rename <data folder> <partner ID>
//   store_change_child pay    <data folder> <proforma number>
//   store_change_child unpay  <data folder> <proforma number>   (answers "Smazat")
//   store_change_child delete <data folder> <document number>
//
// Exit code 0: the change was made; 1: it was refused with an error.

#include "app/app_context.h"
#include "app/payments.h"
#include "support/pdf_tools.h"
#include "support/scripted_interaction.h"

#include <QDateTime>

#include <cstdio>

using namespace zel;

int main(int argc, char** argv)
{
    // The document fonts come with the application object (offscreen).
    const Pisma_dokladu& fonts = test::documentFonts();
    if (argc != 4) {
        std::fprintf(stderr, "usage: store_change_child rename|pay|unpay|delete DATA ARG\n");
        return 2;
    }
    const QString op = QString::fromLocal8Bit(argv[1]);
    QString data = QString::fromLocal8Bit(argv[2]);
    if (!data.endsWith(u'/'))
        data += u'/';
    const QString arg = QString::fromUtf8(argv[3]);

    test::Skriptovana_interakce user;
    Kontext_aplikace app;
    app.Nastavit_interakci(user);
    if (!app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), data).ok())
        return 2;
    app.Nacist_data_programu();
    if (!app.Nacist_vychozi_firmu().ok())
        return 2;

    const DateTime now = DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 7)));
    const Parametry_zaplaceni params{now, fonts};
    Result<void> done;
    if (op == QLatin1String("rename")) {
        done = app.sklad.Zmenit_udaje_partnera(
            arg, [](Tfirma& f) { f.nazev = QStringLiteral("Přejmenovaný odběratel s.r.o."); }, now);
    } else if (op == QLatin1String("pay") || op == QLatin1String("unpay")) {
        const bool pay = op == QLatin1String("pay");
        user.odpovedi = {0}; // "Smazat" when asked about the settling invoice
        auto paid = Zaplaceni_faktury(app, Tsmer::odchozi, arg, pay ? Tstav_zaplaceni::Zaplacena() : Tstav_zaplaceni(),
                                      Money(), params);
        if (!paid)
            done = fail(paid.error());
        else if (!paid->vyuctovani.chyba.isEmpty())
            done = fail(paid->vyuctovani.chyba);
    } else if (op == QLatin1String("delete")) {
        Zmena_dokladu z;
        z.Smazat_fakturu(Tsmer::odchozi, arg);
        done = app.sklad.Provest(std::move(z), now);
    } else {
        return 2;
    }
    if (!done) {
        std::fprintf(stderr, "%s\n", qPrintable(done.error()));
        return 1;
    }
    return 0;
}
