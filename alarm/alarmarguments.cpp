#include "alarmarguments.h"

#include "quotemarker.h"

#include <QRegularExpression>

namespace AlarmArguments
{

QString at(const QStringList &args, int n)
{
    return args.value(n - 1);
}

std::optional<int> toInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> toBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Plain decimal notation only: "inf", "nan" and hex are not numbers here.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble() != 0.0;
}

std::optional<QString> note(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("Note:"))
        return std::nullopt;
    return RestoreQuotes(text);
}

} // namespace AlarmArguments
