/*
 * Answers both group queries with one walk from the object up through its parents, stopping at the
 * first enabled group that refuses.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/core/game_object.hpp"

namespace engine::ui {

namespace {
template <typename Pred>
bool AllGroups(GameObject* go, Pred pred) {
    // A null object has no groups and is allowed.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!pred(g)) return false;
            // This group has already agreed, so nothing above it is asked.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(GameObject* go) {
    return AllGroups(go, [](CanvasGroup* g) { return g->interactable; });
}
bool CanvasGroup::AllowsRaycasts(GameObject* go) {
    return AllGroups(go, [](CanvasGroup* g) { return g->blocksRaycasts; });
}

}  // namespace engine::ui
