#pragma once
// The timer service: run a callback once after a delay, or repeatedly, on
// the game clock (scaled, stops while the game is paused) or the real-time
// clock. Timers are updated once per frame in the tween phase by the
// TimerManager object, which lives across scene changes. A timer with an
// owner is done, and never fires again, once the owner is destroyed.
// Main thread only. Handles are shared: a timer stays valid to read after
// the manager has dropped it.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class TimerManager;

class Timer {
public:
    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(float elapsedSeconds)>;

    // Starts now on the chosen clock; joins the running timers at the next update.
    static std::shared_ptr<Timer> Register(float duration, Callback onComplete, UpdateCallback onUpdate = {},
                                           bool isLooped = false, bool useRealTime = false,
                                           engine::Behaviour* autoDestroyOwner = nullptr);
    static void Cancel(const std::shared_ptr<Timer>& timer);
    static void Pause(const std::shared_ptr<Timer>& timer);
    static void Resume(const std::shared_ptr<Timer>& timer);
    static void CancelAllRegisteredTimers();
    static void PauseAllRegisteredTimers();
    static void ResumeAllRegisteredTimers();

    float duration = 0;
    bool isLooped = false;
    bool isCompleted() const { return isCompleted_; }
    bool usesRealTime = false;
    bool isPaused() const { return elapsedBeforePause_.has_value(); }
    bool isCancelled() const { return elapsedBeforeCancel_.has_value(); }
    bool isOwnerDestroyed() const;
    bool isDone() const { return isCompleted_ || isCancelled() || isOwnerDestroyed(); }

    void Cancel();
    void Pause();
    void Resume();

    float GetTimeElapsed() const;
    float GetTimeRemaining() const { return duration - GetTimeElapsed(); }
    float GetRatioComplete() const { return GetTimeElapsed() / duration; }
    float GetRatioRemaining() const { return GetTimeRemaining() / duration; }

    // One step of the manager's frame update.
    void Update();

    Timer(float duration, Callback onComplete, UpdateCallback onUpdate, bool isLooped, bool usesRealTime,
          engine::Behaviour* owner);

private:
    double WorldTime() const;
    double FireTime() const { return startTime_ + duration; }
    bool Reached() const;

    Callback onComplete_;
    UpdateCallback onUpdate_;
    engine::Ref<engine::Behaviour> owner_;
    bool hasOwner_ = false;
    bool isCompleted_ = false;
    double startTime_ = 0;
    double lastUpdateTime_ = 0;
    std::optional<double> elapsedBeforeCancel_;
    std::optional<double> elapsedBeforePause_;
};

class TimerExtensions {
public:
    // Register with `behaviour` as the owner.
    static std::shared_ptr<Timer> AttachTimer(engine::Behaviour* behaviour, float duration, Timer::Callback onComplete,
                                              Timer::UpdateCallback onUpdate = {}, bool isLooped = false,
                                              bool useRealTime = false);
};
