#pragma once
// Small scene builders shared by the physics tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace physics_test {

using namespace engine;

// The launch speed of a shot: a unit force on mass 0.0008 for one 1/60 s step.
constexpr float kShotSpeed = (1.0f / 60) / 0.0008f;  // 20.83 units/s

// Counts every callback and keeps the last collision it was given.
struct ContactLog : Behaviour {
    int enters = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    Collision2D lastEnter;
    std::vector<std::string> triggerOthers;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        lastEnter = c;
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D* other) override {
        ++triggerEnters;
        triggerOthers.push_back(other->gameObject()->name);
    }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }
};

// Numbered names without the g++ 12 -Wrestrict false positive of "x" + to_string.
inline std::string Name(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics2D::ResetSettings();
        LayerMask::ResetNames();
        Physics2D::gravity = {0, 0};
    }
    void TearDown() override {
        Physics2D::ResetSettings();
        LayerMask::ResetNames();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60);
    }
    // Runs frames until n more physics steps have run (one per 1/60 s frame).
    void Steps(int n) {
        int64_t target = PhysicsWorld::Get().stepCount() + n;
        while (PhysicsWorld::Get().stepCount() < target) rt.Frame(1.0 / 60);
    }

    static std::shared_ptr<PhysicsMaterial2D> Elastic() { return PhysicsMaterial2D::Make("elastic", 1.0f, 0.0f); }

    GameObject* Wall(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform().SetPosition(Vec3(center));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetSharedMaterial(Elastic());
        return go;
    }

    GameObject* StaticBall(const std::string& name, Vec2 center, float radius, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform().SetPosition(Vec3(center));
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }

    // A shot ball as the game fires it: mass 0.0008 pushed by a unit force for
    // one step, which makes kShotSpeed.
    Rigidbody2D* Shot(const std::string& name, Vec2 at, Vec2 dir, float radius = 0.1f, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(Vec3(at));
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        rb->SetMass(0.0008f);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        c->SetSharedMaterial(Elastic());
        rb->AddForce(dir.Normalized(), ForceMode2D::Force);
        return rb;
    }

    Runtime rt;
};

}  // namespace physics_test
