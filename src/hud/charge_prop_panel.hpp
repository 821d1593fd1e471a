#pragma once
// The offer to fill the charge meter by a rewarded advert
// (PanelKey::ChargePropPanel, no payload; the HUD opens it when the meter is
// pressed while not full). It reports "game_prop_show" when it opens; its
// close button CloseBtn appears after 2 s of real time. An earned advert
// raises ChargePeatEnergy, marks the level controller's haveWatchPropsAd and
// closes the panel unless it is already closing (isLeave): the answer may
// arrive after the player closed it. Any other answer shows "AD Loading..."
// and the offer stays.
#include <any>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Image;
}  // namespace ui
}  // namespace engine

class ChargePropPanel : public engine::Behaviour, public IPanel {
public:
    static constexpr float kCloseButtonDelay = 2.0f;  // real seconds
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Image> mask;
    bool isLeave = false;
    engine::Ref<engine::ui::Animator> openAni;

    void Start() override;
    void Show(const std::any& obj) override;
    void OnGetClick();
    void OnCloseClick();
    void Hide();
    void CloseAni();
};
