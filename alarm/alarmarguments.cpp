/*
 * Thin readers over the window's argument list that leave number parsing and quote handling to
 * NumberText and RestoreQuotes.
 */
#include "alarmarguments.h"

#include "numbertext.h"
#include "quotemarker.h"

namespace AlarmArguments
{

QString at(const QStringList &args, int n)
{
    // value() gives an empty string for any index out of range, n of 0 included.
    return args.value(n - 1);
}

std::optional<int> toInteger(const QString &text)
{
    return NumberText::readInt32(text);
}

std::optional<bool> toBoolean(const QString &text)
{
    return NumberText::readBoolean(text);
}

std::optional<QString> note(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("Note:"))
        return std::nullopt;
    return RestoreQuotes(text);
}

} // namespace AlarmArguments
