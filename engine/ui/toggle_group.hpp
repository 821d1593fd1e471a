#pragma once
// Makes its toggles mutually exclusive: turning one on turns the others off
// (each reporting the change). Without allowSwitchOff a toggle that is on
// cannot be turned off by a click.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Without allowSwitchOff, the first toggle turns on when none is.
    void EnsureValidState();
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
