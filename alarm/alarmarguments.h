#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Reading of the alarm window's eight positional arguments. Each reader gives
// nothing when its argument cannot be read; the window decides what that means.
namespace AlarmArguments
{

// The n-th argument (1-based); a missing one reads as the empty text.
QString at(const QStringList &args, int n);

// A decimal integer, blanks around it allowed.
std::optional<int> toInteger(const QString &text);

// Any decimal number (non-zero is true) or the words true/false in any case.
std::optional<bool> toBoolean(const QString &text);

// The note line, or nothing when the argument means "no note" ("" or exactly "Note:").
std::optional<QString> note(const QString &text);

} // namespace AlarmArguments
