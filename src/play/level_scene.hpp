#pragma once
// "2.level": the level scene, assembled in code. What is in it, top to bottom:
//
//   Main Camera    Camera (tag "MainCamera") at (0, 0, -10) with MyCamera,
//                  which sizes it so the 11 columns of the board fill its
//                  width with a small margin and runs the victory rise
//   BG             BGControl: the level's background picture (one of five by
//                  level), its lower edge on the screen's, scrolled in with the
//                  board, a meteor now and then
//   AudioManager   the sound player and its music source
//   MCoroutine     routines that outlive their asker
//   GamePlay       the level controller, wired to everything below
//   root_rans      the board root; it rises from y 0 to GamePlay::rooty and
//                  scrolls to keep the lowest row in view
//     map_top      marker on the ceiling line (the HUD's ts_map_top)
//     rig_map      Rigidbody2D (kinematic; dynamic on a swinging board),
//                  the hexagon Grid, a HingeJoint2D at cell (0, 4) with a
//                  restoring spring (enabled on a swinging board)
//       map        Tilemap of the board
//       map_钻石    Tilemap of the gems under it
//   top left right bottom   the edges of the play field (BoxCollider2D, layer
//                  "Wall"; tags and dead lines are set by GamePlay)
//   obj_deadline   trigger across the field below the board
//   screenTop      marker at the top centre of the screen
//   cat_control    the cats' decoration, rising with the board
//   shooter, line, prepare, ShooterCanvas   the launcher, the guide line, the
//                  aiming preview and the input surface (ShooterScene)
//   color_symbols  ColorSymbols: the colour-blind symbols, while switched on
//   Canvas         the level's UI: the HUD (LevelHud), SettingPanel (music,
//                  sound, vibration, back to the map) with its gear in the
//                  header, BackKeyMenu (Esc offers to leave the level); the
//                  panels open above them
//
// World layout (units): columns 0.99 apart, rows 0.8573666 apart; with the
// root at rooty, row 10 is at y 8.10 and the ceiling at 8.60; the side walls
// stand at x = ±5.445, the board's outer edge.
#include <string_view>

namespace engine {
class Scene;
}

struct LevelScene {
    static constexpr const char* kName = "2.level";

    static constexpr float kColumnPitch = 0.99f;      // two ball radii
    static constexpr float kBoardOffsetY = -4.37f;    // rig_map below root_rans
    static constexpr float kRootStartY = 0.0f;        // where the opening move starts
    static constexpr float kFieldHalfWidth = 5.445f;  // 11 columns × 0.99 / 2
    static constexpr float kDeadLineY = -3.0f;
    static constexpr float kBottomY = -9.0f;  // top face of the bottom edge
    static constexpr float kEdgeThickness = 1.0f;

    static void Build(engine::Scene& scene);

    // The background picture of a level (the five pictures take turns).
    static std::string_view Background(int level);
};
