#pragma once
// Handles to tweens and sequences. The manager owns the tweens; a handle is a
// slot + generation and stays safe after its tween died: every call on a dead
// (or empty) handle does nothing and every query returns a neutral value.
//
// Settings return the handle, for the fluent style:
//   Tweens::Move(transform, to, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Settings that shape the timing (delay, loops, ease, speed) are meant to be
// given before the tween starts, i.e. in the frame it is created.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/tween/ease.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_types.hpp"

namespace engine {

class Object;
class Tween;

// Links t to `object` (a GameObject or a Component); see TweenOps::SetLink.
void ApplyTweenLink(TweenCore& t, Object* object, LinkBehaviour behaviour);

// Settings and controls shared by Tween and Sequence; Self is the handle type.
template <typename Self>
class TweenOps {
public:
    using Callback = std::function<void()>;

    // ----- settings
    Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
        if (auto* t = Core()) {
            t->ease = ease == Ease::Unset ? TweenManager::Instance().defaultEase : ease;
            t->easeParams = {overshootOrAmplitude, period};
        }
        return self();
    }
    Self& SetEase(EaseCurve curve) {
        if (auto* t = Core()) {
            t->ease = Ease::Custom;
            t->curve = std::move(curve);
        }
        return self();
    }
    Self& SetDelay(float seconds) {
        if (auto* t = Core()) t->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    // loops: number of plays, -1 forever (inside a sequence: once).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto* t = Core()) {
            t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            t->loopType = type;
        }
        return self();
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool on = true) {
        if (auto* t = Core()) t->relative = on;
        return self();
    }
    // The duration given at creation is a speed (units per second); the real
    // duration is distance / speed, measured when the tween starts.
    Self& SetSpeedBased(bool on = true) {
        if (auto* t = Core()) t->speedBased = on;
        return self();
    }
    // unscaledTime: advance by real time, ignoring the time scale (and pauses by time scale 0).
    Self& SetUpdate(bool unscaledTime) {
        if (auto* t = Core()) t->unscaled = unscaledTime;
        return self();
    }
    // With false the finished tween stays (idle, Restart-able) until killed.
    Self& SetAutoKill(bool on) {
        if (auto* t = Core()) t->autoKill = on;
        return self();
    }
    Self& SetId(int64_t id) {
        if (auto* t = Core()) {
            t->hasIntId = true;
            t->intId = id;
        }
        return self();
    }
    Self& SetId(std::string id) {
        if (auto* t = Core()) t->stringId = std::move(id);
        return self();
    }
    // The object this tween counts as animating (for Tweens::Kill(target)); a
    // destroyed target ends the tween quietly.
    Self& SetTarget(Object* target) {
        if (auto* t = Core()) t->target = target;
        return self();
    }
    // Ties the tween to a game object or component: its destruction ends the
    // tween quietly (no callback afterwards); `behaviour` says what deactivation does.
    Self& SetLink(Object* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
        if (auto* t = Core()) ApplyLink(*t, object, behaviour);
        return self();
    }

    // ----- callbacks (each replaces the previous one)
    Self& OnStart(Callback cb) { return SetCallback(&TweenCore::onStart, std::move(cb)); }
    Self& OnUpdate(Callback cb) { return SetCallback(&TweenCore::onUpdate, std::move(cb)); }
    Self& OnStepComplete(Callback cb) { return SetCallback(&TweenCore::onStepComplete, std::move(cb)); }
    Self& OnComplete(Callback cb) { return SetCallback(&TweenCore::onComplete, std::move(cb)); }
    Self& OnKill(Callback cb) { return SetCallback(&TweenCore::onKill, std::move(cb)); }

    // ----- control (root tweens only; a nested tween follows its sequence)
    void Pause() {
        if (auto* t = Root()) t->playing = false;
    }
    void Play() {
        if (auto* t = Root()) {
            t->playing = true;
            t->pausedByLink = false;
        }
    }
    void TogglePause() {
        if (auto* t = Root()) t->playing = !t->playing;
    }
    // Back to the start (start values applied, delay again) and playing.
    void Restart() { TweenManager::Instance().Restart(Root()); }
    // To the end at once, firing OnComplete; killed unless auto-kill is off. Not for infinite loops.
    void Complete() { TweenManager::Instance().Complete(Root()); }
    // Ends the tween: OnKill fires; with complete it is first sent to its end.
    void Kill(bool complete = false) { TweenManager::Instance().Kill(Root(), complete); }

    // ----- queries
    bool IsActive() const { return Core() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const {
        auto* t = Core();
        return t && t->playing && !t->complete;
    }
    bool IsComplete() const {
        auto* t = Core();
        return t && t->complete;
    }
    // Seconds played since the delay ended: all loops, or the current loop only.
    float Elapsed(bool includeLoops = true) const {
        auto* t = Core();
        if (!t) return 0;
        if (includeLoops || t->duration <= 0) return static_cast<float>(t->elapsed);
        if (t->complete) return t->duration;
        return static_cast<float>(t->elapsed - static_cast<double>(t->duration) * t->completedLoops);
    }
    // One loop's duration, or all loops (-1 forever).
    float Duration(bool includeLoops = true) const {
        auto* t = Core();
        if (!t) return 0;
        return includeLoops ? static_cast<float>(t->TotalDuration()) : t->duration;
    }
    int CompletedLoops() const {
        auto* t = Core();
        return t ? t->completedLoops : 0;
    }
    float Delay() const {
        auto* t = Core();
        return t ? t->delay : 0;
    }

    bool operator==(const TweenOps& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    void Reset() { slot_ = generation_ = 0; }

protected:
    TweenOps() = default;
    explicit TweenOps(const TweenCore* t) {
        if (t) {
            slot_ = t->slot;
            generation_ = t->generation;
        }
    }
    TweenCore* Core() const { return TweenManager::Instance().Resolve(slot_, generation_); }
    TweenCore* Root() const {
        TweenCore* t = Core();
        return t && !t->parent ? t : nullptr;
    }
    Self& self() { return static_cast<Self&>(*this); }
    Self& SetCallback(TweenCore::Callback TweenCore::*member, Callback cb) {
        if (auto* t = Core()) t->*member = TweenCore::Callback(std::move(cb));
        return self();
    }
    static void ApplyLink(TweenCore& t, Object* object, LinkBehaviour behaviour) {
        ApplyTweenLink(t, object, behaviour);
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;

    template <typename>
    friend class TweenOps;
};

// A tween (tweener or sequence, seen as one tween).
class Tween : public TweenOps<Tween> {
public:
    Tween() = default;
    Tween(std::nullptr_t) {}  // NOLINT: "no tween", as fields are initialised
    explicit Tween(const TweenCore* t) : TweenOps(t) {}
    TweenCore* core() const { return Core(); }
};

// A timeline of tweens. Items are placed when added:
//   Append      after everything so far        Join        with the last appended/inserted item
//   Insert      at a time                      AppendInterval / PrependInterval  empty time
//   AppendCallback / InsertCallback            a callback at the end / at a time
// A tween can be added once, before it starts (in the frame it was created);
// once nested it is driven by the sequence only.
class Sequence : public TweenOps<Sequence> {
public:
    Sequence() = default;
    Sequence(std::nullptr_t) {}  // NOLINT
    explicit Sequence(const SequenceCore* s) : TweenOps(s) {}

    Sequence& Append(const Tween& t) { return Nest(t, SequenceCore::Op::Append, 0); }
    Sequence& Append(const Sequence& s) { return Append(static_cast<Tween>(s)); }
    Sequence& Join(const Tween& t) { return Nest(t, SequenceCore::Op::Join, 0); }
    Sequence& Join(const Sequence& s) { return Join(static_cast<Tween>(s)); }
    Sequence& Insert(float atSeconds, const Tween& t) { return Nest(t, SequenceCore::Op::Insert, atSeconds); }
    Sequence& Insert(float atSeconds, const Sequence& s) { return Insert(atSeconds, static_cast<Tween>(s)); }
    Sequence& AppendInterval(float seconds) { return Record(SequenceCore::Op::AppendInterval, seconds, nullptr); }
    Sequence& PrependInterval(float seconds) { return Record(SequenceCore::Op::PrependInterval, seconds, nullptr); }
    Sequence& AppendCallback(Callback cb) { return Record(SequenceCore::Op::AppendCallback, 0, std::move(cb)); }
    Sequence& InsertCallback(float atSeconds, Callback cb) {
        return Record(SequenceCore::Op::InsertCallback, atSeconds, std::move(cb));
    }

    operator Tween() const { return Tween(Core()); }  // NOLINT: a sequence is a tween

private:
    SequenceCore* Seq() const {
        TweenCore* t = Core();
        return t && t->IsSequence() && !t->started ? static_cast<SequenceCore*>(t) : nullptr;
    }
    Sequence& Nest(const Tween& t, SequenceCore::Op op, double time) {
        if (auto* s = Seq()) TweenManager::Instance().Nest(s, t.core(), op, time);
        return *this;
    }
    Sequence& Record(SequenceCore::Op op, double time, Callback cb) {
        if (auto* s = Seq()) s->Add(op, nullptr, time, std::move(cb));
        return *this;
    }
};

}  // namespace engine
