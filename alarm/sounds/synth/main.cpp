// Makes the built-in alarm sounds: bvo_soundsynth <output folder> [name...]
// Without names it writes all of them, as <name>.wav.

#include "recipes.h"
#include "soundvocabulary.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

// One row per sound. fileBytes counts the whole file, header included, and make mixes the recipe
// into a track.
struct Sound {
    SoundEntry entry;
    int rate;
    std::size_t fileBytes;
    void (*make)(synth::Track &);
};

// Rates and sizes are fixed: the player and the manager know these sounds by them.
constexpr Sound kSounds[] = {
    {SoundEntry::Ape, 11025, 109484, synth::makeApe},
    {SoundEntry::BirdsChirp, 22050, 217196, synth::makeBirdChirping},
    {SoundEntry::CatsFight, 11025, 350252, synth::makeCatFight},
    {SoundEntry::Elephant, 11025, 29996, synth::makeElephant},
    {SoundEntry::Hawk, 24000, 51884, synth::makeHawk},
    {SoundEntry::Panther, 11025, 26649, synth::makePanther},
    {SoundEntry::Buzzer, 11025, 19628, synth::makeBuzzer},
    {SoundEntry::Timer, 11025, 41516, synth::makeTimer},
    {SoundEntry::Gong, 8000, 34604, synth::makeGong},
    {SoundEntry::Fanfare, 24000, 89324, synth::makeFanfare},
    {SoundEntry::Trumpet, 11025, 54188, synth::makeTrumpet},
};
// Stops the build when the number of rows and the vocabulary's count differ; it does not notice a
// sound listed twice.
static_assert(std::size(kSounds) == kBuiltinSounds.size());

// The name comes from the shared vocabulary. The lookup is dereferenced directly, so each entry in
// the table must exist there.
std::string fileStem(const Sound &s)
{
    return std::string(builtinSound(indexOf(s.entry))->fileStem);
}

// What Track::toWave writes before the samples: 12 bytes of RIFF, 24 of format, 8 of data header.
// Samples take one byte each, so a 34604-byte file at 8000 Hz holds 34560 of them, or 4.32 s.
constexpr std::size_t kHeaderBytes = 44;

// Names start at argument 2 and must match the stem exactly, without ".wav".
bool wanted(const char *name, int argc, char **argv)
{
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [name...]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Sound &s : kSounds) {
        const std::string name = fileStem(s);
        if (!wanted(name.c_str(), argc, argv))
            continue;
        synth::Track track(s.rate, s.fileBytes - kHeaderBytes);
        s.make(track);
        // Has to follow the recipe: toWave fades and levels the finished mix as a whole.
        const std::vector<std::uint8_t> bytes = track.toWave();
        const std::string path = folder + "/" + name + ".wav";
        // Replaces an existing file, but does not create the folder.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            // Stops at the first failure; sounds already written stay in the folder.
            return 1;
        }
    }
    return 0;
}
