// Day counts from 1899-12-30. Before that day the whole part counts days back
// while the fraction still counts the time of day forward (-1.25 is
// 1899-12-29 06:00), which is how these counts have always been read.

#include "core/datetime.h"

#include <cmath>

namespace zel {

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

} // namespace

DateTime DateTime::fromQDate(const QDate& date)
{
    if (!date.isValid())
        return DateTime();
    return DateTime(static_cast<double>(kEpoch.daysTo(date)));
}

DateTime DateTime::fromQDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return DateTime();
    const QDateTime local = dateTime.toLocalTime();
    const double day = static_cast<double>(kEpoch.daysTo(local.date()));
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / kMsPerDay;
    return DateTime(day >= 0 ? day + fraction : day - fraction);
}

QDate DateTime::toQDate() const
{
    return kEpoch.addDays(static_cast<qint64>(std::trunc(m_days)));
}

QDateTime DateTime::toQDateTime() const
{
    const double whole = std::trunc(m_days);
    const qint64 ms = std::llround(std::fabs(m_days - whole) * kMsPerDay);
    const QDate day = kEpoch.addDays(static_cast<qint64>(whole));
    if (ms >= kMsPerDay)
        return QDateTime(day.addDays(1), QTime(0, 0));
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

DateTime DateTime::dateOnly() const { return DateTime(std::trunc(m_days)); }

DateTime DateTime::withoutMilliseconds() const
{
    // Wall-clock arithmetic on the count itself: no time-zone rules involved.
    double whole = std::trunc(m_days);
    qint64 ms = std::llround(std::fabs(m_days - whole) * kMsPerDay);
    ms -= ms % 1000;
    if (ms >= kMsPerDay) {
        whole += 1;
        ms = 0;
    }
    const double fraction = static_cast<double>(ms) / kMsPerDay;
    return DateTime(whole >= 0 ? whole + fraction : whole - fraction);
}

} // namespace zel
