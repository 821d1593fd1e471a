/*
 * Listens for the board's opening move and slides this object up along with it.
 */
#include "src/play/cat_control.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"

void CatControl::Start() {
    AddEvent(EventKey::GameCompleted_UpCamera, std::function<void()>([] {}));
    AddEvent(EventKey::INITMAP, std::function<void(const EventArg&)>([this](const EventArg& a) {
                 if (const float* d = EventArgAs<float>(a)) InitCat(*d);
             }));
}

void CatControl::InitCat(float duration) {
    engine::Transform& t = transform();
    const engine::Vec3 home = t.position();
    // The drop grows with the duration, so the speed is always 5 units per second: for 2 s it
    // starts 10 units lower.
    t.SetPosition(home - engine::Vec3{0, 5 * duration, 0});
    engine::Tweens::MoveY(t, home.y, duration).SetEase(engine::Ease::Linear).SetLink(gameObject());
}
