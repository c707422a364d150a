#pragma once

#include "soundvocabulary.h"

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

// The eight arguments, read once when the window starts.
struct Parsed {
    QStringList raw;
    std::optional<int> length;     // 1, in seconds
    QString title;                 // 2, quote markers still in place
    QString soundFile;             // 3
    QString soundText;             // 4, as given: "0" and "12" are compared as text
    std::optional<int> sound;      // 4, read as a number
    EffectEntry effect;            // 5, compared as text: anything but "1", "2", "3" is none
    std::optional<int> fadingMs;   // 6
    std::optional<bool> hideHints; // 7
    std::optional<QString> note;   // 8

    // The n-th argument as given, for messages.
    QString at(int n) const { return AlarmArguments::at(raw, n); }
    bool hasSound() const { return soundText != QLatin1String("0"); }
    bool soundFromFile() const { return soundText == QLatin1String("12"); }
    // Fade and Phantom run only with a fading time above zero.
    bool runs(EffectEntry wanted) const
    {
        return effect == wanted && (wanted == EffectEntry::RedAlert || fadingMs.value_or(0) > 0);
    }
};

Parsed parse(const QStringList &args);

} // namespace AlarmArguments
