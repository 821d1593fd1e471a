#pragma once
// One row of the language chooser: flag, the language's own name and a
// toggle in the chooser's group. Turning the toggle on reports the row's id.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

class LanguageItem : public engine::Behaviour {
public:
    static constexpr const char* path = "panel/LanguageItem";

    engine::Ref<engine::ui::Image> flag;
    engine::Ref<engine::ui::Text> country;
    engine::Ref<engine::ui::Toggle> toggle;
    int ID = 0;
    std::function<void(int)> toggleChangeCallback;

    void OnShow(int id, std::function<void(int)> callback, engine::ui::ToggleGroup* group);
    void RefreshVisual();

private:
    bool listening_ = false;
};
