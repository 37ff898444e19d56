// The invoice registers on a generated company of many documents, in the
// whole window: the register page made and painted after the company load,
// a filter applied after a keystroke, sorting by each column, and one
// payment by the check box reflected in the row, the summary and the
// partner's sums (with and without writing the document's file). The load
// of the same company is printed beside the figures.
//
//     bench_registers [DOCUMENTS] [PARTNERS]      (default 20000 1000)

#include "app/payments.h"
#include "core/registry.h"
#include "models/partner_model.h"
#include "program_on_company.h"
#include "registers/register_page.h"
#include "step_times.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <cstdlib>

using namespace zel;
using bench::Time_each;
using bench::Times;

namespace {

void report(const char* what, const Times& t, double goal_ms, double load_ms)
{
    const double median_ms = t.median_us / 1e3;
    std::printf("  %-48s median %8.3f ms  max %8.3f ms  (%.3f of the %.0f ms goal; %.4f of the load)\n", what,
                median_ms, t.max_us / 1e3, median_ms / goal_ms, goal_ms, median_ms / load_ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int faktury = argc > 1 ? std::max(10, std::atoi(argv[1])) : 20000;
    const int partneri = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    std::fprintf(stderr, "writing %d documents...\n", faktury);
    bench::Program_na_firme program;
    if (!program.Spustit(faktury, partneri))
        return 1;
    ui::Hlavni_okno& okno = *program.okno;
    const double load = program.nacteni_ms;
    std::printf("registers: %d documents, %d partners; the window started with the company load in %.1f ms\n",
                static_cast<int>(program.stav.registr.faktury().size()), partneri, load);

    // A register page made over the loaded company and painted: what the
    // page adds to the load.
    const Times stranka = Time_each(5, [&](int) {
        ui::Stranka_registru s(program.stav, Tsmer::odchozi);
        s.resize(1000, 700);
        s.show();
        QApplication::processEvents();
        s.repaint();
    });
    report("register page made and shown after the load", stranka, 200, load);

    okno.Prepnout_na(Tstranka::customer_invoices);
    ui::Stranka_registru* s = okno.registr(Tsmer::odchozi);
    s->datum(Datum_filtru::vystaveno_od)->setDate(QDate(2000, 1, 1));
    s->datum(Datum_filtru::vystaveno_do)->setDate(QDate(2100, 1, 1));
    s->datum(Datum_filtru::splatnost_do)->setDate(QDate(2100, 3, 1));
    s->Pouzit_filtr();
    QApplication::processEvents();
    std::printf("  rows shown: %d\n", s->proxy().rowCount());

    // A keystroke in the number filter and in the partner filter, applied
    // (the typing pause skipped), the summary and the panel following.
    const QString cisla = QStringLiteral("2612");
    const Times cislo = Time_each(
        40, [&](int i) { s->filtr_cisla()->setText(cisla.left(i % 4)); },
        [&](int i) {
            s->filtr_cisla()->setText(cisla.left(i % 4 + 1));
            s->Pouzit_filtr();
        });
    report("number filter after a keystroke", cislo, 16, load);
    s->filtr_cisla()->clear();
    const QString jmeno = s->model().Hodnoty(0).partner.left(4);
    const Times partner = Time_each(
        40, [&](int i) { s->filtr_partnera()->setEditText(jmeno.left(i % 4)); },
        [&](int i) {
            s->filtr_partnera()->setEditText(jmeno.left(i % 4 + 1));
            s->Pouzit_filtr();
        });
    report("partner filter after a keystroke", partner, 16, load);
    s->filtr_partnera()->setEditText(QString());
    s->Pouzit_filtr();

    // Sorting: each column, each way.
    for (int sloupec = 0; sloupec < Model_faktur::pocet_sloupcu; ++sloupec) {
        const Times t = Time_each(
            4, [&](int i) { s->tabulka()->sortByColumn(sloupec, i % 2 ? Qt::AscendingOrder : Qt::DescendingOrder); });
        const QString co =
            QStringLiteral("sort by \"%1\"").arg(s->model().headerData(sloupec, Qt::Horizontal).toString());
        report(co.toUtf8().constData(), t, 100, load);
    }

    // One payment: the registry change with the row, the summary and the
    // partner's sums following; then the whole check-box click with the
    // document's file written.
    Model_partneru partneri_model(program.stav.registr);
    QStringList nezaplacene;
    for (int i = 0; i < s->model().rowCount() && nezaplacene.size() < 200; ++i)
        if (!s->model().Hodnoty(i).zaplaceni.Je_zaplacena() && s->model().Hodnoty(i).typ != Ttyp_dokladu::proforma)
            nezaplacene << s->model().Hodnoty(i).cislo;
    const Times odraz = Time_each(100, [&](int i) {
        program.stav.registr.Zmenit_fakturu(Tsmer::odchozi, nezaplacene[i], [](Tfaktura& f) {
            f.zaplacena = Tstav_zaplaceni::Zaplacena();
            f.zaplacena_castka = Money::fromWhole(1);
        });
    });
    report("a payment reflected (row, summary, partner)", odraz, 5, load);
    const Times klik = Time_each(50, [&](int i) { s->Zaskrtnout_zaplaceno(nezaplacene[100 + i]); });
    report("a payment by the check box, file written", klik, 5, load);
    return 0;
}
