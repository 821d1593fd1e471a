#pragma once
// The failure panel (PanelKey::FailedPanel, no payload; the out-of-balls
// offer opens it when the player gives up). Opening it breaks a heart: the
// heart row shows the hearts held, the last one breaks (BreakHeartAni) and
// one heart is spent and saved. It reports "game_lose" and the tutorial
// steps of level 1. btn_back retries: with hearts left it raises Restart
// (the level reloads); with none it opens the heart refill panel, whose
// success retries. btn_close stops every tween, asks for the failure
// interstitial and, when it has been answered, goes to the map.
//
// A record already at 0 hearts (a stage entered without the start dialog)
// shows five empty hearts and spends nothing: the count never goes below 0.
#include <any>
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

class FailedPanel : public engine::Behaviour, public IPanel {
public:
    static constexpr const char* kMapScene = "1.main";

    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::ui::Button> btn_back, btn_close;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Text> txt_1;
    std::vector<engine::Ref<engine::ui::Image>> img_stars;  // one per heart slot
    engine::SpritePtr fall_heart, empty_heart;
    engine::Ref<engine::ui::Animator> openAni;

    void Start() override;
    void Show(const std::any& obj) override;
    // Raises Restart and closes the panel (the retry after a heart refill).
    static void RestartStage();
    void Retry();
    void OnEvent();
    void BreakHeartAni(engine::ui::Image* imgStar);
    void Close();
    void CloseAni();

private:
    bool leaving_ = false;
};
