/*
 * Turns a time since the end of the delay into a loop number and a position in that loop, applies
 * it through the subclass and fires the callbacks crossed. GotoElapsed runs Startup on its first
 * call, and gives up after any step that killed the tween.
 */
#include "engine/tween/tween_core.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

bool TweenCore::TargetGone() const {
    // A target that was never set is empty and doesn't count as gone.
    if (!target.empty() && !target) return true;
    if (linked && !linkObject) return true;
    return false;
}

bool TweenCore::Fire(const Callback& cb) {
    if (!cb) return !killed;
    cb();  // holds its own reference while it runs: it may replace itself or kill this tween
    // A callback may also have destroyed the target at once: touch nothing more.
    return !killed && !TargetGone();
}

// On odd yoyo loops time runs backwards: 0.5 s into a 2 s loop gives 0.75 before easing.
float TweenCore::Progress(int loopIndex, double time) const {
    double t = time;
    if (loopType == LoopType::Yoyo && (loopIndex & 1)) t = duration - time;
    float n = duration > 0 ? static_cast<float>(t / duration) : 1.0f;
    return EvaluateEase(ease, curve, n, duration, easeParams);
}

void TweenCore::GotoElapsed(double to) {
    if (killed) return;
    if (!started) {
        started = true;
        Startup();
        if (killed || !Fire(onStart)) return;
    }
    if (to < 0) to = 0;
    // `to` may be cut to the total below, but a retry with a new duration needs the time first
    // asked for.
    const double requested = to;
    const int loopsBefore = completedLoops;
    const bool completeBefore = complete;

    const double d = duration;
    bool completes = false;
    int newLoops = 0;
    double pos = 0;
    if (d <= 0) {
        completes = true;
        newLoops = EffectiveLoops();
    } else if (loops >= 0 && to + kTweenTimeEpsilon >= d * loops) {
        // The end stays in the last loop: with duration 2 and 3 loops, 6 s is loop index 2 at
        // position 2, while 5 s is index 2 at position 1.
        completes = true;
        newLoops = loops;
        pos = d;
        to = d * loops;
    } else {
        newLoops = static_cast<int>(std::floor((to + kTweenTimeEpsilon) / d));
        pos = to - newLoops * d;
        if (pos < 0) pos = 0;
    }

    // Going backwards fires no step callbacks; the count simply drops.
    if (newLoops < completedLoops) {
        completedLoops = newLoops;
        OnRewound();
        if (killed) return;
    }
    if (!completes && complete) complete = false;
    elapsed = to;

    // Loops finished on the way, except the last one of a completing tween.
    const int lastStep = completes ? newLoops - 1 : newLoops;
    while (completedLoops < lastStep) {
        int k = completedLoops;
        ApplyAt(k, d);
        if (killed) return;
        completedLoops = k + 1;
        OnLoopBoundary(k);
        if (killed || !Fire(onStepComplete)) return;
    }
    completedLoops = newLoops;

    const int loopIndex = completes ? (newLoops > 0 ? newLoops - 1 : 0) : newLoops;
    ApplyAt(loopIndex, pos);
    if (killed) return;
    if (static_cast<double>(duration) != d) {
        // A nested speed-based tween found its duration: place this one again.
        completedLoops = loopsBefore;
        complete = completeBefore;
        GotoElapsed(requested);
        return;
    }
    if (!Fire(onUpdate)) return;
    if (completes && !complete) {
        complete = true;
        if (!Fire(onStepComplete)) return;
        Fire(onComplete);
    }
}

// `started` stays set, so playing again neither recaptures start values nor fires onStart.
void TweenCore::Rewind() {
    delayElapsed = 0;
    complete = false;
    if (started) {
        completedLoops = 0;
        elapsed = 0;
        OnRewound();
        if (!killed) ApplyAt(0, 0);
    }
    elapsed = 0;
    completedLoops = 0;
}

}  // namespace engine
