#pragma once
// Moving between the controls on screen without a pointer (a game
// controller's d-pad, arrow keys): one selectable holds the focus; a move
// goes to the reachable selectable nearest in that direction, and a submit
// presses the focused one as a click would (Button::Press, a toggle flips).
//
// Reachable: active, enabled, interactable, and found by a raycast at its
// centre (the hit is the control or something inside it). What a dialog's
// backdrop covers is not reachable, so with a dialog open only the dialog's
// own controls take the focus. A focus that stops being reachable is dropped.
//
// Nearest in a direction: among the controls whose centre lies at least a
// pixel that way and within 60° of it, the one with the least distance along
// the direction plus twice the distance across it. Without a focus, a move focuses the control
// that comes first in reading order (top row first, then from the left).
// Positions are screen pixels, origin bottom-left. Main thread only.
#include <vector>

#include "engine/core/math.hpp"

namespace engine::ui {

class Selectable;

class Navigation {
public:
    // The focused control, or null (also when it is no longer reachable).
    static Selectable* focused();
    static void Focus(Selectable* s);
    static void Clear();
    // Every reachable control of the running scenes.
    static std::vector<Selectable*> Reachable();
    static bool IsReachable(const Selectable& s);
    // Moves the focus one control toward `direction` (screen axes: (0, 1) is
    // up); the focus stays where it is when nothing lies that way. The new focus.
    static Selectable* Move(Vec2 direction);
    // Presses the focused control; false when nothing is focused.
    static bool Submit();
    // Screen centre of a control.
    static Vec2 CentreOf(const Selectable& s);
};

}  // namespace engine::ui
