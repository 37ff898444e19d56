#pragma once
// Saving several files goes on after one of them fails, so that one broken
// file does not keep the others from being saved; the failures are collected
// and reported together.

#include "core/result.h"

#include <QStringList>

namespace zel {

class Seznam_chyb {
public:
    void pridat(const Result<void>& vysledek)
    {
        if (!vysledek.ok())
            m_zpravy << vysledek.error();
    }
    bool prazdny() const { return m_zpravy.isEmpty(); }
    Result<void> vysledek() const
    {
        if (m_zpravy.isEmpty())
            return {};
        return fail(m_zpravy.join(QLatin1Char('\n')));
    }

private:
    QStringList m_zpravy;
};

} // namespace zel
