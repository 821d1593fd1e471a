/*
 * Builds animation clips from chained calls and applies them to an object tree. Each builder call
 * packs its values into a segment and hands it to Add, which files it under a track for that path
 * and property, ordered by start time. Sample walks the tracks, finds each target from the root,
 * picks one segment by time and writes the eased value to the property. It relies on segments
 * being sorted by start, so code that fills the public tracks directly must keep that order too.
 */
#include "engine/ui/animation_clip.hpp"

#include <algorithm>

#include "engine/core/color_carrier.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {
// Each list may hold at most four values, the size of the from and to arrays; slots not given stay
// 0 at both ends. A negative duration becomes 0, which Sample treats as an instant step.
AnimationSegment Seg(float start, float duration, std::initializer_list<float> from, std::initializer_list<float> to,
                     Ease ease) {
    AnimationSegment s;
    s.start = start;
    s.duration = std::max(0.0f, duration);
    std::copy(from.begin(), from.end(), s.from);
    std::copy(to.begin(), to.end(), s.to);
    s.ease = ease;
    return s;
}
}  // namespace

// Reuses the track with the same path and property, so repeated calls extend one timeline. A
// Custom segment gets a new track each time, because the callback is stored per track.
AnimationClip& AnimationClip::Add(const std::string& path, AnimatedProperty p, AnimationSegment s) {
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [&](const AnimationTrack& t) { return t.path == path && t.property == p && !t.custom; });
    if (it == tracks.end() || p == AnimatedProperty::Custom) {
        tracks.push_back({path, p, {}, {}});
        it = tracks.end() - 1;
    }
    it->segments.push_back(s);
    // The sort is stable, so of two segments with the same start the one added later stays last,
    // and that is the one Sample picks.
    std::stable_sort(it->segments.begin(), it->segments.end(),
                     [](const AnimationSegment& a, const AnimationSegment& b) { return a.start < b.start; });
    return *this;
}

AnimationClip& AnimationClip::LocalMove(const std::string& path, float start, float d, Vec3 a, Vec3 b, Ease e) {
    return Add(path, AnimatedProperty::LocalPosition, Seg(start, d, {a.x, a.y, a.z}, {b.x, b.y, b.z}, e));
}
AnimationClip& AnimationClip::AnchoredMove(const std::string& path, float start, float d, Vec2 a, Vec2 b, Ease e) {
    return Add(path, AnimatedProperty::AnchoredPosition, Seg(start, d, {a.x, a.y}, {b.x, b.y}, e));
}
AnimationClip& AnimationClip::Scale(const std::string& path, float start, float d, float a, float b, Ease e) {
    return Scale(path, start, d, Vec3{a, a, a}, Vec3{b, b, b}, e);
}
AnimationClip& AnimationClip::Scale(const std::string& path, float start, float d, Vec3 a, Vec3 b, Ease e) {
    return Add(path, AnimatedProperty::LocalScale, Seg(start, d, {a.x, a.y, a.z}, {b.x, b.y, b.z}, e));
}
AnimationClip& AnimationClip::Rotate(const std::string& path, float start, float d, float a, float b, Ease e) {
    return Add(path, AnimatedProperty::LocalRotation, Seg(start, d, {a}, {b}, e));
}
AnimationClip& AnimationClip::Fade(const std::string& path, float start, float d, float a, float b, Ease e) {
    return Add(path, AnimatedProperty::Alpha, Seg(start, d, {a}, {b}, e));
}
AnimationClip& AnimationClip::ColorTo(const std::string& path, float start, float d, Color a, Color b, Ease e) {
    return Add(path, AnimatedProperty::Color, Seg(start, d, {a.r, a.g, a.b, a.a}, {b.r, b.g, b.b, b.a}, e));
}
// A step is a zero-length segment with the same value at both ends. Since a track holds its first
// value before its first segment, a lone step at 0.3 already applies at time 0; a visible change
// needs an earlier step with the other value.
AnimationClip& AnimationClip::SetActive(const std::string& path, float time, bool active) {
    float v = active ? 1.0f : 0.0f;
    return Add(path, AnimatedProperty::Active, Seg(time, 0, {v}, {v}, Ease::Linear));
}
AnimationClip& AnimationClip::Custom(const std::string& path, float start, float d, float a, float b,
                                     std::function<void(GameObject*, float)> fn, Ease e) {
    Add(path, AnimatedProperty::Custom, Seg(start, d, {a}, {b}, e));
    // Add has just pushed a new track for the Custom property, so back() is the one this callback
    // belongs to.
    tracks.back().custom = std::move(fn);
    return *this;
}
AnimationClip& AnimationClip::Event(float time, std::string function) {
    AnimationEvent ev{time, std::move(function)};
    // upper_bound inserts behind events of equal time, so those fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), ev.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(ev));
    return *this;
}

// A positive length wins even when segments or events run past it. Otherwise the latest end is
// worked out on each call: a segment starting at 0.2 and lasting 0.3 with an event at 0.4 gives
// 0.5, and an empty clip gives 0.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (auto& t : tracks)
        for (auto& s : t.segments) end = std::max(end, s.start + s.duration);
    for (auto& e : events) end = std::max(end, e.time);
    return end;
}

// Tracks apply in list order, so where two write the same value the later one wins. A track whose
// path finds no object is skipped and the others still run.
void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    for (const AnimationTrack& track : tracks) {
        if (track.segments.empty()) continue;
        Transform* tr = track.path.empty() ? &root->transform() : root->transform().Find(track.path);
        if (!tr) continue;
        GameObject* go = tr->gameObject();
        // The value at `time`: the last segment begun, or the first one's start.
        const AnimationSegment* seg = &track.segments.front();
        // A later segment takes over fully once begun, even if an earlier one has not ended. With
        // segments 0 to 0.4 (value 0 to 1) and 0.6 to 1.0 (1 to 0), time 0.5 stays on the first
        // and yields 1.
        for (const auto& s : track.segments)
            if (s.start <= time) seg = &s;
        float k;
        // Only the first segment can still lie ahead here. Zero durations are caught before the
        // division, and from the end on k is exactly 1 without asking the ease.
        if (time < seg->start) k = 0;
        else if (seg->duration <= 0 || time >= seg->start + seg->duration) k = 1;
        else k = EvaluateEase(seg->ease, (time - seg->start) / seg->duration, seg->duration);
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = Lerp(seg->from[i], seg->to[i], k);
        switch (track.property) {
            case AnimatedProperty::LocalPosition: tr->SetLocalPosition({v[0], v[1], v[2]}); break;
            case AnimatedProperty::LocalScale: tr->SetLocalScale({v[0], v[1], v[2]}); break;
            case AnimatedProperty::LocalRotation: tr->SetLocalRotation(v[0]); break;
            case AnimatedProperty::AnchoredPosition:
                if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition({v[0], v[1]});
                break;
            case AnimatedProperty::Alpha:
                if (auto* g = go->GetComponent<CanvasGroup>()) {
                    g->alpha = v[0];
                } else if (auto* c = go->GetComponent<ColorCarrier>()) {
                    Color col = c->GetColor();
                    col.a = v[0];
                    c->SetColor(col);
                }
                break;
            case AnimatedProperty::Color:
                if (auto* c = go->GetComponent<ColorCarrier>()) c->SetColor({v[0], v[1], v[2], v[3]});
                break;
            case AnimatedProperty::Active:
                if (go->activeSelf() != (v[0] > 0.5f)) go->SetActive(v[0] > 0.5f);
                break;
            case AnimatedProperty::Custom:
                // Runs on every sample, also before the segment starts and after it ends, so the
                // callback can get the same value repeatedly.
                if (track.custom) track.custom(go, v[0]);
                break;
        }
    }
}

}  // namespace engine::ui
