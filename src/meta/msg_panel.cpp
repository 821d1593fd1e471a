/*
 * Puts the payload text on the toast and schedules its closing.
 */
#include "src/meta/msg_panel.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/text.hpp"
#include "src/meta/ui_manager.hpp"

void MsgPanel::Show(const std::any& obj) {
    if (auto* t = messageText.Get()) {
        // A payload of another type counts as empty text.
        const auto* s = PanelPayload<std::string>(obj);
        std::string term = s ? *s : std::string();
        // A Localize component takes the text as its term; without one it is shown raw.
        if (auto* l = t->GetComponent<engine::ui::Localize>()) l->SetTerm(term);
        else t->SetText(term);
    }
    engine::Tweens::DelayedCall(2.0f, [] { UIManager::Hide(PanelKey::MsgPanel); }).SetLink(gameObject());
}
