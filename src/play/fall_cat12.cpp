/*
 * Sends a rescued cat to the goal counter along one tween chain built in Start, whose last
 * callback counts the cat and destroys its object. A win drops that chain for a single direct move
 * ending in the same Hide, so the count is raised on either path. Start must have set endpoint
 * before the win handler uses it.
 */
#include "src/play/fall_cat12.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"

void FallCat12::Start() {
    AddEvent(EventKey::GameCompleted_UpCamera, std::function<void()>([this] { OnGameComplete(); }));
    // Later cats draw above earlier ones.
    const int base = static_cast<int>(engine::Time::frameCount() % 256) * 3;
    // One offset for all the cat's renderers keeps their order among themselves; frame 300 adds
    // (300 % 256) * 3 = 132.
    for (auto& sr : sprs)
        if (sr) sr->sortingOrder += base;
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    p.z = 0;
    t.SetPosition(p);
    endpoint = GoalPoint();
    const engine::Vec3 waypoint = RandomWaypoint();
    const float toWaypoint = engine::Vec3::Distance(p, waypoint) / speed1;
    const float toGoal = engine::Vec3::Distance(waypoint, endpoint) / speed2;
    quene = engine::Tweens::Sequence();
    quene.Append(engine::Tweens::Scale(t, kFlightScale, 0.4f))
        .AppendInterval(fly_delay + 0.1f + RandomHalfSecond())
        .Append(engine::Tweens::Move(t, waypoint, toWaypoint))
        .Append(engine::Tweens::Move(t, endpoint, toGoal))
        .Append(engine::Tweens::Scale(t, kArrivalScale, 0.2f))
        .AppendCallback([this] { Hide(); });
    quene.SetLink(gameObject());
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_目标获得);
}

void FallCat12::OnGameComplete() {
    // Killed first, or both tweens would drive the position and Hide could count the cat twice.
    quene.Kill();
    engine::Tweens::Move(transform(), endpoint, kHurrySeconds).SetLink(gameObject()).OnComplete([this] { Hide(); });
}

void FallCat12::Hide() {
    Eventcenter::Triggle(EventKey::CatNumAddOne);
    engine::Object::Destroy(gameObject());
}
