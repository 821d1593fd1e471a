#pragma once
// Entry points of the tween library. Every factory returns a handle to a
// tween that starts playing at once (after its delay) on the frame loop's
// tween phase; see tween.hpp for the settings and controls.
//
// Transform tweens target the transform's GameObject (Kill(target) finds them)
// and end quietly when it is destroyed. Colour tweens target the component.
// New tweens ease with DefaultEase() (OutQuad) unless SetEase says otherwise;
// shakes are linear.
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/value_tweener.hpp"

namespace engine {

class ColorCarrier;
class Object;
class Transform;

class Tweens {
public:
    // Registers the update with the current Runtime now (otherwise done by the first tween).
    static void Init();
    // Reserves storage for this many tweens and sequences alive at once; more
    // are allowed after a one-time warning.
    static void SetTweensCapacity(int tweeners, int sequences);
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    static void SetDefaultAutoKill(bool on);

    // ----- transforms (world values unless named Local)
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    // Local scale; the uniform form sets all three axes.
    static Tween Scale(Transform& t, Vec3 to, float duration);
    static Tween Scale(Transform& t, float to, float duration);
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    // Rotation about z in degrees, taken literally (from 350 to 10 turns back by 340).
    static Tween Rotate(Transform& t, float degrees, float duration);
    static Tween LocalRotate(Transform& t, float degrees, float duration);
    // Catmull-Rom path from the current position through the waypoints, at
    // constant speed along the curve (`resolution` length samples per segment).
    static Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathSpace space = PathSpace::World,
                      int resolution = 10);
    // Jumps to `end`: numJumps arcs of height jumpPower over the straight move.
    static Tween Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);
    static Tween LocalJump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);
    // Shakes the local position (or the local scale) around its value at start
    // and comes back to it. strength: largest offset; vibrato: offsets per
    // second; randomness: 0..180 degrees of freedom of each new direction.
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                               bool snapping = false, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                            bool fadeOut = true);

    // ----- colours of any ColorCarrier component
    static Tween Fade(ColorCarrier& c, float alpha, float duration);
    static Tween ColorTo(ColorCarrier& c, Color to, float duration);

    // ----- values: T is float, int, Vec2, Vec3 or Color. The setter runs every step.
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        auto* t = TweenManager::Instance().Create<ValueTweener<T>>(std::move(getter), std::move(setter), endValue);
        t->duration = duration;
        return Tween(t);
    }
    // From `from` to `to`, handing each step's value to onValue.
    template <typename T>
    static Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
        auto* t = TweenManager::Instance().Create<ValueTweener<T>>(nullptr, std::move(onValue), to);
        t->SetFrom(from);
        t->duration = duration;
        return Tween(t);
    }
    // Calls fn after `seconds` (game time, or real time with unscaledTime).
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime = false);

    // ----- sequences
    static engine::Sequence Sequence();

    // ----- control of root tweens; each returns how many it touched
    static int Kill(Object* target, bool complete = false);
    static int Kill(Transform& t, bool complete = false);
    static int KillById(int64_t id, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(Object* target);
    static int Complete(Transform& t);
    static bool IsTweening(Object* target);
    static bool IsTweening(Transform& t);
    static int TotalPlaying();
    static int TotalActive();
};

}  // namespace engine
