#pragma once
// A ball of the shooter: made on the wheel by BulletControl, fired once
// toward the aim point, and ended once.
//
// Life: on the wheel (Init: kinematic body, collider off, carried by the
// wheel's tweens) -> fired (Shoot: dynamic body of mass kMass pushed once
// with a force of magnitude 1 for one physics step, so it flies at
// fixedDeltaTime / kMass units per second: 20.8 at 1/60 s; no gravity, no
// drag, and the shooter's material bounces it off the walls without loss)
// -> ended exactly once (istriggle): it touched a board ball, a cat or the
// ceiling (ShootOver with what it touched), the dart left the play area
// (ShootOver without a target), or it reached the bottom edge (lost:
// NextBullet, no ShootOver) -> destroyed. A ball never returns to the wheel.
//
// The dart (id 31) flies as a trigger of radius 0.25: it passes through
// walls and balls, reports every board ball it enters (FeiBiaoHit with the
// ball's position) and ends when its centre passes the left or right edge
// object or rises above the top one.
//
// Every event is raised deferred, so the board changes after the physics
// step that reported the contact.
#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_forecast.hpp"
#include "engine/physics/physics_material_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/obj_tile.hpp"

class Bullet : public engine::Behaviour {
public:
    static constexpr float kMass = 0.0008f;
    static constexpr float kWheelRadius = 0.1f;  // collider radius on the wheel (disabled there)
    static constexpr float kFlightRadius = 0.1f;
    static constexpr float kDartRadius = 0.25f;
    // Where the stop point lies on the way from the contact to the ball's centre.
    static constexpr float kStopFraction = 0.8f;
    static constexpr float kForceScale = 100.0f;  // OverShootData.force = velocity × this
    static constexpr const char* kGlowSprite = "sprite/UI/img_sheguang";
    static constexpr const char* kTrail = "eff_球拖尾";
    // The ball's local scale in flight (narrowed across its path).
    static constexpr engine::Vec3 kFlightScale{0.8f, 1, 1};

    // What a collision does to a ball in flight, by the other object's tag:
    // a wall bounces it on, a board ball, a cat or a hung board's ceiling
    // ends the flight there, the bottom edge loses it, anything else it passes.
    enum class Contact { Bounce, Stop, Lost, Pass };
    static Contact ContactWith(const engine::GameObject& other);

    int32_t id = 0;                 // tile id of the ball
    const ObjTile* tile = nullptr;  // its catalogue entry
    bool istriggle = true;          // may still end its flight
    engine::Vec2 velocity;          // unit direction of flight (not the physical velocity)
    engine::Ref<engine::Rigidbody2D> rig2d;
    engine::Ref<engine::CircleCollider2D> bcollider;
    engine::Ref<engine::SpriteRenderer> spr;

    // Prepares the ball for the wheel (again, without a material, when a
    // queue ball changes colour: only its id and picture change).
    void Init(int32_t _id, std::shared_ptr<engine::PhysicsMaterial2D> material_bullet = nullptr);
    // Launches toward a world point.
    void Shoot(engine::Vec3 target_pos);
    // The launch Shoot(target_pos) would make now, for a forecast of the flight.
    engine::ForecastLaunch LaunchToward(engine::Vec3 target_pos) const;
    // Turns the ball so that its up axis points along `velocity`.
    void Rotate();
    // Ends the flight: ShootOver with the contact (or none), then the ball is destroyed.
    void Triggler(const engine::Collision2D* other);
    // Loses the ball: its break effect (which outlives it), then it is destroyed.
    void Destroy();

    bool fired() const { return fired_; }

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool fired_ = false;
};
