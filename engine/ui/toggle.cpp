/*
 * Keeps a toggle's state, its group and its check mark in step: clicks and setters go through Set,
 * which asks the group before switching off and tells it after switching on.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/graphic.hpp"
#include "engine/ui/toggle_group.hpp"

namespace engine::ui {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.Get();
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The group keeps one toggle on: only another toggle turning on switches this one off.
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) return;
    }
    // Set before the group is told. The other toggles report off first, then this one reports on.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

// Applied again every frame, so a graphic assigned later also gets the right alpha.
void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    // Hides by alpha alone; the tint's colour is kept.
    if (Graphic* g = graphic.Get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

}  // namespace engine::ui
