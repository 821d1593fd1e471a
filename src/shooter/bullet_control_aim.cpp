// BulletControl: the input surface's handlers, aiming with the guide ray and firing.
#include <cmath>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_2d.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/extention.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/game_service.hpp"
#include "src/shooter/bullet_control.hpp"

namespace {
constexpr float kRayRadius = 0.1f;  // the flying ball's collider
// This is also the length of hitObjects, while the skip test in GetRayCastPoss names entries 0 and
// 1 one by one, so a larger value needs that test extended too.
constexpr int kRaySteps = 2;        // the first segment and at most one bounce

engine::Vec3 Flat(engine::Vec2 p) { return {p.x, p.y, 0}; }

// A vector of length 1e-5 or less becomes zero instead of being divided by almost nothing, which
// covers an aim point lying on the ball itself.
engine::Vec3 UnitOrZero3(engine::Vec3 v) {
    const float len = v.Length();
    return len > 1e-5f ? v * (1.0f / len) : engine::Vec3{};
}
}  // namespace

void BulletControl::OnDrag(engine::ui::PointerEventData& eventData) {
    if (GlobalData::level() == 1 && GlobalData::sub_level() == 2) Eventcenter::Triggle(EventKey::HideGuideLine);
    if (eventData.position.y > bottomy && canshoot) {
        if (_bullets.empty() || !_bullets.front()) return;
        AimAt(Extention::ScreenPosToWorldPos({eventData.position.x, eventData.position.y, 0}));
    } else {
        aiming = false;
        if (line) line->Hide();
        // Raised without a payload, unlike AimAt's PrepareData, so listeners can tell that no shot
        // is being aimed.
        Eventcenter::Triggle(EventKey::PrepareShoot, EventArg());
    }
}

void BulletControl::AimAt(engine::Vec3 p) {
    if (_bullets.empty() || !_bullets.front()) return;
    const engine::Vec3 o = _bullets.front()->transform().position();
    const engine::Vec3 d = UnitOrZero3(p - o);
    // The angle is measured from straight up, counterclockwise positive: d = (0, 1) gives 0, d =
    // (1, 0) gives -90 and d = (-1, 0) gives 90.
    if (sheguang_root) sheguang_root->transform().SetLocalRotation(std::atan2(-d.x, d.y) * 180.0f / 3.14159265358979f);
    points = GetRayCastPoss(o, d);
    // The lucky bag's laser writes to the same line on each of its updates; left running, it would
    // overwrite the aimed points set next.
    line_tweener.Kill();
    if (line) line->SetPosition(points);
    aiming = true;
    aim_point = p;
    auto data = std::make_shared<PrepareData>();
    data->id = _bullets.front()->id;
    data->poss = points;
    data->tobj = t_gameobj.Get();
    Eventcenter::Triggle(EventKey::PrepareShoot, EventArg(data));
}

void BulletControl::EndDrag(engine::ui::PointerEventData&) {
    aiming = false;
    if (line) line->Hide();
    Eventcenter::Triggle(EventKey::PrepareShoot);
}

void BulletControl::OnClick(engine::ui::PointerEventData& eventData) {
    aiming = false;
    if (line) line->Hide();
    Eventcenter::Triggle(EventKey::PrepareShoot);
    if (eventData.position.y >= bottomy && canshoot)
        Shoot(Extention::ScreenPosToWorldPos({eventData.position.x, eventData.position.y, 0}));
}

void BulletControl::Shoot(engine::Vec3 target_pos) {
    if (!canshoot || _bullets.empty()) return;
    canshoot = false;
    can_shift = true;
    awaiting_next = true;
    aiming = false;
    // The reference is copied before the erase, so the ball can still be launched once it has left
    // the queue, and ReposBullet works only on the balls that remain.
    engine::Ref<Bullet> ball = _bullets.front();
    _bullets.erase(_bullets.begin());
    if (ball) ball->Shoot(target_pos);
    ReposBullet(true);
    BallCount -= 1;
    Eventcenter::Triggle(EventKey::BullNumChange, EventArg(BallCount));
}

std::vector<engine::Vec3> BulletControl::GetRayCastPoss(engine::Vec3 origin, engine::Vec3 direction) {
    GameService& service = *GameService::Instance();
    engine::Vec2 o = origin.xy(), d = direction.xy();
    service.BulletPos = o;
    service.BulletDirction = Flat(d);
    std::vector<engine::Vec3> result{Flat(o)};
    engine::GameObject* hitObjects[kRaySteps] = {};
    const bool dart = !_bullets.empty() && _bullets.front() && TileCenter::IsFeiBiao(_bullets.front()->id);
    for (int step = 0; step < kRaySteps; ++step) {
        const engine::RaycastHit2D* hit = nullptr;
        const std::vector<engine::RaycastHit2D> hits = engine::Physics2D::CircleCastAll(o, kRayRadius, d);
        for (const engine::RaycastHit2D& h : hits) {
            // Skipping objects already hit matters on the second cast: it starts where the circle
            // touches the first wall and could report that wall again. Triggers and the shooter's
            // own balls do not stop the ray.
            engine::GameObject* go = h.collider->gameObject();
            if (!go || go == hitObjects[0] || go == hitObjects[1] || h.collider->isTrigger() ||
                go->CompareTag(GameLayers::kTagBullet))
                continue;
            hit = &h;
            break;
        }
        if (!hit) break;
        engine::GameObject* go = hit->collider->gameObject();
        // The centroid is the circle's centre at contact, not the touching point, so the line
        // bends where the ball's centre would turn.
        result.push_back(Flat(hit->centroid));
        hitObjects[step] = go;
        if (go->CompareTag(GameLayers::kTagBall) || go->CompareTag(GameLayers::kTagCat)) {
            t_gameobj = go;
            return result;
        }
        if (go->CompareTag(GameLayers::kTagWall) && dart) return result;
        o = hit->centroid;
        // Mirrors the direction at the surface: (0.6, 0.8) against a wall with normal (-1, 0)
        // becomes (-0.6, 0.8).
        d = engine::Vec2::Reflect(d, hit->normal);
        // Also stored after a second wall, so the service then holds a reflected ray that no
        // segment of the result shows.
        service.BulletPos = o;
        service.BulletDirction = Flat(d);
    }
    t_gameobj = nullptr;
    return result;
}
