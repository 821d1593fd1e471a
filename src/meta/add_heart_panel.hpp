#pragma once
// The heart refill panel (PanelKey::AddHeartPanel): watching a rewarded
// advert refills the hearts. On the map, one heart flies from the panel to
// the header's counter for each missing heart and the counter rises as each
// lands (the panel closes 2.2 s after the flight starts); where there is no
// map header (the level scene) the hearts are set to 5 at once. A failed
// advert shows "AD Loading..." and grants nothing. A success action given in
// the payload runs when the panel closes after a refill. The refill does not
// restart the regeneration clock and does not save the record.
#include <any>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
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

struct AddHeartCallBackData {
    std::function<void()> successCallBack;  // may be empty
};

class AddHeartPanel : public engine::Behaviour, public IPanel {
public:
    static constexpr const char* kHeaderHeart = "Canvas/MainPanel/root/header/cat/Cat";

    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Button> btn_ad, btn_close;
    engine::Ref<engine::ui::Image> mask;
    engine::Ref<engine::GameObject> obj_heart;  // template of a flying heart, hidden
    engine::Vec3 heart_endpos{};                // where flying hearts land (UI world = screen pixels)
    engine::Ref<engine::GameObject> eff_guang;  // glow
    engine::Ref<engine::ui::Animator> openAni;
    AddHeartCallBackData addHeartCallBackData;
    bool isAddSuccess = false;

    AddHeartPanel();
    void Start() override;
    void Show(const std::any& obj) override;
    void WatchAd();
    void Refill();
    // Saves the record as it stands once the refill has arrived (five hearts).
    static void SaveRefilled();
    void Close();  // the common closing motion, then Hide
    void Hide();
    void CloseAni();

private:
    bool header_ = false;
};
