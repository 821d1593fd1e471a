#pragma once
// How a shot is given to the shooter from outside, as a player's tap would
// give it: the acceptance test and the press point. The script's shoot and
// swap steps and the bot share it, so neither fires a shot the shooter would
// not take.
//
// A shot is accepted when the level has begun, no ball is in flight, the
// last shot's resolution has ended, the wheel is at rest, and the press
// point reaches the input surface (no panel or button over it). The press
// goes down at a point above the launcher in the shot's direction and is
// released there in the next frame.
#include <optional>
#include <string>

#include "engine/core/math.hpp"

class BulletControl;

class ShotPress {
public:
    // Why the shooter can never take another shot in this level, if it cannot.
    static std::optional<std::string> Unservable(const BulletControl& shooter);
    // Ready for a shot, with the wheel at rest (a ball still turning into
    // slot 0 would leave from elsewhere than where the direction was measured).
    static bool Accepting(const BulletControl& shooter);
    // Whether a press at `screen` (pixels) reaches the input surface.
    static bool Reaches(const BulletControl& shooter, engine::Vec2 screen);
    // A screen point above the launcher in direction `d` (unit, world) from
    // `origin`, strictly above bottomy and inside the screen; none when the
    // direction is too shallow to aim from there.
    static std::optional<engine::Vec2> PressPoint(const BulletControl& shooter, engine::Vec3 origin, engine::Vec3 d);
    // The direction the shooter aims for a press at `screen` from `origin`
    // (the world point under the press, less the origin, normalised), so a
    // prediction casts exactly the ray the shot will fly.
    static engine::Vec3 AimedDirection(engine::Vec3 origin, engine::Vec2 screen);
    // World position of the ball that fires next.
    static engine::Vec3 Origin(const BulletControl& shooter);
};
