#pragma once
// The state and timing shared by every animation owned by the tween manager:
// delay, loops, easing, callbacks, link to an object. Subclasses provide the
// values (tweeners) or a timeline of other tweens (SequenceCore).
//
// Time: `elapsed` counts seconds since the end of the delay, across loops. A
// tween is moved with GotoElapsed, which fires the callbacks it crosses in the
// order OnStart, OnUpdate, OnStepComplete, OnComplete. Callbacks may kill this
// or any other tween, or create new ones: after each callback the tween checks
// whether it is still alive before going on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_types.hpp"

namespace engine {

class GameObject;
class SequenceCore;

// Comparisons of accumulated frame times use this tolerance (seconds), so that
// float frame steps which add up to a duration a hair short still reach it.
inline constexpr double kTweenTimeEpsilon = 1e-5;

// A tween's callback, shared by reference count: firing keeps it alive with a
// second reference instead of a copy of the function, so a callback may
// replace itself (or kill its tween) while it runs, and firing never allocates.
class TweenCallback {
public:
    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}         // NOLINT: "none", as std::function
    TweenCallback(std::function<void()> fn)  // NOLINT: set from any function
        : fn_(fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr) {}
    explicit operator bool() const { return fn_ != nullptr; }
    void operator()() const {
        if (!fn_) return;
        std::shared_ptr<const std::function<void()>> keep = fn_;
        (*keep)();
    }

private:
    std::shared_ptr<const std::function<void()>> fn_;
};

class TweenCore {
public:
    using Callback = TweenCallback;

    virtual ~TweenCore() = default;
    virtual bool IsSequence() const { return false; }

    // ----- settings
    float duration = 0;  // one loop, seconds (for a speed-based tween: the speed until it starts)
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    EaseCurve curve;
    EaseParams easeParams;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;
    bool hasIntId = false;
    int64_t intId = 0;
    std::string stringId;

    // The animated object: when it is gone the tween ends without a callback.
    Ref<Object> target;
    // The object whose life and activity the tween follows (SetLink).
    Ref<GameObject> linkObject;
    bool linked = false;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;

    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ----- state
    uint32_t slot = 0;
    uint32_t generation = 0;
    // Frame in which the tween was made: it advances from the next frame on
    // (its start is "now", and this frame's dt has already passed).
    int64_t createdFrame = -1;
    SequenceCore* parent = nullptr;  // set while nested in a sequence
    bool playing = true;
    bool started = false;  // start values captured, OnStart fired
    bool complete = false;
    bool killed = false;
    bool pausedByLink = false;
    bool completing = false;  // inside Complete: a Complete from its callbacks only kills
    double delayElapsed = 0;  // root tweens only; nested delays are part of the parent's timeline
    double elapsed = 0;
    int completedLoops = 0;

    // True when the tween's target or linked object has been destroyed.
    bool TargetGone() const;
    // Loop count as a nested tween sees it (forever counts as once).
    int EffectiveLoops() const { return loops < 0 ? 1 : loops; }
    // Seconds of all loops after the delay; negative when looping forever.
    double TotalDuration() const { return loops < 0 ? -1.0 : static_cast<double>(duration) * loops; }
    // Length on a parent's timeline: delay plus all loops.
    // A speed-based tween takes no time until it starts and knows its duration.
    double Span() const {
        if (speedBased && !started) return delay;
        return delay + static_cast<double>(duration) * EffectiveLoops();
    }

    // Moves to `to` seconds after the delay, firing the callbacks crossed.
    void GotoElapsed(double to);
    // Back to the start of the first loop: start values applied (once captured),
    // completion cleared, delay to run again. No callbacks.
    void Rewind();

protected:
    // Captures start values; a speed-based tween turns its speed into a duration here.
    virtual void Startup() = 0;
    // Applies the state at `time` seconds into loop `loopIndex` (time in [0, duration]).
    virtual void ApplyAt(int loopIndex, double time) = 0;
    // Called when loop `loopIndex` has been played to its end and the next one begins.
    virtual void OnLoopBoundary(int /*loopIndex*/) {}
    // Called when the loop count goes backwards (rewind, restart).
    virtual void OnRewound() {}

    // Eased progress at `time` into loop `loopIndex`, yoyo loops reversed.
    float Progress(int loopIndex, double time) const;
    // Fires cb if set; returns false when the tween was killed meanwhile.
    bool Fire(const Callback& cb);
};

}  // namespace engine
