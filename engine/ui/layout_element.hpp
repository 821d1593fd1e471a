#pragma once
// Overrides what a layout group and a content size fitter take as an object's
// size. A negative preferred value means "not set": the object's own
// preferred size (a text's, a nested group's) or its current size is used.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

// Something that knows its preferred size in canvas units (texts, groups).
class ILayoutSizeSource {
public:
    virtual ~ILayoutSizeSource() = default;
    virtual Vec2 PreferredSize() = 0;
};

// Preferred size of an object for layout: layout element, then a size source
// on the object, then its current rectangle size.
Vec2 PreferredSizeOf(GameObject* go);
bool IgnoresLayout(GameObject* go);

}  // namespace engine::ui
