#pragma once
// Implemented by every component that carries a colour (sprite renderers, UI
// images and texts, line renderers), so fades and colour tweens work on any of them.
#include "engine/core/math.hpp"

namespace engine {

class ColorCarrier {
public:
    virtual ~ColorCarrier() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color c) = 0;
};

}  // namespace engine
