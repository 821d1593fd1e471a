/*
 * Sends both kinds of click through Click, which unhooks the action first.
 */
#include "src/framework/simulated_ad_close_button.hpp"

void SimulatedAdCloseButton::OnPointerClick(engine::ui::PointerEventData&) { Click(); }

void SimulatedAdCloseButton::Click() {
    auto fn = std::move(onClick);
    // A moved-from std::function may still hold its target, so it is cleared explicitly.
    onClick = nullptr;
    if (fn) fn();
}
