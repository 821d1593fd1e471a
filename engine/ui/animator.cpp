/*
 * Runs a small state machine over animation clips. Each Advance moves the play head, writes the
 * pose, fires the events passed and then looks for a transition; Play and transitions both go
 * through Enter, which resets the time and poses the object at once. The current state is held by
 * name and looked up again whenever needed, so it survives changes to the state list. For looping
 * clips the time keeps growing, and sampling and event firing each wrap it themselves.
 */
#include "engine/ui/animator.hpp"

#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/animation_event_receiver.hpp"

namespace engine::ui {

// Adding an existing name swaps its clip and speed in place and keeps its cycle offset parameter.
// The returned reference points into the state vector, so use it before adding another state,
// which may move the storage.
AnimatorState& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float stateSpeed) {
    for (auto& s : states_)
        if (s.name == name) {
            s.clip = std::move(clip);
            s.speed = stateSpeed;
            return s;
        }
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), std::move(clip), stateSpeed, {}});
    return states_.back();
}

AnimatorState& Animator::AddState(std::string name, AnimationClip clip, float stateSpeed) {
    return AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), stateSpeed);
}

const AnimatorState* Animator::State(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return State(name) != nullptr; }

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// A negative time leaves the current state running; 0 restarts it. A time of 0.5 on a 0.4 second
// clip enters at 0.2 seconds, and events before that point are not fired.
bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* s = State(name);
    if (!s) {
        Log::Warning("Animator on " + gameObject()->name + ": no state \"" + std::string(name) + "\"");
        return false;
    }
    if (normalizedTime < 0 && entered_ && current_ == name) return true;
    float len = s->clip ? s->clip->Length() : 0;
    Enter(*s, normalizedTime < 0 ? 0 : normalizedTime * len);
    return true;
}

// The fields must be set before Sample, which reads them to find the clip and time.
void Animator::Enter(const AnimatorState& s, float time) {
    current_ = s.name;
    time_ = time;
    entered_ = true;
    Sample();
}

// Without a clip, or with one of zero length, the state counts as fully played.
float Animator::normalizedTime() const {
    const AnimatorState* s = State(current_);
    float len = s && s->clip ? s->clip->Length() : 0;
    return len > 0 ? time_ / len : 1.0f;
}

// An unknown state or one without a clip also counts as finished; a looping clip does not.
bool Animator::finished() const {
    const AnimatorState* s = State(current_);
    return !s || !s->clip || (!s->clip->loop && time_ >= s->clip->Length() - 1e-6f);
}

// Enters the default state only if none was entered before, so re-enabling resumes where it stood
// and an earlier Play is not overridden.
void Animator::OnEnable() {
    if (!entered_ && !defaultState_.empty())
        if (const AnimatorState* s = State(defaultState_)) Enter(*s, 0);
}

void Animator::Update() {
    Runtime& rt = Runtime::Current();
    Advance(unscaledTime ? rt.unscaledDeltaTime() : rt.deltaTime());
}

void Animator::Advance(float dt) {
    // Covers an advance before any state was entered, for instance when the states were added
    // after enabling.
    if (!entered_) OnEnable();
    const AnimatorState* s = State(current_);
    if (!s || !s->clip) return;
    std::shared_ptr<const AnimationClip> clip = s->clip;  // events may replace the state
    float len = clip->Length();
    float before = time_;
    float after = time_ + dt * speed * s->speed;
    // Stopping at the length makes later steps empty for FireEvents, so an event at the clip's end
    // fires once.
    if (!clip->loop) after = std::min(after, len);
    time_ = after;
    Sample();
    // Remembers the state by name: if an event handler switches it, transitions wait for the next
    // advance instead of overriding the handler's choice.
    std::string state = current_;
    FireEvents(before, after, len, clip->loop);
    if (current_ == state && entered_) CheckTransitions();
}

void Animator::Sample() {
    const AnimatorState* s = State(current_);
    if (!s || !s->clip) return;
    float len = s->clip->Length();
    float t = time_;
    // The offset shifts only the pose, not events or transitions. With an offset of 0.25 on a
    // looping 2 second clip, time 1.8 becomes 2.3 and samples at 0.3.
    if (!s->cycleOffsetParameter.empty()) t += GetFloat(s->cycleOffsetParameter) * len;
    if (s->clip->loop && len > 0) t = std::fmod(t, len);
    else t = std::min(t, len);
    s->clip->Sample(gameObject(), t);
}

void Animator::FireEvents(float from, float to, float len, bool loop) {
    const AnimatorState* s = State(current_);
    if (!s || !s->clip || to <= from) return;
    std::shared_ptr<const AnimationClip> clip = s->clip;
    std::string state = current_;
    // Events in (from, to], unrolled over the loops crossed; an event at 0 fires on entry to each loop.
    float base = 0;
    // Start of the loop that holds from: with a length of 0.4, 0.9 gives 0.8. A step from 0.35 to
    // 0.45 starts at base 0, fires an event at 0.4, then moves to base 0.4 and fires one at 0.
    if (loop && len > 0) base = std::floor(from / len) * len;
    // Caps one step at 1000 loops, so a tiny clip length cannot hold up the frame; events beyond
    // that are dropped.
    for (int guard = 0; guard < 1000; ++guard) {
        for (const AnimationEvent& e : clip->events) {
            float at = base + e.time;
            bool first = from == 0 && at == 0;
            if ((at > from || first) && at <= to) {
                CallEvent(e.function);
                if (current_ != state || !isActiveAndEnabled()) return;  // the event changed the animator
            }
        }
        if (!loop || len <= 0) break;
        base += len;
        if (base > to) break;
    }
}

void Animator::CallEvent(const std::string& function) {
    bool handled = false;
    for (AnimationEventReceiver* r : gameObject()->GetComponents<AnimationEventReceiver>())
        handled = r->InvokeAnimationEvent(function) || handled;
    if (!handled) Log::Warning("Animation event \"" + function + "\" on " + gameObject()->name + " has no receiver");
}

// Tries transitions in the order added and takes the first that fits and whose target exists, at
// most one per call. A bool condition and exitTime must both hold when both are set; a bool never
// set reads as false. Time past the old clip's end is not carried over.
void Animator::CheckTransitions() {
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (t.from.empty() && t.to == current_) continue;
        if (!t.boolParameter.empty() && GetBool(t.boolParameter) != t.whenTrue) continue;
        if (t.exitTime && normalizedTime() < 1.0f - 1e-6f) continue;
        if (t.boolParameter.empty() && !t.exitTime) continue;  // a transition needs some condition
        if (const AnimatorState* to = State(t.to)) {
            Enter(*to, 0);
            return;
        }
    }
}

}  // namespace engine::ui
