#pragma once
// A behaviour that animation clips can call by name: it registers its
// callable methods ("CloseAni", "DestroySelf") and the animator on the same
// object calls them when a clip's event with that name is reached.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace engine::ui {

class AnimationEventReceiver : public Behaviour {
public:
    void RegisterAnimationEvent(std::string name, std::function<void()> fn) {
        events_[std::move(name)] = std::move(fn);
    }
    // True when this receiver has the event (and ran it).
    bool InvokeAnimationEvent(std::string_view name) {
        auto it = events_.find(name);
        if (it == events_.end() || !it->second) return false;
        auto fn = it->second;  // the call may unregister it
        fn();
        return true;
    }

private:
    std::map<std::string, std::function<void()>, std::less<>> events_;
};

}  // namespace engine::ui
