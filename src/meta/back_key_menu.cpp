/*
 * Answers a back press by trying a fixed order of cases and taking the first that applies:
 * transition, dialog, settings menu, then the scene's own question. OnEnable hands engine::BackKey
 * a handler and OnDisable withdraws it by token. The handler passes the press to OnBack, which
 * finds the scene's objects by name each time, so no record of open panels has to be kept in step
 * with the scene.
 */
#include "src/meta/back_key_menu.hpp"

#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/back_key.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/localization.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/meta/i_panel.hpp"
#include "src/meta/rate_panel.hpp"
#include "src/meta/setting_panel.hpp"
#include "src/meta/tip_panel.hpp"
#include "src/meta/ui_manager.hpp"

namespace {
// The close button of the topmost dialog on the canvas, or null.
engine::ui::Button* TopDialogClose(engine::GameObject* canvas) {
    engine::Transform& t = canvas->transform();
    // Later siblings lie over earlier ones, so the walk runs backwards and stops at the first live
    // dialog. One underneath is not closed while another covers it.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = t.GetChild(i)->gameObject();
        if (!child->activeSelf() || child->IsDying()) continue;
        bool dialog =
            UIManager::FindPanel(child) || child->GetComponent<TipPanel>() || child->GetComponent<RatePanel>();
        if (!dialog) continue;
        engine::Transform* close = child->transform().Find("trans_root/btn_close");
        auto* b = close ? close->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
        if (b && close->gameObject()->activeInHierarchy()) return b;
        return nullptr;  // the top dialog has no way back (a tutorial hint, a toast): it stays
    }
    return nullptr;
}

bool DialogOpen(engine::GameObject* canvas) {
    engine::Transform& t = canvas->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject* child = t.GetChild(i)->gameObject();
        if (child->activeSelf() && !child->IsDying() &&
            (UIManager::FindPanel(child) || child->GetComponent<TipPanel>() || child->GetComponent<RatePanel>()))
            return true;
    }
    return false;
}
}  // namespace

void BackKeyMenu::OnEnable() {
    engine::Ref<BackKeyMenu> me(this);
    // The handler holds a Ref instead of `this`: if the behaviour is gone or disabled, it returns
    // false and leaves the press unclaimed.
    token_ = engine::BackKey::Push([me] {
        BackKeyMenu* m = me.Get();
        return m && m->isActiveAndEnabled() && m->OnBack();
    });
}

void BackKeyMenu::OnDisable() {
    if (token_) engine::BackKey::Remove(token_);
    // Zero stands for "not registered", so a second OnDisable removes nothing.
    token_ = 0;
}

bool BackKeyMenu::OnBack() {
    if (engine::GameObject::Find("PaddingCanvas") || engine::GameObject::Find("PaddingCanvas2")) return true;
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) return true;
    if (engine::ui::Button* close = TopDialogClose(canvas)) {
        close->Press();
        return true;
    }
    // TopDialogClose also returns null for an open dialog without a usable close button. The press
    // ends here then, or it would reach the settings menu or open a quit question behind that
    // dialog.
    if (DialogOpen(canvas)) return true;
    if (engine::GameObject* menu = engine::GameObject::Find("Canvas/SettingPanel"))
        if (auto* s = menu->GetComponent<SettingPanel>(); s && s->isOpen()) {
            s->ShiftBtns();
            return true;
        }
    if (mode == Mode::Exit) {
        UIManager::Show(PanelKey::ExitPanel, std::string("1.main"));
        return true;
    }
    TipPanel::Show(
        "", engine::ui::Localization::GetTranslation("QuitGame"),
        [] {
            if (GameEntry::Platform) GameEntry::Platform->ExitGame();
            engine::Runtime::Current().Quit();
        },
        nullptr);
    return true;
}
