#pragma once
// The no-network panel (PanelKey::NoNetPanel, payload the level start
// dialog's SurePanelData): its OK opens the system's network settings (the
// application's own page when only this application lacks the network) and
// keeps the panel; closing it reopens the level start dialog, which checks
// the network again.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"
#include "src/meta/sure_panel.hpp"

class NoNetPanel : public engine::Behaviour, public IPanel {
public:
    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::ui::Button> btn_ok, btn_close;
    engine::Ref<engine::GameObject> trans_root;
    SurePanelData data;
    engine::Ref<engine::ui::Animator> openAni;

    void Start() override;
    void Show(const std::any& obj) override;
    void OnOk();
    void OnClose();
    void CloseAni();

private:
    bool closing_ = false;
};
