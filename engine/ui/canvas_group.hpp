#pragma once
// Group settings for a subtree: `alpha` multiplies the alpha of every graphic
// below; `interactable` false makes the selectables below ignore input;
// `blocksRaycasts` false lets pointer events pass through the subtree's
// graphics. With ignoreParentGroups the groups above no longer apply.
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined settings of the enabled groups at and above `go`.
    static bool AllowsInteraction(GameObject* go);
    static bool AllowsRaycasts(GameObject* go);
};

}  // namespace engine::ui
