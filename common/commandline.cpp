/*
 * Cuts the line in one left-to-right pass: skip separators, take a word up to the next separator
 * outside quotes, then strip its outer quote pair.
 */
#include "commandline.h"

namespace
{

bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\b') || c == QLatin1Char('\n');
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

} // namespace

QStringList SplitCommandLine(const QString &line)
{
    QStringList words;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isSeparator(line.at(i)))
            ++i;
        const qsizetype start = i;
        QChar openQuote;
        while (i < n && (!openQuote.isNull() || !isSeparator(line.at(i)))) {
            const QChar c = line.at(i);
            if (openQuote.isNull()) {
                if (isQuote(c))
                    openQuote = c;
            } else if (c == openQuote) {
                openQuote = QChar();
            }
            ++i;
        }
        QString word = line.mid(start, i - start);
        // Quotes inside a word stay: a"b c"d remains one word with both of them. The size check
        // keeps a lone quote from counting as its own pair.
        if (word.size() >= 2 && isQuote(word.front()) && word.back() == word.front())
            word = word.mid(1, word.size() - 2);
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}
