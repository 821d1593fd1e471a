// Score routines and the effect pool the shot resolution relies on: the
// amounts and the moment each ShowScore is raised, the cheer by the number
// of balls a shot moved, and pooled effects reused, never pooled twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/fall_center.hpp"
#include "src/hud/fall_templates.hpp"

namespace {

// Fixture for the score and cheer routines. SetUp gives both resource loaders the same roots and
// registers the effect and fall templates, then its listeners fill scores and cheers as events
// arrive, so a test starts a routine and reads what was raised.
class ScoreEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::filesystem::path> roots = {std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets",
                                                          HEXPOP_GEN_ASSETS};
        engine::Resources::SetRoots(roots);
        savedRoots_ = LevelResources::Roots();
        LevelResources::SetRoots(roots);
        TileCenter::Release();
        EffTemplates::RegisterAll();
        FallTemplates::RegisterAll();
        // The listener id is derived from the key, so the two registrations get different ids.
        for (EventKey key : {EventKey::ShowScore, EventKey::HECAI})
            Eventcenter::Add(key, -1 - static_cast<int>(key), [this, key](const EventArg& a) {
                // A payload that is no ShowScoreData gives null here, so such an event is not
                // recorded as a score; a HECAI still counts as a cheer.
                if (auto* s = EventRecord<ShowScoreData>(a)) scores.push_back({rt.frameCount(), *s});
                if (key == EventKey::HECAI) ++cheers;
            });
    }
    // The level roots go back to what they were before the test, while the engine roots are simply
    // emptied.
    void TearDown() override {
        engine::Resources::ClearPrefabs();
        TileCenter::Release();
        LevelResources::SetRoots(savedRoots_);
        engine::Resources::SetRoots({});
        engine::Sprite::ClearCache();
    }
    // Fixed steps of 1/60 s, so a frame number divided by 60 is the game time in seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60);
    }
    struct Score {
        int64_t frame;
        ShowScoreData data;
    };

    engine::Runtime rt;
    std::vector<Score> scores;
    int cheers = 0;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace

TEST_F(ScoreEffectsTest, ErasedTilesScoreAtOnceExceptThoseThatFlyOff) {
    struct Case {
        int id, combo, num;
    };
    // 8 + 2 × combo for erased tiles; 16 + 4 × combo for tiles with a fly-away
    // (cats, cages, the gem), whose score follows their break effect.
    for (Case c : {Case{1, 0, 8}, Case{10, 3, 14}, Case{14, 2, 12}, Case{12, 0, 16}, Case{23, 2, 24}}) {
        scores.clear();
        // No frame runs between the start and the checks, so for all five ids the routine must
        // raise its score before its first wait.
        engine::StartGlobalRoutine(FallCenter::EraseScore({1, 2, 0}, c.id, c.combo));
        ASSERT_EQ(scores.size(), 1u) << "tile " << c.id;
        EXPECT_EQ(scores[0].data.num, c.num) << "tile " << c.id;
        EXPECT_EQ(scores[0].data.id, c.id);
        EXPECT_EQ(scores[0].data.pos, (engine::Vec3{1, 2, 0}));
    }
}

TEST_F(ScoreEffectsTest, FallingBallScoresWhereAndWhenItLands) {
    engine::StartGlobalRoutine(FallCenter::FallScore({0, 4, 0}, 1, 2));
    EXPECT_TRUE(scores.empty());
    // 200 frames are 3.3 s, well past the 1.8 s or so that the whole sequence takes.
    Frames(200);
    ASSERT_EQ(scores.size(), 1u);
    const ShowScoreData& s = scores[0].data;
    EXPECT_EQ(s.num, 16 + 4 * 2);
    EXPECT_NEAR(s.pos.y, -5, 1.0f) << "every ball lands near y = -5";
    EXPECT_NEAR(s.pos.x, 0, 1.0f);
    // The landing point may vary by up to 1, so the expected time is worked out from the reported
    // y. Landing at -5 gives 9 / 9 = 1 s of fall plus 0.8 s, which is frame 108.
    const double seconds = std::max((4 - s.pos.y) / 9.0, 0.8) + 0.3 + 0.5;
    EXPECT_NEAR(static_cast<double>(scores[0].frame), seconds * 60, 1.5) << "its jump, then sparkle and shatter";
    // max_time holds the fall alone, without the 0.8 s of effects after it.
    EXPECT_NEAR(FallCenter::max_time, std::max((4 - s.pos.y) / 9.0, 0.8), 1e-5);
}

TEST(FallShape, DurationAndJumpHaveFloors) {
    EXPECT_FLOAT_EQ(FallCenter::FallSeconds(4, -5), 1.0f);
    EXPECT_FLOAT_EQ(FallCenter::JumpPower(4, -5), 7.5f);
    // A drop of 2 at 9 units a second would last only 0.22 s, so the floor of 0.8 s applies.
    EXPECT_FLOAT_EQ(FallCenter::FallSeconds(-3, -5), 0.8f);
    EXPECT_FLOAT_EQ(FallCenter::JumpPower(-3, -5), 5.0f);
    EXPECT_FLOAT_EQ(FallCenter::JumpPower(12, -5), 8.0f);
}

TEST_F(ScoreEffectsTest, CheerFollowsTheBallsAShotMoved) {
    struct Case {
        int count;
        const char* shown;
    };
    // The counts sit on both sides of each threshold: none below 10, the small cheer from 10 to
    // 19, the large one from 20.
    for (Case c : {Case{9, nullptr}, Case{10, "eff_喝彩小"}, Case{19, "eff_喝彩小"}, Case{20, "eff_喝彩大"}}) {
        SCOPED_TRACE(c.count);
        const int before = cheers;
        engine::StartGlobalRoutine(EffCenter::Show喝彩(c.count));
        Frames(1);
        // HECAI is raised for 9 balls too, although no effect is shown for them.
        EXPECT_EQ(cheers, before + 1) << "HECAI at the end of the frame";
        Frames(31);
        for (const char* name : {"eff_喝彩小", "eff_喝彩大"}) {
            auto& used = EffCenter::useDic[name];
            bool shown = std::any_of(used.begin(), used.end(), [](auto& r) { return r && r->activeSelf(); });
            // c.shown is tested first because a std::string must not be built from null; for 9
            // balls both names are then expected to be hidden.
            EXPECT_EQ(shown, c.shown && std::string(c.shown) == name) << name;
        }
        // Lets the cheer run out: the small one shown for 19 must be gone when the case of 20
        // expects only the large one.
        Frames(95);
    }
}

TEST_F(ScoreEffectsTest, PooledEffectsAreReusedAndNeverPooledTwice) {
    engine::GameObject* a = EffCenter::SpawnEffObj("eff_18");
    ASSERT_NE(a, nullptr);
    EffCenter::DeSpawnEffObj(a, "eff_18");
    // If the second return were pooled as well, two later spawns could hand the same object to two
    // users.
    EffCenter::DeSpawnEffObj(a, "eff_18");
    EXPECT_EQ(EffCenter::poolDic["eff_18"].size(), 1u);
    EXPECT_FALSE(a->activeSelf());
    engine::GameObject* b = EffCenter::SpawnEffObj("eff_18");
    EXPECT_EQ(a, b) << "the idle one comes back";
    EXPECT_TRUE(b->activeSelf());
    engine::GameObject* c = EffCenter::SpawnEffObj("eff_18");
    // The pool is empty while b is in use, so a further spawn has to make a new object.
    EXPECT_NE(c, b);
    EXPECT_EQ(EffCenter::SpawnEffObj("eff_nothing"), nullptr);
}
