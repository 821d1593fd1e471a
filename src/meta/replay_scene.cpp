/*
 * Builds a walled box and drops balls into it on a frame count, tracing what was drawn and where
 * the bodies lie. Build makes the camera, floor, two walls and one dropper object; from then on
 * the dropper's Update drives everything. Each drop adds a ball and a particle burst to lists that
 * the periodic checkpoint reads back.
 */
#include "src/meta/replay_scene.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/tile_center.hpp"

namespace {
// Drops fall on frames 12, 24 and so on, so the twentieth and last comes on frame 240. A run of
// 300 frames writes checkpoints at 60, 120, 180, 240 and 300, the last of them with no drop in the
// 60 frames before it.
constexpr int kReplayBalls = 20;
constexpr int kReplayFramesPerDrop = 12;
constexpr int kReplayFramesPerCheckpoint = 60;
constexpr float kReplayDropHeight = 8.0f;

void ReplayWall(const char* name, engine::Vec3 at, engine::Vec2 size) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);  // static: no body of its own
}

// Counts frames in Update; drops a ball every kReplayFramesPerDrop frames and
// writes a checkpoint every kReplayFramesPerCheckpoint.
class ReplayDropper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> camera;

    void Update() override {
        ++frames_;
        // The drop comes before the checkpoint, so on a frame that has both, the new ball is
        // included: frame 60 drops the fifth ball and then records five.
        if (frames_ % kReplayFramesPerDrop == 0 && static_cast<int>(balls_.size()) < kReplayBalls) Drop();
        if (frames_ % kReplayFramesPerCheckpoint == 0) Checkpoint();
    }

private:
    void Drop() {
        // Game draws: the colour and the place.
        engine::GameObject* ball = engine::GameObject::Create("ball");
        // The tile is drawn before the place. Swapping the two, or adding a game draw between
        // them, would change what a given seed produces.
        const ObjTile* tile = TileCenter::GetRandomTile();
        const float x = engine::Random::Range(-4.0f, 4.0f);
        ball->transform().SetPosition({x, kReplayDropHeight, 0});
        auto* sr = ball->AddComponent<engine::SpriteRenderer>();
        if (tile) sr->sprite = engine::Sprite::Load(tile->m_Sprite);
        sr->SetSortingLayerName("Ball");
        ball->AddComponent<engine::Rigidbody2D>();
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.55f);  // about the ball picture
        balls_.emplace_back(ball->GetComponent<engine::Rigidbody2D>());
        // Written after the ball joins the list, so n counts from 1; a ball without a tile is
        // traced with id 0.
        engine::Trace::Write("replay_ball", {{"n", balls_.size()}, {"id", tile ? tile->id : 0}, {"x", x}});

        // Visual draws only: a burst of a random size and, now and then, a shake.
        auto* fx = engine::GameObject::Create("burst")->AddComponent<engine::ParticleSystem>();
        fx->transform().SetPosition({x, kReplayDropHeight, 0});
        fx->sprite = engine::Sprite::Load("sprites/fx/spark");
        fx->main.loop = false;
        fx->main.duration = 0.5f;
        fx->main.startLifetime = {0.3f, 0.8f};
        fx->main.startSpeed = {1, 3};
        fx->main.startSize = {0.15f, 0.4f};
        // A burst removes its own object once it has finished, which is why effects_ holds Refs
        // and the checkpoint skips the empty ones.
        fx->main.stopAction = engine::ParticleStopAction::Destroy;
        fx->emission.rateOverTime = 0;
        fx->emission.bursts = {{0, 6, 18, 1, 0}};
        fx->shape.shape = engine::ParticleShapeType::Circle;
        fx->shape.radius = 0.3f;
        fx->shape.randomDirection = true;
        fx->SetSortingLayerName("Effect");
        effects_.emplace_back(fx);
        engine::GameObject* cam = camera.Get();
        // Balls 5, 10, 15 and 20 shake the camera.
        if (cam && balls_.size() % 5 == 0) engine::Tweens::ShakePosition(cam->transform(), 0.5f, 0.3f);
    }

    void Checkpoint() {
        nlohmann::json positions = nlohmann::json::array();
        for (const auto& body : balls_) {
            if (const engine::Rigidbody2D* b = body.Get()) positions.push_back({b->position().x, b->position().y});
        }
        engine::Trace::Write("replay_bodies", {{"p", std::move(positions)}});
        int particles = 0;
        for (const auto& fx : effects_)
            if (const engine::ParticleSystem* ps = fx.Get()) particles += ps->particleCount();
        engine::Trace::Write("replay_fx", {{"particles", particles}});
    }

    int frames_ = 0;
    std::vector<engine::Ref<engine::Rigidbody2D>> balls_;
    std::vector<engine::Ref<engine::ParticleSystem>> effects_;
};
}  // namespace

void ReplayScene::Build(engine::Scene&) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;  // 19.2 units tall, 10.8 wide at 9:16
    camera->backgroundColor = engine::Color::FromBytes(24, 32, 58);
    // The floor's top is at y -5.5 and the walls' inner faces are at x -5.4 and 5.4, the edges of
    // the 10.8 wide view. The walls reach up to y 11, above the drop height of 8, and balls start
    // within 4 of the centre, so they begin clear of the sides.
    ReplayWall("floor", {0, -6, 0}, {11, 1});
    ReplayWall("left wall", {-5.9f, 2, 0}, {1, 18});
    ReplayWall("right wall", {5.9f, 2, 0}, {1, 18});
    auto* dropper = engine::GameObject::Create("dropper")->AddComponent<ReplayDropper>();
    dropper->camera = cam;
}
