#pragma once

#include "tools/sfx_baker/signal.hpp"

// Voices for the music loops, in the Instrument shape of the sequencer:
// (MIDI note, gate seconds, velocity 0..1) → the note with its tail. Drums
// ignore the note.
namespace hexpop::sfx {

Signal ElectricPiano(double note, double gate, double velocity);
Signal Mallet(double note, double gate, double velocity);     // soft bell/marimba
Signal RoundBass(double note, double gate, double velocity);  // sine-ish, warm
Signal PluckBass(double note, double gate, double velocity);  // filtered saw, bouncy
Signal SquareLead(double note, double gate, double velocity);
Signal ChordStab(double note, double gate, double velocity);  // short bright pluck
Signal WarmPad(double note, double gate, double velocity);

Signal Kick(double note, double gate, double velocity);
Signal Snare(double note, double gate, double velocity);
Signal SoftRim(double note, double gate, double velocity);  // woody side-stick
Signal ClosedHat(double note, double gate, double velocity);
Signal OpenHat(double note, double gate, double velocity);
Signal Shaker(double note, double gate, double velocity);

}  // namespace hexpop::sfx
