#pragma once
// Root of a UI tree drawn over the world in screen space. The canvas scales
// its tree so that the reference resolution fills the screen: the scale factor
// is 2^lerp(log2(w / refW), log2(h / refH), match) (match 0: width decides,
// 1: height decides). The root rectangle is the screen divided by the scale
// factor, in canvas units; the UI's world space is screen pixels with the
// origin at the bottom-left (the convention of engine::Input).
//
// Canvases draw in ascending sortingOrder (ties: the order they were enabled);
// within a canvas the hierarchy order is the draw order (sibling index).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::ui {

class RectTransform;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
public:
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // The outermost enabled canvas above (or at) this one.
    Canvas* rootCanvas();
    bool isRootCanvas();
    // Places the root rectangle for the current screen size.
    void ApplyScreen();

    // engine::Screen's size in pixels.
    static Vec2 screenSize();
    // Enabled root canvases in draw order.
    static std::vector<Canvas*> RootCanvases();
    // The same into `out` (emptied first; its storage is reused).
    static void GetRootCanvases(std::vector<Canvas*>& out);

private:
    uint64_t enableSerial_ = 0;
};

}  // namespace engine::ui
