// Totals of stored documents: the cost the registers pay per row when they
// show the price of every document.

#include "core/pricing.h"
#include "core/registry.h"

#include <benchmark/benchmark.h>

using namespace zel;

static void BM_Cena_dokladu(benchmark::State& state)
{
    Registr registr;
    Tfaktura f;
    f.dodavatel.platce_DPH = Tplatce_DPH::ano;
    for (int i = 0; i < state.range(0); ++i)
        f.Pridat_polozku(Tpolozka(QStringLiteral("Položka"), Quantity(1.5L + i), QStringLiteral("ks"),
                                  Money::fromCents(12345 + i), Money::fromWhole(i % 2 ? 21 : 12),
                                  i % 3 ? Ttyp_ceny::bez_dane : Ttyp_ceny::s_dani, Ttyp_polozky::standardni));
    for (auto _ : state)
        benchmark::DoNotOptimize(Cena_dokladu(f, registr));
}
BENCHMARK(BM_Cena_dokladu)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
