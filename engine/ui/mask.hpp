#pragma once
// Clips the drawing of its children (and their pointer hits) to its
// rectangle. Clipping is by the screen-aligned bounds of the rectangle, so a
// rotated mask clips to its bounding box. With showMaskGraphic false the
// object's own graphic is not drawn (it still takes hits).
#include "engine/core/component.hpp"

namespace engine::ui {

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

// Clip without a graphic of its own.
class RectMask2D : public Mask {};

}  // namespace engine::ui
