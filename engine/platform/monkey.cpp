/*
 * Turns seeded random draws into pointer, key and focus events, starting at most one per call of
 * BetweenFrames. Each call first serves a running loss of focus, then a gesture in progress, and
 * draws for something new only when neither holds it back. StartTap and StartDrag press the
 * pointer and leave at_, to_ and framesLeft_ for later calls to finish from. All draws come from
 * rng_, so adding, dropping or reordering one changes what a seed produces. Stop releases whatever
 * is still held when a run ends.
 */
#include "engine/platform/monkey.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

namespace {
// Frames a tap holds the pointer down, and a drag's frames of movement.
constexpr int kTapFrames = 1;
constexpr int kMinDragFrames = 4, kMaxDragFrames = 40;

// Climbs from the hit object through its parents, so a hit on a button's label counts as the
// button. A null hit gives false.
bool Reaches(GameObject* hit, GameObject* control) {
    for (GameObject* g = hit; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        if (g == control) return true;
    return false;
}
}  // namespace

Monkey::Monkey(MonkeyOptions options) : opt_(options), rng_(options.seed) {}

// Compares a draw from 0 to 1 with the share due in dt: 3 per second at 1/60 s is 0.05, one call
// in twenty on average. A rate of 0 never fires but still uses up a draw.
bool Monkey::Chance(double perSecond, double dt) {
    return std::uniform_real_distribution<double>(0, 1)(rng_) < perSecond * dt;
}

Vec2 Monkey::RandomPoint() {
    std::uniform_real_distribution<float> x(0, static_cast<float>(Screen::width()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(Screen::height()));
    return {x(rng_), y(rng_)};
}

bool Monkey::AimedPoint(Vec2& out, std::string& name) {
    std::vector<std::pair<Vec2, GameObject*>> reachable;
    std::vector<GameObject*> roots;
    Runtime& rt = Runtime::Current();
    for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
        for (GameObject* r : s->GetRootGameObjects()) roots.push_back(r);
    for (GameObject* root : roots) {
        // Controls (buttons, toggles, sliders) and anything else a click
        // reaches (an advert view's close button).
        for (Behaviour* b : root->GetComponentsInChildren<Behaviour>()) {
            auto* sel = dynamic_cast<ui::Selectable*>(b);
            // A Selectable must be interactable; a disabled one is passed over even if it also
            // handles clicks. Other behaviours need a click handler.
            if (!b->enabled() || (sel ? !sel->IsInteractable() : !dynamic_cast<ui::IPointerClickHandler*>(b))) continue;
            auto* rect = b->gameObject()->GetComponent<ui::RectTransform>();
            if (!rect) continue;
            Vec2 c[4];
            rect->GetWorldCorners(c);
            const Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::width()) ||
                centre.y > static_cast<float>(Screen::height()))
                continue;
            // Keeps the control only if the topmost hit at its centre belongs to it, which drops
            // controls covered by something else.
            if (Reaches(ui::EventSystem::RaycastTop(centre), b->gameObject()))
                reachable.emplace_back(centre, b->gameObject());
        }
    }
    if (reachable.empty()) return false;
    // The bounds are inclusive, hence size minus one; the empty check above keeps that from
    // wrapping.
    const auto& pick = reachable[std::uniform_int_distribution<size_t>(0, reachable.size() - 1)(rng_)];
    out = pick.first;
    name = pick.second->name;
    return true;
}

void Monkey::StartTap() {
    std::string name;
    // The share is drawn first, so AimedPoint neither searches nor draws for a tap that is not
    // aimed. Without a reachable control the tap lands at a random point.
    const bool aimed = std::uniform_real_distribution<double>(0, 1)(rng_) < opt_.aimedTapShare && AimedPoint(at_, name);
    if (!aimed) at_ = RandomPoint();
    Input::PointerDown(at_);
    gesture_ = Gesture::Tap;
    framesLeft_ = kTapFrames;
    ++counts_.taps;
    if (aimed) ++counts_.aimedTaps;
    last_ = fmt::format("tap ({:.0f}, {:.0f}){}", at_.x, at_.y, aimed ? " on " + name : "");
}

void Monkey::StartDrag() {
    at_ = RandomPoint();
    to_ = RandomPoint();
    framesLeft_ = std::uniform_int_distribution<int>(kMinDragFrames, kMaxDragFrames)(rng_);
    Input::PointerDown(at_);
    gesture_ = Gesture::Drag;
    ++counts_.drags;
    last_ = fmt::format("drag ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) over {} frames", at_.x, at_.y, to_.x, to_.y,
                        framesLeft_);
}

void Monkey::BetweenFrames(Runtime& rt) {
    // Game time of the coming frame: what a person does in that time is due now.
    const double dt = 1.0 / 60.0;
    // While time remains nothing else happens. Once it has run out the call goes on, so a new
    // event may start right after focus returns.
    if (!focused_) {
        unfocusedLeft_ -= dt;
        if (unfocusedLeft_ > 0) return;
        focused_ = true;
        rt.SetPaused(false);
        rt.SetFocused(true);
        last_ = "focus regained";
    }
    if (gesture_ == Gesture::Key) {
        Input::KeyUp(SDLK_ESCAPE);
        gesture_ = Gesture::None;
        return;
    }
    if (gesture_ == Gesture::Tap) {
        if (--framesLeft_ <= 0) {
            Input::PointerUp(at_);
            gesture_ = Gesture::None;
        }
        return;
    }
    if (gesture_ == Gesture::Drag) {
        // Straight towards the end point, a step per frame; released there.
        const float k = 1.0f / static_cast<float>(std::max(framesLeft_, 1));
        at_ = {at_.x + (to_.x - at_.x) * k, at_.y + (to_.y - at_.y) * k};
        if (--framesLeft_ > 0) {
            Input::PointerMove(at_);
        } else {
            Input::PointerUp(at_);
            gesture_ = Gesture::None;
        }
        return;
    }
    if (Chance(opt_.focusLossesPerSecond, dt)) {
        focused_ = false;
        // The distribution needs maxFocusLossSeconds to be no less than dt.
        unfocusedLeft_ = std::uniform_real_distribution<double>(dt, opt_.maxFocusLossSeconds)(rng_);
        rt.SetFocused(false);
        rt.SetPaused(true);
        ++counts_.focusLosses;
        last_ = fmt::format("focus lost for {:.2f} s", unfocusedLeft_);
        return;
    }
    if (Chance(opt_.backKeysPerSecond, dt)) {
        // Down for one frame, as a press of the back button.
        Input::KeyDown(SDLK_ESCAPE);
        gesture_ = Gesture::Key;
        framesLeft_ = 1;
        ++counts_.backKeys;
        last_ = "back key";
        return;
    }
    if (Chance(opt_.dragsPerSecond, dt)) return StartDrag();
    if (Chance(opt_.tapsPerSecond, dt)) return StartTap();
}

void Monkey::Stop(Runtime& rt) {
    // The pointer is released at at_, the last position fed. Clearing the gesture makes a second
    // Stop do nothing.
    if (gesture_ == Gesture::Key) Input::KeyUp(SDLK_ESCAPE);
    else if (gesture_ != Gesture::None) Input::PointerUp(at_);
    gesture_ = Gesture::None;
    if (!focused_) {
        focused_ = true;
        rt.SetPaused(false);
        rt.SetFocused(true);
    }
}

}  // namespace engine
