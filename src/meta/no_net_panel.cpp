/*
 * Runs the dialog from its opening motion to its hand-over back to SurePanel. Start sets the
 * collapsed, clear state that Show's tweens grow from, and Show keeps the payload so that OnClose
 * can pass it on.
 */
#include "src/meta/no_net_panel.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"

void NoNetPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

void NoNetPanel::Start() {
    if (auto* r = trans_root.Get()) r->transform().SetLocalScale({0, 0, 1});
    if (auto* m = img_mask.Get()) m->color = {0, 0, 0, 0};
    // The listeners hold a Ref instead of this, so a click after the panel's destruction finds
    // null and does nothing.
    engine::Ref<NoNetPanel> me(this);
    if (auto* b = btn_ok.Get())
        b->onClick.AddListener([me] {
            if (NoNetPanel* p = me.Get()) p->OnOk();
        });
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (NoNetPanel* p = me.Get()) p->OnClose();
        });
}

void NoNetPanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(btn_ok);
    // Without a matching payload, data keeps its default value, and OnClose passes that on.
    if (const auto* d = PanelPayload<SurePanelData>(obj)) data = *d;
    if (auto* m = img_mask.Get()) engine::Tweens::Fade(*m, 0.5f, 0.4f).SetLink(m);
    if (auto* r = trans_root.Get())
        engine::Tweens::Scale(r->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetLink(r);
}

void NoNetPanel::OnOk() {
    auto* p = GameEntry::Platform;
    if (!p) return;
    p->CustomProjectMethod(
        p->EnumNetWorkState == EnumNetWorkState::AloneAPPNotNet ? "JumpAppSetting" : "JumpCommonSetting", "");
}

void NoNetPanel::OnClose() {
    // The panel stays up during its closing motion; without this flag a second click would request
    // SurePanel again. It is never reset, so an instance closes once.
    if (closing_) return;
    closing_ = true;
    UIManager::Show(PanelKey::SurePanel, data);
    engine::GameObject* root = trans_root.Get();
    // With no root there is nothing to animate, so the panel is hidden at once.
    if (!root) return UIManager::Hide(PanelKey::NoNetPanel);
    PanelMotion::Close(img_mask.Get(), root->transform(), [] { UIManager::Hide(PanelKey::NoNetPanel); });
}
