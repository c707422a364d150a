/*
 * Reads text digit by digit, so just the forms checked here are accepted. readInt32 narrows the
 * result of readInt64, while readBoolean computes no value and only notes whether a digit before
 * the exponent differs from 0. Anything left over after the number makes the reader return
 * nothing.
 */
#include "numbertext.h"

#include <limits>

namespace NumberText
{

namespace
{

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Skips a run of digits from i; true when there was at least one. *nonZero
// turns true on any digit other than 0.
bool digits(QStringView t, qsizetype &i, bool *nonZero = nullptr)
{
    const qsizetype start = i;
    for (; i < t.size() && isDigit(t[i]); ++i)
        if (nonZero && t[i] != QLatin1Char('0'))
            *nonZero = true;
    return i > start;
}

} // namespace

std::optional<qint64> readInt64(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t[0] == QLatin1Char('-');
    if (!t.isEmpty() && isSign(t[0]))
        ++i;
    // Empty text and a lone sign both end here.
    if (i == t.size())
        return std::nullopt;
    // Counted towards the negative side, which holds one more value.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return std::nullopt;
        const int d = t[i].unicode() - '0';
        // Tested before multiplying, since signed overflow is undefined. Division truncates
        // towards zero: after -922337203685477580, d = 8 gives that same bound and fits exactly,
        // while d = 9 gives -922337203685477579 and is refused.
        if (value < (lowest + d) / 10)
            return std::nullopt;
        value = value * 10 - d;
    }
    if (negative)
        return value;
    // An unsigned 9223372036854775808 arrives here as lowest, which has no positive counterpart.
    if (value == lowest)
        return std::nullopt;
    return -value;
}

std::optional<qint32> readInt32(QStringView text)
{
    const std::optional<qint64> v = readInt64(text);
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}

std::optional<bool> readBoolean(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    qsizetype i = 0;
    if (i < t.size() && isSign(t[i]))
        ++i;
    bool nonZero = false;
    const bool whole = digits(t, i, &nonZero);
    bool fraction = false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        fraction = digits(t, i, &nonZero);
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    if (!whole && !fraction)
        return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < t.size() && isSign(t[i]))
            ++i;
        // The exponent's digits leave nonZero alone, so "0e5" is false and "1e-400" is true.
        if (!digits(t, i))
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    return nonZero;
}

} // namespace NumberText
