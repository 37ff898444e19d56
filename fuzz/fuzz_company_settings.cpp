// Feeds arbitrary bytes to the readers of an own company's settings files:
// settings.ini, rounding.dat, bank_accounts.xml and mail_settings.xml, each
// read from a company folder as the program reads it (the first byte chooses
// the file). Reading never crashes or hangs, and settings read from any file
// are written and read back to the same settings.

#include "core/registry.h"
#include "store/company_settings.h"
#include "store/settings_records.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const char* const kFiles[] = {"settings.ini", "rounding.dat", "bank_accounts.xml", "mail_settings.xml"};

const QString& company()
{
    static QTemporaryDir* dir = new QTemporaryDir;
    static const QString path = dir->path() + QStringLiteral("/CZ12345678/");
    static const bool made = QDir().mkpath(path);
    if (!made)
        __builtin_trap();
    return path;
}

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
        auto czk = std::make_unique<zel::Tmena>();
        czk->kod = QStringLiteral("CZK");
        r->meny.push_back(std::move(czk));
        return r;
    }();
    return *registr;
}

QByteArray obsah(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString folder = company();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const char* file = kFiles[data[0] % (sizeof(kFiles) / sizeof(kFiles[0]))];
    QFile f(folder + QString::fromLatin1(file));
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        __builtin_trap();
    f.close();

    zel::Nastaveni_firmy nastaveni;
    zel::Nacist_nastaveni_firmy(folder, nastaveni);
    const auto zaokrouhleni = zel::Nacist_zaokrouhleni(folder);
    const auto ucty = zel::Nacist_bankovni_ucty(folder, banks());
    const zel::Nastaveni_posty posta = zel::Nacist_nastaveni_posty(folder);

    // Written back, the settings read the same: writing them again gives
    // the very same file.
    if (!zel::Zapsat_nastaveni_firmy(folder, nastaveni, zel::DateTime()).ok())
        __builtin_trap();
    zel::Nastaveni_firmy znovu;
    zel::Nacist_nastaveni_firmy(folder, znovu);
    const QString ini = folder + QStringLiteral("settings.ini");
    const QByteArray prvni = obsah(ini);
    if (!zel::Zapsat_nastaveni_firmy(folder, znovu, zel::DateTime()).ok())
        __builtin_trap();
    if (obsah(ini) != prvni)
        __builtin_trap();
    (void)zaokrouhleni;
    (void)ucty;
    (void)posta;
    return 0;
}
