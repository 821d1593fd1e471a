/*
 * Measures the object's size sources, then resizes the rectangle on the chosen axes.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 pref{};
    bool have = false;
    for (ILayoutSizeSource* s : gameObject()->GetComponents<ILayoutSizeSource>()) {
        Vec2 p = s->PreferredSize();
        // Takes the larger value per axis: 100x40 and 80x60 give 100x60. The first source sets the
        // starting value.
        pref = have ? Vec2{std::max(pref.x, p.x), std::max(pref.y, p.y)} : p;
        have = true;
    }
    // With no source the size stays as it is, not zero.
    if (!have) return;
    // Keep the anchored position: the rectangle grows around its pivot.
    rt->Sync();
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, pref.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, pref.y);
}

}  // namespace engine::ui
