// The UI helpers of Tools.
#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/core/tools.hpp"

// Turns a pixel rectangle into anchor fractions of the screen. On a 1000 x 2000 screen, a
// rectangle at (0, 100) of 1000 x 1800 gives anchors (0, 0.05) and (1, 0.95). A screen without
// size is skipped, as it would divide by zero.
void Tools::ApplySafeArea(engine::ui::RectTransform* panel, engine::Rect r) {
    if (!panel) return;
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    panel->anchorMin = {r.x / w, r.y / h};
    panel->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
    ZelDebug::Log(fmt::format("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                              panel->gameObject()->name, r.x, r.y, r.width, r.height, w, h));
}

// The position at the call is the resting place: a star at y 30 starts at 10 and rises back. It is
// opaque after 0.2 s, while shrinking from four times its size and turning upright take a full
// second.
void Tools::StarAni(engine::ui::Image* img) {
    if (!img) return;
    engine::GameObject* go = img->gameObject();
    go->SetActive(true);
    engine::Transform& t = img->transform();
    engine::Vec3 p = t.localPosition();
    float y = p.y;
    img->color = {1, 1, 1, 0};
    t.SetLocalScale({4, 4, 1});
    t.SetLocalPosition({p.x, y - 20, p.z});
    t.SetLocalRotation(90);
    engine::Tweens::Fade(*img, 1.0f, 0.2f).SetLink(img);
    engine::Tweens::Scale(t, 1.0f, 1.0f).SetLink(go);
    engine::Tweens::LocalMoveY(t, y, 1.0f).SetLink(go);
    engine::Tweens::LocalRotate(t, 0.0f, 1.0f).SetLink(go);
}
