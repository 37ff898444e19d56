// Feeds arbitrary bytes to the readers of partner and cash-receipt files:
// whatever a damaged or foreign file holds, reading must end with a record or
// an error value, never a crash or a hang. The registry holds a currency, a
// bank, a company-wide reminder, a partner and an invoice, so that the
// look-ups have something to find.

#include "core/registry.h"
#include "store/cash_receipt_file.h"
#include "store/partner_file.h"
#include "store/xml_tree.h"

#include <QByteArray>

#include <memory>

#include <cstddef>
#include <cstdint>

namespace {

// A fresh registry for every input: reading a receipt may remember the
// companies it names, and a registry kept across inputs would only grow.
std::unique_ptr<zel::Registr> registry()
{
    auto reg = std::make_unique<zel::Registr>();
    {
        auto czk = std::make_unique<zel::Tmena>();
        czk->kod = QStringLiteral("CZK");
        reg->meny.push_back(std::move(czk));
        auto eur = std::make_unique<zel::Tmena>();
        eur->kod = QStringLiteral("EUR");
        reg->meny.push_back(std::move(eur));
        auto banka = std::make_unique<zel::Tbanka>();
        banka->BC = QStringLiteral("0800");
        banka->zeme = QStringLiteral("CZ");
        banka->BIC = QStringLiteral("GIBACZPX");
        reg->banky.push_back(std::move(banka));
        auto upominka = std::make_unique<zel::Tupominka>();
        upominka->pocet_dni = 7;
        reg->upominky.push_back(std::move(upominka));
        auto partner = std::make_unique<zel::Tpartner>();
        partner->ID = QStringLiteral("Partner");
        const zel::Tpartner& pridany = reg->Pridat_partnera(std::move(partner));
        auto faktura = zel::Vytvorit_fakturu(zel::Ttyp_dokladu::bezna);
        faktura->cislo = QStringLiteral("2024001");
        faktura->partner = &pridany;
        reg->Pridat_fakturu(std::move(faktura));
    }
    return reg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zel::Result<zel::Xml_uzel> xml = zel::Precist_xml(bytes);
    if (!xml)
        return 0;
    const std::unique_ptr<zel::Registr> registr = registry();
    zel::Registr& r = *registr;

    if (auto partner = zel::Nacist_partnera(*xml, r)) {
        // What was read must write again and read back to the same partner file.
        const QByteArray first = zel::Zapsat_xml(zel::Zapsat_partnera(*partner));
        zel::Result<zel::Xml_uzel> again = zel::Precist_xml(first);
        if (again) {
            auto second = zel::Nacist_partnera(*again, r);
            if (!second || zel::Zapsat_xml(zel::Zapsat_partnera(*second)) != first)
                __builtin_trap();
        }
    }

    for (const auto smer : {zel::Tpokladni_doklad_smer::prijmovy, zel::Tpokladni_doklad_smer::vydajovy}) {
        auto doklad = zel::Nacist_pokladni_doklad(*xml, smer, r);
        if (doklad)
            (void)zel::Zapsat_xml(zel::Zapsat_pokladni_doklad(*doklad.value()));
    }
    return 0;
}
