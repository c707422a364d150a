#include "quotemarker.h"

QString EscapeQuotes(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('"'), kQuoteMarker);
}
