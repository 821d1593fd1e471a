/*
 * Turns step text into timed note events and renders them as a stereo loop. Tracks must exist
 * before rendering, as events refer to them by index; adding notes only stores events, and sound
 * is made in RenderLoop. There each note is mixed into dry left, dry right and a mono reverb send,
 * the reverb's output joins the dry channels, and whatever lies past the loop's end is wrapped
 * onto its start.
 */
#include "tools/sfx_baker/sequencer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "tools/sfx_baker/reverb.hpp"

namespace hexpop::sfx {

namespace {

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i <= text.size()) {
        const std::size_t j = text.find(sep, i);
        const std::size_t end = j == std::string_view::npos ? text.size() : j;
        // Empty pieces are dropped, which is why AddLine checks for stray '+' signs before
        // splitting a chord.
        if (end > i) out.push_back(text.substr(i, end - i));
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    return out;
}

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

double ParseNote(std::string_view name) {
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument(fmt::format("bad note name '{}'", name));
    }
    int semis = kSemis[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semis;
        ++i;
    } else if (name[i] == 'b') {
        --semis;
        ++i;
    }
    // The length test comes first, so for "C#" the missing octave is caught without reading past
    // the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        throw std::invalid_argument(fmt::format("bad note name '{}'", name));
    }
    // F#5 gives 12 * (5 + 1) + 5 + 1 = 78, and Bb3 gives 12 * (3 + 1) + 11 - 1 = 58.
    return 12.0 * (name[i] - '0' + 1) + semis;
}

Sequencer::Sequencer(double bpm, int beats) : bpm_(bpm), beats_(beats) {
    // 8 beats at 120 bpm make 176400 samples and pass; 4 beats at 130 bpm make about 81415.4 and
    // are refused, because a fractional length would shift the join.
    const double frames = beats * 60.0 / bpm * kSampleRate;
    if (std::abs(frames - std::round(frames)) > 1e-6) {
        throw std::invalid_argument("loop length is not a whole number of samples");
    }
}

int Sequencer::AddTrack(Instrument instrument, double gain, double pan, double send) {
    tracks_.push_back({std::move(instrument), gain, pan, send});
    return static_cast<int>(tracks_.size()) - 1;
}

void Sequencer::AddNote(int track, double beat, double length_beats, double note, double velocity) {
    events_.push_back({track, beat, length_beats, note, velocity});
}

void Sequencer::AddLine(int track, int steps_per_beat, std::string_view steps, double start_beat) {
    const double step = 1.0 / steps_per_beat;
    const auto tokens = Tokens(steps);
    // The small tolerance lets a line that exactly fills the loop pass despite rounding in steps
    // such as 1/3 beat.
    if (start_beat + tokens.size() * step > beats_ + 1e-9) {
        throw std::invalid_argument(fmt::format("line of {} steps overruns the {}-beat loop", tokens.size(), beats_));
    }
    // Holds indices rather than pointers, because events_ may reallocate as notes are added.
    std::vector<std::size_t> open;  // events started by the last sounding step
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        std::string_view tok = tokens[k];
        if (tok == "-") {
            // At 4 steps per beat, "C4 - -" grows from 0.25 to 0.75 beats. After a rest `open` is
            // empty, so a hold has no effect.
            for (std::size_t e : open) events_[e].length += step;
            continue;
        }
        open.clear();
        if (tok == ".") continue;
        double velocity = 0.8;
        if (const std::size_t colon = tok.find(':'); colon != std::string_view::npos) {
            velocity = std::stod(std::string(tok.substr(colon + 1)));
            tok = tok.substr(0, colon);
        }
        const double beat = start_beat + k * step;
        if (tok == "x" || tok == "X" || tok == "o") {
            // The default 0.8 becomes 1.0 for an accent and 0.4 for a ghost; an explicit velocity
            // is scaled the same way, so "o:0.6" plays at 0.3.
            if (tok == "X") velocity = std::min(1.0, velocity + 0.2);
            if (tok == "o") velocity *= 0.5;
            open.push_back(events_.size());
            AddNote(track, beat, step, 60.0, velocity);
            continue;
        }
        if (tok.front() == '+' || tok.back() == '+' || tok.find("++") != std::string_view::npos) {
            throw std::invalid_argument(fmt::format("bad chord '{}'", tok));
        }
        for (std::string_view name : Split(tok, '+')) {
            open.push_back(events_.size());
            AddNote(track, beat, step, ParseNote(name), velocity);
        }
    }
}

double Sequencer::LoopSeconds() const { return beats_ * 60.0 / bpm_; }

std::size_t Sequencer::LoopFrames() const { return Frames(LoopSeconds()); }

std::vector<float> Sequencer::RenderLoop(double room, double damp, double tail_seconds) const {
    const std::size_t loop = LoopFrames();
    const std::size_t total = loop + Frames(tail_seconds);
    Signal left(total, 0.0f);
    Signal right(total, 0.0f);
    Signal send(total, 0.0f);
    const double beat_seconds = 60.0 / bpm_;
    // Sections repeat their notes: each distinct note of a track is rendered
    // once (instruments are deterministic in their arguments).
    std::map<std::tuple<int, double, double, double>, Signal> rendered;
    for (const Event& e : events_) {
        // AddNote stores the track index unchecked; a wrong one throws std::out_of_range here.
        const Track& t = tracks_.at(static_cast<std::size_t>(e.track));
        const auto key = std::make_tuple(e.track, e.note, e.length, e.velocity);
        auto found = rendered.find(key);
        if (found == rendered.end())
            found = rendered.emplace(key, t.instrument(e.note, e.length * beat_seconds, e.velocity)).first;
        const Signal& note = found->second;
        // Pan -1 gives angle 0, so left 1 and right 0; pan 0 gives about 0.707 on each side,
        // keeping the summed power constant.
        const double angle = (t.pan + 1.0) * kPi / 4.0;  // equal-power pan
        const double at = e.beat * beat_seconds;
        MixInto(left, note, at, t.gain * std::cos(angle));
        MixInto(right, note, at, t.gain * std::sin(angle));
        MixInto(send, note, at, t.gain * t.send);
    }
    // The reverb runs over the tail as well as the loop, so its own decay is there to be folded.
    Reverb reverb(room, damp);
    for (std::size_t i = 0; i < total; ++i) {
        float l = 0.0f;
        float r = 0.0f;
        reverb.Process(send[i], l, r);
        left[i] += l;
        right[i] += r;
    }
    std::vector<float> out(loop * 2, 0.0f);
    for (std::size_t i = 0; i < total; ++i) {
        // With a loop of 1000 frames, frame 1200 is added to frame 200. A tail longer than the
        // loop wraps more than once.
        const std::size_t j = i % loop;
        out[2 * j] += left[i];
        out[2 * j + 1] += right[i];
    }
    return out;
}

}  // namespace hexpop::sfx
