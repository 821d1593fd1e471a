#pragma once
// Building UI trees in code (panel templates are builders): objects that
// come with a RectTransform, and a canvas root.
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// A child with a RectTransform centred in its parent (anchors and pivot 0.5).
GameObject* CreateUiObject(std::string name, Transform* parent, Vec2 size = {100, 100}, Vec2 anchoredPosition = {});
// A root object named `name` with a Canvas (scale with screen size, 1080x1920).
GameObject* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
RectTransform* RectOf(GameObject* go);

}  // namespace engine::ui
