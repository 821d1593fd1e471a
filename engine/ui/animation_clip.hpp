#pragma once
// An animation as data: tracks of tween-like segments (a property of an
// object below the animator goes from one value to another over a span of
// the clip, with an ease) and named events at given times. Segments of a
// track are applied in time order: before the first the track holds its
// first start value, between segments the last end value.
//
//   AnimationClip open("open", 0.4f);
//   open.Scale("root", 0, 0.4f, 0, 1, Ease::OutBack).Fade("mask", 0, 0.4f, 0, 0.5f).Event(0.4f, "CloseAni");
//
// Paths are relative to the animator's object ("" is the object itself,
// "root/title" a grandchild). Alpha tracks set a CanvasGroup's alpha when the
// object has one, else the alpha of its colour (ColorCarrier).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class AnimatedProperty {
    LocalPosition,
    LocalScale,
    LocalRotation,
    AnchoredPosition,
    Alpha,
    Color,
    Active,
    Custom
};

struct AnimationSegment {
    float start = 0, duration = 0;
    float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0};
    Ease ease = Ease::Linear;
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::vector<AnimationSegment> segments;
    std::function<void(GameObject*, float)> custom;  // Custom: receives the eased value
};

struct AnimationEvent {
    float time = 0;
    std::string function;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    float length = 0;  // seconds; 0 takes the end of the last segment or event
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // kept sorted by time

    AnimationClip& LocalMove(const std::string& path, float start, float duration, Vec3 from, Vec3 to,
                             Ease ease = Ease::Linear);
    AnimationClip& AnchoredMove(const std::string& path, float start, float duration, Vec2 from, Vec2 to,
                                Ease ease = Ease::Linear);
    AnimationClip& Scale(const std::string& path, float start, float duration, float from, float to,
                         Ease ease = Ease::Linear);
    AnimationClip& Scale(const std::string& path, float start, float duration, Vec3 from, Vec3 to,
                         Ease ease = Ease::Linear);
    AnimationClip& Rotate(const std::string& path, float start, float duration, float fromDeg, float toDeg,
                          Ease ease = Ease::Linear);
    AnimationClip& Fade(const std::string& path, float start, float duration, float from, float to,
                        Ease ease = Ease::Linear);
    AnimationClip& ColorTo(const std::string& path, float start, float duration, Color from, Color to,
                           Ease ease = Ease::Linear);
    // Shows or hides the object at `time`.
    AnimationClip& SetActive(const std::string& path, float time, bool active);
    // Any other value: fn gets the object and the value from..to.
    AnimationClip& Custom(const std::string& path, float start, float duration, float from, float to,
                          std::function<void(GameObject*, float)> fn, Ease ease = Ease::Linear);
    AnimationClip& Event(float time, std::string function);

    float Length() const;
    // Applies the clip at `time` seconds to the objects below `root`.
    void Sample(GameObject* root, float time) const;

private:
    AnimationClip& Add(const std::string& path, AnimatedProperty p, AnimationSegment s);
};

}  // namespace engine::ui
