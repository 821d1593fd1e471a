#include "tools/sfx_baker/music.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include "tools/sfx_baker/instruments.hpp"
#include "tools/sfx_baker/sequencer.hpp"

namespace hexpop::sfx {

namespace {

std::string Repeat(std::string_view bar, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += bar;
        out += ' ';
    }
    return out;
}

// Replaces each 'c' step of `rhythm` with `chord` (other steps are kept), one
// bar per chord.
std::string Strum(std::string_view rhythm, std::initializer_list<std::string_view> chords) {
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

// Bass figure per bar: 'R' the root in octave 2, 'O' an octave up, 'F' the fifth.
std::string Bassline(std::string_view figure, std::initializer_list<std::string_view> roots) {
    static constexpr std::string_view kNames[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    std::string out;
    for (std::string_view root : roots) {
        const int midi = static_cast<int>(ParseNote(std::string(root) + "2"));
        for (char ch : figure) {
            int n = -1;
            if (ch == 'R') n = midi;
            if (ch == 'O') n = midi + 12;
            if (ch == 'F') n = midi + 7;
            if (n < 0) {
                out += ch;
            } else {
                out += std::string(kNames[n % 12]) + std::to_string(n / 12 - 1);
            }
        }
        out += ' ';
    }
    return out;
}

}  // namespace

std::vector<float> MapMusic() {
    Sequencer seq(80.0, 32);
    const int keys = seq.AddTrack(ElectricPiano, 0.32, -0.25, 0.35);
    const int pad = seq.AddTrack(WarmPad, 0.12, 0.3, 0.6);
    const int bass = seq.AddTrack(RoundBass, 0.55, 0.0, 0.05);
    const int bell = seq.AddTrack(Mallet, 0.42, 0.2, 0.5);
    const int kick = seq.AddTrack(Kick, 0.35, 0.0, 0.05);
    const int rim = seq.AddTrack(SoftRim, 0.25, -0.1, 0.3);
    const int shaker = seq.AddTrack(Shaker, 0.3, 0.45, 0.2);

    const std::initializer_list<std::string_view> chords = {"F3+A3+C4+E4",  "D3+F3+A3+C4", "Bb2+D3+F3+A3",
                                                            "C3+E3+G3+Bb3", "F3+A3+C4+E4", "G3+A3+C4+E4",
                                                            "F3+A3+Bb3+D4", "G3+Bb3+D4+F4"};
    seq.AddLine(keys, 2, Strum("c - - - . c - - ", chords));
    seq.AddLine(pad, 2, Strum("c - - - - - - - ", chords));
    seq.AddLine(bass, 2,
                "F2 - - . C3 - F2 . | D2 - - . A2 - D2 . | Bb1 - - . F2 - Bb1 . | C2 - - . G2 - Bb1 . |"
                "F2 - - . C3 - F2 . | A1 - - . E2 - A1 . | Bb1 - - . F2 - D2 .  | G1 - - . C2 - - E2");
    seq.AddLine(bell, 2,
                "A5 - - . C6 - G5 - | F5 - - - . . A5 . | D6 - - . C6 - A5 - | G5 - - - - - . . |"
                "A5 - - . C6 - F6 - | E6 - - . C6 - A5 - | D6 - C6 - A5 - F5 - | G5 - - - . . E5 .");
    seq.AddLine(kick, 2, Repeat("x . . . . x:0.5 . .", 8));
    seq.AddLine(rim, 2, Repeat(". . . . x . . .", 8));
    seq.AddLine(shaker, 2, Repeat("o x o x o x o x:0.9", 8));
    return seq.RenderLoop(0.75, 0.45, 4.0);
}

std::vector<float> LevelMusic() {
    Sequencer seq(120.0, 48);
    const int bass = seq.AddTrack(PluckBass, 0.5, 0.0, 0.05);
    const int stab = seq.AddTrack(ChordStab, 0.3, -0.35, 0.3);
    const int lead = seq.AddTrack(SquareLead, 0.42, 0.2, 0.3);
    const int bell = seq.AddTrack(Mallet, 0.25, 0.4, 0.5);
    const int kick = seq.AddTrack(Kick, 0.6, 0.0, 0.03);
    const int snare = seq.AddTrack(Snare, 0.45, 0.05, 0.2);
    const int hat = seq.AddTrack(ClosedHat, 0.18, -0.3, 0.1);
    const int open = seq.AddTrack(OpenHat, 0.2, -0.3, 0.2);

    seq.AddLine(bass, 2, Bassline("R . O R . R O . ", {"C", "A", "F", "G", "C", "A", "F", "G", "D", "E", "F", "G"}));
    seq.AddLine(stab, 2,
                Strum(". c . c . c . c ", {"E4+G4+C5", "E4+A4+C5", "F4+A4+C5", "D4+G4+B4", "E4+G4+C5", "E4+A4+C5",
                                           "F4+A4+C5", "D4+G4+B4", "D4+F4+A4", "E4+G4+B4", "F4+A4+C5", "D4+G4+B4"}));
    seq.AddLine(lead, 2,
                "C5 . E5 G5 - . E5 . | A5 - G5 E5 - . C5 . | F5 . A5 C6 - . A5 G5 | G5 - - . D5 . G5 . |"
                "C5 . E5 G5 - . C6 . | B5 . A5 - E5 . C5 . | F5 . A5 . C6 - D6 . | B5 - G5 - - . . . |"
                "D5 - F5 - A5 - F5 . | E5 - G5 - B5 - G5 . | F5 . A5 . C6 . A5 . | G5 - F5 - E5 - D5 .");
    // Answering bells in the last four bars, an octave above the lead's phrase ends.
    seq.AddLine(bell, 2,
                ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
                ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
                ". . . . . . A6 F6 | . . . . . . B6 G6 | . . . . . . C7 A6 | . . . . . . . .");
    const std::string kick_bar = "X . . . x . . . X . . . x . . . ";
    const std::string kick_turn = "X . . . x . . . X . . . x . x . ";
    const std::string four = kick_bar + kick_bar + kick_bar + kick_turn;
    seq.AddLine(kick, 4, four + four + four);
    const std::string snare_bar = ". . . . X . . . . . . . X . . . ";
    const std::string snare_fill = ". . . . X . . . . . . . X o x X ";
    seq.AddLine(snare, 4, Repeat(snare_bar, 11) + snare_fill);
    seq.AddLine(hat, 4, Repeat("x . X . x . X . x . X . x . X o ", 12));
    const std::string open_bar = ". . . . . . . . . . . . . . . . ";
    const std::string open_turn = ". . . . . . . . . . . . . . x . ";
    const std::string open_four = open_bar + open_bar + open_bar + open_turn;
    seq.AddLine(open, 4, open_four + open_four + open_four);
    return seq.RenderLoop(0.6, 0.5, 4.0);
}

}  // namespace hexpop::sfx
