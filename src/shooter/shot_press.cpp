/*
 * Answers whether the shooter can take a shot, where to press for a wanted direction, and which
 * way that press will really aim. No state is kept here, so each answer holds only for the moment
 * of the call. Origin gives the start point that PressPoint and AimedDirection expect.
 */
#include "src/shooter/shot_press.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/event_system.hpp"
#include "src/core/extention.hpp"
#include "src/framework/game_service.hpp"
#include "src/shooter/bullet_control.hpp"

std::optional<std::string> ShotPress::Unservable(const BulletControl& shooter) {
    if (GameService::Instance()->IsFinish) return "the level has ended";
    if (shooter.BallCount <= 0) return "no balls are left";
    return std::nullopt;
}

bool ShotPress::Accepting(const BulletControl& shooter) {
    if (!shooter.canshoot || shooter.awaiting_next || shooter.Bullets().empty() || !shooter.Bullets().front())
        return false;
    // Safe to dereference only because the test above has ruled out an empty wheel and a null
    // front ball.
    return !engine::Tweens::IsTweening(shooter.Bullets().front()->transform());
}

bool ShotPress::Reaches(const BulletControl& shooter, engine::Vec2 screen) {
    return shooter.drag && engine::ui::EventSystem::RaycastTop(screen) == shooter.drag->gameObject();
}

std::optional<engine::Vec2> ShotPress::PressPoint(const BulletControl& shooter, engine::Vec3 origin, engine::Vec3 d) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || d.y <= 0) return std::nullopt;
    constexpr float kMarginPx = 2;
    // World distances along d in order of preference: 3 first, the others when that point is off
    // screen or not above bottomy.
    for (float r : {3.0f, 2.0f, 4.0f, 1.5f, 5.0f, 6.0f, 8.0f, 1.0f, 10.0f}) {
        const engine::Vec3 s = cam->WorldToScreenPoint(origin + d * r);
        if (s.x < kMarginPx || s.x > engine::Screen::width() - kMarginPx || s.y > engine::Screen::height() - kMarginPx)
            continue;
        if (s.y > shooter.bottomy + 1) return engine::Vec2{s.x, s.y};
    }
    return std::nullopt;
}

engine::Vec3 ShotPress::AimedDirection(engine::Vec3 origin, engine::Vec2 screen) {
    const engine::Vec3 p = Extention::ScreenPosToWorldPos({screen.x, screen.y, 0});
    const engine::Vec3 to = p - origin;
    const float len = to.Length();
    // A press on the origin has no direction, so it yields the zero vector instead of a division
    // by almost zero.
    return len > 1e-5f ? to * (1.0f / len) : engine::Vec3{};
}

engine::Vec3 ShotPress::Origin(const BulletControl& shooter) {
    if (shooter.Bullets().empty() || !shooter.Bullets().front()) return {};
    return shooter.Bullets().front()->transform().position();
}
