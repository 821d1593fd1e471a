/*
 * Builds short-lived or decorative images in code instead of from a template. Both functions
 * create a UI object, place it by world position and turn off raycasting, so the picture never
 * takes clicks meant for the controls under it.
 */
#include "src/meta/ui_pop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/animation_end.hpp"

engine::GameObject* UiPop::Heart(engine::Transform* parent, engine::Vec3 worldPos) {
    namespace ui = engine::ui;
    engine::GameObject* go = ui::CreateUiObject("eff_心", parent, {140, 140});
    go->transform().SetPosition(worldPos);
    auto* img = go->AddComponent<ui::Image>();
    img->SetSprite("sprites/ui/heart_full");
    img->preserveAspect = true;
    img->raycastTarget = false;
    // Starts at zero so that the heart cannot appear at full size before the clip's first step.
    go->transform().SetLocalScale({0, 0, 1});
    ui::AnimationClip pop("play", 1.0f);
    // Swells over 0 to 0.3 s, settles by 0.5 s, holds until 0.7 s, then fades until 1.0 s, where
    // the event coincides with the clip's length.
    pop.Scale("", 0, 0.3f, 0, 1.5f, engine::Ease::OutBack)
        .Scale("", 0.3f, 0.2f, 1.5f, 1.2f)
        .Fade("", 0.7f, 0.3f, 1, 0)
        .Event(1.0f, "DestroySelf");
    go->AddComponent<ui::Animator>()->AddState("play", std::move(pop));
    go->AddComponent<AnimationEnd>();  // the clip's end removes it
    return go;
}

engine::GameObject* UiPop::CopyImage(engine::GameObject* proto, engine::Transform* parent) {
    namespace ui = engine::ui;
    if (!proto) return nullptr;
    ui::RectTransform* rt = ui::RectOf(proto);
    // Without a RectTransform there is no size to copy, so 100 by 100 is used.
    engine::GameObject* go = ui::CreateUiObject(proto->name, parent, rt ? rt->rect().size() : engine::Vec2{100, 100});
    go->transform().SetPosition(proto->transform().position());
    auto* img = go->AddComponent<ui::Image>();
    if (auto* src = proto->GetComponent<ui::Image>()) {
        img->SetSprite(src->sprite());
        img->color = src->color;
        img->preserveAspect = src->preserveAspect;
    }
    img->raycastTarget = false;
    go->transform().SetAsFirstSibling();
    return go;
}
