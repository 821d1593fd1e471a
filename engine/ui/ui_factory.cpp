/*
 * Builds game objects that already carry a RectTransform, either as sized and placed children or
 * as a canvas that is fitted to the screen once its sorting order is set.
 */
#include "engine/ui/ui_factory.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

GameObject* CreateUiObject(std::string name, Transform* parent, Vec2 size, Vec2 anchoredPosition) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(anchoredPosition);
    return go;
}

GameObject* CreateCanvas(std::string name, int sortingOrder) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->ApplyScreen();
    return go;
}

// A null object gives null, so lookups can be passed straight in.
RectTransform* RectOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

}  // namespace engine::ui
