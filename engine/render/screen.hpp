#pragma once
// The game's drawing area, in pixels: the off-screen target of the headless
// runner, or the letterboxed 9:16 area of the window. Runners set it; game
// code reads it. The safe area is the part not covered by a (simulated) notch
// or rounded corners: on a desktop the whole screen unless insets are set, e.g.
// a top inset to see how the HUD steps aside for a notched phone.
#include "engine/render/rect.hpp"

namespace engine {

struct SafeAreaInsets {  // pixels cut from each edge of the screen
    int left = 0, bottom = 0, right = 0, top = 0;
    // A phone with a notch on top and a home bar below (44 and 34 of 812
    // points), scaled to a screen `height` pixels tall.
    static SafeAreaInsets NotchedPhone(int height) { return {0, height * 34 / 812, 0, height * 44 / 812}; }
};

class Screen {
public:
    static int width();
    static int height();
    // Origin bottom-left, like screen positions everywhere in the game.
    static Rect safeArea();
    static float dpi();
    static bool fullScreen();

    // ----- set by the runners
    static void SetResolution(int width, int height);
    static void SetSafeAreaInsets(SafeAreaInsets insets);
    static SafeAreaInsets safeAreaInsets();
    static void SetFullScreenFlag(bool on);
    static void SetDpi(float dpi);
};

}  // namespace engine
