#pragma once
// Random input for long unattended runs, as a restless person at the screen
// would give it: taps (many aimed at an interactable control, or anything
// else that takes a click, that a press at its centre reaches), drags, the back key (Esc) and the window losing and
// regaining focus. Fed into engine::Input between frames, exactly where a
// runner feeds real events (HeadlessOptions::betweenFrames), so the game
// cannot tell it from a player.
//
// Deterministic for a seed and a sequence of frames: it draws from its own
// generator, never from engine::Random, so the game's sequence is the one a
// player's run would have. Rates are per second of game time.
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/math.hpp"

namespace engine {

class Runtime;

struct MonkeyOptions {
    uint64_t seed = 1;
    double tapsPerSecond = 3.0;
    double dragsPerSecond = 0.6;
    double backKeysPerSecond = 0.25;
    double focusLossesPerSecond = 0.02;
    // Share of taps aimed at a control (a Selectable, or a click handler) a
    // press reaches; the rest land anywhere on the screen.
    double aimedTapShare = 0.6;
    float maxFocusLossSeconds = 3.0f;  // the window stays unfocused at most this long
};

class Monkey {
public:
    struct Counts {
        int64_t taps = 0, aimedTaps = 0, drags = 0, backKeys = 0, focusLosses = 0;
        int64_t events() const { return taps + drags + backKeys + focusLosses; }
    };

    explicit Monkey(MonkeyOptions options = {});

    // Feeds what falls due before the next frame of `rt` (call it between
    // frames); changes focus through the runtime as a window runner does.
    void BetweenFrames(Runtime& rt);
    // Gives the focus back and releases a held pointer (the end of a run).
    void Stop(Runtime& rt);

    const Counts& counts() const { return counts_; }
    bool focused() const { return focused_; }
    // The last event fed, for a watchdog's report ("tap (120, 400) on btn_ok").
    const std::string& lastEvent() const { return last_; }

private:
    enum class Gesture { None, Tap, Drag, Key };
    bool Chance(double perSecond, double dt);
    Vec2 RandomPoint();
    // The centre of a control a press reaches, chosen at random; false when none.
    bool AimedPoint(Vec2& out, std::string& name);
    void StartTap();
    void StartDrag();

    MonkeyOptions opt_;
    std::mt19937_64 rng_;
    Counts counts_;
    bool focused_ = true;
    double unfocusedLeft_ = 0;  // game seconds until focus returns
    // A gesture in progress: frames left and the path of a drag.
    Gesture gesture_ = Gesture::None;
    int framesLeft_ = 0;
    Vec2 at_, to_;
    std::string last_;
};

}  // namespace engine
