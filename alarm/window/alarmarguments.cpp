/*
 * Turns the alarm window's argument texts into one Parsed value and rejects nothing itself: an
 * unreadable length or hideHints stays empty until TalarmForm::setUp reports it, while an empty
 * fadingMs counts there as 0.
 */
#include "window/alarmarguments.h"

#include "numbertext.h"
#include "quotemarker.h"

namespace AlarmArguments
{

QString at(const QStringList &args, int n)
{
    // QStringList::value gives an empty string for an index outside the list, so short argument
    // lists need no check.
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

Parsed parse(const QStringList &args)
{
    Parsed p;
    p.raw = args;
    p.length = toInteger(at(args, 1));
    p.title = at(args, 2);
    p.soundFile = at(args, 3);
    p.soundText = at(args, 4);
    p.sound = toInteger(p.soundText);
    const QString effect = at(args, 5);
    // Matched as text, not as a number: "01" or " 1" gives None.
    p.effect = effect == QLatin1String("1")   ? EffectEntry::RedAlert
               : effect == QLatin1String("2") ? EffectEntry::Fade
               : effect == QLatin1String("3") ? EffectEntry::Phantom
                                              : EffectEntry::None;
    p.fadingMs = toInteger(at(args, 6));
    p.hideHints = toBoolean(at(args, 7));
    p.note = note(at(args, 8));
    return p;
}

} // namespace AlarmArguments
