#pragma once
// Draws a sprite with its object's world transform (position, z rotation and
// scale; negative scale mirrors), tinted by `color` (alpha included).
#include "engine/core/color_carrier.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class SpriteRenderer : public Renderer, public ColorCarrier {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    SpritePtr sprite;  // null draws nothing
    Color color = Color::White();
    bool flipX = false, flipY = false;
    BlendMode blend = BlendMode::Alpha;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    // World-space corners of the drawn quad (bottom-left, bottom-right, top-right, top-left).
    bool WorldCorners(Vec2 out[4]) const;

    void Submit(DrawList& list, const RenderContext& ctx) override;
};

}  // namespace engine
