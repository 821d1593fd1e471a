/*
 * Turns the keys, stick and triggers of a frame into one angle at the launcher, and that angle
 * into a world point handed to BulletControl, either to draw the guide line or to shoot. Enabling
 * the component hooks Poll into the begin-frame phase, and disabling it takes the hook out. Poll
 * drops the aim on a pointer press, gives way when TakesKeys finds the input surface covered, then
 * updates the angle, and last draws, hides or fires. The shown_ flag tells it whether the line on
 * screen is its own.
 */
#include "src/shooter/key_aim.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/shooter/bullet_control.hpp"

namespace {
using engine::Input;

// TakesKeys asks whether the input surface is free, this whether a shot may leave now. The
// emptiness test has to come before front().
bool Accepting(const BulletControl& shooter) {
    return shooter.canshoot && !shooter.awaiting_next && !shooter.Bullets().empty() && shooter.Bullets().front();
}
}  // namespace

void KeyAim::OnEnable() {
    if (hook_ || !engine::Runtime::HasCurrent()) return;
    // The lambda holds `this`, so OnDisable must remove the hook before the component goes; a
    // nonzero hook_ keeps a second enable from polling twice a frame.
    hook_ =
        engine::Runtime::Current().AddHook(engine::HookSlot::BeginFrameOther, [this](float dt, float) { Poll(dt); });
}

void KeyAim::OnDisable() {
    if (hook_ && engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(hook_);
    hook_ = 0;
}

bool KeyAim::TakesKeys(const BulletControl& shooter) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || !shooter.drag || shooter.Bullets().empty() || !shooter.Bullets().front()) return false;
    const engine::Vec3 above = shooter.Bullets().front()->transform().position() + engine::Vec3{0, 3, 0};
    return engine::ui::EventSystem::RaycastTop(cam->WorldToScreenPoint(above).xy()) == shooter.drag->gameObject();
}

void KeyAim::HideLine(BulletControl& shooter) {
    // Takes down only a line drawn from Poll: a pointer press clears shown_, so a drag's line is
    // left alone.
    if (!shown_) return;
    shown_ = false;
    shooter.aiming = false;
    if (shooter.line) shooter.line->Hide();
    Eventcenter::Triggle(EventKey::PrepareShoot);
}

void KeyAim::Poll(float dt) {
    BulletControl* bc = BulletControl::Instance;
    if (!bc) return;
    // A press of the pointer takes the aim back.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) {
        // The line is disowned, not hidden, because the drag now starting draws with the same one.
        active = shown_ = false;
        fineDir_ = 0;
        return;
    }
    const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    const int turn = (Input::GetKey(SDLK_LEFT) ? 1 : 0) - (Input::GetKey(SDLK_RIGHT) ? 1 : 0);
    const float lt = Input::GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                rt = Input::GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    const int trigger = (lt > kTriggerPressed ? 1 : 0) - (rt > kTriggerPressed ? 1 : 0);
    const int fine = shift && turn ? turn : trigger;
    const float sx = Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTX), sy = Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTY);
    const bool stick = sx * sx + sy * sy > kDeadZone * kDeadZone;
    const bool fire = Input::GetKeyDown(SDLK_SPACE) || Input::GetKeyDown(SDLK_RETURN) ||
                      Input::GetKeyDown(SDLK_KP_ENTER) || Input::GetButtonDown(SDL_CONTROLLER_BUTTON_A);
    const bool swap = Input::GetKeyDown(SDLK_TAB) || Input::GetButtonDown(SDL_CONTROLLER_BUTTON_X);
    if (!TakesKeys(*bc)) {  // a panel is over the shooter: the keys are its
        HideLine(*bc);
        fineDir_ = 0;
        return;
    }
    if (turn || fine || stick || fire || swap) active = true;
    if (!active) return;

    if (stick) {
        // SDL's stick y grows downward. Pointing below the launcher holds the flattest aim on that side.
        const float a = std::atan2(-sy, sx) * engine::kRad2Deg;
        // With the stick at sx -0.8, sy 0.3 (left and a little down) `a` is about -159, so the aim
        // holds at kMaxAngle, 170.
        angle = a >= 0 ? a : (sx >= 0 ? kMinAngle : kMaxAngle);
    } else if (turn && !shift) {
        angle += static_cast<float>(turn) * kTurnSpeed * dt;
    }
    // A change of direction steps at once and restarts the repeat clock; letting go lands here
    // too, with a step of zero.
    if (fine != fineDir_) {
        fineDir_ = fine;
        fineHeld_ = 0;
        fineNext_ = kRepeatDelay;
        angle += static_cast<float>(fine) * kFineStep;
    } else if (fine) {
        fineHeld_ += dt;
        // A loop, since one long frame may span several repeats: after four held frames of 0.1 s
        // fineHeld_ is 0.4, which passes 0.35 and 0.40 and adds two steps, 0.5 degrees. The 1e-6
        // keeps rounding in the sum from putting a step off by a frame.
        for (; fineHeld_ + 1e-6f >= fineNext_; fineNext_ += kRepeatEvery) angle += static_cast<float>(fine) * kFineStep;
    }
    angle = std::clamp(angle, kMinAngle, kMaxAngle);

    if (swap) Eventcenter::Triggle(EventKey::ShiftBullet);
    if (!Accepting(*bc)) {
        // active and angle are kept, so the line returns at the same angle once a ball can be shot
        // again.
        HideLine(*bc);
        return;
    }
    const engine::Vec3 origin = bc->Bullets().front()->transform().position();
    const float r = angle * engine::kDeg2Rad;
    const engine::Vec3 target = origin + engine::Vec3{std::cos(r), std::sin(r), 0} * kReach;
    if (fire) {
        // As a release does (BulletControl::OnClick): the line goes, the preview markers go, the ball flies.
        shown_ = false;
        bc->aiming = false;
        if (bc->line) bc->line->Hide();
        Eventcenter::Triggle(EventKey::PrepareShoot);
        bc->Shoot(target);
        return;
    }
    // Nothing to redraw while angle and origin stand still; a first ball at another place calls
    // AimAt again even with the keys at rest.
    if (shown_ && angle == shownAngle_ && origin == shownOrigin_) return;
    if (GlobalData::level() == 1 && GlobalData::sub_level() == 2) Eventcenter::Triggle(EventKey::HideGuideLine);
    bc->AimAt(target);
    shown_ = true;
    shownAngle_ = angle;
    shownOrigin_ = origin;
}
