/*
 * Hides a scene change behind a full-screen fade. LoadScene spawns the registered template and
 * stores the target; Start launches Transition, which fades in, loads, fades out and destroys the
 * object. Both fades go through FadeGroup, whose fixed 1 s has to match the waits in Transition.
 */
#include "src/meta/change_scene_canvas2.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/ui_kit.hpp"

std::string ChangeSceneCanvas2::target_scene;

namespace {
// Fades from whatever alpha the group has at the time, so the same helper covers and uncovers. The
// lambdas hold a raw pointer; the link to the group ends the tween with it, so they don't outlive
// it. A null group is skipped, and the transition then runs without a fade.
void FadeGroup(engine::ui::CanvasGroup* g, float to) {
    if (!g) return;
    engine::Tweens::To<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, 1.0f)
        .SetTarget(g)
        .SetLink(g);
}
}  // namespace

void ChangeSceneCanvas2::LoadScene(const std::string& scene_path) {
    engine::Resources::Instantiate(path);
    target_scene = scene_path;
}

void ChangeSceneCanvas2::Start() {
    AudioManager::StopBgm();
    StartCoroutine(Transition());
}

engine::Routine ChangeSceneCanvas2::Transition() {
    // Keeps the object and its running coroutine alive across the load, so that the fade back can
    // follow.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    FadeGroup(canvasGroup.Get(), 1.0f);
    co_await engine::WaitForSeconds(1.0f);
    engine::Runtime::Current().LoadScene(target_scene);
    FadeGroup(canvasGroup.Get(), 0.0f);
    co_await engine::WaitForSeconds(1.0f);
    engine::Object::Destroy(gameObject());
}

void ChangeSceneCanvas2::RegisterTemplate() {
    engine::Resources::RegisterPrefab(path, [](engine::Transform* parent) {
        namespace ui = engine::ui;
        engine::GameObject* root = ui::CreateCanvas("PaddingCanvas2", 1000);
        if (parent) root->transform().SetParent(parent, false);
        auto* group = root->AddComponent<ui::CanvasGroup>();
        // Must start at 0: the first fade only raises the alpha to 1, and any other start would
        // show as a jump.
        group->alpha = 0;
        ui::Image* bg = UiKit::Mask(&root->transform(), "bg");
        bg->color = engine::Color::FromBytes(38, 26, 52);
        UiKit::Picture(&root->transform(), "logo", "sprites/ui/logo", {560, 280});
        auto* c = root->AddComponent<ChangeSceneCanvas2>();
        c->bg = bg;
        c->canvasGroup = group;
        return root;
    });
}
