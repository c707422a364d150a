// The shared splitter takes whatever a command line holds. Besides not
// crashing it must keep the promise both programs rely on: a word the manager
// escapes and quotes comes back out as one word, and the alarm window restores
// it to the text the manager started from.
#include "commandline.h"
#include "quotemarker.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList words = SplitCommandLine(line);
    qsizetype total = 0;
    for (const QString &w : words) {
        if (w.isEmpty())
            std::abort();
        total += w.size();
    }
    if (total > line.size())
        std::abort();

    // Round trip of the manager's quoting, with the words found as the texts.
    QStringList quoted;
    QStringList expected;
    for (const QString &w : words) {
        // The marker scheme cannot tell its own marker from one the user typed,
        // nor "<<<<#34<" typed right before a quote; only texts without "#34"
        // are promised to come back.
        if (w.contains(QLatin1String("#34")))
            continue;
        const QString escaped = EscapeQuotes(w);
        quoted << QLatin1Char('"') + escaped + QLatin1Char('"');
        expected << w;
    }
    const QStringList back = SplitCommandLine(quoted.join(QLatin1Char(' ')));
    if (back.size() != expected.size())
        std::abort();
    for (qsizetype i = 0; i < back.size(); ++i) {
        if (RestoreQuotes(back[i]) != expected[i])
            std::abort();
    }
    return 0;
}
