/*
 * Keeps at most one member on by clearing the others when a toggle reports that it turned on.
 * Members are held as weak references, so walks go over a filtered copy that listeners can't
 * disturb by joining or leaving.
 */
#include "engine/ui/toggle_group.hpp"

#include <algorithm>

#include "engine/ui/toggle.hpp"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && !t->IsDying()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles())
        if (t != on && t->isOn_) {
            // Written directly, since Toggle::Set could refuse the change or call back into the
            // group.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, as Set would otherwise refuse to turn off the last active toggle.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    auto all = toggles();
    // The earliest registered live toggle wins, and its listeners are told.
    if (!all.empty()) all.front()->SetIsOn(true);
}

}  // namespace engine::ui
