#pragma once
// A sprite (or a plain colour when there is none) filling the rectangle.
//   Simple  - stretched over the rectangle (preserveAspect fits it inside);
//   Sliced  - nine-slice by the sprite's border (pixels; 100 px per canvas
//             unit at 100 pixels per unit), corners keep their size;
//   Filled  - only fillAmount (0..1) of it: horizontal (origin 0 left, 1 right),
//             vertical (0 bottom, 1 top) or radial 360 (origin 0 bottom,
//             1 right, 2 top, 3 left; clockwise by default).
#include <string>
#include <string_view>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool fillCenter = true;
    bool preserveAspect = false;

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    // Loads through Sprite::Load (missing art draws the placeholder and logs once).
    void SetSprite(std::string_view resourcePath);
    // Size of the sprite in canvas units.
    void SetNativeSize();
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }

    void Draw(const UiDrawContext& ctx) override;

private:
    void DrawSimple(const UiDrawContext& ctx, Rect r);
    void DrawSliced(const UiDrawContext& ctx, Rect r);
    void DrawFilled(const UiDrawContext& ctx, Rect r);
    void DrawRadial(const UiDrawContext& ctx, Rect r);
    Rect AspectFitted(Rect r) const;
    SpritePtr sprite_;
};

}  // namespace engine::ui
