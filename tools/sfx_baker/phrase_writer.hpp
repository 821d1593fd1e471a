#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes melodic lines for the sequencer in its step notation, so a piece's
// later sections can vary its themes instead of repeating them. A phrase
// follows a chord per bar: strong steps take a chord tone near the previous
// note, the others move by a scale step towards the next chord tone. The
// rhythm of a phrase is a motif repeated (call, call, answer, cadence), and
// everything comes from a seed, so a bake is reproducible.
namespace hexpop::sfx {

struct PhrasePlan {
    // Pitch classes (0 = C) of each bar's chord; the phrase is this many bars.
    std::vector<std::vector<int>> chords;
    std::vector<int> scale;   // pitch classes of the key
    int low = 72, high = 86;  // MIDI range of the line
    int steps_per_bar = 8;
    // Bar rhythms: 'n' a note, '-' hold, '.' rest; each steps_per_bar long.
    // Even-numbered bars take a motif, the fourth bar of four a cadence.
    std::vector<std::string_view> motifs;
    std::vector<std::string_view> cadences;
    std::uint64_t seed = 1;
    int start = -1;  // first note's MIDI number; -1: the middle of the range
};

std::string WritePhrase(const PhrasePlan& plan);

// "C4" for 60 and so on, flats for the black keys as ParseNote reads them.
std::string NoteName(int midi);

// Pitch classes of a chord written as "F3+A3+C4".
std::vector<int> ChordClasses(std::string_view chord);

}  // namespace hexpop::sfx
