#include "src/meta/ui_pop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"

engine::GameObject* UiPop::Heart(engine::Transform* parent, engine::Vec3 worldPos) {
    namespace ui = engine::ui;
    engine::GameObject* go = ui::CreateUiObject("eff_心", parent, {140, 140});
    go->transform().SetPosition(worldPos);
    auto* img = go->AddComponent<ui::Image>();
    img->SetSprite("sprites/ui/heart_full");
    img->preserveAspect = true;
    img->raycastTarget = false;
    go->transform().SetLocalScale({0, 0, 1});
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(go->transform(), 1.5f, 0.3f).SetEase(engine::Ease::OutBack))
        .Append(engine::Tweens::Scale(go->transform(), 1.2f, 0.2f))
        .AppendInterval(0.2f)
        .Append(engine::Tweens::Fade(*img, 0.0f, 0.3f))
        .SetLink(go);
    engine::Object::Destroy(go, 1.0f);
    return go;
}

engine::GameObject* UiPop::CopyImage(engine::GameObject* proto, engine::Transform* parent) {
    namespace ui = engine::ui;
    if (!proto) return nullptr;
    ui::RectTransform* rt = ui::RectOf(proto);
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
