#pragma once
// A temporary data folder with one own company's folder, a registry with the
// shipped banks and currencies, and the messages the store reported.

#include "core/registry.h"
#include "store/store_context.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace zel::test {

struct Data_folder {
    QTemporaryDir dir;
    Registr registr;
    std::vector<Hlaseni> hlaseni;
    Zaznam_hlaseni interakce{[this](const Hlaseni& h) { hlaseni.push_back(h); }};
    Kontext_uloziste ctx;

    explicit Data_folder(const QString& firma = QStringLiteral("CZ12345678"));
    // A context for another own company of the same data folder.
    Kontext_uloziste ctx_firmy(Registr& registr, const QString& firma);
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
};

// The moment 2024-03-31 14:05:09 local time (whole seconds), plus seconds.
DateTime Cas(int plus_sekund = 0);

} // namespace zel::test
