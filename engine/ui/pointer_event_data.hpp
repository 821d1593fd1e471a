#pragma once
// One pointer's state as the UI event system hands it to handlers. Positions
// are screen pixels with the origin at the bottom-left.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    Vec2 position;       // now
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the previous event
    bool dragging = false;
    bool eligibleForClick = false;
    // Cleared by an initialize-potential-drag handler for drags that start at once.
    bool useDragThreshold = true;
    int clickCount = 0;
    // The graphic's object under the pointer now, and when it went down.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    // Objects whose handlers took the press, the click and the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    // Set by a handler to stop further handling (ignored by the system itself).
    bool used = false;
};

}  // namespace engine::ui
