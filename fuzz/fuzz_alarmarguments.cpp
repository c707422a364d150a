// The alarm window reads its eight arguments with these functions. The input is
// taken two ways: as separate arguments (NUL-separated, the way a caller other
// than the manager could pass them) and as one line through the shared splitter
// (the way the manager passes them).
#include "commandline.h"
#include "quotemarker.h"
#include "window/alarmarguments.h"

#include <cstdlib>

namespace
{

void readAll(const QStringList &args)
{
    for (int n = 1; n <= 9; ++n) {
        const QString text = AlarmArguments::at(args, n);
        if (n > args.size() && !text.isEmpty())
            std::abort();
        if (const auto i = AlarmArguments::toInteger(text)) {
            // A whole number reads back from its own decimal text.
            if (AlarmArguments::toInteger(QString::number(*i)) != *i)
                std::abort();
        }
        if (const auto b = AlarmArguments::toBoolean(text)) {
            if (AlarmArguments::toBoolean(*b ? QStringLiteral("-1") : QStringLiteral("0")) != *b)
                std::abort();
        }
        if (const auto note = AlarmArguments::note(text)) {
            if (note->contains(kQuoteMarker))
                std::abort();
        } else if (!text.isEmpty() && text != QLatin1String("Note:")) {
            std::abort();
        }
        if (RestoreQuotes(text).contains(kQuoteMarker))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList separate;
    for (const QByteArray &part : bytes.split('\0'))
        separate << QString::fromLocal8Bit(part);
    readAll(separate);
    readAll(SplitCommandLine(QString::fromUtf8(bytes)));
    return 0;
}
