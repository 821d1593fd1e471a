#pragma once
// The goal panel that opens a level (PanelKey::GameTargetPanel, payload the
// level's table row): the goal icon of the row's goal type and the goal
// count. With T = 1 / animTimeScale: the mask darkens to alpha 0.5 in 0.4T
// while the frame grows to full height in T; after 2T the frame folds in
// 0.2T and the mask clears; after 2.3T the panel hides. Hiding opens the
// first tutorial hint on level 1-1, and otherwise raises InitFuDai (the
// lucky bag, then play).
#include <any>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class GameTargetPanel : public engine::Behaviour, public IPanel {
public:
    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::GameObject> obj_1_3, obj_2, obj_4;
    engine::Ref<engine::ui::Text> txt_target;
    float animTimeScale = 2;
    engine::Ref<engine::ui::Animator> openAni;

    void Start() override;
    void Show(const std::any& obj) override;
    void Hide();
    void CloseAni();

private:
    bool hidden_ = false;
};
