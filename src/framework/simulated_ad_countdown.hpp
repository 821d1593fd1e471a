#pragma once
// The wait of the simulated rewarded ("bonus") view: its close button
// ("Node/CloseButton") stays hidden for `seconds` of real time from Begin,
// while "Node/Panel/Countdown" shows the whole seconds left. The back key
// (Esc, controller B) is claimed while the view shows: it does nothing
// during the wait and presses the close button after it.
#include "engine/core/component.hpp"

class SimulatedAdCountdown : public engine::Behaviour {
public:
    static constexpr double kSeconds = 5;

    // Starts the wait (the view has just been shown).
    void Begin();
    bool waiting() const { return waiting_; }

    void Update() override;
    void OnDisable() override;

private:
    void Refresh(double now);
    double startedAt_ = 0;  // Runtime realTime, seconds
    bool waiting_ = false;
    int backToken_ = 0;  // 0: no handler pushed
};
