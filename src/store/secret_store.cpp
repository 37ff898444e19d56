// The in-memory secret store and the naming of the program's secrets.

#include "store/secret_store.h"

#include <QDir>

namespace zel {

namespace {
// Every operation refused by the store returns this same error.
Error refused()
{
    return fail(QStringLiteral("Úložiště hesel není dostupné."));
}
} // namespace

Result<std::optional<QString>> Pametove_uloziste_tajemstvi::Precist(const QString& klic)
{
    // The count goes up before the refusal check, so refused requests count too.
    ++m_pozadavky;
    if (m_selhat)
        return refused();
    const auto it = m_obsah.constFind(klic);
    // A missing key is a success with no value, not an error.
    if (it == m_obsah.cend())
        return std::optional<QString>();
    return std::optional<QString>(*it);
}

Result<void> Pametove_uloziste_tajemstvi::Ulozit(const QString& klic, const QString& hodnota)
{
    ++m_pozadavky;
    if (m_selhat)
        return refused();
    // A key already present gets the new value.
    m_obsah.insert(klic, hodnota);
    return {};
}

Result<void> Pametove_uloziste_tajemstvi::Odebrat(const QString& klic)
{
    ++m_pozadavky;
    if (m_selhat)
        return refused();
    // Removing a key that is not there still succeeds.
    m_obsah.remove(klic);
    return {};
}

QString Klic_hesla_SMTP(const QString& datova_slozka)
{
    // The absolute, cleaned path is used, so "data/./x" and "data/x" give one key; a relative
    // folder is resolved against the current directory.
    return QStringLiteral("SMTP password ") + QDir::cleanPath(QDir(datova_slozka).absolutePath());
}

} // namespace zel
