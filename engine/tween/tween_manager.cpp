/*
 * Advances root tweens on each frame hook and decides when they pause, complete, die and are
 * freed. Adopt puts a new tween into a slot and appends it to the root list, which Update walks in
 * order. A kill only marks the tween and queues its slot; Flush frees it once the last Busy guard
 * has ended, so pointers held across a callback stay readable. Nested tweens keep their slot but
 * leave the root list, because their sequence moves them.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

// Holds the manager inside an update or a callback: frees wait until it ends.
class TweenManager::Busy {
public:
    // Guards nest: a Kill made from a callback inside Update raises the count to 2 or more, and
    // only the outermost guard, which brings it back to 0, flushes.
    explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~Busy() {
        if (--m_.busy_ == 0) m_.Flush();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TweenManager& m_;
};

TweenManager& TweenManager::Instance() {
    static TweenManager m;
    return m;
}

namespace {
// Lives inside the hook registered with a Runtime; the Runtime drops its hooks
// when it is destroyed, and the last copy of this guard then clears the manager.
struct RuntimeGuard {
    // std::function needs a copyable callable, so the hook holds this guard through a shared_ptr.
    // Copies of the hook share one guard, and onGone runs once, with the last of them.
    std::function<void()> onGone;
    ~RuntimeGuard() {
        if (onGone) onGone();
    }
};
}  // namespace

void TweenManager::EnsureHooked() {
    // Without a Runtime the flag stays false, so the next tween created tries again.
    if (hooked_ || !Runtime::HasCurrent()) return;
    hooked_ = true;
    auto guard = std::make_shared<RuntimeGuard>();
    guard->onGone = [this] { OnRuntimeGone(); };
    Runtime::Current().AddHook(HookSlot::Tweens, [this, guard](float dt, float realDt) { Update(dt, realDt); });
}

void TweenManager::OnRuntimeGone() {
    // Cleared so that the next Runtime gets a hook of its own.
    hooked_ = false;
    Clear();
}

void TweenManager::Adopt(std::unique_ptr<TweenCore> t) {
    EnsureHooked();
    uint32_t index;
    if (!free_.empty()) {
        // Reuses the slot freed last. Its generation was raised when it was freed, so handles to
        // the former tween do not match the new one.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, which may move the whole slot table.
    Slot& s = slots_[index];
    t->slot = index;
    t->generation = s.generation;
    t->createdFrame = Runtime::HasCurrent() ? Runtime::Current().frameCount() : -1;
    // The defaults overwrite whatever the constructor set, so a tween that needs another ease must
    // be given it after Create returns.
    t->ease = defaultEase;
    t->autoKill = defaultAutoKill;
    if (t->IsSequence()) {
        // The count goes up before the warning flag is tested, so it stays right after the
        // warning. With a capacity of 50, the 51st live sequence logs.
        if (++sequences_ > sequenceCapacity_ && !warnedSequences_) {
            warnedSequences_ = true;
            Log::Warning("Tweens: more than " + std::to_string(sequenceCapacity_) +
                         " sequences alive; storage grows beyond the set capacity");
        }
    } else if (++tweeners_ > tweenerCapacity_ && !warnedTweeners_) {
        warnedTweeners_ = true;
        Log::Warning("Tweens: more than " + std::to_string(tweenerCapacity_) +
                     " tweens alive; storage grows beyond the set capacity");
    }
    s.tween = std::move(t);
    roots_.push_back(index);
}

// The child stays owned by its slot; the sequence gets a plain pointer. Only its entry in the root
// list goes, at once or, inside an update or callback, at the next Flush. Until then the loops
// skip it because it has a parent.
bool TweenManager::Nest(SequenceCore* seq, TweenCore* child, SequenceCore::Op op, double time) {
    if (!child) return false;
    if (child == seq || child->parent || child->started) {
        Log::Warning("Tweens: a tween that already runs or is nested cannot be added to a sequence");
        return false;
    }
    // Walks up from the sequence to its outermost parent. If A holds B, adding A to B finds A on
    // the way up and is refused, since the nesting would form a ring.
    for (const SequenceCore* p = seq; p; p = p->parent)
        if (p == child) {
            Log::Warning("Tweens: a sequence cannot contain itself");
            return false;
        }
    seq->Add(op, child, time, nullptr);
    rootsDirty_ = true;
    if (busy_ == 0) Flush();
    return true;
}

void TweenManager::Update(float dt, float realDt) {
    Busy busy(*this);
    const int64_t frame = Runtime::HasCurrent() ? Runtime::Current().frameCount() : -1;
    // The count is fixed up front, so tweens created by callbacks wait for the next update.
    // Indexing is needed because such a creation may reallocate both tables; the tweens themselves
    // stay where they are on the heap.
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = slots_[roots_[i]].tween.get();
        if (!t || t->killed || t->parent) continue;
        if (frame >= 0 && t->createdFrame == frame) continue;
        UpdateRoot(t, t->unscaled ? realDt : dt);
    }
}

void TweenManager::UpdateRoot(TweenCore* t, float dt) {
    // Comes first because the link check below dereferences linkObject.
    if (t->TargetGone()) {
        MarkKilled(t, false);
        return;
    }
    if (t->linked && t->linkBehaviour != LinkBehaviour::KillOnDestroy) {
        bool active = t->linkObject->activeInHierarchy();
        if (!active) {
            switch (t->linkBehaviour) {
                case LinkBehaviour::KillOnDisable: Kill(t, false); return;
                case LinkBehaviour::CompleteOnDisable: Kill(t, true); return;
                case LinkBehaviour::PauseOnDisable:
                case LinkBehaviour::PauseOnDisablePlayOnEnable:
                    // Only a tween that was playing is marked as paused by its link. One the user
                    // had paused before the object was disabled therefore stays paused when the
                    // object is enabled again.
                    if (t->playing) {
                        t->playing = false;
                        t->pausedByLink = true;
                    }
                    return;
                default: break;
            }
        } else if (t->pausedByLink && t->linkBehaviour == LinkBehaviour::PauseOnDisablePlayOnEnable) {
            t->pausedByLink = false;
            t->playing = true;
        }
    }
    if (!t->playing || t->complete) return;
    double step = dt;
    if (t->delayElapsed + kTweenTimeEpsilon < t->delay) {
        t->delayElapsed += step;
        if (t->delayElapsed + kTweenTimeEpsilon < t->delay) return;
        // Time left over from the delay goes into the animation. With delay 0.5, delayElapsed 0.45
        // and a step of 0.1, the sum is 0.55 and the tween moves by 0.05 in this same frame.
        step = t->delayElapsed - t->delay;
        t->delayElapsed = t->delay;
    }
    t->GotoElapsed(t->elapsed + step);
    if (!t->killed && t->complete && t->autoKill) MarkKilled(t, true);
}

void TweenManager::MarkKilled(TweenCore* t, bool fireOnKill) {
    // This test lets a slot enter dead_ only once per life, and makes a Kill from inside onKill do
    // nothing.
    if (!t || t->killed) return;
    Busy busy(*this);
    t->killed = true;
    t->playing = false;
    dead_.push_back(t->slot);
    // Children die with their sequence, at any depth, and their own onKill does not fire.
    if (t->IsSequence())
        for (TweenCore* c : static_cast<SequenceCore*>(t)->Children()) MarkKilled(c, false);
    if (fireOnKill && t->onKill && !t->TargetGone()) t->onKill();
}

void TweenManager::Kill(TweenCore* t, bool complete) {
    if (!t || t->killed || t->parent) return;
    Busy busy(*this);
    if (complete) {
        Complete(t);
        // Complete has already killed an autoKill tween and fired its onKill. A tween that loops
        // forever or has autoKill off comes through alive and is killed below.
        if (t->killed) return;
    }
    MarkKilled(t, true);
}

void TweenManager::Complete(TweenCore* t) {
    if (!t || t->killed || t->parent || t->loops < 0) return;
    Busy busy(*this);
    if (t->TargetGone()) {
        MarkKilled(t, false);
        return;
    }
    // Reached when a callback fired by the jump to the end asks for completion again; the outer
    // call finishes the work.
    if (t->completing) return;
    if (!t->complete) {
        t->completing = true;
        t->delayElapsed = t->delay;
        // Before a speed-based tween starts, its duration holds a speed. At speed 2 over a
        // distance of 10, this call goes to 2 seconds and starts the tween, which sets the
        // duration to 5; the second call then goes to 5.
        t->GotoElapsed(t->TotalDuration() >= 0 ? t->TotalDuration() : 0);
        // A speed-based tween knows its length only once started.
        if (!t->killed && !t->complete) t->GotoElapsed(t->TotalDuration());
        t->completing = false;
    }
    if (!t->killed && t->complete && t->autoKill) MarkKilled(t, true);
}

void TweenManager::Restart(TweenCore* t) {
    if (!t || t->killed || t->parent) return;
    Busy busy(*this);
    if (t->TargetGone()) {
        MarkKilled(t, false);
        return;
    }
    t->Rewind();
    t->playing = true;
    // If the linked object is still inactive, the next update pauses the tween again and sets this
    // anew.
    t->pausedByLink = false;
}

template <typename Pred, typename Act>
int TweenManager::ForEachRootWhere(Pred pred, Act act) {
    // Keeps killed tweens in their slots during the loop, so an index in the copy cannot come to
    // mean a different tween.
    Busy busy(*this);
    // Copy: callbacks may create tweens while we go.
    std::vector<uint32_t> roots = roots_;
    int count = 0;
    for (uint32_t index : roots) {
        TweenCore* t = slots_[index].tween.get();
        if (!t || t->killed || t->parent || !pred(t)) continue;
        act(t);
        // Counts tweens matched, even where act changed nothing, as when Complete meets an endless
        // loop.
        ++count;
    }
    return count;
}

template <typename Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    return ForEachRootWhere(pred, [&](TweenCore* t) { Kill(t, complete); });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // The cast only serves to build a Ref for comparison; the object is not modified.
    Ref<Object> ref(const_cast<Object*>(target));
    return KillWhere([&](TweenCore* t) { return t->target == ref; }, complete);
}

int TweenManager::KillId(int64_t id, bool complete) {
    // intId is 0 by default, so without hasIntId a call with 0 would match tweens that were never
    // given an id.
    return KillWhere([&](TweenCore* t) { return t->hasIntId && t->intId == id; }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return KillWhere([&](TweenCore* t) { return !t->stringId.empty() && t->stringId == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](TweenCore*) { return true; }, complete);
}

int TweenManager::CompleteTarget(const Object* target) {
    if (!target) return 0;
    Ref<Object> ref(const_cast<Object*>(target));
    return ForEachRootWhere([&](TweenCore* t) { return t->target == ref; }, [this](TweenCore* t) { Complete(t); });
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    Ref<Object> ref(const_cast<Object*>(target));
    for (uint32_t index : roots_) {
        const TweenCore* t = slots_[index].tween.get();
        // A tween still waiting out its delay counts as tweening; a paused one does not.
        if (t && !t->killed && !t->parent && t->playing && !t->complete && t->target == ref) return true;
    }
    return false;
}

int TweenManager::TotalPlaying() const {
    int n = 0;
    for (uint32_t index : roots_) {
        const TweenCore* t = slots_[index].tween.get();
        if (t && !t->killed && !t->parent && t->playing && !t->complete) ++n;
    }
    return n;
}

int TweenManager::TotalActive() const {
    int n = 0;
    for (uint32_t index : roots_) {
        const TweenCore* t = slots_[index].tween.get();
        // A sequence counts as one, however many tweens it holds.
        if (t && !t->killed && !t->parent) ++n;
    }
    return n;
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
    tweenerCapacity_ = std::max(0, tweeners);
    sequenceCapacity_ = std::max(0, sequences);
    // Lets the warnings be logged again for the new capacities.
    warnedTweeners_ = warnedSequences_ = false;
    size_t total = static_cast<size_t>(tweenerCapacity_) + static_cast<size_t>(sequenceCapacity_);
    slots_.reserve(total);
    roots_.reserve(total);
    free_.reserve(total);
    dead_.reserve(total);
}

void TweenManager::Flush() {
    if (busy_ > 0 || (dead_.empty() && !rootsDirty_)) return;
    rootsDirty_ = false;
    for (uint32_t index : dead_) {
        Slot& s = slots_[index];
        if (!s.tween) continue;
        // Must read the type before the tween is destroyed on the lines below.
        if (s.tween->IsSequence()) --sequences_;
        else --tweeners_;
        s.tween.reset();
        ++s.generation;
        free_.push_back(index);
    }
    dead_.clear();
    // Runs after the slots are emptied, since an empty slot is what marks an entry for removal.
    // Leaving an entry behind would list its index twice once the slot is reused, and the new
    // tween would advance twice per frame. The remaining entries keep their order.
    std::erase_if(roots_, [this](uint32_t index) {
        const TweenCore* t = slots_[index].tween.get();
        return !t || t->parent;
    });
}

void TweenManager::Clear() {
    // Tweens are dropped outright: their objects may already be gone.
    for (auto& s : slots_)
        if (s.tween) {
            s.tween.reset();
            // Slots that are already empty were raised when they were freed, so only live ones
            // need it here.
            ++s.generation;
        }
    free_.clear();
    // Filled from the highest index down because Adopt takes from the back: with 3 slots the list
    // is 2, 1, 0 and slot 0 is handed out first.
    for (uint32_t i = static_cast<uint32_t>(slots_.size()); i-- > 0;) free_.push_back(i);
    roots_.clear();
    dead_.clear();
    tweeners_ = sequences_ = 0;
    busy_ = 0;
}

}  // namespace engine
