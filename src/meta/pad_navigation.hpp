#pragma once
// The d-pad (and the arrow keys) on the screens and panels: moves the focus
// between the controls a player could tap (engine::ui::Navigation) and A,
// Enter or Space presses the focused one. A ring (sprites/ui/focus_ring)
// stands around the focused control.
//
// A dialog coming to the top of the scene's "Canvas" (the last of its
// children holding an active DefaultButton) has its default button focused
// as soon as that can be reached (dialogs pop in), unless the player has
// already moved the focus into it; so Enter or A presses it straight away.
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
namespace ui {
class Selectable;
}
}  // namespace engine

class PadNavigation : public engine::Behaviour {
public:
    static constexpr float kRingMargin = 14;  // canvas units the ring stands out from the control
    // Set while a screen takes the arrows, Space and Enter itself (the level
    // editor's cursor): the focus is dropped as in a level.
    static bool screenTakesKeys;

    void Update() override;

private:
    void FocusNewDialog();
    void ShowRing();

    engine::Ref<engine::GameObject> ring_;
    engine::Ref<engine::GameObject> dialog_;       // the top dialog last seen
    engine::Ref<engine::ui::Selectable> pending_;  // its default button, until focused
};
