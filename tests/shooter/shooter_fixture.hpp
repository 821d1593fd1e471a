#pragma once
// The real level scene with its shooter, driven as a player drives it:
// pointer presses and releases fed to engine::Input before a frame, which
// the UI event system hands to the shooter's input surface. Panels the
// shooter opens are recorded through its seam.
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"
#include "src/shooter/bullet_control.hpp"
#include "tests/play/level_fixture.hpp"

class ShooterTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::Input::Reset();
        BulletControl::showPanel = [this](std::string_view panel, std::any payload) {
            const std::string* text = std::any_cast<std::string>(&payload);
            panels.push_back(std::string(panel) + (text ? ":" + *text : ""));
        };
    }
    void TearDown() override {
        BulletControl::showPanel = nullptr;
        GlobalData::line_renderer = GlobalData::other_three_bullet = GlobalData::one_more_bullet = false;
        LevelTest::TearDown();
    }

    // Plays the stage and runs until the shooter takes shots (the lucky bag over, the wheel at rest).
    // Called as ASSERT_NO_FATAL_FAILURE(Start(...)): a stage with no shooter ends the test there.
    void Start(Level row, const std::string& board) {
        Play(row, board);
        bc = BulletControl::Instance;
        ASSERT_NE(bc, nullptr);
        ASSERT_TRUE(RunUntil([this] { return Ready(); }, 600)) << "the shooter never took shots";
    }
    bool Ready() const {
        return bc->canshoot && !bc->awaiting_next && !bc->Bullets().empty() &&
               !engine::Tweens::IsTweening(bc->Bullets().front()->transform());
    }

    // ----- the first ball and directions
    engine::Vec3 Launcher() const { return bc->Bullets().front()->transform().position(); }
    static engine::Vec3 Direction(float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        return {std::cos(r), std::sin(r), 0};
    }
    static engine::Vec2 Screen(engine::Vec3 world) { return engine::Camera::main()->WorldToScreenPoint(world).xy(); }
    std::vector<int32_t> Queue() const {
        std::vector<int32_t> ids;
        for (const auto& b : bc->Bullets()) ids.push_back(b ? b->id : -1);
        return ids;
    }

    // ----- a press held at a point 3 units from the launcher in a direction, then its release
    void Press(engine::Vec3 direction) {
        pressAt_ = Screen(Launcher() + direction * 3.0f);
        engine::Input::PointerDown(pressAt_);
        Frames(1);
    }
    void Release() {
        engine::Input::PointerUp(pressAt_);
        Frames(1);
    }
    // Aims at `degrees`, notes the guide line drawn, fires, and runs until the shot ended.
    void Fire(float degrees) {
        Press(Direction(degrees));
        line = bc->points;
        lineTarget = bc->t_gameobj.Get();
        Release();
    }
    // Runs until a ShootOver is delivered; its record.
    const OverShootData* AwaitShootOver(int limit = 300) {
        const size_t before = log.size();
        const OverShootData* found = nullptr;
        RunUntil(
            [&] {
                for (size_t i = before; i < log.size() && !found; ++i)
                    if (log[i].key == EventKey::ShootOver) found = EventRecord<OverShootData>(log[i].arg);
                return found != nullptr;
            },
            limit);
        return found;
    }

    BulletControl* bc = nullptr;
    std::vector<std::string> panels;
    std::vector<engine::Vec3> line;  // the guide line when the last shot was fired
    engine::GameObject* lineTarget = nullptr;

private:
    engine::Vec2 pressAt_;
};
