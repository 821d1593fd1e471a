#pragma once
// The bot's choice of a shot: every candidate aim (BotAim) is resolved on
// the board model (BotBoard) for each ball the bot may fire (the ball on
// slot 0, and the next one when a swap is allowed), and valued by the
// stage's goal: a win first, then the cats and cages freed or the gems
// collected, the tiles erased and dropped, the goal tiles left open to a
// shot, fewer colours, and for a shot that erases nothing, a ball set beside
// its own colour.
//
// Skill (0..1) makes a casual player of it: below 1 it aims with an error
// (a normal spread of up to kMaxAimError degrees at skill 0), sees drops and
// openings only in part, tries bounce shots and swaps only sometimes, and
// picks among good shots rather than the best. Skill 1 aims exactly and
// takes the best. Every random draw comes from the bot's own source, seeded
// from the run's seed, so the same seed gives the same game.
#include <cstdint>
#include <random>
#include <vector>

#include "src/bot/bot_aim.hpp"
#include "src/bot/bot_board.hpp"

class BotBrain {
public:
    static constexpr double kMaxAimError = 2.0;  // degrees (one standard deviation) at skill 0

    struct Choice {
        bool valid = false;
        int ball = 0;      // 0: the ball on slot 0; 1: the next (swap first)
        int32_t id = 0;    // the ball's tile id
        double angle = 0;  // degrees, as intended
        double value = 0;
        bool bounce = false;
        BotBoard::Landing landing;
        BotBoard::Outcome outcome;
    };

    BotBrain(double skill, uint64_t seed);

    double skill() const { return skill_; }
    // Whether this decision looks at bounce shots and at a swap (drawn once
    // per decision below skill 1).
    bool SeesBounces();
    bool SeesSwap();
    // The candidates' best shot for the balls offered (ids; the second is
    // the one a swap brings up).
    Choice Choose(BotBoard& board, const std::vector<BotAim::Candidate>& candidates, const std::vector<int32_t>& balls,
                  bool bounces);
    // The value of an outcome for this bot.
    double Value(const BotBoard& board, const BotBoard::Outcome& o) const;
    // The angle actually aimed for an intended one.
    double Aim(double angle);

private:
    // Goal tiles (or, for a gem goal, gem cells) beside a free cell that a
    // shot can reach from below, on the board after a shot.
    static int Open(const BotBoard& board, const BotBoard::Outcome& o);

    double skill_;
    std::mt19937_64 rng_;
};
