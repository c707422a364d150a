#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// How numbers and booleans are read back from the files and the alarm window's
// command line: one reader, so the three places never disagree. Blanks around
// the text are allowed everywhere.
namespace NumberText
{

// A plain decimal integer: an optional sign and ASCII digits, nothing else (no
// hexadecimal, no fraction, no exponent). Nothing when it does not fit.
std::optional<qint64> readInt64(QStringView text);
std::optional<qint32> readInt32(QStringView text);

// Any decimal number, non-zero being true ("-1", "2.5", "0.0", "1e3", ".5"),
// or the words true and false in any letter case. Words such as "inf" or "nan"
// and hexadecimal are not numbers here. The value is judged from its digits, so
// neither a long number nor a large exponent can overflow.
std::optional<bool> readBoolean(QStringView text);

} // namespace NumberText
