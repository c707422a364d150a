#pragma once

#include <QString>

// Stands for each double quote inside the title, the note and a built-in sound
// name on the alarm window's command line, so quotes never end a quoted word.
inline constexpr QLatin1StringView kQuoteMarker{"<<<<#34<<<<"};

// Replaces every double quote of text with the quote marker.
QString EscapeQuotes(const QString &text);

// The alarm window's way back: every quote marker becomes a double quote again.
QString RestoreQuotes(const QString &text);
