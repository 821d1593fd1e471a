#include "src/editor/editor_verdict.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {
TEST(EditorVerdict, SummaryOfTheGames) {
    // Best bot: 4 of 4 won; casual: 1 of 2; weak: 0 of 2 and one game that never reported.
    // The generous casual games (won in 6 and 8 shots) set the budget: 1.3 x 7 = 9.1 -> 9.
    std::vector<EditorVerdictGame> games = {
        {1.0, false, true, true, 5, 3000},  {1.0, false, true, true, 6, 2800},  {1.0, false, true, true, 7, 2600},
        {1.0, false, true, true, 5, 3100},  {0.5, false, true, true, 9, 2000},  {0.5, false, true, false, 12, 900},
        {0.2, false, true, false, 12, 700}, {0.2, false, true, false, 12, 800}, {0.2, false, false, false, 0, 0},
        {0.5, true, true, true, 6, 2500},   {0.5, true, true, true, 8, 2300},   {0.5, true, true, false, 60, 1000},
    };
    const std::vector<EditorVerdict::CurvePoint> curve = {{"1-1", 100, 100}, {"6-10", 52, 5}, {"9-15", 40, 8}};
    EditorVerdictResult r = EditorVerdict::Summarise(games, curve);
    EXPECT_EQ(r.games, 12);
    EXPECT_EQ(r.failures, 1);
    EXPECT_TRUE(r.Winnable());
    EXPECT_DOUBLE_EQ(r.winBest, 1.0);
    EXPECT_DOUBLE_EQ(r.winCasual, 0.5);
    EXPECT_DOUBLE_EQ(r.winWeak, 0.0);
    EXPECT_DOUBLE_EQ(r.medianShots, 7.0);
    EXPECT_EQ(r.budget, 9);
    EXPECT_EQ(r.like, "6-10");
    // Stars from the wins at the stage's own budget: the casual 2000, the best 2600..3100.
    EXPECT_EQ(r.stars, (std::array<int, 3>{1800, 2300, 3000}));

    // Nothing won: not winnable, no budget, no stars.
    EditorVerdictResult lost = EditorVerdict::Summarise({{1.0, false, true, false, 20, 100}}, curve);
    EXPECT_FALSE(lost.Winnable());
    EXPECT_EQ(lost.budget, 0);
    EXPECT_EQ(lost.stars, (std::array<int, 3>{0, 0, 0}));
}
}  // namespace
