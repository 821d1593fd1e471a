/*
 * Composes the two background loops as text and has a Sequencer turn them into samples. Small
 * helpers spread a one-bar pattern over a list of chords or roots, giving a string of steps with
 * one bar per entry; PlaceAt then puts that string on a track at a given bar. Melodies are either
 * spelled out by hand or written by WritePhrase from a PhrasePlan, which each piece edits and
 * reuses from section to section, so the order of those edits matters. Each piece adds its tracks
 * first, places its lines next and calls RenderLoop last.
 */
#include "tools/sfx_baker/music.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sfx_baker/instruments.hpp"
#include "tools/sfx_baker/phrase_writer.hpp"
#include "tools/sfx_baker/sequencer.hpp"

namespace hexpop::sfx {

namespace {

using Chords = std::vector<std::string_view>;

// Joins `times` copies of a bar, each followed by a space so that the last step of one copy stays
// apart from the first of the next, and so that results can be joined with +. Zero or fewer copies
// give an empty string.
std::string Repeat(std::string_view bar, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += bar;
        out += ' ';
    }
    return out;
}

// Replaces each 'c' step of `rhythm` with the bar's chord (other steps are
// kept), one bar per chord.
std::string Strum(std::string_view rhythm, const Chords& chords) {
    // Only the 'c' itself is replaced, so a suffix stays attached to the chord: "c:0.5 - " over
    // F3+A3 becomes "F3+A3:0.5 - ".
    std::string out;
    for (std::string_view chord : chords) {
        for (char ch : rhythm) {
            if (ch == 'c') {
                out += chord;
            } else {
                out += ch;
            }
        }
        out += ' ';
    }
    return out;
}

// Broken chords: each digit of `pattern` (a bar) plays that note of the bar's
// chord (0 = lowest), `up` semitones higher; other steps are kept.
std::string Arpeggio(std::string_view pattern, const Chords& chords, int up) {
    // Digits past the top of the chord wrap to its lowest note an octave higher. With F3+A3+C4+E4
    // and up = 12, 0 gives F4, 3 gives E5 and 4 gives F5. A chord needs at least one note, as its
    // size is the divisor, and a pattern cannot carry levels such as ":0.5" because their digits
    // would be read as notes.
    std::string out;
    for (std::string_view chord : chords) {
        std::vector<int> notes;
        std::size_t i = 0;
        while (i < chord.size()) {
            // Cuts the chord at each '+'; the last note has none after it and runs to the end of
            // the string.
            std::size_t j = chord.find('+', i);
            if (j == std::string_view::npos) j = chord.size();
            notes.push_back(static_cast<int>(ParseNote(chord.substr(i, j - i))));
            i = j + 1;
        }
        for (char ch : pattern) {
            if (ch >= '0' && ch <= '9') {
                const auto k = static_cast<std::size_t>(ch - '0');
                out += NoteName(notes[k % notes.size()] + up + 12 * static_cast<int>(k / notes.size()));
            } else {
                out += ch;
            }
        }
        out += ' ';
    }
    return out;
}

// Bass figure per bar: 'R' the root in octave 2, 'O' an octave up, 'F' the fifth.
std::string Bassline(std::string_view figure, std::initializer_list<std::string_view> roots) {
    // The figure's letters are roles, not note names: 'F' is seven semitones above the root
    // whatever the root is. Root "D" with "R - - . F - R . " gives D2, then A2, then D2 again.
    std::string out;
    for (std::string_view root : roots) {
        const int midi = static_cast<int>(ParseNote(std::string(root) + "2"));
        for (char ch : figure) {
            // -1 marks a step that is none of the three letters; such characters, spaces included,
            // are copied as they are.
            int n = -1;
            if (ch == 'R') n = midi;
            if (ch == 'O') n = midi + 12;
            if (ch == 'F') n = midi + 7;
            if (n < 0) {
                out += ch;
            } else {
                out += NoteName(n);
            }
        }
        out += ' ';
    }
    return out;
}

// Converts each bar's chord with ChordClasses, keeping the order, so a PhrasePlan sees the same
// harmony bar by bar as the strummed line built from the same list.
std::vector<std::vector<int>> Classes(const Chords& chords) {
    std::vector<std::vector<int>> out;
    for (std::string_view c : chords) out.push_back(ChordClasses(c));
    return out;
}

// A line placed at a bar of a piece in 4/4.
void PlaceAt(Sequencer& seq, int track, int steps_per_beat, int bar, const std::string& steps) {
    // Four beats to a bar: bar 12 starts at beat 48. A bar therefore takes 8 steps at two steps
    // per beat and 16 at four, and a pattern must be written for the rate it is placed with.
    seq.AddLine(track, steps_per_beat, steps, 4.0 * bar);
}

// Pitch classes counted from C, not from the key's own first note. F major differs from C major
// only in having B flat (10) where C major has B (11).
const std::vector<int> kMajorOfC = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMajorOfF = {0, 2, 4, 5, 7, 9, 10};

}  // namespace

// Map: intro 4 bars, A 8, A' 8 (new bell line), B 8 (in D minor), a
// variation 8 (broken chords, no kick), A'' 8 (theme and a second bell),
// outro 4 that thins out into the intro.
std::vector<float> MapMusic() {
    // 48 bars of 4 beats are 192 beats, which last 144 s at 80 BPM. The sections start at bars 0,
    // 4, 12, 20, 28, 36 and 44 and fill that length exactly, so lengthening one means moving those
    // after it and changing this count.
    Sequencer seq(80.0, 4 * 48);
    const int keys = seq.AddTrack(ElectricPiano, 0.32, -0.25, 0.35);
    const int pad = seq.AddTrack(WarmPad, 0.12, 0.3, 0.6);
    const int bass = seq.AddTrack(RoundBass, 0.55, 0.0, 0.05);
    const int bell = seq.AddTrack(Mallet, 0.42, 0.2, 0.5);
    const int kick = seq.AddTrack(Kick, 0.35, 0.0, 0.05);
    const int rim = seq.AddTrack(SoftRim, 0.25, -0.1, 0.3);
    const int shaker = seq.AddTrack(Shaker, 0.3, 0.45, 0.2);

    const Chords theme = {"F3+A3+C4+E4", "D3+F3+A3+C4", "Bb2+D3+F3+A3", "C3+E3+G3+Bb3",
                          "F3+A3+C4+E4", "G3+A3+C4+E4", "F3+A3+Bb3+D4", "G3+Bb3+D4+F4"};
    // The lowest notes (D, G, C, F, Bb, A, G, C) are the roots given to Bassline for the same bars
    // in B; change both lists together.
    const Chords minor = {"D3+F3+A3+C4",  "G3+Bb3+D4+F4", "C3+E3+G3+Bb3", "F3+A3+C4+E4",
                          "Bb2+D3+F3+A3", "A2+C3+E3+G3",  "G3+Bb3+D4+F4", "C3+E3+G3+Bb3"};
    // Eight bars of eight steps, one for each chord of the theme; the bell line below has the same
    // shape.
    const std::string theme_bass =
        "F2 - - . C3 - F2 . | D2 - - . A2 - D2 . | Bb1 - - . F2 - Bb1 . | C2 - - . G2 - Bb1 . |"
        "F2 - - . C3 - F2 . | A1 - - . E2 - A1 . | Bb1 - - . F2 - D2 .  | G1 - - . C2 - - E2";
    const std::string theme_bell =
        "A5 - - . C6 - G5 - | F5 - - - . . A5 . | D6 - - . C6 - A5 - | G5 - - - - - . . |"
        "A5 - - . C6 - F6 - | E6 - - . C6 - A5 - | D6 - C6 - A5 - F5 - | G5 - - - . . E5 .";
    const std::string kick_bars = Repeat("x . . . . x:0.5 . .", 8);
    const std::string rim_bars = Repeat(". . . . x . . .", 8);
    const std::string shaker_bars = Repeat("o x o x o x o x:0.9", 8);
    // Each motif and cadence is eight characters long, one bar at two steps per beat. Later
    // sections overwrite the chords, seed and range of this plan and keep the scale, motifs and
    // cadences.
    PhrasePlan bells{.chords = Classes(theme),
                     .scale = kMajorOfF,
                     .low = 77,
                     .high = 91,
                     .motifs = {"n--.n-n-", "n-n-n--.", "n---n.n."},
                     .cadences = {"n-----..", "n---n--."},
                     .seed = 5};

    // Intro: the first half of the theme's chords, keys and pad only.
    const Chords intro = {theme[0], theme[1], theme[2], theme[3]};
    PlaceAt(seq, keys, 2, 0, Strum("c:0.5 - - - . c:0.6 - - ", intro));
    PlaceAt(seq, pad, 2, 0, Strum("c - - - - - - - ", intro));
    // The first bar is silent; the two notes fall on the last beat of bar 3 and lead into the A5
    // that opens the theme at bar 4.
    PlaceAt(seq, bell, 2, 2, ". . . . . . . . | . . . . . . A5:0.5 C6:0.6");
    PlaceAt(seq, bass, 2, 0, Bassline("R - - - - - - . ", {"F", "D", "Bb", "C"}));

    // A, A' and A'' share this backing of eight bars each (4 to 11, 12 to 19, 36 to 43); what sets
    // them apart is the melody placed after the loop.
    for (int bar : {4, 12, 36}) {
        PlaceAt(seq, keys, 2, bar, Strum("c - - - . c - - ", theme));
        PlaceAt(seq, pad, 2, bar, Strum("c - - - - - - - ", theme));
        PlaceAt(seq, bass, 2, bar, theme_bass);
        PlaceAt(seq, kick, 2, bar, kick_bars);
        PlaceAt(seq, rim, 2, bar, rim_bars);
        PlaceAt(seq, shaker, 2, bar, shaker_bars);
    }
    PlaceAt(seq, bell, 2, 4, theme_bell);
    PlaceAt(seq, bell, 2, 12, WritePhrase(bells));
    PlaceAt(seq, bell, 2, 36, theme_bell);
    // The plan still holds the theme's chords at this point. B replaces them further down, so this
    // phrase for bar 36 has to be written before the one for bar 20.
    bells.seed = 25;
    bells.low = 72;
    bells.high = 84;
    PlaceAt(seq, keys, 2, 36, WritePhrase(bells));  // a second voice under the returning theme

    // B: the relative minor; the bell sings a new line over lighter drums.
    PlaceAt(seq, keys, 2, 20, Strum("c - - - . c - c ", minor));
    PlaceAt(seq, pad, 2, 20, Strum("c - - - - - - - ", minor));
    PlaceAt(seq, bass, 2, 20, Bassline("R - - . F - R . ", {"D", "G", "C", "F", "Bb", "A", "G", "C"}));
    // The scale stays as it is, since D minor uses the same seven notes as F major.
    bells.chords = Classes(minor);
    bells.seed = 15;
    bells.low = 74;
    bells.high = 88;
    PlaceAt(seq, bell, 2, 20, WritePhrase(bells));
    PlaceAt(seq, kick, 2, 20, Repeat("x:0.6 . . . . . . .", 8));
    PlaceAt(seq, rim, 2, 20, rim_bars);
    PlaceAt(seq, shaker, 2, 20, Repeat("o . o x o . o x:0.8", 8));

    // Variation: broken chords on the keys, pad and shaker, no kick.
    PlaceAt(seq, keys, 2, 28, Arpeggio("0 1 2 3 4 3 2 1 ", theme, 12));
    PlaceAt(seq, pad, 2, 28, Strum("c - - - - - - - ", theme));
    PlaceAt(seq, bass, 2, 28, Bassline("R - - - - - - . ", {"F", "D", "Bb", "C", "F", "G", "F", "G"}));
    PlaceAt(seq, shaker, 2, 28, shaker_bars);

    // Outro: the theme's last four chords dying away into the intro.
    const Chords outro = {theme[4], theme[5], theme[6], theme[7]};
    PlaceAt(seq, keys, 2, 44, Strum("c:0.6 - - - . c:0.5 - - ", outro));
    PlaceAt(seq, pad, 2, 44, Strum("c - - - - - - - ", outro));
    PlaceAt(seq, bass, 2, 44, Bassline("R - - - - - - . ", {"F", "G", "F", "G"}));
    PlaceAt(seq, shaker, 2, 44, Repeat("o . o . o . o .", 4));
    // After a silent bar, the two notes land on beats 3 and 4 of bar 47, the last before the loop
    // returns to the intro.
    PlaceAt(seq, bell, 2, 46, ". . . . . . . . | . . . . G5:0.5 - E5:0.4 -");
    return seq.RenderLoop(0.75, 0.45, 4.0);
}

// Level: intro 8 bars, A 12, A' 12 (a new lead over the theme's chords),
// B 12 (in A minor, half-time drums), a breakdown 8 (no kick or snare,
// bells over the pad), A'' 12 (theme with a bell counter-line), outro 8.
std::vector<float> LevelMusic() {
    // 72 bars are 288 beats, or 144 s at 120 BPM. Sections start at bars 0, 8, 20, 32, 44, 52 and
    // 64. The pitched tracks are written at two steps per beat and the drums at four.
    Sequencer seq(120.0, 4 * 72);
    const int bass = seq.AddTrack(PluckBass, 0.5, 0.0, 0.05);
    const int stab = seq.AddTrack(ChordStab, 0.3, -0.35, 0.3);
    const int lead = seq.AddTrack(SquareLead, 0.42, 0.2, 0.3);
    const int bell = seq.AddTrack(Mallet, 0.25, 0.4, 0.5);
    const int pad = seq.AddTrack(WarmPad, 0.08, -0.2, 0.6);
    const int kick = seq.AddTrack(Kick, 0.6, 0.0, 0.03);
    const int snare = seq.AddTrack(Snare, 0.45, 0.05, 0.2);
    const int hat = seq.AddTrack(ClosedHat, 0.18, -0.3, 0.1);
    const int open = seq.AddTrack(OpenHat, 0.2, -0.3, 0.2);

    const Chords theme = {"E4+G4+C5", "E4+A4+C5", "F4+A4+C5", "D4+G4+B4", "E4+G4+C5", "E4+A4+C5",
                          "F4+A4+C5", "D4+G4+B4", "D4+F4+A4", "E4+G4+B4", "F4+A4+C5", "D4+G4+B4"};
    // Listed apart from the chords because a chord's lowest note is not always its root: E4+G4+C5
    // is C major with E at the bottom.
    const std::initializer_list<std::string_view> theme_roots = {"C", "A", "F", "G", "C", "A",
                                                                 "F", "G", "D", "E", "F", "G"};
    // The roots for these bars are listed in B's Bassline call. G#4 in the eighth chord is the one
    // note outside kMajorOfC.
    const Chords minor = {"E4+A4+C5", "F4+A4+C5",  "E4+G4+C5", "D4+G4+B4", "E4+A4+C5", "F4+A4+C5",
                          "D4+G4+B4", "E4+G#4+B4", "F4+A4+C5", "D4+G4+B4", "E4+G4+B4", "E4+A4+C5"};
    // The first eight of the twelve chords, for the eight-bar sections: intro, breakdown and
    // outro.
    const Chords half = {theme[0], theme[1], theme[2], theme[3], theme[4], theme[5], theme[6], theme[7]};
    const std::string theme_lead =
        "C5 . E5 G5 - . E5 . | A5 - G5 E5 - . C5 . | F5 . A5 C6 - . A5 G5 | G5 - - . D5 . G5 . |"
        "C5 . E5 G5 - . C6 . | B5 . A5 - E5 . C5 . | F5 . A5 . C6 - D6 . | B5 - G5 - - . . . |"
        "D5 - F5 - A5 - F5 . | E5 - G5 - B5 - G5 . | F5 . A5 . C6 . A5 . | G5 - F5 - E5 - D5 .";
    // Silent for eight bars, then two notes on the last beat of bars 9, 10 and 11, taken from the
    // D minor, E minor and F major chords there. The twelfth bar is silent.
    const std::string answer_bells =
        Repeat(". . . . . . . . |", 8) + ". . . . . . A6 F6 | . . . . . . B6 G6 | . . . . . . C7 A6 | . . . . . . . .";
    // These bars have 16 steps and end in a space, so they can be joined with +. The turn bar adds
    // a kick half a beat after beat 4, where open_turn puts the open hat, so both mark every
    // fourth bar.
    const std::string kick_bar = "X . . . x . . . X . . . x . . . ";
    const std::string kick_turn = "X . . . x . . . X . . . x . x . ";
    const std::string kick_four = kick_bar + kick_bar + kick_bar + kick_turn;
    const std::string snare_bar = ". . . . X . . . . . . . X . . . ";
    // The same hits on beats 2 and 4, but the last beat is filled with four sixteenths to lead
    // into the next section.
    const std::string snare_fill = ". . . . X . . . . . . . X o x X ";
    const std::string hat_bar = "x . X . x . X . x . X . x . X o ";
    const std::string open_bar = ". . . . . . . . . . . . . . . . ";
    const std::string open_turn = ". . . . . . . . . . . . . . x . ";
    const std::string open_four = open_bar + open_bar + open_bar + open_turn;
    PhrasePlan leads{.chords = Classes(theme),
                     .scale = kMajorOfC,
                     .low = 72,
                     .high = 88,
                     .motifs = {"n.nn-.n.", "n-n.n-n.", "n.n.nn-.", "n--.n.nn"},
                     .cadences = {"n-n--...", "n---n--."},
                     .seed = 11};

    // Intro: stabs and hats, then kick and bass for its second half.
    PlaceAt(seq, stab, 2, 0, Strum(". c:0.7 . c:0.7 . c:0.8 . c ", half));
    PlaceAt(seq, bass, 2, 0, Bassline("R - - - R - - . ", {"C", "A", "F", "G"}));
    PlaceAt(seq, kick, 4, 0, Repeat("X . . . . . . . x:0.6 . . . . . . . ", 4));
    PlaceAt(seq, pad, 2, 0, Strum("c - - - - - - - ", half));
    PlaceAt(seq, hat, 4, 0, Repeat("x:0.5 . X:0.5 . x:0.5 . X:0.5 . x:0.5 . X:0.5 . x:0.5 . X:0.5 o ", 8));
    PlaceAt(seq, kick, 4, 4, kick_bar + kick_bar + kick_bar + kick_turn);
    PlaceAt(seq, bass, 2, 4, Bassline("R . O R . R O . ", {"C", "A", "F", "G"}));
    PlaceAt(seq, bell, 2, 6, ". . . . . . A6:0.5 F6:0.5 | . . . . . . B6:0.6 G6:0.6");

    // The full groove under A, A' and A''.
    for (int bar : {8, 20, 52}) {
        PlaceAt(seq, bass, 2, bar, Bassline("R . O R . R O . ", theme_roots));
        PlaceAt(seq, stab, 2, bar, Strum(". c . c . c . c ", theme));
        PlaceAt(seq, kick, 4, bar, kick_four + kick_four + kick_four);
        PlaceAt(seq, snare, 4, bar, Repeat(snare_bar, 11) + snare_fill);
        PlaceAt(seq, hat, 4, bar, Repeat(hat_bar, 12));
        PlaceAt(seq, open, 4, bar, open_four + open_four + open_four);
    }
    PlaceAt(seq, lead, 2, 8, theme_lead);
    PlaceAt(seq, bell, 2, 8, answer_bells);
    PlaceAt(seq, lead, 2, 20, WritePhrase(leads));
    PlaceAt(seq, bell, 2, 20, answer_bells);
    PlaceAt(seq, lead, 2, 52, theme_lead);
    // As in the map piece, this phrase for bar 52 is written while the plan still holds the
    // theme's chords; B swaps in its own below.
    leads.seed = 41;
    leads.low = 84;
    leads.high = 96;
    leads.motifs = {"n---n---", "n--.n-n-"};
    PlaceAt(seq, bell, 2, 52, WritePhrase(leads));  // a counter-line over the returning theme

    // B: the relative minor, half-time drums, a lower lead.
    PlaceAt(seq, bass, 2, 32,
            Bassline("R - - R . . O . ", {"A", "F", "C", "G", "A", "F", "G", "E", "F", "G", "E", "A"}));
    PlaceAt(seq, stab, 2, 32, Strum("c - . c - . c . ", minor));
    PlaceAt(seq, pad, 2, 32, Strum("c - - - - - - - ", minor));
    leads.chords = Classes(minor);
    leads.seed = 21;
    leads.low = 69;
    leads.high = 84;
    leads.motifs = {"n--.n.n.", "n-n-n--.", "n..n-.n."};
    PlaceAt(seq, lead, 2, 32, WritePhrase(leads));
    PlaceAt(seq, kick, 4, 32, Repeat("X . . . . . . . . . x . . . . . ", 12));
    // One hit on beat 3 instead of hits on 2 and 4 gives the half-time feel; the twelfth bar ends
    // in the same fill as the theme's.
    PlaceAt(seq, snare, 4, 32, Repeat(". . . . . . . . X . . . . . . . ", 11) + ". . . . . . . . X . . . X o x X ");
    PlaceAt(seq, hat, 4, 32, Repeat("x . x . X . x . x . x . X . x o ", 12));

    // Breakdown: no kick or snare; bells break the chords over the pad.
    PlaceAt(seq, pad, 2, 44, Strum("c - - - - - - - ", half));
    // These chords have three notes, so digit 3 is the lowest note an octave up: E4+G4+C5 plays E5
    // G5 C6 E6 C6 G5 E5 C6.
    PlaceAt(seq, bell, 2, 44, Arpeggio("0 1 2 3 2 1 0 2 ", half, 12));
    PlaceAt(seq, bass, 2, 44, Bassline("R - - - - - - . ", {"C", "A", "F", "G", "C", "A", "F", "G"}));
    PlaceAt(seq, hat, 4, 44, Repeat("x:0.4 . x:0.5 . x:0.4 . x:0.6 . x:0.4 . x:0.5 . x:0.4 . x:0.6 o ", 8));
    // The snare returns for the breakdown's last two beats only, rising from 0.5 to a full hit
    // that leads into A'' at bar 52.
    PlaceAt(seq, snare, 4, 51, ". . . . . . . . X:0.5 . X:0.6 . X:0.7 o X:0.8 X ");

    // Outro: stabs and pad, the drums thinning, back into the intro.
    PlaceAt(seq, stab, 2, 64, Strum(". c . c . c . c:0.8 ", half));
    // The sparse bars from 68 on are placed before the full ones from 64; the bar argument, not
    // the order of the calls, decides where a line sounds.
    PlaceAt(seq, bass, 2, 68, Bassline("R - - - R - - . ", {"C", "A", "F", "G"}));
    PlaceAt(seq, kick, 4, 68, Repeat("X . . . . . . . x:0.6 . . . . . . . ", 4));
    PlaceAt(seq, pad, 2, 64, Strum("c - - - - - - - ", half));
    PlaceAt(seq, bass, 2, 64, Bassline("R . O R . R O . ", {"C", "A", "F", "G"}));
    PlaceAt(seq, kick, 4, 64, kick_bar + kick_bar + kick_bar + kick_turn);
    PlaceAt(seq, hat, 4, 64, Repeat(hat_bar, 8));
    // Recalls the first two bars of the theme's lead at reduced levels.
    PlaceAt(seq, lead, 2, 64, "C5:0.6 . E5:0.6 G5:0.6 - . E5:0.5 . | A5:0.5 - G5:0.5 E5:0.5 - . C5:0.4 . |");
    return seq.RenderLoop(0.6, 0.5, 4.0);
}

}  // namespace hexpop::sfx
