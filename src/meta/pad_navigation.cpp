/*
 * Drives UI focus from the D-pad and keyboard, one pass per Update. Unless the game screen claims
 * the keys, a pass gives a new dialog its default focus, applies the move and submit, and then
 * places the ring, so the ring shows the result of the same frame's input. The dialog last seen
 * and its pending default button are remembered between passes.
 */
#include "src/meta/pad_navigation.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/navigation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/default_button.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/key_aim.hpp"

namespace {
using engine::Input;
using engine::ui::Navigation;

bool Pressed(int button, int32_t key) { return Input::GetButtonDown(button) || Input::GetKeyDown(key); }

// The topmost child of the scene's canvas holding an active default button, or null.
engine::GameObject* TopDialog(DefaultButton** button) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) return nullptr;
    engine::Transform& t = canvas->transform();
    // Later siblings draw over earlier ones, so the scan runs backwards and stops at the first
    // match.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = t.GetChild(i)->gameObject();
        if (!child->activeInHierarchy() || child->IsDying()) continue;
        for (DefaultButton* d : child->GetComponentsInChildren<DefaultButton>())
            if (d->gameObject()->activeInHierarchy()) {
                *button = d;
                return child;
            }
    }
    return nullptr;
}

// Climbs from s to the top of its hierarchy, so s on root itself counts as inside. A null s gives
// false.
bool Inside(const engine::ui::Selectable* s, const engine::GameObject* root) {
    for (const engine::Transform* t = s ? &s->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
}  // namespace

bool PadNavigation::screenTakesKeys = false;

void PadNavigation::Update() {
    if (const BulletControl* bc = BulletControl::Instance; screenTakesKeys || (bc && KeyAim::TakesKeys(*bc))) {
        // Dropping the focus makes ShowRing hide the ring, and no stale control is left to receive
        // a submit later.
        Navigation::Clear();
        ShowRing();
        return;
    }
    FocusNewDialog();
    engine::Vec2 move;
    if (Pressed(SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP)) move = {0, 1};
    else if (Pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN)) move = {0, -1};
    else if (Pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT)) move = {-1, 0};
    else if (Pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT)) move = {1, 0};
    const bool submit = Input::GetButtonDown(SDL_CONTROLLER_BUTTON_A) || Input::GetKeyDown(SDLK_RETURN) ||
                        Input::GetKeyDown(SDLK_KP_ENTER) || Input::GetKeyDown(SDLK_SPACE);
    // Moves come before submit, so pressing both in one frame submits the newly focused control.
    if (move.SqrLength() > 0) Navigation::Move(move);
    if (submit && !Navigation::Submit()) Navigation::Move({0, -1});  // nothing focused yet: the first control
    ShowRing();
}

void PadNavigation::FocusNewDialog() {
    DefaultButton* button = nullptr;
    engine::GameObject* top = TopDialog(&button);
    // Compared by object, so the default focus is requested once per change of top dialog, not
    // every frame. A change to no dialog also clears the pending button.
    if (top != dialog_.Get()) {
        dialog_ = top;
        pending_ = button ? button->GetComponent<engine::ui::Selectable>() : nullptr;
    }
    // The request waits while its button is unreachable. If it becomes reachable on the tenth
    // frame, it gets the focus then and the request ends, leaving the player free to move away.
    engine::ui::Selectable* target = pending_.Get();
    if (!target) return;
    if (Inside(Navigation::focused(), top)) {  // the player got there first
        pending_ = nullptr;
    } else if (Navigation::IsReachable(*target)) {
        Navigation::Focus(target);
        pending_ = nullptr;
    }
}

void PadNavigation::ShowRing() {
    engine::ui::Selectable* focus = Navigation::focused();
    if (!focus) {
        if (ring_) ring_->SetActive(false);
        return;
    }
    // The ring is a child of the focused control and is destroyed with it; the Ref then tests
    // empty and a new ring is built.
    if (!ring_) {
        engine::GameObject* go = engine::ui::CreateUiObject("focus_ring", &focus->transform());
        auto* image = go->AddComponent<engine::ui::Image>();
        image->SetSprite("sprites/ui/focus_ring");
        image->type = engine::ui::ImageType::Sliced;
        // The ring covers the control, so it must let pointer hits through.
        image->raycastTarget = false;
        ring_ = go;
    }
    engine::Transform& t = ring_->transform();
    if (t.parent() != &focus->transform()) t.SetParent(&focus->transform(), false);
    engine::ui::RectTransform* r = engine::ui::RectOf(ring_.Get());
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    // With the anchors stretched to the control's corners, sizeDelta is added to its size: a
    // margin of 8 would give a 200 by 80 control a 216 by 96 ring.
    r->sizeDelta = {2 * kRingMargin, 2 * kRingMargin};
    r->SetAnchoredPosition({0, 0});
    ring_->SetActive(true);
}
