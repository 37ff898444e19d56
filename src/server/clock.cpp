/*
 * Hodiny returns the current UTC time, or the moment fixed by Nastavit, and formats it in the
 * configured zone; a mutex guards that fixed moment across threads.
 */
#include "server/clock.h"

namespace zel {

QDateTime Hodiny::Ted() const
{
    std::lock_guard lock(m_zamek);
    return m_pevny ? *m_pevny : QDateTime::currentDateTimeUtc();
}

QString Hodiny::Mistni_cas() const
{
    return Ted().toTimeZone(m_pasmo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Hodiny::Dnes() const
{
    return Ted().toTimeZone(m_pasmo).toString(QStringLiteral("yyyy-MM-dd"));
}

void Hodiny::Nastavit(std::optional<QDateTime> ted)
{
    std::lock_guard lock(m_zamek);
    m_pevny = ted ? std::optional(ted->toUTC()) : std::nullopt;
}

} // namespace zel
