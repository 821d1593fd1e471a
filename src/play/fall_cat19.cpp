/*
 * Plays the gem's flight as one tween sequence built in Start, whose last step raises CatNumAddOne
 * and destroys the object, so the count comes only after the gem has arrived.
 */
#include "src/play/fall_cat19.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"

void FallCat19::Start() {
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    p.z = 0;
    t.SetPosition(p);
    const engine::Vec3 waypoint = RandomWaypoint();
    const engine::Vec3 target = GoalPoint();
    const float toWaypoint = engine::Vec3::Distance(p, waypoint) / speed1;
    // The second leg starts at the waypoint, so its length is measured from there; 14 units at a
    // speed2 of 7 take 2 s.
    const float toGoal = engine::Vec3::Distance(waypoint, target) / speed2;
    quene_ = engine::Tweens::Sequence();
    quene_.Append(engine::Tweens::Scale(t, 1.5f, 0.4f))
        .AppendInterval(RandomHalfSecond())
        .Append(engine::Tweens::Move(t, waypoint, toWaypoint))
        .Append(engine::Tweens::Move(t, target, toGoal))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.2f))
        .AppendCallback([this] {
            Eventcenter::Triggle(EventKey::CatNumAddOne);
            engine::Object::Destroy(gameObject());
        });
    // The callback captures `this`, so the sequence must not outlive the object.
    quene_.SetLink(gameObject());
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_目标获得);
}
