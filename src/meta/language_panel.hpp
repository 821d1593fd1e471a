#pragma once
// The language chooser (PanelKey::LanguagePanel): sixteen rows with flags,
// the current language selected. Confirming switches to the selected
// language and closes; closing without confirming changes nothing.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Button;
class Image;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

class LanguagePanel : public engine::Behaviour, public IPanel {
public:
    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Button> btn_close, btn_confirm;
    engine::Ref<engine::GameObject> content;  // parent of the rows
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    int selectedID = 0;
    engine::Ref<engine::ui::Animator> openAni;

    void Show(const std::any& obj) override;
    void Confirm();
    void Close();
    void CloseAni();

private:
    bool closing_ = false;
};
