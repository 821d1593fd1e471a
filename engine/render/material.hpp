#pragma once
// The few material settings the 2D renderers take: a colour multiplied into
// every vertex, a texture (0: plain colour) and the blend mode.
#include "engine/render/draw_list.hpp"

namespace engine {

struct Material {
    Color color = Color::White();
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace engine
