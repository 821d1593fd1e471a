#pragma once
// Owner of every running tween. Tweens live in a slot table and are reached
// through handles of slot + generation, so a handle kept after its tween died
// reads as dead. The manager is driven by the frame loop's Phase::Tween hook,
// registered with the current Runtime on first use (or by Init); when that
// Runtime goes away every tween is dropped without callbacks, so each new
// Runtime starts with an empty manager.
//
// Killing never frees a tween while callbacks may be running on it: killed
// tweens are marked at once (their handles go dead) and freed when the
// manager is no longer inside an update or a callback.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/sequence_core.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

class Object;

class TweenManager {
public:
    static TweenManager& Instance();

    // Defaults given to new tweens.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    // Registers the frame hook with the current Runtime (if any and not yet done).
    void EnsureHooked();

    template <typename T, typename... Args>
    T* Create(Args&&... args) {
        static_assert(std::is_base_of_v<TweenCore, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Adopt(std::move(owned));
        return raw;
    }

    TweenCore* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        if (s.generation != generation || !s.tween || s.tween->killed) return nullptr;
        return s.tween.get();
    }

    // Moves `child` (a root tween that has not started) into `seq`. False, with a warning, otherwise.
    bool Nest(SequenceCore* seq, TweenCore* child, SequenceCore::Op op, double time);

    void Update(float dt, float realDt);

    // Kill: OnKill fires unless the target is gone; with complete the tween is
    // first sent to its end (OnComplete fires). Nested tweens cannot be
    // killed on their own: they die with their sequence.
    void Kill(TweenCore* t, bool complete);
    void Complete(TweenCore* t);
    void Restart(TweenCore* t);

    int KillTarget(const Object* target, bool complete);
    int KillId(int64_t id, bool complete);
    int KillId(std::string_view id, bool complete);
    int KillAll(bool complete);
    int CompleteTarget(const Object* target);
    bool IsTweening(const Object* target) const;

    // Root tweens and sequences not killed, not complete and not paused.
    int TotalPlaying() const;
    // Root tweens and sequences alive (paused and finished ones kept with SetAutoKill(false) included).
    int TotalActive() const;

    // Reserves room for this many tweeners and sequences alive at once. More
    // are allowed; the first time the count goes past a capacity, a warning is logged.
    void SetCapacity(int tweeners, int sequences);
    int tweenerCapacity() const { return tweenerCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }

    // Drops every tween without callbacks.
    void Clear();

private:
    struct Slot {
        std::unique_ptr<TweenCore> tween;
        uint32_t generation = 1;
    };
    class Busy;

    void Adopt(std::unique_ptr<TweenCore> t);
    void UpdateRoot(TweenCore* t, float dt);
    void MarkKilled(TweenCore* t, bool fireOnKill);
    void Flush();
    void OnRuntimeGone();
    // Applies `act` to every live root tween that `pred` accepts; returns how many.
    template <typename Pred, typename Act>
    int ForEachRootWhere(Pred pred, Act act);
    template <typename Pred>
    int KillWhere(Pred pred, bool complete);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roots_;  // update order
    std::vector<uint32_t> dead_;
    int busy_ = 0;
    bool hooked_ = false;
    bool rootsDirty_ = false;  // nested tweens still listed in roots_
    int tweeners_ = 0, sequences_ = 0;
    int tweenerCapacity_ = 200, sequenceCapacity_ = 50;
    bool warnedTweeners_ = false, warnedSequences_ = false;
};

}  // namespace engine
