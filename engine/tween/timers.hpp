#pragma once
// One-shot and repeating timers on the frame loop's tween phase.
//
// A timer counts the dt of every frame that starts after it was created (game
// time, or real time with `unscaled`). It fires when its count reaches the
// first delay, then every `interval`; the time past each firing is kept, so a
// 1 s repeat at 1/60 s frames fires on frames 60, 120, 180, ... with no drift.
// A frame fires a timer at most once unless catchUp is set (then a long frame
// fires every interval it covered). A timer bound to an owner object ends
// quietly when the owner is destroyed. Timers created or cancelled inside
// timer callbacks are safe. Handles stay safe after the timer ended.
#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

class Object;

struct TimerSettings {
    float interval = 1.0f;    // seconds between firings
    float firstDelay = -1;    // seconds to the first firing; negative: one interval
    int count = 1;            // firings before the timer ends; -1 forever
    bool unscaled = false;    // real time, ignoring the time scale
    bool fireAtOnce = false;  // also fire at creation, before the timer returns (counts as a firing)
    bool catchUp = false;
    Object* owner = nullptr;  // ends quietly when this object is destroyed
};

class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(std::nullptr_t) {}  // NOLINT

    void Cancel();  // no further callbacks
    void Pause();   // time stops counting
    void Resume();
    bool IsActive() const;  // not done, not cancelled, owner alive
    bool IsPaused() const;
    // Seconds counted towards the next firing.
    float Elapsed() const;
    float Remaining() const;
    // Elapsed / the time of the current wait (1 when ended).
    float RatioComplete() const;
    int FireCount() const;

    bool operator==(const TimerHandle&) const = default;

private:
    friend class Timers;
    TimerHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class Timers {
public:
    using Callback = std::function<void()>;
    // Called every frame with the seconds counted towards the next firing.
    using UpdateCallback = std::function<void(float elapsed)>;

    // Registers the update with the current Runtime now (otherwise done by the first timer).
    static void Init();

    static TimerHandle After(float seconds, Callback onFire, bool unscaled = false, Object* owner = nullptr);
    static TimerHandle Every(float interval, Callback onFire, int count = -1, bool unscaled = false,
                             Object* owner = nullptr);
    static TimerHandle Start(const TimerSettings& settings, Callback onFire, UpdateCallback onUpdate = {});

    static void Cancel(TimerHandle& handle);
    static void CancelAll();
    static void PauseAll();
    static void ResumeAll();
    static int ActiveCount();

    // The frame step (exposed for the hook and for tests driving time by hand).
    static void Update(float dt, float realDt);
};

}  // namespace engine
