/*
 * Works out the size an object asks of its layout, and whether the layout should skip it.
 */
#include "engine/ui/layout_element.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

Vec2 PreferredSizeOf(GameObject* go) {
    Vec2 size{};
    if (auto* rt = go->GetComponent<RectTransform>()) size = rt->size();
    bool haveSource = false;
    for (ILayoutSizeSource* s : go->GetComponents<ILayoutSizeSource>()) {
        if (auto* b = dynamic_cast<Behaviour*>(s); b && !b->enabled()) continue;
        Vec2 p = s->PreferredSize();
        // The first enabled source replaces the current rectangle size, even with a smaller one;
        // further sources can only enlarge the result on each axis.
        size = haveSource ? Vec2{std::max(size.x, p.x), std::max(size.y, p.y)} : p;
        haveSource = true;
    }
    if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled()) {
        // Each axis is overridden separately, and zero counts as a set value.
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

bool IgnoresLayout(GameObject* go) {
    auto* le = go->GetComponent<LayoutElement>();
    return le && le->enabled() && le->ignoreLayout;
}

}  // namespace engine::ui
