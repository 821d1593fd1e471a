/*
 * Builds ready-made tweens for transforms and color carriers and forwards bulk operations to the
 * manager. A factory wraps the animated property in a getter and a setter, has the manager create
 * the tween, then sets its duration and target and returns a handle. The lambdas hold raw
 * pointers, so the target matters: through it the manager ends the tween when the object is gone,
 * and finds it for Kill, Complete and IsTweening. Settings are written after Create, because the
 * manager fills in its defaults there.
 */
#include "engine/tween/tweens.hpp"

#include <utility>

#include "engine/core/color_carrier.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/jump_tweener.hpp"
#include "engine/tween/path_tweener.hpp"
#include "engine/tween/shake_tweener.hpp"

namespace engine {

namespace {

TweenManager& M() { return TweenManager::Instance(); }

// Callers name T themselves, since it cannot be deduced from a lambda passed as a std::function.
// The target is the game object, not the Transform, to match what the Transform overloads of Kill,
// Complete and IsTweening look up.
template <typename T>
Tween Make(Transform& tr, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    auto* t = M().Create<ValueTweener<T>>(std::move(get), std::move(set), to);
    t->duration = duration;
    t->target = tr.gameObject();
    return Tween(t);
}

// Does the same as Make for tweens whose class takes more than a getter, a setter and an end
// value.
Tween Finish(TweenCore* t, Transform& tr, float duration) {
    t->duration = duration;
    t->target = tr.gameObject();
    return Tween(t);
}

// Casts across to Object, which ColorCarrier need not derive from; the result is null when the
// concrete class is not an Object.
Object* AsObject(ColorCarrier& c) { return dynamic_cast<Object*>(&c); }

}  // namespace

void Tweens::Init() { M().EnsureHooked(); }
void Tweens::SetTweensCapacity(int tweeners, int sequences) { M().SetCapacity(tweeners, sequences); }
// Unset would leave new tweens without a usable default, so it is turned into OutQuad. Tweens that
// already exist keep the ease they were given.
void Tweens::SetDefaultEase(Ease ease) { M().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
Ease Tweens::DefaultEase() { return M().defaultEase; }
// Copied into each tween at creation, so only later tweens are affected.
void Tweens::SetDefaultAutoKill(bool on) { M().defaultAutoKill = on; }

Tween Tweens::Move(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return Make<Vec3>(
        t, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, duration);
}
Tween Tweens::MoveX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->position().x; },
        [p](float v) {
            // Reads the whole position again on each step and replaces x alone. A MoveX to 5 and a
            // MoveY to 3 can therefore run together, each keeping what the other has just written.
            Vec3 q = p->position();
            q.x = v;
            p->SetPosition(q);
        },
        to, duration);
}
Tween Tweens::MoveY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->position().y; },
        [p](float v) {
            Vec3 q = p->position();
            q.y = v;
            p->SetPosition(q);
        },
        to, duration);
}
Tween Tweens::LocalMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return Make<Vec3>(
        t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, to, duration);
}
// Reads and writes the local position, so the end value is in that frame too; mixing it up with
// MoveX gives a different place when the parent is not at the origin.
Tween Tweens::LocalMoveX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->localPosition().x; },
        [p](float v) {
            Vec3 q = p->localPosition();
            q.x = v;
            p->SetLocalPosition(q);
        },
        to, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->localPosition().y; },
        [p](float v) {
            Vec3 q = p->localPosition();
            q.y = v;
            p->SetLocalPosition(q);
        },
        to, duration);
}
Tween Tweens::Scale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return Make<Vec3>(
        t, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to, duration);
}
// Sets z as well: a factor of 2 becomes the end value (2, 2, 2). Use ScaleX or ScaleY to leave the
// other axes alone.
Tween Tweens::Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }
Tween Tweens::ScaleX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->localScale().x; },
        [p](float v) {
            // Like the single-axis moves, takes the current scale anew so that a ScaleY running
            // beside it is not undone.
            Vec3 s = p->localScale();
            s.x = v;
            p->SetLocalScale(s);
        },
        to, duration);
}
Tween Tweens::ScaleY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->localScale().y; },
        [p](float v) {
            Vec3 s = p->localScale();
            s.y = v;
            p->SetLocalScale(s);
        },
        to, duration);
}
// The angle is passed on as a plain number and not wrapped here, so 10 and 370 are different end
// values.
Tween Tweens::Rotate(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->rotation(); }, [p](float v) { p->SetRotation(v); }, degrees, duration);
}
Tween Tweens::LocalRotate(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    return Make<float>(
        t, [p] { return p->localRotation(); }, [p](float v) { p->SetLocalRotation(v); }, degrees, duration);
}

// The space picks which position is read and written, and the waypoints must be given in that same
// space. Only one branch runs, so the waypoints are moved from once.
Tween Tweens::Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathSpace space, int resolution) {
    Transform* p = &t;
    TweenCore* core;
    if (space == PathSpace::Local)
        core = M().Create<PathTweener>([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
                                       std::move(waypoints), resolution);
    else
        core = M().Create<PathTweener>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); },
                                       std::move(waypoints), resolution);
    return Finish(core, t, duration);
}

// Sets no ease of its own, so the manager's default applies, unlike the shakes below.
Tween Tweens::Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration) {
    Transform* p = &t;
    auto* core = M().Create<JumpTweener>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end,
                                         jumpPower, numJumps);
    return Finish(core, t, duration);
}
Tween Tweens::LocalJump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration) {
    Transform* p = &t;
    auto* core = M().Create<JumpTweener>([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
                                         end, jumpPower, numJumps);
    return Finish(core, t, duration);
}

// Uses one strength for all three axes, z included. A 2D caller who wants z left out passes a Vec3
// with z 0 to the other overload.
Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}
Tween Tweens::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
    Transform* p = &t;
    // Shakes the local position, so a parent can keep moving while its child shakes.
    auto* core = M().Create<ShakeTweener>([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
                                          strength, vibrato, randomness, snapping, fadeOut);
    // Replaces the default ease that Create has just filled in. It has to stay after Create, or
    // the default would overwrite it.
    core->ease = Ease::Linear;
    return Finish(core, t, duration);
}
Tween Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* p = &t;
    // The false is the snapping argument, which ShakeScale does not offer to its callers.
    auto* core = M().Create<ShakeTweener>([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); },
                                          strength, vibrato, randomness, false, fadeOut);
    core->ease = Ease::Linear;
    return Finish(core, t, duration);
}

Tween Tweens::Fade(ColorCarrier& c, float alpha, float duration) {
    ColorCarrier* p = &c;
    auto* t = M().Create<ValueTweener<float>>([p] { return p->GetColor().a; },
                                              [p](float a) {
                                                  // Takes the current color each time and changes only
                                                  // its alpha, so red, green and blue may be changed
                                                  // by other code during the fade.
                                                  Color col = p->GetColor();
                                                  col.a = a;
                                                  p->SetColor(col);
                                              },
                                              alpha);
    t->duration = duration;
    // The target is the carrier itself, not its game object, so a Kill by Transform does not match
    // this tween. A carrier that is not an Object leaves the target empty: the tween cannot be
    // found by target, and the carrier must outlive it.
    if (Object* o = AsObject(c)) t->target = o;
    return Tween(t);
}
// Writes all four channels, alpha included. When a Fade runs on the same carrier, both write
// alpha, and the one later in the manager's update order decides the value for that frame.
Tween Tweens::ColorTo(ColorCarrier& c, Color to, float duration) {
    ColorCarrier* p = &c;
    auto* t = M().Create<ValueTweener<Color>>([p] { return p->GetColor(); }, [p](Color v) { p->SetColor(v); }, to);
    t->duration = duration;
    if (Object* o = AsObject(c)) t->target = o;
    return Tween(t);
}

// The wait is the tween's duration, not its delay, and fn is its onComplete. Killing the tween
// cancels the call, while killing it with complete set makes the call at once. It has no target,
// so it is reached through its handle, an id or KillAll.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime) {
    auto* t = M().Create<ValueTweener<float>>(nullptr, nullptr, 0.0f);
    // There is no getter to read a start value from, so one is given here. Start and end are both
    // 0, as only the passing time matters.
    t->SetFrom(0.0f);
    t->ease = Ease::Linear;
    // A negative time counts as 0. Even then fn does not run inside this function, but when the
    // manager next advances the tween.
    t->duration = seconds > 0 ? seconds : 0;
    t->unscaled = unscaledTime;
    t->onComplete = std::move(fn);
    return Tween(t);
}

// The qualified name is needed because inside Tweens, Sequence means this function.
engine::Sequence Tweens::Sequence() { return engine::Sequence(M().Create<SequenceCore>()); }

int Tweens::Kill(Object* target, bool complete) { return M().KillTarget(target, complete); }
// Goes through the game object, which is what Make and Finish store as the target.
int Tweens::Kill(Transform& t, bool complete) { return M().KillTarget(t.gameObject(), complete); }
int Tweens::KillById(int64_t id, bool complete) { return M().KillId(id, complete); }
int Tweens::KillById(std::string_view id, bool complete) { return M().KillId(id, complete); }
int Tweens::KillAll(bool complete) { return M().KillAll(complete); }
// Returns how many tweens matched. Endless ones are counted but keep running, as they have no end
// to go to.
int Tweens::Complete(Object* target) { return M().CompleteTarget(target); }
int Tweens::Complete(Transform& t) { return M().CompleteTarget(t.gameObject()); }
bool Tweens::IsTweening(Object* target) { return M().IsTweening(target); }
bool Tweens::IsTweening(Transform& t) { return M().IsTweening(t.gameObject()); }
// Counts root tweens, so pending DelayedCalls are included, while tweens inside a sequence are not
// counted separately.
int Tweens::TotalPlaying() { return M().TotalPlaying(); }
int Tweens::TotalActive() { return M().TotalActive(); }

}  // namespace engine
