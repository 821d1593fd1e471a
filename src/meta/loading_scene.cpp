/*
 * Builds the start-up screen in code and hands its parts to LoadingPanel, which animates and
 * switches them. The audio manager and the canvas come first, then the panel, then its children
 * from back to front: picture, logo, progress bar, start button. The panel's references are filled
 * in as the parts are made, so a part added here has to be assigned to its field as well.
 */
#include "src/meta/loading_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/back_key_menu.hpp"
#include "src/meta/loading_panel.hpp"
#include "src/meta/ui_kit.hpp"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;

void LoadingScene::Build(engine::Scene&) {
    AudioManager::Create();
    GameObject* canvas = ui::CreateCanvas("Canvas");
    canvas->AddComponent<BackKeyMenu>()->mode = BackKeyMenu::Mode::Quit;

    GameObject* root = UiKit::Layer("LoadingPanel", &canvas->transform());
    auto* panel = root->AddComponent<LoadingPanel>();

    // Taller than the tallest screen (9:21 is 2520 units): the picture slides up
    // until its lower edge meets the screen's.
    ui::Image* bg = UiKit::Picture(&root->transform(), "img_bg", "sprites/bg/loading_bg", {1463, 2600});
    bg->preserveAspect = false;
    // Anchor and pivot are both at the top centre, so offset 0 joins the top edges. On a screen
    // 1920 units high, 680 units of the picture hang below the edge, the distance LoadingPanel
    // slides it.
    UiKit::Anchor(bg->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0});
    panel->img_bg = bg;

    ui::Image* logo = UiKit::Picture(&root->transform(), "obj_logo", "sprites/ui/logo", {880, 440});
    // The centre lies 620 below the top edge, so the 440-high logo covers 400 to 840.
    UiKit::Anchor(logo->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -620});
    panel->obj_logo = logo->gameObject();

    GameObject* jdt = ui::CreateUiObject("obj_jdt", &root->transform(), {760, 56});
    UiKit::Anchor(jdt, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 420});
    ui::Image* track = UiKit::Box(&jdt->transform(), "Background", {0, 0}, {}, "sprites/ui/progress_bg");
    // The size of zero given above is replaced here: stretching makes the track follow its 760 x
    // 56 parent.
    ui::RectOf(track->gameObject())->Stretch();
    GameObject* area = UiKit::Layer("Fill Area", &jdt->transform());
    ui::Image* fill = UiKit::Box(&area->transform(), "Fill", {0, 0}, {}, "sprites/ui/progress_fill");
    ui::RectOf(fill->gameObject())->Stretch();
    auto* slider = jdt->AddComponent<ui::Slider>();
    slider->fillRect = ui::RectOf(fill->gameObject());
    // Players cannot drag the bar; the panel moves it through SetValue. With no transition, being
    // non-interactable does not change its look.
    slider->interactable = false;
    slider->transition = ui::Transition::None;
    UiKit::Label(&jdt->transform(), "txt_loading", "Loading", {760, 80}, {0, 90}, 44, UiKit::Cream())->outline.enabled =
        true;
    panel->obj_jdt = jdt;
    panel->slider = slider;

    GameObject* start = ui::CreateUiObject("obj_start", &root->transform(), {600, 200});
    // The group covers 360 to 560 above the lower edge and the bar 392 to 448, so they share the
    // same place and LoadingPanel shows one or the other.
    UiKit::Anchor(start, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 460});
    panel->btn_start =
        UiKit::TextButton(&start->transform(), "btn_start", "Start", {560, 190}, {}, "sprites/ui/button_green", 72);
    // The panel needs both references: the group to show or hide it, the button to enable presses.
    panel->obj_start = start;
}
