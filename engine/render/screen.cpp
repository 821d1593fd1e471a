/*
 * Keeps the drawing area's settings in one process-wide state, 540 by 960 pixels until
 * SetResolution changes it.
 */
#include "engine/render/screen.hpp"

#include <algorithm>

namespace engine {

namespace {
struct State {
    int width = 540, height = 960;
    SafeAreaInsets insets;
    float dpi = 96;
    bool fullScreen = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
bool Screen::fullScreen() { return S().fullScreen; }

// Left and bottom are clamped first, and right and top get at most what remains, so the size never
// goes negative. At 540 by 960, insets of 40 below and 52 above give {0, 40, 540, 868}.
Rect Screen::safeArea() {
    auto& s = S();
    float l = static_cast<float>(std::clamp(s.insets.left, 0, s.width));
    float r = static_cast<float>(std::clamp(s.insets.right, 0, s.width - static_cast<int>(l)));
    float b = static_cast<float>(std::clamp(s.insets.bottom, 0, s.height));
    float t = static_cast<float>(std::clamp(s.insets.top, 0, s.height - static_cast<int>(b)));
    return {l, b, s.width - l - r, s.height - b - t};
}

void Screen::SetResolution(int width, int height) {
    // At least one pixel a side, which also keeps the clamp ranges in safeArea valid.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
void Screen::SetSafeAreaInsets(SafeAreaInsets insets) { S().insets = insets; }
SafeAreaInsets Screen::safeAreaInsets() { return S().insets; }
void Screen::SetFullScreenFlag(bool on) { S().fullScreen = on; }
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96; }

}  // namespace engine
