#pragma once
// Dates as the records store them: a day count from 1899-12-30, with the time
// of day as the fraction. A "date" field holds whole days; 0 is the empty date.

#include <QDate>
#include <QDateTime>

namespace zel {

class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime fromDays(double days) { return DateTime(days); }
    static DateTime fromQDate(const QDate& date);
    // Local date and time of day; milliseconds are kept.
    static DateTime fromQDateTime(const QDateTime& dateTime);
    // A local calendar day and the milliseconds since its midnight.
    static DateTime fromLocalDayAndTime(const QDate& day, qint64 msOfDay);

    constexpr double days() const { return m_days; }
    constexpr bool isEmpty() const { return m_days == 0; }
    // The calendar day (the time of day is dropped).
    QDate toQDate() const;
    // Local date and time.
    QDateTime toQDateTime() const;
    // The same moment with the time of day dropped.
    DateTime dateOnly() const;
    // The same moment with its milliseconds set to 0 (every modification time
    // written into records goes through this).
    DateTime withoutMilliseconds() const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(double days) : m_days(days) {}
    double m_days = 0;
};

} // namespace zel
