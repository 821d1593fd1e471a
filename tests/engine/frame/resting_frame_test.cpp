// A frame of a level at rest allocates nothing once warmed up: physics sync,
// behaviours, routines, tweens, timers, UI layout and the draw list included
// (the list is built every frame; no backend rasterises it). The one thing
// allowed to allocate is a text whose string changed: the score counter gets
// a new value every 20th frame and is laid out and rendered again then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/software_backend.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/support/resting_level.hpp"

namespace {

using testsupport::AllocationScope;

class RestingFrame : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        level.Build();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::Runtime rt;
    engine::RenderSystem render;  // builds the draw list each frame, presents nothing
    testsupport::RestingLevel level;
};

TEST_F(RestingFrame, AllocatesNothingAfterWarmUp) {
    // Warm-up: every timer has fired, the routine has waited its second, the
    // caches hold every line of text.
    for (int i = 0; i < 120; ++i) rt.Frame(1.0 / 60);
    ASSERT_GT(render.lastStats().commands, 300);
    ASSERT_GT(engine::PhysicsWorld::Get().stepCount(), 0);

    std::vector<long long> perFrame;
    for (int i = 0; i < 120; ++i) {
        AllocationScope scope;
        rt.Frame(1.0 / 60);
        perFrame.push_back(scope.count());
    }
    for (size_t i = 0; i < perFrame.size(); ++i) EXPECT_EQ(perFrame[i], 0) << "frame " << i << " after warm-up";
    EXPECT_GT(level.timerFirings, 4);
    EXPECT_GT(level.counter->frames, 150);  // 30 frames in every 45
}

TEST_F(RestingFrame, OnlyAChangedTextAllocates) {
    for (int i = 0; i < 120; ++i) rt.Frame(1.0 / 60);
    long long changed = 0, unchanged = 0;
    int score = 0;
    for (int i = 1; i <= 120; ++i) {
        bool change = i % 20 == 0;
        AllocationScope scope;
        if (change) level.SetScore(score += 130);
        rt.Frame(1.0 / 60);
        (change ? changed : unchanged) += scope.count();
    }
    EXPECT_EQ(unchanged, 0);
    // Six new strings, each laid out, measured and rendered once (about 50
    // allocations each here); the bound only catches a change that costs more
    // than that, such as a layout redone in the frames after.
    EXPECT_GT(changed, 0);
    EXPECT_LE(changed, 6 * 100);
    EXPECT_EQ(level.score->lines(), std::vector<std::string>{std::to_string(score)});
}

// The same level drawn for real by the software renderer: putting the list
// in drawing order and rasterising it allocate nothing either.
class PresentedRestingFrame : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Screen::SetResolution(540, 960);
        level.Build();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::Runtime rt;
    engine::SoftwareBackend backend{540, 960};
    engine::RenderSystem render{&backend};
    testsupport::RestingLevel level;
};

TEST_F(PresentedRestingFrame, AllocatesNothingAfterWarmUp) {
    for (int i = 0; i < 120; ++i) rt.Frame(1.0 / 60);
    ASSERT_GT(render.lastStats().commands, 300);
    long long total = 0;
    for (int i = 0; i < 120; ++i) {
        AllocationScope scope;
        rt.Frame(1.0 / 60);
        total += scope.count();
    }
    EXPECT_EQ(total, 0);
}

}  // namespace
