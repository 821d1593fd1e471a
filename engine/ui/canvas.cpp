/*
 * Keeps a registry of enabled canvases, lists the root ones in sorted order, and fits a canvas to
 * the screen. Canvases enter and leave the registry through OnEnable and OnDisable, and
 * GetRootCanvases filters and sorts it on request. ApplyScreen turns the screen size and scale
 * factor into the canvas's rectangle and transform.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {
uint64_t g_serial = 0;
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}
}  // namespace

// At least 1 in each direction, which keeps the logarithms in scaleFactor finite.
Vec2 Canvas::screenSize() {
    return {static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))};
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    EventSystem::Ensure();
    UiRenderer::InstallContributor();
}

void Canvas::OnEnable() {
    // A fresh serial on each enabling moves a re-enabled canvas behind others with the same
    // sortingOrder.
    enableSerial_ = ++g_serial;
    auto& r = Registry();
    std::erase_if(r, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
    r.push_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

// Returns the topmost enabled canvas among the ancestors, or this one if there is none; disabled
// canvases on the way are passed over.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

bool Canvas::isRootCanvas() { return rootCanvas() == this; }

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1,
          rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    Vec2 screen = screenSize();
    // Blends the ratios as logarithms so that doubling and halving cancel out. A 2000 by 500
    // screen with a 1000 by 1000 reference gives 1 and -1; a match of 0.5 yields scale 1, where a
    // plain average would give 1.25.
    float lw = std::log2(screen.x / rw), lh = std::log2(screen.y / rh);
    return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

void Canvas::ApplyScreen() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = scaleFactor();
    Vec2 screen = screenSize();
    rt->drivenByCanvas = true;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    // Size times scale covers the screen: 1920 by 1080 at scale 1.5 gives 1280 by 720 units.
    rt->sizeDelta = screen / s;
    Transform& t = transform();
    t.SetLocalRotation(0);
    t.SetLocalScale({s, s, 1});
    if (t.parent()) t.SetPosition({screen * 0.5f, 0});
    else t.SetLocalPosition({screen * 0.5f, 0});
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    GetRootCanvases(out);
    return out;
}

void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
    // Clearing keeps the capacity, so a caller that reuses its vector avoids new allocations.
    out.clear();
    for (auto& r : Registry())
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && !c->IsDying() && c->isRootCanvas()) out.push_back(c);
    // Enabling serials are unique, so this is a total order (and std::sort,
    // unlike std::stable_sort, needs no buffer).
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
}

}  // namespace engine::ui
