#pragma once
// The secret store of the program: the system keyring (the Secret Service on
// Linux, the Credential Manager on Windows, the Keychain on macOS). Never
// falls back to a plain file. Each operation waits for the keyring in a local
// event loop, so it needs a running application object and the thread's
// event dispatcher; without one it answers with an error.

#include "store/secret_store.h"

namespace zel {

class Uloziste_tajemstvi_klicenky : public Uloziste_tajemstvi {
public:
    explicit Uloziste_tajemstvi_klicenky(QString sluzba = QStringLiteral("Zelvarinka"));

    Result<std::optional<QString>> Precist(const QString& klic) override;
    Result<void> Ulozit(const QString& klic, const QString& hodnota) override;
    Result<void> Odebrat(const QString& klic) override;

private:
    QString m_sluzba;
};

} // namespace zel
