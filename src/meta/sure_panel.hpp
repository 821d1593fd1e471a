#pragma once
// The level start dialog (PanelKey::SurePanel, payload SurePanelData): the
// sub-level's number and stars, the lucky bag (a free pre-level bonus; from
// sub-level 1-7 on, and only while the device is online — offline its button
// leads to the no-network panel), the analytics of the dialog, and the start
// button, which shows the intro cards due before the stage (IntroCards) and
// then loads the stage through the second transition screen. A
// stage whose board asset is missing logs "地图数据不存在  " + its path and
// the dialog stays.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Button;
class Image;
class Localize;
class Text;
}  // namespace ui
}  // namespace engine

struct SurePanelData {
    int32_t level = 1;
    int32_t sublevel = 1;
    bool operator==(const SurePanelData&) const = default;
};

class SurePanel : public engine::Behaviour, public IPanel {
public:
    static constexpr const char* CanOpen = "CanOpen";
    static constexpr const char* kMissingStage = "地图数据不存在  ";

    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::ui::Button> btn_ok, btn_close, btn_ad;
    engine::Ref<engine::GameObject> obj_none;
    engine::Ref<engine::GameObject> blindBoxActive, blindBoxInactive, blindBoxTxt;
    engine::Ref<engine::ui::Text> txt_progress;
    engine::Ref<engine::ui::Localize> txt_level;  // "Level {0}" with the level id
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::GameObject> star_1, star_2, star_3;
    engine::Ref<engine::GameObject> jiguang, sanqiu, sandan;  // laser, three balls, extra ball
    engine::Ref<engine::ui::Animator> shake_Ani, jump_ani;
    engine::Ref<engine::GameObject> obj_hand, obj_hand_ad;
    engine::Ref<engine::GameObject> canOpenEffect;
    engine::Ref<engine::GameObject> tx;  // sparkle effect; its animator plays "play"

    int selectedLevel = 0;
    SurePanelData data;
    bool online = false;

    void Show(const std::any& obj) override;
    // Runs in the frame after Show (as a panel's start does when it is shown
    // at the end of the frame that made it), whatever the frame it was made in.
    void StartAfterShow();
    void Update() override;
    void AddFudai();
    void OnCloseClick();
    void OnOkClick();
    void OnAdClick();
    // Loads (level, sub-level), after its intro cards, unless its board asset
    // is missing (false then).
    static bool ChangeScene(int level, int sublevel);

    // The lucky-bag table: row k (0..3) sets the bonus flags and shows its pictures.
    void ApplyFudai(int k);

private:
    void CheckNetwork();
    bool closing_ = false;
    int64_t shownFrame_ = -1;  // frame of Show; -1 once StartAfterShow has run
};
