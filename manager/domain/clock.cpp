/*
 * Supplies the current moment from a replaceable source, or from the system's local clock while
 * that source is empty.
 */
#include "clock.h"

#include <QDate>
#include <QDateTime>

namespace
{
std::function<Moment()> &source()
{
    static std::function<Moment()> s;
    return s;
}
} // namespace

Moment Clock::systemNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    static const QDate epoch(1899, 12, 30);
    // Noon on 31-12-1899 is 1 day and 43200000 ms: 1.5.
    const qint64 days = epoch.daysTo(now.date());
    const qint64 ms = now.time().msecsSinceStartOfDay();
    return double(days) + double(ms) / 86400000.0;
}

Moment Clock::now()
{
    return source() ? source()() : systemNow();
}

void Clock::setSource(std::function<Moment()> s)
{
    source() = std::move(s);
}
