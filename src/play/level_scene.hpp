#pragma once
// "2.level": the level scene, assembled in code. What is in it, top to bottom:
//
//   Main Camera    Camera (tag "MainCamera") at (0, 0, -10), sized so the 11
//                  columns of the board fill its width with a small margin
//   BG             BGControl: the level's background picture (one of five by
//                  level), its lower edge on the screen's, scrolled in with the
//                  board, a meteor now and then
//   AudioManager   the sound player and its music source
//   MCoroutine     routines that outlive their asker
//   GamePlay       the level controller, wired to everything below
//   root_rans      the board root; it rises from y 0 to GamePlay::rooty and
//                  scrolls to keep the lowest row in view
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
//   Canvas         the level's UI: SettingPanel (music, sound, vibration,
//                  back to the map), BackKeyMenu (Esc offers to leave the
//                  level); the HUD and the panels go here too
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

    static constexpr float kColumnPitch = 0.99f;         // two ball radii
    static constexpr float kBoardOffsetY = -4.37f;       // rig_map below root_rans
    static constexpr float kRootStartY = 0.0f;           // where the opening move starts
    static constexpr float kFieldHalfWidth = 5.445f;     // 11 columns × 0.99 / 2
    static constexpr float kDeadLineY = -3.0f;
    static constexpr float kBottomY = -9.0f;             // top face of the bottom edge
    static constexpr float kEdgeThickness = 1.0f;
    // Visible width of the camera, at least: 11 columns and a margin of 0.18 each side.
    static constexpr float kViewWidth = 11.25f;
    static constexpr float kMinOrthographicSize = 10.0f;

    static void Build(engine::Scene& scene);

    // Half the visible height that shows at least kViewWidth across and 20 units high.
    static float CameraSize(int screenWidth, int screenHeight);
    // The background picture of a level (the five pictures take turns).
    static std::string_view Background(int level);
};
