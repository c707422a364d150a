/*
 * Swaps double quotes for the marker and back, each on a copy of text.
 */
#include "quotemarker.h"

QString EscapeQuotes(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('"'), kQuoteMarker);
}

QString RestoreQuotes(const QString &text)
{
    QString out = text;
    return out.replace(kQuoteMarker, QLatin1String("\""));
}
