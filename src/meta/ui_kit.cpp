/*
 * Assembles UI objects from layered builders and moves dialogs in and out. Mask is built on Layer,
 * TextButton on Box and Label, and Switch on Picture; LabelOf later finds a button's text by the
 * child name that TextButton gave it. The button and switch builders read their click sound from
 * AudioCenter::self(), so they need a live audio center. PanelMotion links its tweens to the
 * objects they change, and its Close passes the caller's callback to the scale tween.
 */
#include "src/meta/ui_kit.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/click_scale.hpp"

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

GameObject* UiKit::Layer(std::string name, engine::Transform* parent) {
    GameObject* go = ui::CreateUiObject(std::move(name), parent);
    ui::RectOf(go)->Stretch();
    return go;
}

void UiKit::Anchor(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition) {
    ui::RectTransform* rt = ui::RectOf(go);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    // Set last, once the anchors and pivot that the position is measured from are in place.
    rt->SetAnchoredPosition(anchoredPosition);
}

ui::Image* UiKit::Mask(engine::Transform* parent, std::string name) {
    GameObject* go = Layer(std::move(name), parent);
    auto* img = go->AddComponent<ui::Image>();
    // The same alpha at which PanelMotion::Open ends its fade, so the backdrop looks alike with or
    // without the motion.
    img->color = {0, 0, 0, 0.5f};
    return img;
}

ui::Image* UiKit::Box(engine::Transform* parent, std::string name, Vec2 size, Vec2 pos, std::string_view sprite) {
    GameObject* go = ui::CreateUiObject(std::move(name), parent, size, pos);
    auto* img = go->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    // Slicing keeps the corners of the sprite undistorted at any box size.
    img->type = ui::ImageType::Sliced;
    return img;
}

ui::Image* UiKit::Picture(engine::Transform* parent, std::string name, std::string_view sprite, Vec2 size, Vec2 pos) {
    GameObject* go = ui::CreateUiObject(std::move(name), parent, size, pos);
    auto* img = go->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->preserveAspect = true;
    // Pictures let the pointer through to what lies behind them; Switch relies on this so that its
    // icon and track don't cover the row's hit area.
    img->raycastTarget = false;
    return img;
}

ui::Text* UiKit::Label(engine::Transform* parent, std::string name, std::string term, Vec2 size, Vec2 pos, int fontSize,
                       engine::Color color) {
    GameObject* go = ui::CreateUiObject(std::move(name), parent, size, pos);
    auto* t = go->AddComponent<ui::Text>();
    t->fontSize = fontSize;
    t->bestFit = true;
    t->maxSize = fontSize;
    // Integer division: a font size of 52 may shrink to 26, and 45 to 22.
    t->minSize = fontSize / 2;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->color = color;
    // With an empty term no Localize is added, so text set by code has no translation competing
    // with it.
    if (!term.empty()) go->AddComponent<ui::Localize>()->term = std::move(term);
    return t;
}

ui::Button* UiKit::TextButton(engine::Transform* parent, std::string name, std::string term, Vec2 size, Vec2 pos,
                              std::string_view sprite, int fontSize) {
    ui::Image* img = Box(parent, std::move(name), size, pos, sprite);
    GameObject* go = img->gameObject();
    auto* b = go->AddComponent<ui::Button>();
    b->transition = ui::Transition::ColorTint;
    auto* click = go->AddComponent<ClickScale>();
    click->sound = AudioCenter::self()->ac_点击按钮;
    // The label is inset from the button's edges: a 400 × 120 button gets a 352 × 96 text box,
    // shifted by 4 in y. LabelOf depends on the name "txt".
    ui::Text* label =
        Label(&go->transform(), "txt", std::move(term), {size.x - 48, size.y - 24}, {0, 4}, fontSize, Cream());
    label->outline.enabled = true;
    label->outline.color = Outline();
    label->outline.distance = {2, -2};
    return b;
}

ui::Button* UiKit::IconButton(engine::Transform* parent, std::string name, std::string_view sprite, Vec2 size,
                              Vec2 pos) {
    GameObject* go = ui::CreateUiObject(std::move(name), parent, size, pos);
    auto* img = go->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    // Unlike Picture, raycastTarget is left alone here, because the button needs its image to
    // receive the pointer.
    img->preserveAspect = true;
    auto* b = go->AddComponent<ui::Button>();
    auto* click = go->AddComponent<ClickScale>();
    click->sound = AudioCenter::self()->ac_点击按钮;
    return b;
}

ui::Toggle* UiKit::Switch(engine::Transform* parent, std::string name, std::string_view icon, Vec2 pos) {
    GameObject* go = ui::CreateUiObject(std::move(name), parent, {300, 112}, pos);
    // Icon and track fit side by side in the 300 wide row, which reaches from -150 to 150: the
    // icon covers -140 to -36 and the track -11 to 139.
    Picture(&go->transform(), "icon", icon, {104, 104}, {-88, 0});
    auto* off = go->AddComponent<ui::Image>();
    off->color = {1, 1, 1, 0};  // the hit area of the whole row
    ui::Image* track = Picture(&go->transform(), "Background", "sprites/ui/toggle_off", {150, 75}, {64, 0});
    // Same size as the track and centred on it, so the "on" picture covers the "off" one exactly
    // while the toggle shows it.
    ui::Image* mark = Picture(&track->transform(), "Checkmark", "sprites/ui/toggle_on", {150, 75});
    auto* t = go->AddComponent<ui::Toggle>();
    t->graphic = mark;
    t->transition = ui::Transition::None;
    auto* click = go->AddComponent<ClickScale>();
    click->sound = AudioCenter::self()->ac_点击按钮;
    click->click_sale = false;
    return t;
}

// Returns null for a null button, for one without a "txt" child (such as an IconButton as built
// here) and for a child without a Text.
ui::Text* UiKit::LabelOf(ui::Button* button) {
    if (!button) return nullptr;
    engine::Transform* t = button->transform().Find("txt");
    return t ? t->gameObject()->GetComponent<ui::Text>() : nullptr;
}

void PanelMotion::Open(ui::Image* mask, engine::Transform& root, float seconds) {
    // Applied at once, so the dialog isn't seen at full size before the tween's first step.
    root.SetLocalScale({0, 0, 1});
    // OutBack overshoots full size slightly before settling at 1. The link ties the tween to the
    // root's lifetime.
    engine::Tweens::Scale(root, 1.0f, seconds).SetEase(engine::Ease::OutBack).SetLink(root.gameObject());
    if (mask) {
        mask->color = {0, 0, 0, 0};
        engine::Tweens::Fade(*mask, 0.5f, seconds).SetLink(mask);
    }
}

// The callback hangs on the scale tween, not on the fade, because the mask may be null while the
// root is always there.
void PanelMotion::Close(ui::Image* mask, engine::Transform& root, std::function<void()> done, float seconds) {
    if (mask) engine::Tweens::Fade(*mask, 0.0f, seconds).SetLink(mask);
    engine::Tweens::Scale(root, 0.0f, seconds)
        .SetEase(engine::Ease::InBack)
        .SetLink(root.gameObject())
        .OnComplete(std::move(done));
}
