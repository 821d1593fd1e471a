/*
 * Composes a melody as step text: it walks the plan's chords bar by bar, picks a rhythm for each
 * and turns the note steps into pitches that each depend on the one before. Every choice draws
 * from one seeded generator, so the order and number of draws shape the result: adding or moving a
 * draw changes the phrases existing seeds give. Pitches are MIDI numbers, matched to chords and
 * scale by pitch class.
 */
#include "tools/sfx_baker/phrase_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "tools/sfx_baker/sequencer.hpp"

namespace hexpop::sfx {

namespace {

class PhraseRandom {
public:
    explicit PhraseRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::size_t Below(std::size_t n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // Uses the upper bits, since the low bits of a generator modulo 2^64 repeat after short
        // periods. n must not be 0.
        return static_cast<std::size_t>((state_ >> 33) % n);
    }

private:
    std::uint64_t state_;
};

bool HasClass(const std::vector<int>& classes, int midi) {
    return std::find(classes.begin(), classes.end(), ((midi % 12) + 12) % 12) != classes.end();
}

// The note of `classes` nearest to `from` within the range (ties go up),
// other than `avoid` when there is another.
int Nearest(const std::vector<int>& classes, int from, int low, int high, int avoid = -1) {
    for (int d = 0; d <= 24; ++d) {
        if (from + d <= high && from + d != avoid && HasClass(classes, from + d)) return from + d;
        if (from - d >= low && from - d != avoid && HasClass(classes, from - d)) return from - d;
    }
    // Nothing fitted within two octaves: the result is then only in range, and may be `avoid` or
    // outside `classes`.
    return std::clamp(from, low, high);
}

// One scale step from `from` in `dir` (±1), kept in range by turning back.
int ScaleStep(const std::vector<int>& scale, int from, int dir, int low, int high) {
    // The second pass starts over from `from` the other way: in C major at 86 with high 86,
    // nothing lies above, so it skips 85 and returns 84.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = from + dir; n >= low && n <= high; n += dir) {
            if (HasClass(scale, n)) return n;
        }
        dir = -dir;
    }
    return from;
}

}  // namespace

std::string NoteName(int midi) {
    static constexpr std::string_view kNames[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    if (midi < 12 || midi > 119) throw std::invalid_argument("note out of the sequencer's octaves");
    return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

std::vector<int> ChordClasses(std::string_view chord) {
    std::vector<int> out;
    std::size_t i = 0;
    while (i < chord.size()) {
        std::size_t j = chord.find('+', i);
        if (j == std::string_view::npos) j = chord.size();
        // "F3+A3+C4" parses to 53, 57 and 60, giving classes 5, 9 and 0.
        out.push_back(static_cast<int>(ParseNote(chord.substr(i, j - i))) % 12);
        i = j + 1;
    }
    return out;
}

std::string WritePhrase(const PhrasePlan& plan) {
    if (plan.motifs.empty() || plan.cadences.empty() || plan.scale.empty()) {
        throw std::invalid_argument("a phrase needs motifs, cadences and a scale");
    }
    PhraseRandom rng(plan.seed);
    const std::string_view motif = plan.motifs[rng.Below(plan.motifs.size())];
    const std::string_view answer = plan.motifs[rng.Below(plan.motifs.size())];
    int prev = plan.start > 0 ? plan.start : (plan.low + plan.high) / 2;
    std::string out;
    for (std::size_t bar = 0; bar < plan.chords.size(); ++bar) {
        const std::vector<int>& chord = plan.chords[bar];
        // Wraps round, so the final bar leads back into the first chord when the phrase loops.
        const std::vector<int>& next = plan.chords[(bar + 1) % plan.chords.size()];
        std::string_view rhythm = bar % 4 == 2 ? answer : motif;
        if (bar % 4 == 3) rhythm = plan.cadences[rng.Below(plan.cadences.size())];
        if (static_cast<int>(rhythm.size()) != plan.steps_per_bar) {
            throw std::invalid_argument("a rhythm is not one bar long");
        }
        // The line's direction: towards the middle when near an edge, else a coin.
        int dir = rng.Below(2) ? 1 : -1;
        for (int k = 0; k < plan.steps_per_bar; ++k) {
            const char c = rhythm[static_cast<std::size_t>(k)];
            if (c == '-' || c == '.') {
                out += c;
                out += ' ';
                continue;
            }
            // With 8 steps, steps 0 and 4 are strong. Strong is tested before last, so a bar's
            // final note on step 4 still takes this bar's chord.
            const bool strong = k % (plan.steps_per_bar / 2) == 0;
            const bool last = k + 1 == plan.steps_per_bar ||
                              rhythm.find('n', static_cast<std::size_t>(k) + 1) == std::string_view::npos;
            int note;
            // A line that moves: a repeated note only where the chord allows nothing near.
            if (prev >= plan.high - 2) dir = -1;
            // Turning within two semitones of an edge leaves room for the strong step's offset of
            // 1 to 3, provided the range is wide enough that only one of these tests applies.
            if (prev <= plan.low + 2) dir = 1;
            if (strong) {
                note = Nearest(chord, prev + dir * (1 + static_cast<int>(rng.Below(3))), plan.low, plan.high, prev);
            } else if (last) {
                note = Nearest(next, prev + dir, plan.low, plan.high, prev);  // lead into the next bar's chord
            } else {
                note = ScaleStep(plan.scale, prev, dir, plan.low, plan.high);
                if (rng.Below(4) == 0) note = Nearest(chord, note, plan.low, plan.high);  // a leap to a chord tone
            }
            out += NoteName(note);
            out += ' ';
            prev = note;
        }
        out += "| ";
    }
    return out;
}

}  // namespace hexpop::sfx
