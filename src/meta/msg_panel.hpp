#pragma once
// The short message toast (PanelKey::MsgPanel, payload the text, a term of
// the localization tables such as "AD Loading..."): shown for 2 s, then it
// closes itself. While one is open, further toasts are dropped.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine::ui {
class Text;
}

class MsgPanel : public engine::Behaviour, public IPanel {
public:
    engine::Ref<engine::ui::Text> messageText;

    void Show(const std::any& obj) override;
};
