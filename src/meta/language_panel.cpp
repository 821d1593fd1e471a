/*
 * Lists the languages, holds the tapped one as a pending choice in selectedID, and applies it on
 * confirmation. Show wires the buttons and creates the rows, whose callbacks write selectedID.
 * Confirm applies and saves the choice, then goes through Close, which plays the closing motion
 * before the panel is hidden.
 */
#include "src/meta/language_panel.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/toggle_group.hpp"
#include "src/meta/language_item.hpp"
#include "src/meta/language_manager.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"

void LanguagePanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

void LanguagePanel::Show(const std::any&) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(content);
    HEXPOP_ASSERT(toggleGroup);
    HEXPOP_ASSERT(btn_confirm);
    HEXPOP_ASSERT(openAni);
    LanguageManager& lm = LanguageManager::Instance();
    // Starting from the current language means that confirming without tapping a row applies the
    // same language again.
    selectedID = lm.GetCurruntLanguage();
    // Callbacks look the panel up through this reference at each call, so one that arrives after
    // the panel is gone does nothing.
    engine::Ref<LanguagePanel> me(this);
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (LanguagePanel* p = me.Get()) p->Close();
        });
    if (auto* b = btn_confirm.Get())
        b->onClick.AddListener([me] {
            if (LanguagePanel* p = me.Get()) p->Confirm();
        });
    engine::GameObject* parent = content.Get();
    // The buttons are wired by now, so a panel without a row parent can still be closed.
    if (!parent) return;
    for (int id = 0; id < lm.GetLanguageCount(); ++id) {
        engine::GameObject* row = engine::Resources::Instantiate(LanguageItem::path, &parent->transform());
        // One name per row ("LanguageItem_Thai"), so a script can tap a language by name.
        if (row) row->name = "LanguageItem_" + lm.GetLanguageInfo(id).Name;
        if (auto* item = row ? row->GetComponent<LanguageItem>() : nullptr)
            item->OnShow(
                id,
                [me](int chosen) {
                    if (LanguagePanel* p = me.Get()) p->selectedID = chosen;
                },
                toggleGroup.Get());
    }
}

void LanguagePanel::Confirm() {
    // Ignores presses while the closing motion runs. SetLanguage has to come before SaveData,
    // because it puts the index into the record that is saved.
    if (closing_) return;
    LanguageManager::Instance().SetLanguage(selectedID);
    PlayerDataManager::SaveData();
    Close();
}

void LanguagePanel::Close() {
    if (closing_) return;
    closing_ = true;
    engine::GameObject* root = trans_root.Get();
    // Without a root there is nothing to animate, so the panel is hidden at once.
    if (!root) return UIManager::Hide(PanelKey::LanguagePanel);
    PanelMotion::Close(img_mask.Get(), root->transform(), [] { UIManager::Hide(PanelKey::LanguagePanel); });
}
