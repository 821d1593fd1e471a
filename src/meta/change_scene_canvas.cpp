/*
 * Covers the screen, changes the scene behind the cover and uncovers it again. LoadScene only
 * spawns the template and records the target in a static; Start then launches the coroutine that
 * does the rest. RegisterTemplate has to run before the first LoadScene, since it supplies the
 * prefab under the path that LoadScene instantiates. The coroutine's waits and the clip lengths
 * are separate numbers that must be kept in step.
 */
#include "src/meta/change_scene_canvas.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/ui_kit.hpp"

std::string ChangeSceneCanvas::target_scene;

void ChangeSceneCanvas::LoadScene(const std::string& scene_path) {
    engine::Resources::Instantiate(path);
    // Storing this after the instantiation is early enough, because Transition reads it only after
    // its first wait.
    target_scene = scene_path;
}

void ChangeSceneCanvas::Start() {
    AudioManager::StopBgm();
    StartCoroutine(Transition());
}

engine::Routine ChangeSceneCanvas::Transition() {
    // The coroutine lives on this object, so without this the scene change would take it away
    // before "open" could play.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (auto* a = ani.Get()) a->Play("close", 0);
    // The halves meet at 0.6 s and the logo is opaque at 0.8 s, so the load starts behind a
    // finished cover.
    co_await engine::WaitForSeconds(1.0f);
    engine::Runtime::Current().LoadScene(target_scene);
    if (auto* a = ani.Get()) a->Play("open", 0);
    // The halves are out of view at 0.9 s, so the object is destroyed only once nothing of it
    // shows.
    co_await engine::WaitForSeconds(1.0f);
    engine::Object::Destroy(gameObject());
}

void ChangeSceneCanvas::RegisterTemplate() {
    engine::Resources::RegisterPrefab(path, [](engine::Transform* parent) {
        namespace ui = engine::ui;
        engine::GameObject* root = ui::CreateCanvas("PaddingCanvas", 1000);
        if (parent) root->transform().SetParent(parent, false);
        // Two halves, each anchored to its own edge and taller than half of
        // the tallest screen, meet in the middle when closed.
        auto half = [root](const char* name, float edge) {
            ui::Image* img = UiKit::Box(&root->transform(), name, {0, 1400}, {}, "sprites/ui/white");
            img->color = engine::Color::FromBytes(255, 196, 92);
            // For edge 1 the anchors and pivot lie on the top edge and y is +1400, so the half
            // starts exactly its own height above the screen; edge 0 mirrors this below. Both meet
            // their edge at y = 0.
            UiKit::Anchor(img->gameObject(), {0, edge}, {1, edge}, {0.5f, edge}, {0, edge > 0.5f ? 1400.0f : -1400.0f});
            // With the anchors stretched from 0 to 1, a width of 0 here means as wide as the
            // parent.
            ui::RectOf(img->gameObject())->sizeDelta = {0, 1400};
            return img;
        };
        half("top", 1);
        half("bottom", 0);
        // Starts transparent because "close" does not fade it in until 0.4 s.
        UiKit::Picture(&root->transform(), "logo", "sprites/ui/logo", {640, 320})->color = {1, 1, 1, 0};
        ui::AnimationClip close("close", 1.0f);
        close.AnchoredMove("top", 0, 0.6f, {0, 1400}, {0, 0}, engine::Ease::OutCubic)
            .AnchoredMove("bottom", 0, 0.6f, {0, -1400}, {0, 0}, engine::Ease::OutCubic)
            .Fade("logo", 0.4f, 0.4f, 0, 1);
        ui::AnimationClip open("open", 1.0f);
        open.Fade("logo", 0, 0.3f, 1, 0)
            .AnchoredMove("top", 0.2f, 0.7f, {0, 0}, {0, 1400}, engine::Ease::InCubic)
            .AnchoredMove("bottom", 0.2f, 0.7f, {0, 0}, {0, -1400}, engine::Ease::InCubic);
        auto* ani = root->AddComponent<ui::Animator>();
        ani->AddState("close", std::move(close));
        ani->AddState("open", std::move(open));
        ani->unscaledTime = false;
        auto* c = root->AddComponent<ChangeSceneCanvas>();
        c->ani = ani;
        return root;
    });
}
