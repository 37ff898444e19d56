#pragma once
// Secrets the program must not keep in its plain files (the SMTP password)
// live in a secret store: the system keyring in the program, a map in the
// tests. Every operation answers with an error value instead of failing
// silently, so that a caller never drops the only copy of a secret.

#include "core/result.h"

#include <QMap>
#include <QString>

#include <optional>

namespace zel {

class Uloziste_tajemstvi {
public:
    virtual ~Uloziste_tajemstvi() = default;
    // The secret stored under the key; none when nothing is stored there.
    virtual Result<std::optional<QString>> Precist(const QString& klic) = 0;
    virtual Result<void> Ulozit(const QString& klic, const QString& hodnota) = 0;
    // Removing a key that holds nothing is no error.
    virtual Result<void> Odebrat(const QString& klic) = 0;
};

// A store in memory. It can be told to refuse every operation, as a locked
// or missing keyring does.
class Pametove_uloziste_tajemstvi : public Uloziste_tajemstvi {
public:
    Result<std::optional<QString>> Precist(const QString& klic) override;
    Result<void> Ulozit(const QString& klic, const QString& hodnota) override;
    Result<void> Odebrat(const QString& klic) override;

    void Nastavit_selhani(bool selhat) { m_selhat = selhat; }
    const QMap<QString, QString>& obsah() const { return m_obsah; }
    // How many operations were asked of the store, refused ones too.
    int pocet_pozadavku() const { return m_pozadavky; }

private:
    QMap<QString, QString> m_obsah;
    bool m_selhat = false;
    int m_pozadavky = 0;
};

// The key of the SMTP password of a data folder: two data folders on one
// computer (the portable "my data" and the user's own) keep separate ones.
QString Klic_hesla_SMTP(const QString& datova_slozka);

} // namespace zel
