#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "tools/sfx_baker/signal.hpp"

namespace hexpop::sfx {

// Renders one note: MIDI note, gate in seconds, velocity 0..1. Returns the
// note with its release tail, starting at the note-on.
using Instrument = std::function<Signal(double note, double gate, double velocity)>;

// Step sequencer for seamless music loops. Notes are placed in beats; the
// loop is `beats` long and must come to a whole number of samples. Rendering
// mixes every note (panned, with a reverb send), lets the tails run past the
// loop end and folds them back onto the start, so the file joins itself
// without a seam: the first samples already hold the previous pass's ringing.
class Sequencer {
public:
    Sequencer(double bpm, int beats);

    // pan -1 (left) .. 1 (right); send is the reverb share of the track.
    int AddTrack(Instrument instrument, double gain, double pan, double send);

    void AddNote(int track, double beat, double length_beats, double note, double velocity);

    // A line of whitespace-separated steps, each 1/steps_per_beat beat long:
    //   "."           rest
    //   "-"           hold the previous step's notes one more step
    //   "C4", "F#5", "Bb3", "E4+G4+C5"   notes (a chord joined by '+')
    //   "x" / "X" / "o"                  a hit (note 60) at normal / accent / ghost velocity
    // An optional ":0.6" after a step sets its velocity. Throws
    // std::invalid_argument on an unknown token or a line longer than the loop.
    void AddLine(int track, int steps_per_beat, std::string_view steps, double start_beat = 0.0);

    double LoopSeconds() const;
    std::size_t LoopFrames() const;

    // Stereo interleaved, LoopFrames() frames. `tail_seconds` must cover the
    // longest release plus the reverb decay.
    std::vector<float> RenderLoop(double room, double damp, double tail_seconds) const;

private:
    struct Track {
        Instrument instrument;
        double gain;
        double pan;
        double send;
    };
    struct Event {
        int track;
        double beat;
        double length;
        double note;
        double velocity;
    };

    double bpm_;
    int beats_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

// "C4" = 60, "A4" = 69, "F#5", "Bb3". Throws std::invalid_argument.
double ParseNote(std::string_view name);

}  // namespace hexpop::sfx
