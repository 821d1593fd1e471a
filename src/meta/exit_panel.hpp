#pragma once
// The exit dialog (PanelKey::ExitPanel, payload the scene to go to): leaving
// costs a heart. It shows the five heart slots and previews the loss on the
// last held one ("-1" over it). Confirming spends the heart, reports the exit
// when a level is running, asks for the exit interstitial (its answer is not
// awaited) and starts the fading transition to the scene. Cancelling puts the
// heart back and closes. With no heart held there is nothing to preview and
// confirming spends nothing (the count never goes below 0).
#include <any>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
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

class ExitPanel : public engine::Behaviour, public IPanel {
public:
    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::ui::Button> btn_ok, btn_close;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Text> txt_1;                    // over the lost heart
    std::vector<engine::Ref<engine::ui::Image>> img_stars;  // one per heart slot, five
    engine::SpritePtr fall_heart, empty_heart;
    float animTimeScale = 1.5f;
    engine::Ref<engine::ui::Animator> openAni;
    std::string scene;

    void Start() override;
    void Show(const std::any& obj) override;
    void Confirm();
    void Hide();
    void CloseAni();

private:
    int lastHeld_ = -1;  // slot of the last held heart at Show
    bool confirmed_ = false;
};
