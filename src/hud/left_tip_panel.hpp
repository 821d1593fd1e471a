#pragma once
// The short tip of the level (PanelKey::LeftTipPanel, payload the text; the
// ball queue sends "Only 10 balls left!"): the frame slides 488 units to the
// right in 0.5 s, starts back at 1 s (0.5 s again), and the panel closes at 2 s.
#include <any>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class LeftTipPanel : public engine::Behaviour, public IPanel {
public:
    static constexpr float kSlide = 488;
    engine::Ref<engine::ui::Text> txt_des;
    engine::Ref<engine::GameObject> root;

    void Show(const std::any& obj) override;
    void Hide();
};
