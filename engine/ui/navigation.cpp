/*
 * Moves a single focus between on-screen controls by direction and activates the focused one. The
 * focus is one static Ref, and focused() checks it against IsReachable on each read, dropping it
 * when the control is covered, disabled or gone. Move collects the candidates with Reachable,
 * scores them by the distance between centres and stores the winner; Submit acts on whatever
 * focused() still returns.
 */
#include "engine/ui/navigation.hpp"

#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_renderer.hpp"

namespace engine::ui {

namespace {
constexpr float kConeSlope = 1.7320508f;  // tan 60°: how far off the direction a control may lie

Ref<Selectable>& Focused() {
    static Ref<Selectable> f;
    return f;
}
}  // namespace

Vec2 Navigation::CentreOf(const Selectable& s) {
    RectTransform* r = RectOf(s.gameObject());
    if (!r) return {};
    Vec2 c[4];
    r->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

bool Navigation::IsReachable(const Selectable& s) {
    GameObject* go = s.gameObject();
    if (!go || !go->activeInHierarchy() || !s.enabled() || !s.IsInteractable() || !RectOf(go)) return false;
    GameObject* hit = EventSystem::RaycastTop(CentreOf(s));
    // The topmost hit is often a child, such as a button's label, so the walk goes up from it
    // until it meets the control.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == go) return true;
    return false;
}

std::vector<Selectable*> Navigation::Reachable() {
    std::vector<Selectable*> out;
    if (!Runtime::HasCurrent()) return out;
    UiRenderer::UpdateLayout();  // as drawing and raycasting do
    Runtime& rt = Runtime::Current();
    std::vector<Selectable*> all;
    for (Scene* scene : {&rt.persistentScene(), &rt.activeScene()})
        for (GameObject* root : scene->GetRootGameObjects()) root->GetComponentsInChildren<Selectable>(all);
    for (Selectable* s : all)
        if (IsReachable(*s)) out.push_back(s);
    return out;
}

Selectable* Navigation::focused() {
    Selectable* s = Focused().Get();
    if (s && !IsReachable(*s)) {
        Focused() = nullptr;
        return nullptr;
    }
    return s;
}

void Navigation::Focus(Selectable* s) { Focused() = s; }
void Navigation::Clear() { Focused() = nullptr; }

Selectable* Navigation::Move(Vec2 direction) {
    const std::vector<Selectable*> reachable = Reachable();
    Selectable* from = focused();
    if (!from) {
        Selectable* first = nullptr;
        Vec2 best{};
        // y grows upward, so a larger y is a higher row. With the best so far at (300, 500), a
        // control at (100, 490) is in the same row and wins by its x, while one at (100, 470) is
        // 30 px lower and loses.
        for (Selectable* s : reachable) {
            const Vec2 c = CentreOf(*s);
            // Reading order: rows of 20 px from the top, then from the left.
            if (!first || c.y > best.y + 20 || (std::fabs(c.y - best.y) <= 20 && c.x < best.x)) {
                first = s;
                best = c;
            }
        }
        Focused() = first;
        return first;
    }
    const Vec2 d = direction.Normalized();
    const Vec2 origin = CentreOf(*from);
    Selectable* next = nullptr;
    float bestCost = 0;
    for (Selectable* s : reachable) {
        if (s == from) continue;
        const Vec2 v = CentreOf(*s) - origin;
        // d has unit length, so both distances are in pixels. Moving right, an offset of (100, 50)
        // gives along 100, across 50 and cost 200; (160, 10) costs 160 + 20 = 180 and wins
        // although it is farther away.
        const float along = Vec2::Dot(v, d);
        const float across = std::fabs(v.x * d.y - v.y * d.x);
        if (along < 1 || across > along * kConeSlope) continue;
        const float cost = along + 2 * across;
        if (!next || cost < bestCost) {
            next = s;
            bestCost = cost;
        }
    }
    if (next) Focused() = next;
    // With no candidate in the cone this returns the old focus.
    return focused();
}

bool Navigation::Submit() {
    Selectable* s = focused();
    if (!s) return false;
    // Another kind of selectable is left as it is, yet the call still returns true because
    // something was focused.
    if (auto* b = dynamic_cast<Button*>(s)) b->Press();
    else if (auto* t = dynamic_cast<Toggle*>(s)) t->SetIsOn(!t->isOn());
    return true;
}

}  // namespace engine::ui
