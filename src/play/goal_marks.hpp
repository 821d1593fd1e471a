#pragma once
// Marks over the board that help the player see the goal; presentation only
// (no collider, no draw from the game's random source). Each gem covered by
// a ball shows faintly through it, glinting; when a single cat or cage (goals
// 1-3) or a single gem (goal 4) is left on the board, a soft ring pulses
// around it. Marks are children of the ball objects, so they leave with them.
#include "engine/core/game_object.hpp"
#include "engine/tilemap/tilemap.hpp"

class GoalMarks {
public:
    static constexpr const char* kGlintName = "gem_glint";
    static constexpr const char* kPulseName = "goal_pulse";
    static constexpr float kGlintLow = 0.22f, kGlintHigh = 0.5f;  // the gem's alpha through its ball
    static constexpr float kGlintSeconds = 0.9f;                  // one way of its glint
    static constexpr float kPulseSeconds = 0.7f;                  // one way of the last one's pulse

    // Adds the marks the board needs now (those already there stay).
    // `board`: the balls; `gems`: the gem layer (may be none); `goalType`: the stage's goal.
    static void Refresh(const engine::Tilemap& board, const engine::Tilemap* gems, int goalType);
};
