// Changes through the document store on large companies, each beside a
// reference measured in the same run:
//
// 1. A payment on a company of 20,000 documents and 1,000 partners, with the
//    outgoing and incoming register models and the partner model following:
//    the whole payment (the document's file written, the registry changed,
//    the row, summary and partner sums updated) against the same change
//    made in the registry alone with the same models following.
// 2. Renaming a partner with 1,000 documents: the change through the store
//    (every file staged, the journal, the renames) against writing the same
//    files one by one, each atomically, with no journal.
//
//   bench_store [INVOICES] [PARTNERS] [RENAMED PARTNER'S DOCUMENTS]

#include "app/app_context.h"
#include "app/payments.h"
#include "models/invoice_register_model.h"
#include "models/partner_model.h"
#include "store/atomic_file.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace zel;

namespace {

struct Times {
    double median_ms = 0;
    double max_ms = 0;
};

Times timeEach(int n, const std::function<void(int)>& change)
{
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        change(i);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

bool writeCompany(const QString& program, const QString& data, int invoices, int partners)
{
    Registr r;
    Nacist_referencni_data(r, program);
    Kontext_uloziste ctx{r, data, {}};
    Parametry_dema p;
    p.faktury = invoices;
    p.partneri = partners;
    std::fprintf(stderr, "writing %d invoices and %d partners...\n", invoices, partners);
    return Zapsat_demo(ctx, p).ok();
}

struct Program {
    test::Skriptovana_interakce user;
    Kontext_aplikace app;
    bool load(const QString& program, const QString& data)
    {
        app.Nastavit_interakci(user);
        if (!app.Urcit_slozky(program, data).ok())
            return false;
        app.Nacist_data_programu();
        return app.Nacist_vychozi_firmu().ok();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int invoices = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int partners = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int renamed = argc > 3 ? std::atoi(argv[3]) : 1000;
    const QString program = QCoreApplication::applicationDirPath();
    const DateTime now = DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));

    // 1. Payments.
    {
        QTemporaryDir dir;
        const QString data = dir.path() + u'/';
        if (!writeCompany(program, data, invoices, partners))
            return 1;
        Program p;
        if (!p.load(program, data))
            return 1;
        Registr& r = p.app.registr;
        Model_faktur outgoing(r, Tsmer::odchozi);
        Model_faktur incoming(r, Tsmer::prichozi);
        Model_partneru partner_model(r);
        QStringList numbers;
        for (const Tfaktura* f : r.faktury())
            if (f->smer == Tsmer::odchozi && f->typ == Ttyp_dokladu::bezna)
                numbers << f->cislo;
        const auto middle = [&](int i) { return numbers[(numbers.size() / 2 + i * 7) % numbers.size()]; };
        const Parametry_zaplaceni params{now, {}};
        const int n = 300;
        const Times alone = timeEach(n, [&](int i) {
            r.Zmenit_fakturu(Tsmer::odchozi, middle(i), [&](Tfaktura& f) {
                f.zaplacena = f.zaplacena.Je_zaplacena() ? Tstav_zaplaceni() : Tstav_zaplaceni::Zaplacena();
            });
        });
        const Times paid = timeEach(n, [&](int i) {
            const Tfaktura* f = r.Najit_fakturu(Tsmer::odchozi, middle(i));
            const Tstav_zaplaceni stav = f->zaplacena.Je_zaplacena() ? Tstav_zaplaceni() : Tstav_zaplaceni::Zaplacena();
            if (!Zaplaceni_faktury(p.app, Tsmer::odchozi, middle(i), stav, Money(), params))
                std::fprintf(stderr, "a payment failed\n");
        });
        std::printf("payment on %zu documents, %zu partners (outgoing register %d rows, partner model %d rows "
                    "following):\n",
                    r.faktury().size(), r.partneri().size(), outgoing.rowCount(), partner_model.rowCount());
        std::printf("  reference: the registry change alone   median %7.3f ms   max %7.3f ms\n", alone.median_ms,
                    alone.max_ms);
        std::printf("  the payment through the store          median %7.3f ms   max %7.3f ms   (%.1fx the reference)\n",
                    paid.median_ms, paid.max_ms, paid.median_ms / alone.median_ms);
    }

    // 2. Renaming a partner with many documents.
    {
        QTemporaryDir dir;
        const QString data = dir.path() + u'/';
        if (!writeCompany(program, data, renamed, 1))
            return 1;
        Program p;
        if (!p.load(program, data))
            return 1;
        const Tpartner* partner = p.app.registr.partneri().front();
        int documents = 0;
        for (const Tfaktura* f : p.app.registr.faktury())
            documents += f->partner == partner;
        QElapsedTimer t;
        t.start();
        const Result<void> done = p.app.sklad.Zmenit_udaje_partnera(
            partner->ID, [](Tfirma& f) { f.nazev = QStringLiteral("Přejmenovaný odběratel s.r.o."); }, now);
        const double store_ms = t.nsecsElapsed() / 1e6;
        if (!done) {
            std::fprintf(stderr, "%s\n", qPrintable(done.error()));
            return 1;
        }
        // The reference: the same number of files of the same sizes, each
        // written atomically on its own.
        std::vector<std::pair<QString, QByteArray>> files;
        QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String(".xml")) && !path.endsWith(QLatin1String(".dat")))
                continue;
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                files.emplace_back(path, f.readAll());
        }
        t.restart();
        int written = 0;
        for (const auto& [path, bytes] : files)
            written += Zapsat_datovy_soubor(data, path, bytes).ok();
        const double plain_ms = t.nsecsElapsed() / 1e6;
        std::printf("renaming a partner with %d documents:\n", documents);
        std::printf("  reference: %d files written atomically one by one, no journal   %8.1f ms\n", written, plain_ms);
        std::printf("  the rename through the store (staged, journal, renames)         %8.1f ms   (%.2fx the "
                    "reference)\n",
                    store_ms, store_ms / plain_ms);
    }
    return 0;
}
