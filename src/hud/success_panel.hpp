#pragma once
// The success panel (PanelKey::SuccessPanel, no payload; the victory
// sequence opens it). The result is stored twice (StoreResult): when the goal
// is met, so a quit during the bonus balls and the victory rise keeps the win,
// and when the panel opens, with what the bonus added. Opening it also tells
// the map whether this win opened a new stage (UnclockLevel), sends the tutorial steps of level 1 and
// "game_victory", and pops the stars in (StarAni): each threshold reached
// gives its star 0.5 s apart, with a shake of the frame, its sound and a
// vibration of 33, 66 or 100 ms. The first three-star win of the row with
// Id 3 opens the rating dialog after the stars (once per installation, by
// the preferences key "Rate"), holding btn_back until then. btn_back asks
// for the success interstitial and, when it has been answered, goes to the map.
// Beside the stars it shows the stage number and the score.
#include <any>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SuccessPanel : public engine::Behaviour, public IPanel {
public:
    static constexpr const char* kMapScene = "1.main";
    static constexpr int kRateRowId = 3;

    engine::Ref<engine::ui::Button> btn_back;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Image> star_1, star_2, star_3;
    engine::Ref<engine::ui::Text> txt_score;  // the stage number ("Level 4")
    engine::Ref<engine::ui::Text> txt_total;  // the level's score
    engine::Ref<engine::ui::Animator> openAni;

    void Start() override;
    void Show(const std::any& obj) override;
    engine::Routine StarAni();
    // Sets GlobalData::is_unlock_new_level when the stage won was the frontier
    // the attempt started from (and the frontier has moved past it).
    void UnclockLevel();
    // Stores the attempt's result (PlayerData::SetLevelData: stars kept, the
    // score replaced), moves the frontier past the stage won when it was the
    // frontier, and saves the record. Repeating it changes nothing more.
    static void StoreResult();
    void OnEvent();
    void Close();
    void CloseAni();
    // Thresholds of the current row reached by the level's score (0..3).
    static int StarsReached();

private:
    bool leaving_ = false;
};
