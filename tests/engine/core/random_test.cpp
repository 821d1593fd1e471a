#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/random.hpp"

using namespace engine;

// Expected values come from a separate implementation of mt19937_64 (as the
// C++ standard defines it) and of the draws below, so a standard library whose
// distributions differ, or a change of the draw, shows up here.
TEST(RandomTest, FixedSeedGivesAFixedSequence) {
    Random::Seed(1);
    std::vector<int> colours;
    for (int i = 0; i < 12; ++i) colours.push_back(Random::Range(1, 8));
    EXPECT_EQ(colours, (std::vector<int>{6, 7, 5, 4, 5, 3, 7, 7, 4, 7, 3, 5}));
    std::vector<int> hundreds, small;
    for (int i = 0; i < 4; ++i) hundreds.push_back(Random::Range(0, 1000));
    for (int i = 0; i < 4; ++i) small.push_back(Random::Range(-5, 5));
    EXPECT_EQ(hundreds, (std::vector<int>{613, 531, 444, 281}));
    EXPECT_EQ(small, (std::vector<int>{-2, 1, 4, 3}));
    // A span of 3 * 2^30: a quarter of the raw values are drawn again (one of these six).
    std::vector<int> wide;
    for (int i = 0; i < 6; ++i) wide.push_back(Random::Range(INT_MIN, 1 << 30));
    EXPECT_EQ(wide, (std::vector<int>{-1157992497, 298172263, -1897086629, -2094845341, -325120742, -1982239669}));
    EXPECT_EQ(Random::Value(), 0.178484932f);
    EXPECT_EQ(Random::Value(), 0.426867187f);
    EXPECT_EQ(Random::Value(), 0.102915153f);
    EXPECT_EQ(Random::Range(-3.5f, 3.5f), -0.585270107f);
    EXPECT_EQ(Random::Range(-3.5f, 3.5f), -2.09107733f);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random::Seed(3);
    EXPECT_EQ(Random::Range(4, 4), 4);  // empty ranges give their lower end and draw nothing
    EXPECT_EQ(Random::Range(4, 2), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) {
        int v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        ++seen[static_cast<size_t>(v + 1)];
    }
    for (int n : seen) EXPECT_GT(n, 900);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MIN + 1), INT_MIN);
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

// The game seed seeds the effects' source too, from a derived seed: effects
// replay with the game, but the two streams neither match nor share draws.
TEST(RandomTest, GameSeedAlsoSeedsTheVisualSourceApart) {
    auto draws = [](auto draw) {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(draw());
        return v;
    };
    auto visual = [] { return VisualRandom::Range(0, 1 << 30); };
    auto game = [] { return Random::Range(0, 1 << 30); };
    Random::Seed(5);
    std::vector<int> a = draws(visual);
    Random::Seed(5);
    std::vector<int> gameOnly = draws(game);
    Random::Seed(5);
    std::vector<int> b = draws(visual);
    std::vector<int> gameAfterVisual = draws(game);
    EXPECT_EQ(a, b);
    EXPECT_EQ(gameOnly, gameAfterVisual);
    EXPECT_NE(a, gameOnly);
    Random::Seed(6);
    EXPECT_NE(draws(visual), a);
}
