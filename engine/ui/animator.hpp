#pragma once
// Plays animation clips by state. States are named clips with a speed and
// optionally a float parameter read as the cycle offset (fraction of the clip
// added to its time, for copies that should not move in step). Transitions
// go from a state (or any state) to another when their bool condition holds,
// or, with exitTime, once the clip has played to its end. Events of a clip
// call the named method on every AnimationEventReceiver of the animator's
// object as the play head passes them (each loop again).
//
// The animator advances in Update by the game's delta time (or the real one
// with unscaledTime) and samples its clip then; while disabled it stands
// still, keeping its state and time.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/animation_clip.hpp"

namespace engine::ui {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string cycleOffsetParameter;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state (other than `to`)
    std::string to;
    std::string boolParameter;  // empty: no condition
    bool whenTrue = true;
    bool exitTime = false;  // wait for the clip's end
};

class Animator : public Behaviour {
public:
    bool unscaledTime = false;
    float speed = 1;

    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    AnimatorState& AddState(std::string name, AnimationClip clip, float speed = 1);
    void AddTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }
    // The state entered when the animator first runs (the first added by default).
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    bool HasState(std::string_view name) const;

    // Enters a state; normalizedTime < 0 restarts it only when it is another
    // state than the current one. False (and a warning) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = -1);
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
    bool GetBool(std::string_view name) const;

    const std::string& currentState() const { return current_; }
    // Time in the current state divided by its clip's length (grows past 1 while looping).
    float normalizedTime() const;
    // A non-looping clip that has reached its end.
    bool finished() const;
    // Advances by dt seconds now (Update does this every frame).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* State(std::string_view name) const;
    void Enter(const AnimatorState& s, float time);
    void Sample();
    void FireEvents(float from, float to, float length, bool loop);
    void CallEvent(const std::string& function);
    void CheckTransitions();

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0;  // seconds in the current state
    bool entered_ = false;
};

}  // namespace engine::ui
