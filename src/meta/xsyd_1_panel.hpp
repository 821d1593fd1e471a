#pragma once
// The first tutorial hint of level 1-1 (PanelKey::XSYD_1_Panel, XSYD:
// beginner guide): reports tutorial step 2 when it opens and step 3 when its
// OK closes it (each once per installation).
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine::ui {
class Button;
}

class XSYD_1_Panel : public engine::Behaviour, public IPanel {
public:
    engine::Ref<engine::ui::Button> btn_ok;

    void Show(const std::any& obj) override;
};
