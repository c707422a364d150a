/*
 * Turns moments into text and text back into moments. Writing splits a moment with DecodeMoment,
 * so it works on fields already rounded to the millisecond. Reading cuts the text at the last
 * blank before the first colon and hands the pieces to the date and time readers, which check only
 * the form; TryEncodeMoment then judges whether the fields make a real date and time. A failure at
 * any stage puts its reason in the caller's error string, if one was given.
 */
#include "datetimetext.h"

#include "calendar.h"

#include <QStringList>

namespace
{
QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// A field of 1..maxDigits ASCII digits; -1 otherwise.
int readNumber(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return -1;
    int n = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool readDate(QStringView text, int currentYear, int *y, int *m, int *d, QString *error)
{
    const QList<QStringView> parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return fail(error, QStringLiteral("\"%1\" is not a date (day-month-year)").arg(text));
    *d = readNumber(parts[0], 2);
    *m = readNumber(parts[1], 2);
    *y = readNumber(parts[2], 4);
    // Must come before the year is expanded: seen from 2024, ExpandTwoDigitYear would turn the
    // failure mark -1 into 1999.
    if (*d < 0 || *m < 0 || *y < 0)
        return fail(error, QStringLiteral("\"%1\" is not a date (day-month-year)").arg(text));
    // The number of digits decides, not the value: "24" is expanded, "0024" stays the year 24.
    if (parts[2].size() <= 2)
        *y = ExpandTwoDigitYear(*y, currentYear);
    return true;
}

bool readTime(QStringView text, int *h, int *mi, int *s, int *ms, QString *error)
{
    const QString bad = QStringLiteral("\"%1\" is not a time (hh:nn:ss)").arg(text);
    QStringView rest = text;
    *ms = 0;
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        *ms = readNumber(rest.mid(dot + 1), 3);
        rest = rest.left(dot);
    }
    const QList<QStringView> parts = rest.split(QLatin1Char(':'));
    // Milliseconds need written seconds, so "7:08.5" is refused while "7:08" passes.
    if (parts.size() < 2 || parts.size() > 3 || (dot >= 0 && parts.size() != 3))
        return fail(error, bad);
    *h = readNumber(parts[0], 2);
    *mi = readNumber(parts[1], 2);
    *s = parts.size() == 3 ? readNumber(parts[2], 2) : 0;
    if (*h < 0 || *mi < 0 || *s < 0 || *ms < 0)
        return fail(error, bad);
    return true;
}
} // namespace

QString DateTimeToIsoText(Moment m)
{
    const CivilDateTime c = DecodeMoment(m);
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(c.year, 4, 10, QLatin1Char('0'))
        .arg(c.month, 2, 10, QLatin1Char('0'))
        .arg(c.day, 2, 10, QLatin1Char('0'))
        .arg(c.hour, 2, 10, QLatin1Char('0'))
        .arg(c.minute, 2, 10, QLatin1Char('0'))
        .arg(c.second, 2, 10, QLatin1Char('0'));
}

QString DateTimeToText(Moment m)
{
    const CivilDateTime c = DecodeMoment(m);
    QString text = QString::number(c.day) + QLatin1Char('-') + QString::number(c.month) + QLatin1Char('-') +
                   twoDigits(c.year % 100);
    if (c.hour || c.minute || c.second)
        text += QLatin1Char(' ') + twoDigits(c.hour) + QLatin1Char(':') + twoDigits(c.minute) +
                QLatin1Char(':') + twoDigits(c.second);
    return text;
}

int ExpandTwoDigitYear(int twoDigits, int currentYear)
{
    const int first = currentYear - 50;
    // The double remainder keeps the offset in 0..99 although C++ remainders can be negative. From
    // 2024, first is 1974: 74 gives offset 0 and 1974, while 73 gives -1, then 99, and 2073.
    return first + ((twoDigits - first) % 100 + 100) % 100;
}

std::optional<Moment> TextToDateTime(const QString &text, Moment now, QString *error)
{
    const QStringView t = QStringView(text).trimmed();
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0, ms = 0;
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    bool ok = true;
    if (colon < 0) {
        ok = readDate(t, DecodeMoment(now).year, &y, &mo, &d, error);
    } else {
        // Without a blank this is -1, so the time starts at position 0 and the date stays
        // 30-12-1899.
        const qsizetype blank = t.lastIndexOf(QLatin1Char(' '), colon);
        if (blank >= 0)
            ok = readDate(t.left(blank).trimmed(), DecodeMoment(now).year, &y, &mo, &d, error);
        // A failed date skips the time, so the date's reason is not overwritten.
        ok = ok && readTime(t.mid(blank + 1), &h, &mi, &s, &ms, error);
    }
    if (!ok)
        return std::nullopt;
    const std::optional<Moment> m = TryEncodeMoment(y, mo, d, h, mi, s, ms);
    if (!m)
        fail(error, QStringLiteral("\"%1\" is not a valid date and time").arg(text));
    return m;
}
