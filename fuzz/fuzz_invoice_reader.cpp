// Feeds arbitrary bytes to the invoice reader as the content of an invoice
// file. Reading must never crash, and whatever reads must write and read
// back to the very same file: the writer and the reader agree on every
// record the reader can produce.

#include "core/registry.h"
#include "store/invoice_file.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace zel;

namespace {

// A small registry: two currencies, Czech country names, and the partner and
// the known company the seed files (the tests' invoice files) name.
void fill(Registr& r)
{
    auto czk = std::make_unique<Tmena>();
    czk->kod = QStringLiteral("CZK");
    r.meny.push_back(std::move(czk));
    auto eur = std::make_unique<Tmena>();
    eur->kod = QStringLiteral("EUR");
    r.meny.push_back(std::move(eur));
    auto cs = std::make_unique<Tjazyk>();
    cs->kod = QStringLiteral("cs");
    cs->zeme = {{QStringLiteral("CZ"), QStringLiteral("Česká republika")},
                {QStringLiteral("SK"), QStringLiteral("Slovenská republika")},
                {QStringLiteral("US"), QStringLiteral("Spojené státy americké")}};
    r.jazyky.push_back(std::move(cs));
    auto p = std::make_unique<Tpartner>();
    p->ID = QStringLiteral("ZELENY-KOPEC");
    r.Pridat_partnera(std::move(p));
    auto f = std::make_shared<Tfirma>();
    f->ID = QStringLiteral("MODRA-SOVA-ZS");
    r.Pridat_firmu(std::move(f));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (Tsmer smer : {Tsmer::odchozi, Tsmer::prichozi}) {
        Registr first;
        fill(first);
        auto read = Nacist_fakturu_z_bajtu(bytes, smer, DateTime(), first);
        if (!read)
            continue;
        const QByteArray written = Zapsat_xml(Faktura_na_xml(*read->faktura, first));
        Registr second;
        fill(second);
        auto again = Nacist_fakturu_z_bajtu(written, smer, DateTime(), second);
        if (!again)
            std::abort(); // the writer produced a file its reader refuses
        if (Zapsat_xml(Faktura_na_xml(*again->faktura, second)) != written)
            std::abort(); // a field does not survive a write and a read
    }
    return 0;
}
