/*
 * Start builds the whole flight as one sequence that ends in Hide, and also subscribes to the win
 * event. If the win comes first, OnGameComplete drops that sequence and flies straight to the same
 * endpoint, again ending in Hide. Both paths share `quene` and `endpoint`, which Start fills.
 */
#include "src/play/fall_cat21.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"

void FallCat21::Start() {
    AddEvent(EventKey::GameCompleted_UpCamera, std::function<void()>([this] { OnGameComplete(); }));
    // Gives cats started in different frames their own block of three sorting orders, so their
    // layers do not interleave: frame 257 gives base 3, hence tail 3, body 4, eye 5. The blocks
    // repeat after 256 frames.
    const int base = static_cast<int>(engine::Time::frameCount() % 256) * 3;
    if (spr_body) spr_body->sortingOrder = base + 1;
    if (spr_eye) spr_eye->sortingOrder = base + 2;
    if (spr_weiba) spr_weiba->sortingOrder = base;
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    p.z = 0;
    t.SetPosition(p);
    endpoint = GoalPoint();
    const engine::Vec3 waypoint = RandomWaypoint();
    const float toWaypoint = engine::Vec3::Distance(p, waypoint) / speed1;
    const float toGoal = engine::Vec3::Distance(waypoint, endpoint) / speed2;
    quene = engine::Tweens::Sequence();
    quene.AppendInterval(0.5f)
        .Append(engine::Tweens::Scale(t, 1.5f, 0.4f))
        .AppendInterval(RandomHalfSecond())
        .Append(engine::Tweens::Move(t, waypoint, toWaypoint))
        .AppendInterval(1.0f)
        .Append(engine::Tweens::Move(t, endpoint, toGoal))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.2f))
        .AppendCallback([this] { Hide(); });
    quene.SetLink(gameObject());
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_目标获得);
}

void FallCat21::OnGameComplete() {
    // Without this the old sequence would go on moving the cat and reach its own Hide, counting it
    // a second time.
    quene.Kill();
    engine::Tweens::Move(transform(), endpoint, kHurrySeconds).SetLink(gameObject()).OnComplete([this] { Hide(); });
}

void FallCat21::Hide() {
    Eventcenter::Triggle(EventKey::CatNumAddOne);
    engine::Object::Destroy(gameObject());
}
