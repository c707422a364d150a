/*
 * Turns typed spans such as "1h30m" into seconds, and seconds back into such text. Both directions
 * walk the units from days down to seconds, which is what keeps them in a fixed order.
 */
#include "duration.h"

namespace
{
// Ten thousand years: any longer span lies past the calendar's end anyway.
constexpr qint64 kMaxSeconds = qint64(10000) * 366 * 86400;
} // namespace

std::optional<qint64> ParseDuration(QStringView text, QString *error)
{
    const auto fail = [&](const QString &why) -> std::optional<qint64> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString example = QStringLiteral("use a number and a unit, such as 90s, 10m or 1h30m");
    if (text.isEmpty())
        return fail(QStringLiteral("empty duration: ") + example);
    static constexpr struct {
        char unit;
        qint64 seconds;
    } units[] = {{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
    qint64 total = 0;
    qsizetype pos = 0;
    // Index of the first unit still allowed. In "1h30m", h is found at 1 and sets it to 2, then m
    // is found at 2, for 3600 + 1800 = 5400. In "30m1h" it is 3 after m, so h is not found; "1h2h"
    // fails likewise.
    int nextUnit = 0;
    while (pos < text.size()) {
        const qsizetype digitsStart = pos;
        qint64 number = 0;
        while (pos < text.size() && text[pos] >= QLatin1Char('0') && text[pos] <= QLatin1Char('9')) {
            number = number * 10 + (text[pos].unicode() - '0');
            // Checked after each digit, so neither number nor the product below can overflow: that
            // is at most 316224000000 * 86400, far under the qint64 limit.
            if (number > kMaxSeconds)
                return fail(QStringLiteral("\"%1\" is too long").arg(text));
            ++pos;
        }
        if (pos == digitsStart)
            return fail(QStringLiteral("\"%1\" is not a duration: %2").arg(text, example));
        if (pos == text.size())
            return fail(QStringLiteral("\"%1\" has no unit after its last number: %2").arg(text, example));
        const char16_t unit = text[pos].toLower().unicode();
        int found = nextUnit;
        while (found < 4 && units[found].unit != unit)
            ++found;
        if (found == 4)
            return fail(
                QStringLiteral("\"%1\" is not a duration: units are d, h, m and s, in that order").arg(text));
        total += number * units[found].seconds;
        if (total > kMaxSeconds)
            return fail(QStringLiteral("\"%1\" is too long").arg(text));
        nextUnit = found + 1;
        ++pos;
    }
    return total;
}

// Units that come to 0 are left out: 3605 gives "1h5s".
QString DurationText(qint64 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("0s");
    QString text;
    for (const auto &[unit, size] : {std::pair{'d', qint64(86400)}, std::pair{'h', qint64(3600)},
                                     std::pair{'m', qint64(60)}, std::pair{'s', qint64(1)}}) {
        if (seconds >= size) {
            text += QString::number(seconds / size) + QLatin1Char(unit);
            seconds %= size;
        }
    }
    return text;
}
