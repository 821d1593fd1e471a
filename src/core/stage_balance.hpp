#pragma once
// The content tools' rules for a stage's shot budget and star thresholds,
// taken from the bot's games: the budget is a factor times the median shots of
// the casual bot's wins, the stars are placed among the winning scores. The
// editor's verdict and the bot tools use the same rules.
#include <array>
#include <vector>

struct StageBalance {
    // Budget factor of an ordinary stage, and the cap (times the median) from level 2 on.
    static constexpr double kBudgetFactor = 1.3;
    static constexpr double kBudgetCap = 2.0;
    // Each star threshold at most this share of the next.
    static constexpr double kStarGap = 0.8;
    // Quantile of the best bot's winning scores that three stars ask.
    static constexpr double kMastery = 0.67;
    // Star1 sits this share below the lowest weak or casual win.
    static constexpr double kMargin = 0.9;

    // Linear interpolation between order statistics; 0 for no values.
    static double Quantile(std::vector<double> values, double q);
    // Shots (rounded half to even) for a stage whose casual wins took `wonShots` (at least 2; 0 when
    // there is no win). `capped` applies the 2x cap (every level but the first).
    static int Budget(const std::vector<double>& wonShots, double factor = kBudgetFactor, bool capped = true);
    // Star1..Star3 from the winning scores of the lower skills and of the best
    // bot (either may be empty, not both); rising, each at most kStarGap of the next.
    static std::array<int, 3> StarThresholds(std::vector<double> lowerWins, std::vector<double> bestWins);
};
