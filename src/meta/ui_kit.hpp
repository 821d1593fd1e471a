#pragma once
// Small builders for the shapes the scenes and panel templates repeat: a
// full-screen dimming backdrop, a dialog box, a button with its translated
// label, an icon button, a translated label, a picture and an on/off switch;
// and the common opening and closing motion of the pop-up dialogs.
//
// Positions and sizes are canvas units (the canvas is 1080 wide); every
// object is centred in its parent unless placed with Anchor. Labels take a
// localization term (empty: no translation, the text is set by code) and fit
// their box: best fit from the given size down to half of it, wrapping at
// the box's width, so a long translation shrinks instead of running out.
// Buttons carry ClickScale with the click sound.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

struct UiKit {
    // Colours of the house look.
    // Dark brown text on light panels.
    static constexpr engine::Color Ink() { return engine::Color::FromBytes(92, 52, 28); }
    // Light text on buttons and dark backdrops.
    static constexpr engine::Color Cream() { return engine::Color::FromBytes(255, 250, 235); }
    // The outline of light text.
    static constexpr engine::Color Outline() { return engine::Color::FromBytes(60, 34, 18, 200); }

    // A child that fills its parent (anchors 0..1).
    static engine::GameObject* Layer(std::string name, engine::Transform* parent);
    // Anchors, pivot and position of a UI object in one call.
    static void Anchor(engine::GameObject* go, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                       engine::Vec2 anchoredPosition);
    // Full-screen black backdrop at alpha 0.5 that swallows pointer input.
    static engine::ui::Image* Mask(engine::Transform* parent, std::string name = "img_mask");
    // A nine-sliced dialog box.
    static engine::ui::Image* Box(engine::Transform* parent, std::string name, engine::Vec2 size, engine::Vec2 pos = {},
                                  std::string_view sprite = "sprites/ui/panel");
    static engine::ui::Image* Picture(engine::Transform* parent, std::string name, std::string_view sprite,
                                      engine::Vec2 size, engine::Vec2 pos = {});
    static engine::ui::Text* Label(engine::Transform* parent, std::string name, std::string term, engine::Vec2 size,
                                   engine::Vec2 pos = {}, int fontSize = 48, engine::Color color = Ink());
    // A sliced button sprite with a label child "txt".
    static engine::ui::Button* TextButton(engine::Transform* parent, std::string name, std::string term,
                                          engine::Vec2 size, engine::Vec2 pos = {},
                                          std::string_view sprite = "sprites/ui/button_green", int fontSize = 52);
    static engine::ui::Button* IconButton(engine::Transform* parent, std::string name, std::string_view sprite,
                                          engine::Vec2 size, engine::Vec2 pos = {});
    // An on/off switch with the toggle_on / toggle_off look and an icon to its left.
    static engine::ui::Toggle* Switch(engine::Transform* parent, std::string name, std::string_view icon,
                                      engine::Vec2 pos = {});
    // The label child of a TextButton.
    static engine::ui::Text* LabelOf(engine::ui::Button* button);
};

// The common motion of the pop-up dialogs: opening scales the root from 0 to 1
// (out-back) and fades the backdrop from transparent black to alpha 0.5;
// closing fades the backdrop to 0 and scales the root to 0 (in-back), and
// calls `done` when the scale ends. Durations in seconds.
struct PanelMotion {
    static void Open(engine::ui::Image* mask, engine::Transform& root, float seconds = 0.4f);
    static void Close(engine::ui::Image* mask, engine::Transform& root, std::function<void()> done,
                      float seconds = 0.3f);
};
