#pragma once
// The out-of-balls offer (PanelKey::NoBulletPanel, no payload; the ball
// queue opens it when the shots run out). It reports "game_addBall_show" and
// the tutorial steps of level 1 when it opens. btn_ok asks for the extra-balls
// advert: earned, it raises NoBulletWatchVideoBack (five more balls, the board
// whitens) and closes; any other answer shows "AD Loading..." and the offer
// stays. btn_close gives up: the mask clears in 0.2 s, then the failure panel
// opens, this one closes, the failure sound plays and the level end is
// reported as lost.
#include <any>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class NoBulletPanel : public engine::Behaviour, public IPanel {
public:
    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::ui::Button> btn_ok, btn_close;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Animator> openAni;

    void Start() override;
    void Show(const std::any& obj) override;
    void OnBtnOkClick();
    void GiveUp();
    void Hide();
    void CloseAni();

private:
    bool givingUp_ = false;
};
