#pragma once
// The close button of a simulated advert view: a click (pointer, or Click()
// from code) runs the action the simulated platform hooked to it.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/ui/event_handlers.hpp"

class SimulatedAdCloseButton : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    std::function<void()> onClick;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    // Runs the action once per hook: it is taken before it runs, so a second
    // click on a view that is closing does nothing.
    void Click();
};
