#include "sortorders.h"

#include "domain/calendar.h"

#include <algorithm>

namespace
{
char foldAZ(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
} // namespace

int SortOrders::compareTitles(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(foldAZ(a.at(i)));
        const auto cb = static_cast<unsigned char>(foldAZ(b.at(i)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Moments sort by their whole milliseconds: the comparison with its
// one-millisecond tolerance is not an order a sort can rely on.
bool SortOrders::lessThan(const TAlarm &a, const TAlarm &b, int mode)
{
    switch (mode) {
    case TitleAZ:
        return compareTitles(a.Title().toUtf8(), b.Title().toUtf8()) < 0;
    case TitleZA:
        return compareTitles(a.Title().toUtf8(), b.Title().toUtf8()) > 0;
    case DateStartFirst:
        return MomentToMs(a.DateStart()) < MomentToMs(b.DateStart());
    case DateStartLast:
        return MomentToMs(a.DateStart()) > MomentToMs(b.DateStart());
    case DateStopFirst:
        return MomentToMs(a.DateStop()) < MomentToMs(b.DateStop());
    case DateStopLast:
        return MomentToMs(a.DateStop()) > MomentToMs(b.DateStop());
    case ActivatedYes:
        return a.Active() && !b.Active();
    case ActivatedNo:
        return !a.Active() && b.Active();
    default:
        return false;
    }
}

void SortOrders::sortAlarms(AlarmList &alarms, int mode)
{
    if (mode < TitleAZ || mode > ActivatedNo)
        return;
    // Stable, so alarms that compare equal keep the order the user saw.
    std::stable_sort(alarms.begin(), alarms.end(),
                     [mode](const TAlarm &a, const TAlarm &b) { return lessThan(a, b, mode); });
}
