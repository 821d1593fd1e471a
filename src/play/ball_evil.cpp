/*
 * Runs the evil ball's faces, meals and two ways of leaving. Eat pulls a ball into the mouth with
 * tweens while the eating face shows, then raises `count`. FlyAway and Dead each leave a separate
 * object behind and do not destroy this one, so removing it is up to the caller.
 */
#include "src/play/ball_evil.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tweens.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"

bool Ball_Evil::ShowFace(std::string_view name) {
    engine::SpritePtr sprite;
    if (name == kFaceNormal) sprite = nomol_spr;
    else if (name == kFaceEat) sprite = eat_spr;
    else if (name == kFaceDead) sprite = dead_spr;
    auto* renderer = face.Get();
    if (!sprite || !renderer) {
        ZelDebug::LogWarning(fmt::format("Ball_Evil: no face \"{}\" to show (faces: normal, eat, dead)", name));
        return false;
    }
    renderer->sprite = std::move(sprite);
    return true;
}

// Both pointers become handles here, before the routine first runs; a member coroutine would keep
// a raw this across the wait.
engine::Routine Ball_Evil::Eat(engine::GameObject* ball) { return EatRoutine(this, ball); }

engine::Routine Ball_Evil::EatRoutine(engine::Ref<Ball_Evil> self, engine::Ref<engine::GameObject> ball) {
    if (!self || !ball || !self->hl) co_return;
    for (engine::SpriteRenderer* sr : ball->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->sortingOrder += kEatenOrderRaise;  // drawn over the evil ball
    self->ShowFace(kFaceEat);
    // From here on the ball is only a picture and must not collide on its way to the mouth.
    if (auto* collider = ball->GetComponent<engine::CircleCollider2D>()) collider->SetEnabled(false);
    engine::Transform& t = ball->transform();
    // Keeps the world position, so the ball does not jump and the move to local zero starts from
    // where it was.
    t.SetParent(self->hl, true);
    engine::Tweens::LocalMove(t, {0, 0, 0}, kEatSeconds).SetLink(ball.Get());
    engine::Tweens::Scale(t, kEatenScale, kEatSeconds).SetLink(ball.Get()).OnComplete([self] {
        if (self) self->ShowFace(kFaceNormal);
    });
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_恶魔球吃球);
    // The count rises only after the full 0.5 s, so a caller that awaits the meal reads the new
    // value afterwards.
    co_await engine::WaitForSeconds{kEatSeconds};
    if (self) self->count += 1;
}

void Ball_Evil::FlyAway() {
    ZelDebug::Log("FlyAway()");
    if (!fall_14.empty()) engine::Resources::Instantiate(fall_14, transform().position());
}

void Ball_Evil::Dead() {
    auto* go = engine::GameObject::Create("evil_dead");
    // The new object has no parent, so it takes the face's world scale as its local one.
    go->transform().SetPosition(transform().position());
    // The picture stands where the face stood, at its size.
    if (face) go->transform().SetLocalScale(face->transform().lossyScale());
    auto* sr = go->AddComponent<engine::SpriteRenderer>(dead_spr);
    if (face) {
        sr->SetSortingLayerName(face->sortingLayerName());
        sr->sortingOrder = face->sortingOrder;
    }
    // Relative to the scale just set: a face at scale 0.8 shrinks to 0.4.
    const engine::Vec3 shrunk = go->transform().localScale() * kDeadScale;
    engine::Tweens::Scale(go->transform(), shrunk, kDeadSeconds).SetDelay(kDeadDelay).SetLink(go);
    engine::Ref<engine::GameObject> ref = go;
    // Delay and fade take 1 s each, so the picture is destroyed 2 s after Dead, in step with the
    // end of the shrink.
    engine::Tweens::Fade(*sr, 0, kDeadSeconds).SetDelay(kDeadDelay).SetLink(go).OnComplete([ref] {
        engine::Object::Destroy(ref.Get());
    });
}
