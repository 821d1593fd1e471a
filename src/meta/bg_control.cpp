/*
 * Prepares the level's backdrop once in Start, then leaves it to two independent motions. Start
 * picks and scales the picture on the child object, sets the resting height on the parent, and
 * only then subscribes to INITMAP and launches the meteor loop. InitBG moves the parent alone, so
 * the picture's scale and the meteors, which are placed in world space, are unaffected by the
 * scroll.
 */
#include "src/meta/bg_control.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/visual_random.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/global_data.hpp"
#include "src/hud/eff_templates.hpp"

float BGControl::OffsetFor(float aspect) {
    // A zero aspect would divide by zero below. At 0.75 the view is 15 units tall and the offset
    // 12.5; at 0.25 it is 45, taller than the picture, and the offset is held at 0.
    if (aspect <= 0) return 0;
    float o = 0.5f * (kPictureHeight - kViewWidth / aspect);
    return o > 0 ? o : 0;
}

void BGControl::Start() {
    int level = GlobalData::level();
    if (engine::SpriteRenderer* r = bg_spr.Get(); r && !sbgs.empty()) {
        // Adding 5 keeps the index positive for levels below 1: level 1 gives 0, level 6 gives 0
        // again, level 0 gives 4. The last modulo keeps it inside a list shorter than five.
        const size_t i = static_cast<size_t>(((level - 1) % 5 + 5) % 5) % sbgs.size();
        r->sprite = engine::Sprite::LoadTransient(sbgs[i]);
        const float h = r->sprite->size().y;
        const float k = h > 0 ? kPictureHeight / h : 1.0f;
        r->transform().SetLocalScale({k, k, 1});
    }
    float aspect = engine::Screen::height() > 0
                       ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                       : 0.0f;
    offset = OffsetFor(aspect);
    engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, offset, p.z});
    AddEvent(EventKey::INITMAP, [this](const EventArg& a) { InitBG(a); });
    StartCoroutine(liuxing());
}

void BGControl::InitBG(const EventArg& obj) {
    const float* d = EventArgAs<float>(obj);
    float duration = d ? *d : 0.0f;
    // World height is read before the drop because it is the tween's goal. With a duration of 2
    // the object starts 10 units lower and climbs at 5 units per second; without a payload it is
    // not lowered.
    engine::Vec3 p = transform().position();
    float y = p.y;
    transform().SetPosition({p.x, y - 5 * duration, p.z});
    engine::Tweens::MoveY(transform(), y, duration).SetEase(engine::Ease::Linear).SetLink(gameObject());
}

engine::Routine BGControl::liuxing() {
    for (;;) {
        co_await engine::WaitForSeconds(static_cast<float>(engine::VisualRandom::Range(5, 10)));
        float a = static_cast<float>(engine::VisualRandom::Range(5, 12));
        if (engine::GameObject* eff = EffTemplates::Instantiate("eff_流星")) {
            eff->transform().SetPosition({-6, a, 0});
            engine::Ref<engine::GameObject> ref(eff);
            engine::Tweens::Move(eff->transform(), {6, a - 6, 0}, 5.0f).SetEase(engine::Ease::Linear).OnComplete([ref] {
                if (engine::GameObject* g = ref.Get()) engine::Object::Destroy(g);
            });
        }
        // The pause outlasts the 5 s flight, so one meteor is gone before the next appears.
        // Launches are 12 to 16 s apart.
        co_await engine::WaitForSeconds(7.0f);
    }
}

BGControl* BGControl::Create(engine::Transform* parent) {
    engine::ConstructionScope scope;
    auto* go = engine::GameObject::Create("BG", parent);
    auto* pic = engine::GameObject::Create("bg", &go->transform());
    auto* r = pic->AddComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName("Background");
    auto* c = go->AddComponent<BGControl>();
    c->bg_spr = r;
    for (int i = 1; i <= 5; ++i) c->sbgs.push_back("sprites/bg/level_bg_" + std::to_string(i));
    return c;
}
