/*
 * Fills one row from the language list and passes the player's choice to the callback given by its
 * owner.
 */
#include "src/meta/language_item.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "src/meta/language_manager.hpp"

void LanguageItem::OnShow(int id, std::function<void(int)> callback, engine::ui::ToggleGroup* group) {
    ID = id;
    toggleChangeCallback = std::move(callback);
    if (auto* t = toggle.Get()) {
        // OnShow may be called again with another id. The listener is added once and reads ID and
        // the callback when it fires, so it follows the latest values.
        if (!listening_) {
            listening_ = true;
            engine::Ref<LanguageItem> me(this);
            t->onValueChanged.AddListener([me](bool on) {
                LanguageItem* item = me.Get();
                // The row being switched off stays silent, so only the newly chosen id is
                // reported.
                if (item && on && item->toggleChangeCallback) item->toggleChangeCallback(item->ID);
            });
        }
        t->SetGroup(group);
    }
    RefreshVisual();
}

void LanguageItem::RefreshVisual() {
    LanguageManager& lm = LanguageManager::Instance();
    const LanguageManager::Language& l = lm.GetLanguageInfo(ID);
    if (auto* f = flag.Get()) f->SetSprite(l.ResourcePath);
    if (auto* c = country.Get()) c->SetText(l.ShowName);
    if (auto* t = toggle.Get()) t->SetIsOn(ID == lm.GetCurruntLanguage());
}
