#pragma once
// Walks the enabled root canvases in draw order: lays them out, turns their
// graphics into draw commands, and finds the graphics under a screen point.
// Draw commands go to layer 1000 + max(0, canvas sortingOrder), in hierarchy
// order; a subtree is skipped when its object is inactive, and CanvasGroup
// alphas multiply down the tree.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

class UiRenderer {
public:
    inline static constexpr int kBaseLayer = 1000;

    // Root rectangles for the current screen size, then layout groups and fitters.
    static void UpdateLayout();
    // Appends every canvas's commands (call UpdateLayout first in the frame).
    // screenHeight: pixels of the target (y is flipped to its top-left origin).
    static void AppendDrawCommands(DrawList& list, float screenHeight);
    // Registers the UI with the render system (process-wide, once): each
    // frame's list gets the canvases after the world, laid out first, and
    // the text cache ages by a frame.
    static void InstallContributor();
    // Raycast targets under the screen point (origin bottom-left), topmost first:
    // active, enabled graphics with raycastTarget, inside every enclosing mask,
    // not under a CanvasGroup that lets raycasts through.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
};

}  // namespace engine::ui
