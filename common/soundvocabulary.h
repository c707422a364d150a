#pragma once

// The sounds and effects as both programs, the files and the alarm window's
// command line number them. Plain C++: the sound synthesiser and the build
// read this table too (the build picks the file stems out of the lines below,
// so keep one entry per line).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class SoundEntry : std::int32_t {
    None = 0,
    Ape = 1,
    BirdsChirp = 2,
    CatsFight = 3,
    Elephant = 4,
    Hawk = 5,
    Panther = 6,
    Buzzer = 7,
    Timer = 8,
    Gong = 9,
    Fanfare = 10,
    Trumpet = 11,
    FromFile = 12,
};

enum class EffectEntry : std::int32_t {
    None = 0,
    RedAlert = 1,
    Fade = 2,
    Phantom = 3,
};

struct BuiltinSound {
    SoundEntry entry;
    // As the sound list shows it.
    std::string_view caption;
    // The synthesised file's name without ".wav", and its resource name.
    std::string_view fileStem;
};

// clang-format off
inline constexpr std::array<BuiltinSound, 11> kBuiltinSounds{{
    {SoundEntry::Ape, "Ape", "ape"},
    {SoundEntry::BirdsChirp, "Bird's Chirp", "bird_chirping"},
    {SoundEntry::CatsFight, "Cats Fight", "cat_fight"},
    {SoundEntry::Elephant, "Elephant", "elephant"},
    {SoundEntry::Hawk, "Hawk", "hawk"},
    {SoundEntry::Panther, "Panther", "panther"},
    {SoundEntry::Buzzer, "Buzzer", "buzzer"},
    {SoundEntry::Timer, "Timer", "timer"},
    {SoundEntry::Gong, "Gong", "gong"},
    {SoundEntry::Fanfare, "Fanfare", "fanfare"},
    {SoundEntry::Trumpet, "Trumpet", "trumpet"},
}};
// clang-format on

constexpr std::int32_t indexOf(SoundEntry entry)
{
    return static_cast<std::int32_t>(entry);
}

constexpr std::int32_t indexOf(EffectEntry entry)
{
    return static_cast<std::int32_t>(entry);
}

// The built-in sound numbered index (1 to 11), or none.
constexpr const BuiltinSound *builtinSound(std::int64_t index)
{
    if (index < indexOf(SoundEntry::Ape) || index > indexOf(SoundEntry::Trumpet))
        return nullptr;
    return &kBuiltinSounds[static_cast<std::size_t>(index - 1)];
}

// The effect an index names in a file or on the command line; any other
// number means no effect.
constexpr EffectEntry effectFromIndex(std::int64_t index)
{
    switch (index) {
    case 1:
        return EffectEntry::RedAlert;
    case 2:
        return EffectEntry::Fade;
    case 3:
        return EffectEntry::Phantom;
    default:
        return EffectEntry::None;
    }
}

constexpr bool builtinSoundsInOrder()
{
    for (std::size_t i = 0; i < kBuiltinSounds.size(); ++i)
        if (indexOf(kBuiltinSounds[i].entry) != std::int32_t(i + 1))
            return false;
    return true;
}
static_assert(builtinSoundsInOrder(), "the table is read by position");
static_assert(!builtinSound(0) && !builtinSound(12));
