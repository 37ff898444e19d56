// The whole invoice page in the whole window: opening a stored document of
// many items on the page (the registers' "Upravit": header, partner, rows,
// totals, buttons, painted), and one keystroke in a unit price with the page
// following (the draft, the row's labels, the totals under the rows, the
// buttons). The company is a generated one started as the program starts;
// its load time is printed beside the figures. Offscreen unless a display
// is chosen.
//
//     bench_invoice_page [ROWS]      (default 100)

#include "core/format.h"
#include "core/registry.h"
#include "core/vat_rates.h"
#include "workflow/invoice_page.h"
#include "workflow/item_rows.h"
#include "program_on_company.h"
#include "step_times.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zel;

namespace {

using bench::Time_each;
using bench::Times;

void report(const char* what, const Times& t, double goal_ms)
{
    const double median_ms = t.median_us / 1e3;
    std::printf("  %-50s median %8.3f ms  max %8.3f ms  (%.3f of the %.0f ms goal)\n", what, median_ms, t.max_us / 1e3,
                median_ms / goal_ms, goal_ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    bench::Program_na_firme program;
    if (!program.Spustit(300, 30))
        return 1;
    ui::Stav_programu& stav = program.stav;
    ui::Hlavni_okno& okno = *program.okno;
    const double nacteni_ms = program.nacteni_ms;
    okno.Prepnout_na(Tstranka::invoice);
    ui::Stranka_faktury* s = okno.faktura();

    // A stored document of `rows` items at the offered rates, to a partner.
    auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
    f->smer = Tsmer::odchozi;
    f->cislo = QStringLiteral("BENCH-1");
    f->datum_vystaveni = f->DUZP = DateTime::fromQDate(QDate::currentDate());
    f->datum_splatnosti = DateTime::fromQDate(QDate::currentDate().addDays(14));
    f->partner = stav.registr.partneri().front();
    f->dodavatel = stav.firma->firma;
    f->odberatel = *f->partner->firma;
    f->mena = stav.registr.Najit_menu(QStringLiteral("CZK"));
    f->jazyk = QStringLiteral("cs");
    f->zaokrouhleni = Money::fromWhole(1);
    const QStringList sazby = Vsechny_sazby_DPH(stav.registr);
    for (int i = 0; i < rows; ++i)
        f->polozky.emplace_back(QStringLiteral("Položka %1").arg(i), Quantity::fromWhole(1 + i % 7),
                                QStringLiteral("ks"), Money::fromCents(1999 + 37 * i),
                                Text_na_castku(sazby[i % sazby.size()]),
                                i % 3 == 0 ? Ttyp_ceny::s_dani : Ttyp_ceny::bez_dane, Ttyp_polozky::standardni);
    stav.registr.Pridat_fakturu(std::move(f));
    QApplication::processEvents();

    std::printf("invoice page, %d item rows; company of %d documents loaded with the window in %.1f ms\n", rows,
                static_cast<int>(stav.registr.faktury().size()) - 1, nacteni_ms);
    // Opening: from a new invoice to the stored one, painted.
    const Times otevreni = Time_each(
        7,
        [&](int) {
            s->Novy_doklad(Tsmer::odchozi, Ttyp_dokladu::bezna);
            QApplication::processEvents();
        },
        [&](int) {
            s->Otevrit_doklad(Tsmer::odchozi, QStringLiteral("BENCH-1"));
            QApplication::processEvents();
            okno.repaint();
        });
    if (s->polozky()->pocet() != rows) {
        std::fprintf(stderr, "expected %d rows, got %d\n", rows, s->polozky()->pocet());
        return 1;
    }
    report("open the stored document on the page (painted)", otevreni, 100);

    // One keystroke in the unit price of the middle row.
    ui::Tzobrazena_polozka* r = s->polozky()->polozka(rows / 2);
    okno.activateWindow();
    QApplication::setActiveWindow(&okno);
    r->jednotkova_cena->setFocus();
    r->jednotkova_cena->setText(QStringLiteral("1"));
    const QString pred = s->cena_celkem()->text();
    const Times klavesa = Time_each(
        200,
        [&](int) {
            if (r->jednotkova_cena->text().size() > 8)
                r->jednotkova_cena->setText(QStringLiteral("1"));
        },
        [&](int) { QTest::keyClick(r->jednotkova_cena, '7'); });
    report("one keystroke in a unit price (page follows)", klavesa, 2);
    if (s->cena_celkem()->text() == pred)
        std::fprintf(stderr, "warning: the page's total did not change\n");
    const Times vykresleno = Time_each(50, [&](int i) {
        QTest::keyClick(r->jednotkova_cena, i % 2 ? Qt::Key_Backspace : Qt::Key_5);
        QApplication::processEvents();
    });
    report("one keystroke in a unit price, painted", vykresleno, 2);
    return 0;
}
