#pragma once
// The generic two-button dialog, made straight from "panel/TipPanel" under
// "Canvas" (not through UIManager: any number may be open). OK closes it and
// then runs ok_back, the close button closes it and then runs cancel_back
// (either may be empty). Texts are given already translated.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class TipPanel : public engine::Behaviour {
public:
    static constexpr const char* path = "panel/TipPanel";

    engine::Ref<engine::ui::Button> btn_ok, btn_close;
    engine::Ref<engine::ui::Text> txt_title, txt_des;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::ui::Animator> openAni;
    std::function<void()> ok_back, cancel_back;

    // The new dialog, or null when the scene has no "Canvas".
    static TipPanel* Show(const std::string& title, const std::string& des, std::function<void()> ok_back,
                          std::function<void()> cancel_back);
    void Start() override;
    void CloseAni();

private:
    void Close(bool ok);
    bool closing_ = false;
};
