#include "src/bot/bot_brain.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "src/core/extention.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"

namespace {
// Weights of the value (points per item); a win outweighs everything.
constexpr double kWin = 100000;
constexpr double kGoalItem = 400;
constexpr double kGem = 300;
constexpr double kErased = 6;
constexpr double kFallen = 10;
constexpr double kOpenGoal = 60;
constexpr double kOpenGem = 25;
constexpr double kGemCover = 45;  // a ball lying on a gem: a gem to collect by erasing it
constexpr double kGemReach = 30;  // per step between the board and the nearest bare gem
constexpr double kColour = 12;
constexpr double kNothing = 20;       // a shot that erases nothing adds a ball
constexpr double kPair = 6;           // ... less so beside its own colour
constexpr double kNarrow = 15;        // an aim whose run is narrower than a degree
constexpr double kChoiceSpread = 60;  // value spread of the casual choice at skill 0

using BotCell = engine::Vec3Int;

// Steps between two cells of the board (odd rows half a cell to the right).
int BotHexDistance(BotCell a, BotCell b) {
    auto cube = [](BotCell c) {
        const int q = c.x - (c.y - (c.y & 1)) / 2;
        return std::array<int, 3>{q, c.y, -q - c.y};
    };
    const auto p = cube(a), r = cube(b);
    return std::max({std::abs(p[0] - r[0]), std::abs(p[1] - r[1]), std::abs(p[2] - r[2])});
}
}  // namespace

BotBrain::BotBrain(double skill, uint64_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)), rng_(seed ^ 0x9e3779b97f4a7c15ull) {}

bool BotBrain::SeesBounces() {
    if (skill_ >= 1) return true;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < 0.25 + 0.75 * skill_;
}

bool BotBrain::SeesSwap() {
    if (skill_ >= 1) return true;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < skill_;
}

double BotBrain::Aim(double angle) {
    if (skill_ >= 1) return angle;
    return angle + std::normal_distribution<double>(0, kMaxAimError * (1 - skill_))(rng_);
}

int BotBrain::Open(const BotBoard& board, const BotBoard::Outcome& o) {
    if (o.after.empty()) return 0;
    std::unordered_set<BotCell, engine::Vec3IntHash> used;
    int low = 10;
    for (const auto& [c, id] : o.after) {
        used.insert(c);
        low = std::min(low, c.y);
    }
    // Free cells reached from the open space below the board, through free cells.
    std::unordered_set<BotCell, engine::Vec3IntHash> reach;
    std::vector<BotCell> stack;
    const int floor = low - 1;
    const bool standard = board.type() == 1;
    for (BotCell c : Extention::GetLine({0, floor, 0})) {
        reach.insert(c);
        stack.push_back(c);
    }
    while (!stack.empty()) {
        const BotCell c = stack.back();
        stack.pop_back();
        for (BotCell n : Tools::Neighbors(c)) {
            if (n.y < floor || n.y > 10 || (standard && !Extention::InStandardBounds(n))) continue;
            if (n.x < -6 || n.x > 6 || used.count(n) || !reach.insert(n).second) continue;
            stack.push_back(n);
        }
    }
    int open = 0;
    for (const auto& [c, id] : o.after) {
        const bool counts = board.gtype() == 4 ? board.IsGem(c) : TileCenter::IsCat(id);
        if (!counts) continue;
        for (BotCell n : Tools::Neighbors(c))
            if (reach.count(n)) {
                ++open;
                break;
            }
    }
    if (board.gtype() == 4)  // empty gem cells a ball can take
        for (BotCell c : reach)
            if (board.IsGem(c)) ++open;
    return open;
}

double BotBrain::Value(const BotBoard& board, const BotBoard::Outcome& o) const {
    double v = 0;
    if (o.won) v += kWin;
    const double sight = skill_;  // how much of what follows a shot a casual player sees
    if (board.gtype() == 4) {
        v += kGem * o.gems;
        // Gems stay on their layer: a ball over one is a gem to come, and a
        // bare board must first reach down to them again.
        int covered = 0, reach = 0;
        std::unordered_set<BotCell, engine::Vec3IntHash> used;
        for (const auto& [c, id] : o.after) {
            used.insert(c);
            if (board.IsGem(c)) ++covered;
        }
        bool bare = false;
        for (BotCell g : board.gemCells()) bare = bare || !used.count(g);
        if (bare) {
            reach = 99;
            for (BotCell g : board.gemCells()) {
                if (used.count(g)) continue;
                int d = 10 - g.y;  // a chain from the ceiling
                for (const auto& [c, id] : o.after) d = std::min(d, BotHexDistance(c, g) - 1);
                reach = std::min(reach, d);
            }
        }
        v += (kGemCover * covered - kGemReach * reach) * (0.3 + 0.7 * sight);
    } else {
        v += kGoalItem * o.goalItems;
    }
    // On a gem goal, clearing balls is worth little in itself.
    const double clearing = board.gtype() == 4 ? 0.35 : 1.0;
    v += clearing * (kErased * o.erased + kFallen * o.fallen * (0.3 + 0.7 * sight));
    v += (board.gtype() == 4 ? kOpenGem : kOpenGoal) * Open(board, o) * sight;
    v -= kColour * o.coloursLeft * sight;
    if (o.placed && !o.erasing) v -= kNothing - kPair * o.pairs;
    return v;
}

BotBrain::Choice BotBrain::Choose(BotBoard& board, const std::vector<BotAim::Candidate>& candidates,
                                  const std::vector<int32_t>& balls, bool bounces) {
    std::vector<Choice> all;
    for (size_t b = 0; b < balls.size(); ++b) {
        const int32_t id = balls[b];
        const bool dart = TileCenter::IsFeiBiao(id);
        for (const BotAim::Candidate& c : candidates) {
            if (c.bounce && !bounces && !dart) continue;
            const BotBoard::Landing& l = dart ? c.dartLanding : c.landing;
            if (!l.valid) continue;
            if (TileCenter::IsCaiQiu(id) && l.rainbow.empty()) continue;
            Choice ch;
            ch.valid = true;
            ch.ball = static_cast<int>(b);
            ch.id = id;
            ch.angle = c.angle;
            ch.bounce = c.bounce;
            ch.landing = l;
            ch.outcome = board.Resolve(l, id);
            ch.value = Value(board, ch.outcome);
            if (c.width < 1.0) ch.value -= kNarrow;
            if (b > 0) ch.value -= 1;  // a swap only for a better shot
            all.push_back(std::move(ch));
        }
    }
    if (all.empty()) return {};
    auto best =
        std::max_element(all.begin(), all.end(), [](const Choice& a, const Choice& b) { return a.value < b.value; });
    if (skill_ >= 1 || best->outcome.won) return *best;
    // A casual player takes one of the good shots: weights fall off with the
    // value's distance from the best.
    const double spread = kChoiceSpread * (1 - skill_) + 1e-6;
    std::vector<double> w;
    w.reserve(all.size());
    for (const Choice& c : all) w.push_back(std::exp((c.value - best->value) / spread));
    std::discrete_distribution<size_t> pick(w.begin(), w.end());
    return all[pick(rng_)];
}
