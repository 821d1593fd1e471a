/*
 * Turns lists of game results into a shot budget and three star scores. Both rules rest on
 * Quantile, which sorts its own copy of the values. Star scores are rounded to steps, so the gap
 * between neighbours is enforced again after rounding.
 */
#include "src/core/stage_balance.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Thresholds are round numbers: to 50 from 1000 points, to 10 below.
int RoundDownThreshold(double v) {
    const int step = v >= 1000 ? 50 : 10;
    // The result is at least one step: 7 gives 10, 987 gives 980, 1234 gives 1200.
    return std::max(step, static_cast<int>(std::floor(v / step)) * step);
}
int RoundUpThreshold(double v) {
    const int step = v >= 1000 ? 50 : 10;
    return static_cast<int>(std::ceil(v / step)) * step;
}
}  // namespace

double StageBalance::Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(pos);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

int StageBalance::Budget(const std::vector<double>& wonShots, double factor, bool capped) {
    if (wonShots.empty()) return 0;
    const double median = Quantile(wonShots, 0.5);
    int bullets = std::max(2, static_cast<int>(std::nearbyint(factor * median)));
    if (capped) bullets = std::min(bullets, std::max(2, static_cast<int>(std::floor(kBudgetCap * median))));
    return bullets;
}

std::array<int, 3> StageBalance::StarThresholds(std::vector<double> lower, std::vector<double> best) {
    if (lower.empty()) lower = best;
    if (best.empty()) best = lower;
    if (lower.empty()) return {0, 0, 0};
    // A best quantile of 1000 and a lowest win of 510 give s3 = 1000, s1 = 450 and s2 = 670. The
    // floor of 30 leaves room for 10 and 20 below it.
    const int s3 = std::max(30, RoundDownThreshold(Quantile(best, kMastery)));
    const double lowest = *std::min_element(lower.begin(), lower.end());
    int s1 = RoundDownThreshold(std::min(kMargin * lowest, kStarGap * kStarGap * s3));
    const int s2 = std::min(
        RoundDownThreshold(kStarGap * s3),
        std::max(RoundDownThreshold(std::sqrt(static_cast<double>(s1) * s3)), RoundUpThreshold(s1 / kStarGap)));
    // Rounding s2 down can leave s1 above its share of it, so s1 is limited once more.
    s1 = std::min(s1, RoundDownThreshold(kStarGap * s2));
    return {s1, s2, s3};
}
