#pragma once
// The level HUD: the one place where score is added. It shows the score, the
// star bar with its three thresholds, the goal counter, the balls left and
// the swap button at the launcher, and runs the charge meter ("peat"): one
// step per erasing shot, emptied by a shot that erases nothing unless full;
// a full meter turns the next ball into a bomb, rainbow ball or dart. It
// also fades the header and the meter while the player aims where they are
// in the way, runs the tutorial hints of the first stages, and reports the
// level start and the tutorial steps. From the second erasing shot in a row
// a combo badge under the score counts them, growing with the count; a shot
// that erases nothing breaks it (it tilts, drops and fades).
//
// Layout: the object fills the canvas (1080 units wide); "root_save" is
// fitted to the screen's safe area and holds the header. Floating score
// texts are canvas objects placed over the world point that scored, nudged
// apart so that none covers another (FloatLayout); they are pooled
// (ScoreTextPool). The scores of an erasing shot also add up in one larger
// total over the landing point (the shot's first score), which rises once
// when the shot has scored nothing for a moment. See LevelHud for the tree
// and its names.
//
// Definitions by topic:
//   game_ui_panel.cpp        start-up, score and floating texts, stars, goal, balls left, banner, reports
//   game_ui_panel_peat.cpp   the charge meter
//   game_ui_panel_combo.cpp  the combo badge, the goal counter's burst
//   game_ui_panel_guide.cpp  aiming fades, tutorial hints, the launcher's labels
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "src/core/event_behaviour.hpp"
#include "src/core/tb_level.hpp"
#include "src/hud/float_layout.hpp"

namespace engine::ui {
class Button;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class BulletControl;
class ShotsLeftWarning;
class TweenLine;

// The look of a floating score number of one tile id: a face (see
// engine::ui::FontLibrary) and the colour of its outline.
struct ScoreFont {
    std::string face;
    engine::Color outline = engine::Color::Black();
};

class GameUIPanel : public EventBehaviour {
public:
    // Width of the star bar and the travel of its markers (canvas units).
    static constexpr float kStarBarWidth = 278;
    // A threshold label's centre above or below its marker's, and the least
    // space between two labels of one row (canvas units).
    static constexpr float kStarLabelDy = 31;
    static constexpr float kStarLabelGap = 10;
    static constexpr float kPeatHomeX = 470;    // the meter's local x
    static constexpr float kPeatHiddenX = 860;  // off screen (the meter tutorial)
    static constexpr float kNotchOffset = 44;   // header offset on a notched phone
    static constexpr int kScoreFontSize = 64;
    static constexpr int kTextFontSize = 80;
    // Where the aiming tutorial's line points (world).
    static constexpr engine::Vec3 kGuideTarget{5.105f, -0.2f, 0};

    // ----- scene references (set by LevelHud)
    std::string go_score_item;  // resource path of the floating-text template
    engine::Ref<engine::ui::Text> txt_level, txt_cat, txt_score, txt_bull_num;
    engine::Ref<ShotsLeftWarning> shotsWarning;  // on txt_bull_num
    engine::Ref<engine::ui::Text> txt_combo;     // the combo badge (a Localize of "Combo" fills in N)
    engine::Ref<engine::ui::Slider> slider_star;
    engine::Ref<engine::GameObject> trans_喝彩;
    engine::Ref<engine::ui::Image> img_cat_1_3, img_cat_2, img_cat_4;
    engine::Ref<engine::GameObject> yd_mask, ydjt;
    engine::Ref<engine::ui::Button> btn_shift;
    engine::Ref<engine::GameObject> bulletPos;  // world anchor of the launcher's labels
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> obj_star_1, obj_star_2, obj_star_3;
    engine::Ref<engine::ui::Text> txt_star_1, txt_star_2, txt_star_3;
    engine::Ref<engine::ui::Image> img_star_1, img_star_2, img_star_3;
    engine::Ref<engine::GameObject> peat_root;
    engine::Ref<engine::ui::Button> btn_peat;
    engine::Ref<engine::GameObject> peat_shanguang, yellowshanguang;
    engine::Ref<engine::ui::Image> red_shanguang;
    engine::Ref<engine::ui::Slider> slider_peat;
    engine::Ref<engine::GameObject> peat_GuideHand;
    std::vector<ScoreFont> fonts;  // by tile id; 0 is the fallback
    std::vector<engine::Ref<engine::ui::Graphic>> head_graph, peat_graph;
    engine::Ref<engine::GameObject> header_down;
    engine::Ref<engine::GameObject> ShiftGuide;
    engine::Ref<TweenLine> tweenLine;  // the aiming tutorial's own dotted line
    engine::Ref<BulletControl> bulletControl;
    engine::Ref<engine::ui::Image> Banner;
    std::vector<engine::Color> BannerColor;

    // ----- run-time state
    TbLevel::Row mapEntity;
    float peat_GuideTime = 0;  // seconds since the hint hand last toggled
    engine::Ref<engine::GameObject> ts_map_top;
    std::vector<engine::Ref<engine::GameObject>> ScoreTextPool;
    int32_t catnum = 0;
    engine::Color half{1, 1, 1, 0.5f};
    float maxEnergy = 9;
    float currEnergy = 0;

    // The board's top object the header is compared with while aiming.
    static constexpr const char* kMapTopPath = "root_rans/map_top";

    // ----- start-up, score, goal (game_ui_panel.cpp)
    void Start() override;
    void Update() override;
    void SetSaveArea();
    void SetTargetImage();
    void SetBannerColor();
    void OnEvent();
    void Refresh();
    void ShowScore(const EventArg& obj);
    void ShowText(const EventArg& obj);
    void SetStars();
    // The markers at mapEntity's thresholds, their labels set and laid out
    // so that no two touch (LayOutStarLabels).
    void PlaceStarMarkers();
    void CatNumAddOne();
    void BullNumChange(const EventArg& obj);
    void GameCompleted();
    void Hecai() {}
    engine::GameObject* SpawnScoreText();
    void DeSpawnScoreText(engine::GameObject* tmp);
    const ScoreFont& GetFont(int id) const;
    // Local x of a star marker for threshold `s` on a bar whose end is `star3`.
    static float MarkerX(int32_t s, int32_t star3);

    // ----- charge meter (game_ui_panel_peat.cpp)
    void InitPeatEnergy();
    void InitPeat(const EventArg& obj);
    void PeatEnergyAdd();
    void PeatEnergyClean();
    void ChargePeatEnergy();
    void OnPeatClick();
    void PeatClick(bool ret = true);
    // The gauge's value the meter shows now (0..1; its tween's target).
    float PeatValue() const { return peatTarget_; }

    // ----- combo badge (game_ui_panel_combo.cpp)
    void ComboStep();
    void ComboBreak();
    // Erasing shots in a row as the badge counts them.
    int32_t ComboCount() const { return comboCount_; }
    // Scale of the badge at `n` erasing shots in a row.
    static float ComboScale(int32_t n);

    // The goal counter's burst when a freed cat or gem reaches it.
    void GoalBurst();

    // ----- aiming fades, tutorial hints, labels (game_ui_panel_guide.cpp)
    void ShowPrepareShoot(const EventArg& obj);
    void GameReady();
    void GameInited();
    void HideGuideLine();
    void SetBulletTxtPos();
    void OnGuideShiftClick();
    // Whether the meter takes presses now (false while aiming at a low point).
    bool PeatTouchable() const { return peatTouchable_; }

    // ----- floating texts (game_ui_panel.cpp)
    // The total of the shot being scored (none: no total is shown).
    engine::GameObject* ShotTotalText() const { return shotText_.Get(); }
    static constexpr float kShotQuietSeconds = 0.9f;  // a shot's total rises after this without a score
    static constexpr int kShotTotalMinSize = 72, kShotTotalMaxSize = 132;  // its font size by shot size

private:
    void SetPeatGauge(float v);
    void ShowPeatGlows(bool on);
    void SetPeatTouchable(bool on);
    void SetHeaderColor(engine::Color c);
    void FloatText(engine::GameObject* go);
    // Reserves a floating text's place near the screen point `at` (raised by
    // `lift` panel units) for its text as set, or for `reserve` (panel units)
    // when given; `rise`: the units it will rise.
    void PlaceFloat(engine::GameObject* go, engine::Vec2 at, float rise, float lift = 0, engine::Vec2 reserve = {});
    void OpenShot();
    void AddToShot(int32_t num, int32_t id, engine::Vec2 at);
    void CloseShot();
    void UpdateShot();
    void UpdatePeatHint();
    // Canvas-local point of the panel for a world point.
    engine::Vec2 WorldToPanel(engine::Vec3 world) const;
    int RowId() const;

    float peatTarget_ = 0;
    bool peatTouchable_ = true;
    float peatHomeY_ = 0;  // local y of the meter in its place

    std::vector<engine::Ref<engine::ui::Image>> goalSparks_;  // the burst's pieces, made at the first
    int32_t comboCount_ = 0;
    engine::Vec3 comboHome_;  // the badge's local position at rest
    bool comboHomeKnown_ = false;

    FloatLayout floats_;
    // The erasing shot being scored: its total, how many scores, the tile id
    // and screen point of its first one, seconds since its last one, and its total's text.
    bool shotOpen_ = false;
    int32_t shotTotal_ = 0, shotScores_ = 0, shotId_ = 0;
    engine::Vec2 shotAt_;
    float shotQuiet_ = 0;
    engine::Ref<engine::GameObject> shotText_;
};
