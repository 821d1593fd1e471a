#pragma once
// The HUD of the level scene, built in code. What is in it (canvas units,
// 1080 wide; the canvas scales with the screen's width):
//
//   Canvas                  the level's canvas (made by the scene; panels open under it)
//     GameUIPanel           fills the canvas; GameUIPanel
//       root_save           fitted to the safe area
//         header_down       128 tall across the top: Banner (coloured by level),
//                           txt_level left, txt_score with the star bar
//                           slider_star below it (markers obj_star_k with
//                           txt_star_k and img_star_k) in the middle, the goal
//                           icon img_cat_1_3 / img_cat_2 / img_cat_4 with
//                           txt_cat right of them; the settings gear (the
//                           menu's, PlaceSettingButton) at the right end
//       trans_喝彩          where the cheers show (nothing uses it)
//       yd_mask             tutorial mask of the meter (hidden): its tip and the arrow ydjt
//       peat_root           the charge meter at local x 470, level with the
//                           launcher: glows peat_shanguang / yellowshanguang,
//                           btn_peat, red_shanguang, slider_peat, peat_GuideHand
//       txt_bull_num        balls left, just above the launcher anchor
//       btn_shift           the swap button, just below it
//       ShiftGuide          swap tutorial (hidden): a hint and btn_guide_shift
//   shooter/bulletPos       world anchor of the launcher's labels, left of the wheel
//   guide_line              the aiming tutorial's own dotted line (TweenLine, hidden)
//
// The header is 128 units tall so that on a 9:16 screen it stays above the
// ceiling of a board in its resting place (the camera shows 1.4 world units
// above it, 134 canvas units). Floating score texts are instances of the
// template kScoreItem under GameUIPanel.
namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine {
class Transform;
}
class BulletControl;
class GameUIPanel;
class SettingPanel;

struct LevelHud {
    static constexpr const char* kScoreItem = "hud/score_item";
    static constexpr float kHeaderHeight = 128;
    // The launcher's labels stand here, relative to the shooter; the meter
    // at the same height.
    static constexpr float kLabelX = -2.2f, kLabelY = 0.1f;

    // Registers the floating-text template (idempotent).
    static void RegisterTemplates();
    // Builds the HUD under the level's canvas for `camera` and `shooter`; returns the panel.
    static GameUIPanel* Build(engine::Camera* camera, engine::Transform* canvas, BulletControl* shooter);
    // Puts the settings menu's gear at the right end of the header band.
    static void PlaceSettingButton(SettingPanel* menu);
};
