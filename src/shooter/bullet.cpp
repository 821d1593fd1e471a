/*
 * Turns a ball carried by the wheel into a physics body in flight and reports how that flight
 * ends. Shoot starts the flight with a single push; from then on the collision and trigger
 * callbacks, and for the dart Update, decide what happens. Two flags order this: fired_ keeps the
 * callbacks quiet while the ball is still on the wheel, and istriggle is cleared by the first
 * ending so that a later one does nothing. LaunchToward repeats the arithmetic of Shoot without
 * its effects, so the two have to change together.
 */
#include "src/shooter/bullet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/m_coroutine.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/tile_templates.hpp"

namespace {
// Takes a pointer to member, so callers can name a clip before it is known whether an AudioCenter
// exists; without one nothing plays.
void PlayClip(AudioManager::Clip AudioCenter::*clip, float pan = 0.0f) {
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->*clip, pan);
}
// Unit vector of v, or zero when v is (nearly) zero.
engine::Vec2 UnitOrZero(engine::Vec2 v) {
    // A target on the ball's own centre would divide by zero; it gives a zero direction instead.
    const float len = v.Length();
    return len > 1e-5f ? v * (1.0f / len) : engine::Vec2{};
}
// Signed angle in degrees from up (0, 1) to a direction, counter-clockwise positive.
float UpAngle(engine::Vec2 d) { return std::atan2(-d.x, d.y) * 180.0f / 3.14159265358979f; }
}  // namespace

// The tags are tested in order and the first match wins; nothing is changed here, the reaction is
// left to OnCollisionEnter2D.
Bullet::Contact Bullet::ContactWith(const engine::GameObject& other) {
    if (other.CompareTag(GameLayers::kTagWall)) return Contact::Bounce;
    if (other.CompareTag(GameLayers::kTagCat)) return Contact::Stop;
    if (other.CompareTag(GameLayers::kTagFinish)) return Contact::Lost;
    if (other.CompareTag(GameLayers::kTagBall)) return Contact::Stop;
    return Contact::Pass;
}

// May run again on the same ball: the components already found are kept, and a call without a
// material leaves the earlier material in place.
void Bullet::Init(int32_t _id, std::shared_ptr<engine::PhysicsMaterial2D> material_bullet) {
    engine::GameObject* go = gameObject();
    go->tag = std::string(GameLayers::kTagBullet);
    go->layer = GameLayers::Bullet();
    id = _id;
    tile = TileCenter::GetTile(id);
    if (!spr) spr = go->GetComponentInChildren<engine::SpriteRenderer>();
    if (!rig2d) {
        rig2d = go->GetComponent<engine::Rigidbody2D>();
        if (!rig2d) rig2d = go->AddComponent<engine::Rigidbody2D>();
    }
    // Kinematic on the wheel: the wheel's tweens carry it, nothing pushes it.
    rig2d->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Shoot sets neither gravity nor drag again, so these zeros also hold for the flight.
    rig2d->SetGravityScale(0);
    rig2d->SetDrag(0);
    rig2d->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    if (!bcollider) bcollider = go->GetComponent<engine::CircleCollider2D>();
    if (!bcollider) bcollider = go->AddComponent<engine::CircleCollider2D>();
    // Off until Shoot, so a ball turning on the wheel touches nothing.
    bcollider->SetEnabled(false);
    bcollider->SetRadius(kWheelRadius);
    if (spr && tile) {
        spr->sprite = engine::Sprite::Load(tile->m_Sprite);
        spr->color = tile->m_Color;
    }
    if (material_bullet) {
        rig2d->SetSharedMaterial(material_bullet);
        bcollider->SetSharedMaterial(material_bullet);
    }
}

engine::ForecastLaunch Bullet::LaunchToward(engine::Vec3 target_pos) const {
    engine::ForecastLaunch l;
    if (fired_ || !rig2d || !bcollider) return l;
    const engine::Vec2 d = UnitOrZero((target_pos - transform().position()).xy());
    const bool dart = TileCenter::IsFeiBiao(id);
    // The collider's radius as the physics scales it: by the larger axis of
    // the lossy scale the flight will have.
    const engine::Transform* parent = transform().parent();
    // Uses the scale the ball will get in Shoot, not the one it has on the wheel. Under a parent
    // of scale 1 the axes are 0.8 and 1, the larger is 1, and a plain ball keeps radius 0.1.
    const engine::Vec3 lossy = parent ? engine::Vec3::Scale(parent->lossyScale(), kFlightScale) : kFlightScale;
    const engine::Affine2D m = engine::Affine2D::TRS({}, 0, lossy);
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    l.body = rig2d.Get();
    l.collider = bcollider.Get();
    l.radius = (dart ? kDartRadius : kFlightRadius) * std::max(sx, sy);
    l.offset = bcollider->offset();
    l.isTrigger = dart;
    l.mass = kMass;
    l.force = d;
    // Straight up gives 0 degrees, a flight to the right (1, 0) gives -90 and one to the left
    // gives 90.
    l.rotation = UpAngle(d);
    return l;
}

void Bullet::Shoot(engine::Vec3 target_pos) {
    if (fired_ || !rig2d || !bcollider) return;
    // Set before anything else, so a second call, or a forecast asked for later, returns at the
    // guard.
    fired_ = true;
    const engine::Vec2 d = UnitOrZero((target_pos - transform().position()).xy());
    rig2d->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rig2d->SetMass(kMass);
    rig2d->AddForce(d, engine::ForceMode2D::Force);
    const bool dart = TileCenter::IsFeiBiao(id);
    bcollider->SetEnabled(true);
    bcollider->SetRadius(dart ? kDartRadius : kFlightRadius);
    bcollider->SetIsTrigger(dart);
    velocity = d;

    const engine::Color colour = TileCenter::GetBallColor(id);
    // The launch is already complete here; a missing trail template or particle child costs only
    // the effect.
    if (engine::GameObject* trail = EffTemplates::Instantiate(kTrail, &transform()))
        if (engine::Transform* particles = trail->transform().Find(EffTemplates::kTrailParticles))
            EffTemplates::SetStartColor(particles->gameObject(), colour);
    engine::GameObject* glow = engine::GameObject::Create("glow", &transform());
    glow->transform().SetLocalScale({0.8f, -0.8f, 0});
    auto* glowSprite = glow->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(kGlowSprite));
    glowSprite->SetSortingLayerName(TileTemplates::kSortingLayer);
    glowSprite->sortingOrder = -1;
    glowSprite->color = colour;
    transform().SetLocalScale(kFlightScale);
    Rotate();
    PlayClip(&AudioCenter::ac_发射音效2);
}

void Bullet::Rotate() {
    // Signed angle from up (0, 1) to the flight direction, counter-clockwise positive.
    if (velocity.SqrLength() <= 0) return;
    transform().SetRotation(UpAngle(velocity));
}

// Ends the flight once. Without a contact, as for the dart leaving the field, only the id is
// filled in and the other fields keep their defaults.
void Bullet::Triggler(const engine::Collision2D* other) {
    if (!istriggle) return;
    // Cleared first, so a second contact in the same physics step cannot report another ShootOver.
    istriggle = false;
    auto data = std::make_shared<OverShootData>();
    data->id = id;
    if (other && other->contactCount() > 0) {
        const engine::Vec2 c = other->GetContact(0).point;
        const engine::Vec2 own = transform().position().xy();
        // With the contact at (0, 0) and the ball's centre at (0, -0.1), the stop point is (0,
        // -0.08).
        data->pos = c + (own - c) * kStopFraction;
        data->target = other->collider ? other->collider->gameObject() : other->gameObject;
        data->force = velocity * kForceScale;
        data->contacts = {c.x, c.y, 0};
    }
    // The record holds copied values and no pointer to this ball, so a late listener does not
    // depend on the ball still existing.
    Eventcenter::TriggleLater(EventKey::ShootOver, EventArg(data));
    if (rig2d) {
        rig2d->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rig2d->SetVelocity({});
    }
    engine::Object::Destroy(gameObject());
}

// Raises no event itself; a caller that wants the next ball has to ask for it.
void Bullet::Destroy() {
    istriggle = false;
    MCoroutine::start(EffCenter::EarseScroeEffWithID(id, transform().position()));
    engine::Object::Destroy(gameObject());
}

// Only the dart needs this, because it passes through walls as a trigger. An edge object that is
// not set leaves its side unchecked.
void Bullet::Update() {
    if (!fired_ || !istriggle || !TileCenter::IsFeiBiao(id)) return;
    GamePlay* play = GamePlay::Instance;
    if (!play) return;
    const engine::Vec3 p = transform().position();
    if ((play->left && p.x < play->left->transform().position().x) ||
        (play->right && p.x > play->right->transform().position().x) ||
        (play->top && p.y > play->top->transform().position().y))
        Triggler(nullptr);
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!fired_) return;
    engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!other) return;
    const float pan = AudioManager::BoardPan(transform().position().x, LevelScene::kFieldHalfWidth);
    switch (ContactWith(*other)) {
        case Contact::Bounce:
            // The body already carries the new heading after a bounce; it is normalised because
            // Triggler and Rotate expect a direction, not a speed.
            if (rig2d) velocity = UnitOrZero(rig2d->velocity());
            Rotate();
            break;
        case Contact::Stop: Triggler(&collision); break;
        case Contact::Lost:
            // A ball that has already stopped on something in this step must not also count as
            // lost, or the turn would advance twice.
            if (istriggle) {
                PlayClip(&AudioCenter::ac_球体破碎);
                Destroy();
                Eventcenter::Triggle(EventKey::NextBullet);
            }
            break;
        case Contact::Pass: break;
    }
    // Plays for every outcome, on top of the break sound when the ball is lost.
    PlayClip(&AudioCenter::ac_球体撞击, pan);
}

// Leaves istriggle alone, so the dart flies on and can report further balls. The position is sent
// rather than the object.
void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!fired_ || !istriggle || !other || !TileCenter::IsFeiBiao(id)) return;
    engine::GameObject* go = other->gameObject();
    if (!go || go->CompareTag(GameLayers::kTagWall)) return;
    if (go->layer == GameLayers::Ball())
        Eventcenter::TriggleLater(EventKey::FeiBiaoHit, EventArg(go->transform().position()));
}
