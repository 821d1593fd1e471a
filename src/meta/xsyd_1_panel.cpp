#include "src/meta/xsyd_1_panel.hpp"

#include "engine/core/assert.hpp"
#include "engine/ui/button.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/meta/ui_manager.hpp"

void XSYD_1_Panel::Show(const std::any&) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(btn_ok);
    if (auto* p = GameEntry::Platform) p->OnEventOnce(Constant::Event::step2);
    if (auto* b = btn_ok.Get())
        b->onClick.AddListener([] {
            if (auto* p = GameEntry::Platform) p->OnEventOnce(Constant::Event::step3);
            UIManager::Hide(PanelKey::XSYD_1_Panel);
        });
}
