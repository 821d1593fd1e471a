#pragma once
// The bot's aims: a sweep of directions from the launcher, each turned into
// the press a player would make (ShotPress), the direction the shooter takes
// from that press, and the shooter's own guide ray for it
// (BulletControl::GetRayCastPoss) on the live board. Where the ray ends, the
// landing is worked out as the flight and the level controller will:
// the stopping point on the line from the contact to the ball's centre
// (Bullet::kStopFraction), the attach cell by Extention::NearstEmptySavePos,
// the rainbow area and the dart's line along the ray's last segment.
//
// Consecutive directions with the same landing make one candidate, aimed at
// the middle of its run, so a small deviation still lands where predicted.
#include <vector>

#include "src/bot/bot_board.hpp"

class BulletControl;
class GamePlay;

class BotAim {
public:
    struct Candidate {
        double angle = 0;               // degrees from the positive x axis: the sample in the middle of the run
        double width = 0;               // degrees the run spans
        bool bounce = false;            // the guide line bounces off a wall
        BotBoard::Landing landing;      // for a plain ball, a bomb or the rainbow ball
        BotBoard::Landing dartLanding;  // for the dart
    };

    struct Options {
        double from = 6, to = 174;  // degrees swept
        double step = 0.5;          // degrees between directions
        bool rainbow = false;       // work out the rainbow area (a rainbow ball may be fired)
        bool dart = false;          // work out the dart's line
    };

    // Sweeps the directions from the ball on slot 0. Casts the live board's
    // colliders; changes only the aiming state the next press sets again
    // (the shooter's t_gameobj and the last ray in GameService).
    static std::vector<Candidate> Sweep(BulletControl& shooter, const GamePlay& play, const Options& options);

    // The landing of the guide ray for a direction (unit, world) from the
    // ball on slot 0, and whether the ray bounced. For tests and validation.
    static BotBoard::Landing LandingOf(BulletControl& shooter, const GamePlay& play, engine::Vec3 direction,
                                       bool rainbow, bool* bounce = nullptr);
    // The press that aims `angle` degrees; false when it cannot be aimed from above the launcher.
    static bool PressFor(const BulletControl& shooter, double angle, engine::Vec2& press);
};
