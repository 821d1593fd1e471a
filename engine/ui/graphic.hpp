#pragma once
// Base of everything a canvas draws (images, texts). A graphic covers its
// RectTransform's rectangle; with raycastTarget it receives pointer events
// there. `color` is the graphic's own colour (what fades and colour tweens
// change, through ColorCarrier); `tint` is a second multiplier owned by the
// selectable that drives the graphic (button colour transitions, toggle marks).
#include "engine/core/color_carrier.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/ui_draw_context.hpp"

namespace engine::ui {

class RectTransform;

class Graphic : public Behaviour, public ColorCarrier {
public:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    RectTransform* rectTransform() const;
    void Awake() override;

    // Appends the graphic's geometry.
    virtual void Draw(const UiDrawContext& ctx) = 0;
    // Whether a point in local space (already known to be inside the rectangle) hits.
    virtual bool HitTest(Vec2 /*local*/) const { return true; }

protected:
    Color DrawColor() const { return color * tint; }
};

}  // namespace engine::ui
