/*
 * Compares the star thresholds and shot budgets computed from lists of game results with fixed
 * expected numbers, one table for each, including lists that are empty or hold one game.
 */
#include "src/core/stage_balance.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {
// Expected values are what the content tools' balance.py gives for the same games.
TEST(StageBalance, StarsAndBudgetsFollowTheContentToolsRules) {
    // lower may be empty: the third row takes its three thresholds from best alone.
    struct Stars {
        std::vector<double> lower, best;
        std::array<int, 3> stars;
    };
    for (const Stars& c : std::vector<Stars>{
             {{2100, 2300, 1900}, {2500, 2600, 2700, 2800}, {1700, 2150, 2700}},
             {{300, 320}, {330}, {200, 260, 330}},
             {{}, {1200, 1250}, {760, 950, 1200}},
             {{5000, 8000, 9000}, {9500, 9800, 12000}, {4500, 6850, 10500}},
         })
        EXPECT_EQ(StageBalance::StarThresholds(c.lower, c.best), c.stars) << c.lower.size() << " " << c.best.size();
    // No games give a budget of 0, while a single one-shot game gives 2.
    struct Budget {
        std::vector<double> shots;
        int budget;
    };
    for (const Budget& c : std::vector<Budget>{{{5}, 6}, {{3, 4, 5, 6}, 6}, {{1}, 2}, {{7, 8}, 10}, {{}, 0}})
        EXPECT_EQ(StageBalance::Budget(c.shots), c.budget) << c.shots.size();
}
}  // namespace
