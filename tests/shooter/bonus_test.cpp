// The timed sequences of the shooter: the lucky bag that opens a level and
// the bonus balls that close a won one.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "tests/shooter/shooter_fixture.hpp"

namespace {
Level BonusRow(int bullet) {
    Level row = TestStageRow(4);
    row.Bullet = bullet;
    row.Random = 1;
    row.Queue = "1";
    row.Colour = "1";
    return row;
}
constexpr const char* kRedRow = "r   r   r   r   r   r   r   r   r   r   r\n";
}  // namespace

TEST_F(ShooterTest, LuckyBagHandsOutItsPrizesThenLetsThePlayerShoot) {
    struct Case {
        bool laser, three, third;
        int frames;  // from InitFuDai to GameInited
    };
    for (Case c : {Case{false, false, false, 0}, Case{true, false, false, 60}, Case{true, true, true, 180}}) {
        SCOPED_TRACE(c.frames);
        GlobalData::line_renderer = c.laser;
        GlobalData::other_three_bullet = c.three;
        GlobalData::one_more_bullet = c.third;
        std::vector<int64_t> bag, inited;
        std::vector<std::string> texts;
        Eventcenter::Add(EventKey::InitFuDai, -300, [&](const EventArg&) { bag.push_back(rt.frameCount()); });
        Eventcenter::Add(EventKey::GameInited, -301, [&](const EventArg&) { inited.push_back(rt.frameCount()); });
        Eventcenter::Add(EventKey::ShowText, -302, [&](const EventArg& a) {
            const ShowScoreData* s = EventRecord<ShowScoreData>(a);
            texts.push_back(s->text + "@" + std::to_string(s->pos.x) + "," + std::to_string(s->pos.y));
        });
        Play(BonusRow(20), kRedRow);
        bc = BulletControl::Instance;
        ASSERT_EQ(bag.size(), 1u);
        EXPECT_EQ(bc->canshoot, c.frames == 0) << "no shot while the bags rise";
        // Each bag's world height, first and last seen: it rises from below the wheel.
        std::map<std::string, std::pair<float, float>> bags;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (int i = 0; i < bc->transform().childCount(); ++i) {
                    engine::GameObject* go = bc->transform().GetChild(i)->gameObject();
                    if (go->name.rfind("eff_福袋", 0) != 0) continue;
                    const float y = go->transform().position().y;
                    auto [it, fresh] = bags.try_emplace(go->name, y, y);
                    if (!fresh) it->second.second = y;
                }
                return !inited.empty();
            },
            400));
        EXPECT_EQ(bags.size(), static_cast<size_t>(c.laser + c.three + c.third));
        const float wheel = bc->transform().position().y;
        for (const auto& [name, ys] : bags) {
            EXPECT_LT(ys.first, wheel - 1) << name << " starts below the wheel";
            EXPECT_GT(ys.second, ys.first + 1) << name << " rises";
        }
        // 2T per prize (T = 0.5 s). Without a prize GameInited is raised while
        // InitFuDai is handled, at the end of that frame, so it reaches the
        // listeners at the end of the next one.
        EXPECT_EQ(inited[0] - bag[0], c.frames ? c.frames : 1);
        EXPECT_TRUE(bc->canshoot);
        EXPECT_EQ(bc->BallCount, c.three ? 23 : 20);
        EXPECT_EQ(texts, c.three ? std::vector<std::string>{"+3@1.500000,-7.000000"} : std::vector<std::string>{});
        EXPECT_EQ(bc->Bullets().size(), c.third ? 3u : 2u);
        EXPECT_EQ(bc->line->isLineRenderer, c.laser);
        EXPECT_FALSE(GlobalData::line_renderer || GlobalData::other_three_bullet || GlobalData::one_more_bullet);
        Eventcenter::Remove(EventKey::InitFuDai, -300);
        Eventcenter::Remove(EventKey::GameInited, -301);
        Eventcenter::Remove(EventKey::ShowText, -302);
    }
}

TEST_F(ShooterTest, RemainingShotsScoreAsBonusBallsThenTheCameraRises) {
    struct Case {
        int bullet;
        std::vector<int32_t> bonus;  // bonus scores in order
    };
    for (const Case& c : {Case{5, {100, 110, 120, 130}}, Case{1, {}}}) {
        SCOPED_TRACE(c.bullet);
        ASSERT_NO_FATAL_FAILURE(Start(BonusRow(c.bullet), kRedRow));
        // One red straight up completes the row: twelve erased, the board is clear.
        const int32_t wheel = bc->Bullets()[1]->id;
        Fire(90);
        ASSERT_TRUE(RunUntil([this] { return Delivered(EventKey::GameCompleted_UpCamera) > 0; }, 900));
        std::vector<int32_t> erased, bonus, bonusIds, counts;
        for (const ShowScoreData& s : Scores()) {
            if (s.num >= 100) {
                bonus.push_back(s.num);
                bonusIds.push_back(s.id);
            } else {
                erased.push_back(s.num);
            }
        }
        EXPECT_EQ(erased, std::vector<int32_t>(12, 10)) << "8 + 2 x combo 1 each";
        EXPECT_EQ(bonus, c.bonus);
        if (!bonus.empty()) {
            EXPECT_EQ(bonusIds[0], wheel) << "the first bonus ball is the one left on the wheel";
            for (int32_t id : bonusIds) EXPECT_TRUE(id >= 1 && id <= 7) << id;
        }
        for (const Delivery& d : log)
            if (d.key == EventKey::BullNumChange) counts.push_back(*EventArgAs<int32_t>(d.arg));
        std::vector<int32_t> expected{c.bullet - 1};
        for (int n = c.bullet - 2; n >= 0; --n) expected.push_back(n);
        EXPECT_EQ(counts, expected) << "the shot, then one per bonus ball";
        EXPECT_EQ(GlobalData::RemanentBalls, c.bullet - 1);
        // The camera rises 2 s after the last bonus ball has left (0.05 s after its count went down).
        const auto start = FramesOf(EventKey::GameCompleted_ShootBullet);
        const auto up = FramesOf(EventKey::GameCompleted_UpCamera);
        ASSERT_EQ(start.size(), 1u);
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0] - start[0], 3 * static_cast<int64_t>(c.bonus.size()) + 120);
    }
}
