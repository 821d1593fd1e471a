/*
 * Puts the payload into the toast's label and, in the same call, schedules the hide.
 */
#include "src/meta/msg_panel.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/text.hpp"
#include "src/meta/ui_manager.hpp"

void MsgPanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(messageText);
    if (auto* t = messageText.Get()) {
        const auto* s = PanelPayload<std::string>(obj);
        std::string term = s ? *s : std::string();
        // A label with a Localize component takes the string as a lookup term; any other label
        // shows it as it is.
        if (auto* l = t->GetComponent<engine::ui::Localize>()) l->SetTerm(term);
        else t->SetText(term);
    }
    // Linked to this object, so the timer ends with the panel and can't hide a later toast.
    engine::Tweens::DelayedCall(2.0f, [] { UIManager::Hide(PanelKey::MsgPanel); }).SetLink(gameObject());
}
