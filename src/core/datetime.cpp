// Day counts from 1899-12-30. Before that day the whole part counts days back
// while the fraction still counts the time of day forward (-1.25 is
// 1899-12-29 06:00), which is how these counts have always been read.

#include "core/datetime.h"

#include <cmath>

namespace zel {

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

// The count of a day and a time of day; before the epoch the fraction still
// counts forward (see above).
double countOf(double wholeDays, qint64 msOfDay)
{
    const double fraction = static_cast<double>(msOfDay) / kMsPerDay;
    return wholeDays >= 0 ? wholeDays + fraction : wholeDays - fraction;
}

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
    return fromLocalDayAndTime(local.date(), local.time().msecsSinceStartOfDay());
}

DateTime DateTime::fromLocalDayAndTime(const QDate& day, qint64 msOfDay)
{
    return DateTime(countOf(static_cast<double>(kEpoch.daysTo(day)), msOfDay));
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

DateTime DateTime::dateOnly() const
{
    return DateTime(std::trunc(m_days));
}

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
    return DateTime(countOf(whole, ms));
}

} // namespace zel
