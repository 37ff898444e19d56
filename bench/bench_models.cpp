// The pages' item models over a large company: a generated company (20,000
// documents and 1,000 partners by default) is written through the store and
// loaded with Nacist_moji_firmu; in the same run the register models of both
// directions and the partner model are built over it, and single changes are
// applied through the registry while all three models follow it. Reports
// the load time beside the build times and the time of one change.
//
//   bench_models [INVOICES] [PARTNERS]
//
// About four documents in five are outgoing, so the outgoing register of
// 25,000 documents has some 20,000 rows.

#include "models/invoice_register_model.h"
#include "models/partner_model.h"

#include "store/company_file.h"
#include "store/company_load.h"
#include "store/demo_data.h"
#include "store/reference_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace zel;

namespace {

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// The best of several runs of a build, in milliseconds.
template <typename Model> double build(int runs, const std::function<std::unique_ptr<Model>()>& make, int* rows)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        auto model = make();
        best = std::min(best, ms(t));
        *rows = model->rowCount();
    }
    return best;
}

struct Times {
    double median_us = 0;
    double max_us = 0;
};

// Runs each change alone and times it.
Times timeEach(int n, const std::function<void(int)>& change)
{
    std::vector<double> us;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        change(i);
        us.push_back(t.nsecsElapsed() / 1e3);
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us.back()};
}

void report(const char* what, const Times& t)
{
    std::printf("  %-46s median %7.1f us   max %7.1f us\n", what, t.median_us, t.max_us);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int invoices = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int partners = argc > 2 ? std::atoi(argv[2]) : 1000;
    const QString program = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    const QString data = dir.path() + u'/';
    {
        Registr r;
        Nacist_referencni_data(r, program);
        Kontext_uloziste ctx{r, data, {}};
        Parametry_dema p;
        p.faktury = invoices;
        p.partneri = partners;
        std::fprintf(stderr, "writing %d invoices and %d partners...\n", invoices, partners);
        if (!Zapsat_demo(ctx, p).ok())
            return 1;
    }

    // The load, best of three, each into a fresh registry; the last one stays.
    std::unique_ptr<Registr> registr;
    double load = 1e18;
    for (int i = 0; i < 3; ++i) {
        registr = std::make_unique<Registr>();
        Nacist_referencni_data(*registr, program);
        Kontext_uloziste ctx{*registr, data, {}};
        QElapsedTimer t;
        t.start();
        Nacist_zname_firmy(ctx);
        if (!Nacist_moji_firmu(ctx, QStringLiteral("CZ12345679")).ok())
            return 1;
        load = std::min(load, ms(t));
    }
    Registr& r = *registr;

    int out_rows = 0, in_rows = 0, partner_rows = 0;
    const double out_ms = build<Model_faktur>(
        5, [&] { return std::make_unique<Model_faktur>(r, Tsmer::odchozi); }, &out_rows);
    const double in_ms = build<Model_faktur>(
        5, [&] { return std::make_unique<Model_faktur>(r, Tsmer::prichozi); }, &in_rows);
    const double partner_ms = build<Model_partneru>(
        5, [&] { return std::make_unique<Model_partneru>(r); }, &partner_rows);

    std::printf("documents: %zu, partners: %zu\n", r.faktury().size(), r.partneri().size());
    std::printf("Nacist_moji_firmu (load):             %8.1f ms\n", load);
    std::printf("outgoing register model (%6d rows): %8.1f ms\n", out_rows, out_ms);
    std::printf("incoming register model (%6d rows): %8.1f ms\n", in_rows, in_ms);
    std::printf("partner model (%5d rows, all docs):  %8.1f ms\n", partner_rows, partner_ms);

    // Single changes through the registry, first with nobody following (the
    // registry's own share), then with the three models following.
    QStringList numbers;
    for (const Tfaktura* f : r.faktury())
        if (f->smer == Tsmer::odchozi)
            numbers << f->cislo;
    const auto middle = [&](int i) { return numbers[(numbers.size() / 2 + i * 7) % numbers.size()]; };
    const auto changes = [&](const char* who) {
        std::printf("%s:\n", who);
        report("changed description and price (one row)", timeEach(500, [&](int i) {
                   r.Zmenit_fakturu(Tsmer::odchozi, middle(i), [&](Tfaktura& f) {
                       f.popis = QStringLiteral("Změna %1").arg(i);
                       if (!f.polozky.empty())
                           f.polozky.front().cena += Money::fromCents(1);
                   });
               }));
        report("paid (moves the partner's sums)", timeEach(500, [&](int i) {
                   r.Zmenit_fakturu(Tsmer::odchozi, middle(i), [&](Tfaktura& f) {
                       f.zaplacena = f.zaplacena.Je_zaplacena() ? Tstav_zaplaceni() : Tstav_zaplaceni::Zaplacena();
                   });
               }));
        report("renumbered (same row)", timeEach(100, [&](int i) {
                   const QString from = middle(i / 2);
                   const QString to = from + QStringLiteral("-X");
                   r.Zmenit_fakturu(Tsmer::odchozi, i % 2 ? to : from,
                                    [&](Tfaktura& f) { f.cislo = i % 2 ? from : to; });
               }));
        std::vector<std::unique_ptr<Tfaktura>> removed;
        report("removed from the middle",
               timeEach(100, [&](int i) { removed.push_back(r.Odebrat_fakturu(Tsmer::odchozi, middle(i))); }));
        report("added (appended)",
               timeEach(100, [&](int i) { r.Pridat_fakturu(std::move(removed[static_cast<std::size_t>(i)])); }));
    };
    changes("one change through the registry alone, nobody following");
    Model_faktur outgoing(r, Tsmer::odchozi);
    Model_faktur incoming(r, Tsmer::prichozi);
    Model_partneru partner_model(r);
    changes(qPrintable(QStringLiteral("the same with the %1-row outgoing register, the incoming one and the partner "
                                      "model following")
                           .arg(outgoing.rowCount())));
    return 0;
}
