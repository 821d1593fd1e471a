#pragma once
// The shooter's lines of a headless input script (engine::ScriptActions):
//
//   {"shoot": {"angle": DEG}}    degrees from the positive x axis: 90 straight up, 60 up and right
//   {"shoot": {"at": [X, Y]}}    toward a world point
//   {"shoot": {"cell": [X, Y]}}  toward the world centre of a board cell
//   {"swap": true}               swaps the wheel, as the swap button does
//
// Each waits until the shooter accepts a shot: the level has begun, no ball
// is in flight and the last shot's resolution has ended, and nothing (a
// panel) covers the input surface at the press point. A shot then presses
// at a point above the launcher in its direction, in one frame, and releases
// there in the next, exactly as a tap does; a swap raises ShiftBullet, as the
// input log's command "swap" (so a replay of the run swaps again). A line
// is given up (and reported) once the level has ended or no ball is left, or
// when its direction cannot be aimed from above the launcher.
class ShooterScript {
public:
    // The input log's command that presses the swap button: whatever swaps
    // on the player's behalf (a script line, the bot) runs it, so that a
    // replay swaps again at the same frame.
    static constexpr const char* kSwapCommand = "swap";

    // Registers "shoot" and "swap" (again: replaces them), and the command "swap".
    static void Register();
};
