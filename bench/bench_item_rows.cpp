// The invoice page's item rows with many items: one keystroke in a unit price
// (the draft recomputes the row and the totals, the row's labels follow),
// Shift+Enter copying a quantity to every row, and opening a stored document
// of many items into the rows. Runs on the offscreen platform unless a
// display is chosen.
//
//     bench_item_rows [ROWS]      (default 100)

#include "workflow/item_rows.h"

#include "core/format.h"
#include "core/registry.h"
#include "models/draft_document.h"
#include "models/item_model.h"
#include "store/demo_data.h"
#include "core/vat_rates.h"
#include "store/reference_data.h"
#include "step_times.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zel;

namespace {

using bench::Time_each;
using bench::Times;

void report(const char* what, const Times& t)
{
    std::printf("  %-52s median %9.1f us   max %9.1f us\n", what, t.median_us, t.max_us);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    Registr registr;
    Nacist_referencni_data(registr, QCoreApplication::applicationDirPath());
    Parametry_dema p;
    p.faktury = 20;
    const Tfirma firma = Vygenerovat_demo(registr, p);

    // A stored document of `rows` items at the offered rates.
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->smer = Tsmer::odchozi;
    f->cislo = QStringLiteral("BENCH-1");
    f->dodavatel = firma;
    f->mena = registr.Najit_menu(QStringLiteral("CZK"));
    f->jazyk = QStringLiteral("cs");
    f->zaokrouhleni = Money::fromWhole(1);
    const QStringList sazby = Vsechny_sazby_DPH(registr);
    for (int i = 0; i < rows; ++i)
        f->polozky.emplace_back(QStringLiteral("Položka %1").arg(i), Quantity::fromWhole(1 + i % 7),
                                QStringLiteral("ks"), Money::fromCents(1999 + 37 * i),
                                Text_na_castku(sazby[i % sazby.size()]),
                                i % 3 == 0 ? Ttyp_ceny::s_dani : Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
    registr.Pridat_fakturu(std::move(f));

    Rozpracovany_doklad d(registr);
    ui::Tzobrazene_polozky w(d, registr);
    w.Nastavit_vlastni_firmu([&] { return &firma; });
    w.resize(820, 600);
    w.show();
    QApplication::processEvents();

    std::printf("item rows: %d\n", rows);
    d.Nacist(Tsmer::odchozi, QStringLiteral("BENCH-1"));
    QApplication::processEvents();
    if (w.pocet() != rows) {
        std::fprintf(stderr, "expected %d rows, got %d\n", rows, w.pocet());
        return 1;
    }
    // Opening: the draft takes the document and the rows are rebuilt.
    std::vector<double> opening;
    for (int i = 0; i < 5; ++i) {
        d.Novy(Tsmer::odchozi, Ttyp_dokladu::bezna);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        d.Nacist(Tsmer::odchozi, QStringLiteral("BENCH-1"));
        QApplication::processEvents();
        opening.push_back(static_cast<double>(t.nsecsElapsed()) / 1e3);
    }
    std::sort(opening.begin(), opening.end());
    report("open a stored document into the rows (+ paint)", {opening[opening.size() / 2], opening.back()});

    // One keystroke in the unit price of the middle row: the typed digit goes
    // into the model, the draft recomputes the row and the totals.
    ui::Tzobrazena_polozka* r = w.polozka(rows / 2);
    QApplication::setActiveWindow(&w);
    r->jednotkova_cena->setFocus();
    r->jednotkova_cena->setText(QStringLiteral("1"));
    const Money pred = d.Castky().cena;
    const Times klavesa = Time_each(200, [&](int i) {
        if (r->jednotkova_cena->text().size() > 8)
            r->jednotkova_cena->setText(QStringLiteral("1"));
        QTest::keyClick(r->jednotkova_cena, static_cast<char>('0' + i % 10));
    });
    report("one keystroke in a unit price (totals + labels)", klavesa);
    if (d.Castky().cena == pred)
        std::fprintf(stderr, "warning: the totals did not change\n");
    const Times vykresleni = Time_each(50, [&](int i) {
        QTest::keyClick(r->jednotkova_cena, i % 2 ? Qt::Key_Backspace : Qt::Key_5);
        QApplication::processEvents();
    });
    report("one keystroke in a unit price, painted", vykresleni);

    // Shift+Enter in a quantity: every row takes it.
    r->pocet->setFocus();
    const Times kopie = Time_each(10, [&](int i) {
        r->pocet->setValue(1 + i);
        QTest::keyClick(r->pocet, Qt::Key_Return, Qt::ShiftModifier);
    });
    report("Shift+Enter copying a quantity to every row", kopie);
    return 0;
}
