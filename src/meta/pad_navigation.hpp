#pragma once
// The d-pad (and the arrow keys) on the screens and panels: moves the focus
// between the controls a player could tap (engine::ui::Navigation) and A,
// Enter or Space presses the focused one. A ring (sprites/ui/focus_ring)
// stands around the focused control.
//
// Not while the shooter takes the keys (a level with nothing over its input
// surface, KeyAim::TakesKeys): there the arrows and A aim and fire, and the
// focus is dropped. Persistent: one for the whole run, made with the
// framework object; the ring lives inside the focused control and goes with
// its scene.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

class PadNavigation : public engine::Behaviour {
public:
    static constexpr float kRingMargin = 14;  // canvas units the ring stands out from the control

    void Update() override;

private:
    void ShowRing();

    engine::Ref<engine::GameObject> ring_;
};
