// Feeds arbitrary bytes to the readers of the settings files: the INI parser
// (with the property that every value it reads is written and read back
// unchanged) and the readers of bank_accounts.xml and mail_settings.xml.
// None of them may crash, hang or read out of bounds on any input.

#include "core/registry.h"
#include "store/company_settings.h"
#include "store/ini_file.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

zel::Registr& banks()
{
    static zel::Registr* registr = [] {
        auto* r = new zel::Registr;
        for (const char* code : {"0100", "0800"}) {
            auto bank = std::make_unique<zel::Tbanka>();
            bank->BC = QString::fromLatin1(code);
            bank->zeme = QStringLiteral("CZ");
            bank->BIC = QStringLiteral("GIBACZPX");
            r->banky.push_back(std::move(bank));
        }
        return r;
    }();
    return *registr;
}

void checkIniRoundTrip(const zel::Ini_soubor& ini)
{
    for (const auto& section : ini.sekce()) {
        for (const auto& entry : section.polozky) {
            zel::Ini_soubor written;
            written.zapsat(section.nazev, entry.klic, entry.hodnota);
            const zel::Ini_soubor back = zel::Ini_soubor::Z_textu(written.Text());
            if (back.cist(section.nazev, entry.klic) != entry.hodnota)
                std::abort();
            // Multi-line texts keep their content through the escaping.
            zel::Ini_soubor text;
            text.zapsat_text(section.nazev, entry.klic, entry.hodnota);
            if (zel::Ini_soubor::Z_textu(text.Text()).cist_text(section.nazev, entry.klic) != entry.hodnota)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const zel::Ini_soubor ini = zel::Ini_soubor::Z_textu(QString::fromUtf8(bytes));
    (void)ini.cist_logicke(QStringLiteral("Basic data"), QStringLiteral("order_number"), false);
    (void)ini.cist_cislo(QStringLiteral("Basic data"), QStringLiteral("maturity_period"), 14);
    (void)ini.cist_text(QStringLiteral("Basic data"), QStringLiteral("registration_info"));
    checkIniRoundTrip(ini);

    const auto accounts = zel::Bankovni_ucty_z_xml(bytes, banks());
    for (const auto& account : accounts)
        if (!account.banka)
            std::abort();
    (void)zel::Nastaveni_posty_z_xml(bytes);
    return 0;
}
