/*
 * Shows a short text tip that slides in, waits, slides back and then closes itself through
 * UIManager.
 */
#include "src/hud/left_tip_panel.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/text.hpp"
#include "src/meta/ui_manager.hpp"

// The root leaves its place by kSlide in 0.5 s, starts back at 1 s and is home at 1.5 s; Hide
// follows at 2 s. A payload that is not a string leaves the text as it was.
void LeftTipPanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(root);
    HEXPOP_ASSERT(txt_des);
    if (auto* t = txt_des.Get())
        if (const auto* s = PanelPayload<std::string>(obj)) t->SetText(*s);
    if (auto* r = root.Get()) {
        engine::Transform& t = r->transform();
        const float x = t.localPosition().x;
        engine::Tweens::LocalMoveX(t, x + kSlide, 0.5f).SetLink(r);
        engine::Tweens::LocalMoveX(t, x, 0.5f).SetDelay(1.0f).SetLink(r);
    }
    engine::Tweens::DelayedCall(2.0f, [me = engine::Ref<LeftTipPanel>(this)] {
        if (me) me->Hide();
    }).SetLink(gameObject());
}

void LeftTipPanel::Hide() { UIManager::Hide(PanelKey::LeftTipPanel); }
