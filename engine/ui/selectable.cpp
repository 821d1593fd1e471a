/*
 * Tracks the press and shows it through ApplyTransition, which derives the look from the current
 * state. Pointer events apply it at once, and LateUpdate repeats it so that changes to the flag or
 * a CanvasGroup appear without a notification.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

void Selectable::Awake() {
    if (targetGraphic.empty()) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // No interactable check here: a control disabled while held must still release its press.
    pressed_ = false;
    ApplyTransition();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::ApplyTransition() {
    bool usable = IsInteractable();
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.Get())
            g->tint = !usable ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    } else if (transition == Transition::Scale) {
        bool want = pressed_ && usable;
        // scaled_ makes this run once per press; otherwise each frame would shrink the object
        // again, 0.95 then 0.9025.
        if (want && !scaled_) {
            restScale_ = transform().localScale();
            transform().SetLocalScale(restScale_ * pressedScale);
            scaled_ = true;
        } else if (!want && scaled_) {
            transform().SetLocalScale(restScale_);
            scaled_ = false;
        }
    }
}

}  // namespace engine::ui
