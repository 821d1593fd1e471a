/*
 * Implements a timer as a start time on one of two clocks plus optional frozen readings for pause
 * and cancel. Register creates a timer and queues it with the manager, whose frame update calls
 * Update; that reports progress, fires the completion callback and either restarts or completes
 * the timer. Being done is derived from completion, cancellation and the owner's state, so the
 * manager needs no notice to drop a timer.
 */
#include "src/framework/timer.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "src/framework/timer_manager.hpp"
#include "src/framework/zel_debug.hpp"

namespace {
// Frame times are sums of single-precision steps: a timer due at 1 s may see
// the clock at 0.9999999 on the frame it belongs to.
constexpr double kClockSlack = 1e-5;
}  // namespace

// hasOwner_ remembers that an owner was given, so a reference that later reads null means a
// destroyed owner and not a timer without one.
Timer::Timer(float duration_, Callback onComplete, UpdateCallback onUpdate, bool looped, bool realTime,
             engine::Behaviour* owner)
    : duration(duration_),
      isLooped(looped),
      usesRealTime(realTime),
      onComplete_(std::move(onComplete)),
      onUpdate_(std::move(onUpdate)),
      owner_(owner),
      hasOwner_(owner != nullptr) {
    startTime_ = lastUpdateTime_ = WorldTime();
}

std::shared_ptr<Timer> Timer::Register(float duration, Callback onComplete, UpdateCallback onUpdate, bool isLooped,
                                       bool useRealTime, engine::Behaviour* autoDestroyOwner) {
    if (!engine::Runtime::HasCurrent()) {
        ZelDebug::Error("Timer.Register: no frame loop is running; the timer will never fire");
        // The caller still gets a usable handle, but it is never queued with a manager.
        return std::make_shared<Timer>(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                                       autoDestroyOwner);
    }
    auto timer = std::make_shared<Timer>(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                                         autoDestroyOwner);
    TimerManager::Get()->Add(timer);
    return timer;
}

void Timer::Cancel(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Cancel();
}
void Timer::Pause(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Pause();
}
void Timer::Resume(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Resume();
}
void Timer::CancelAllRegisteredTimers() {
    // Existing() is used here and below so that a bulk call does not create a manager just to find
    // it empty.
    if (TimerManager* m = TimerManager::Existing()) m->CancelAll();
}
void Timer::PauseAllRegisteredTimers() {
    if (TimerManager* m = TimerManager::Existing()) m->PauseAll();
}
void Timer::ResumeAllRegisteredTimers() {
    if (TimerManager* m = TimerManager::Existing()) m->ResumeAll();
}

double Timer::WorldTime() const {
    if (!engine::Runtime::HasCurrent()) return 0;
    auto& rt = engine::Runtime::Current();
    return usesRealTime ? rt.realTime() : rt.gameTime();
}

bool Timer::Reached() const { return WorldTime() + kClockSlack >= FireTime(); }

bool Timer::isOwnerDestroyed() const {
    if (!hasOwner_) return false;
    engine::Behaviour* owner = owner_.Get();
    if (owner == nullptr || owner->IsDestroyRequested()) return true;
    // A destroyed object takes its components at the end of the frame.
    for (engine::Transform* t = &owner->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return true;
    return false;
}

void Timer::Cancel() {
    if (isDone()) return;
    // Read before the cancel mark is set, since the mark changes what GetTimeElapsed returns.
    // Cancelling a paused timer keeps its frozen time.
    elapsedBeforeCancel_ = GetTimeElapsed();
    elapsedBeforePause_.reset();
}

void Timer::Pause() {
    if (isPaused() || isDone()) return;
    elapsedBeforePause_ = GetTimeElapsed();
}

void Timer::Resume() {
    if (!isPaused() || isDone()) return;
    // Only the mark is cleared; Update has already moved startTime_ past the paused frames.
    // Started at 0 and paused at 2, a timer updated until 5 has startTime_ 3, so its elapsed time
    // is still 2.
    elapsedBeforePause_.reset();
}

float Timer::GetTimeElapsed() const {
    // A due timer reports exactly its duration, not the frame's overshoot. Paused and cancelled
    // timers skip the due test because their clock runs on.
    if (isCompleted_ || (!isCancelled() && !isPaused() && Reached())) return duration;
    if (elapsedBeforeCancel_) return static_cast<float>(*elapsedBeforeCancel_);
    if (elapsedBeforePause_) return static_cast<float>(*elapsedBeforePause_);
    return static_cast<float>(WorldTime() - startTime_);
}

void Timer::Update() {
    if (isDone()) return;
    const double now = WorldTime();
    if (isPaused()) {
        // The time spent paused does not count.
        startTime_ += now - lastUpdateTime_;
        lastUpdateTime_ = now;
        return;
    }
    lastUpdateTime_ = now;
    // Progress comes before completion, so the firing frame first reports the full duration.
    if (onUpdate_) onUpdate_(GetTimeElapsed());
    if (Reached()) {
        if (onComplete_) onComplete_();
        // The next round counts from this frame, not from the due time: a 1 s loop that fires at
        // 1.02 is next due at 2.02. isCompleted_ stays false, so only a cancel or the owner's end
        // finishes a loop.
        if (isLooped) startTime_ = now;
        else isCompleted_ = true;
    }
}

std::shared_ptr<Timer> TimerExtensions::AttachTimer(engine::Behaviour* behaviour, float duration,
                                                    Timer::Callback onComplete, Timer::UpdateCallback onUpdate,
                                                    bool isLooped, bool useRealTime) {
    return Timer::Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime, behaviour);
}
