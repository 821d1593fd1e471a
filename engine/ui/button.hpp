#pragma once
// A clickable control: onClick runs when a click lands on it while it is
// active and interactable.
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Runs the listeners as a click would (when interactable).
    void Press();
};

}  // namespace engine::ui
