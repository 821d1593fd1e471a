#pragma once
// The evil ball, tile 14: a face that eats the balls shot next to it. The
// template sets the three faces, the mouth `hl` and the fly-away template.
#include <string>
#include <string_view>

#include "engine/routine/routine.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/play/ball_base.hpp"

class Ball_Evil : public Ball_Base {
public:
    // Face names accepted by ShowFace.
    static constexpr std::string_view kFaceNormal = "normal";
    static constexpr std::string_view kFaceEat = "eat";
    static constexpr std::string_view kFaceDead = "dead";

    int count = 0;                             // balls eaten so far
    engine::SpritePtr nomol_spr;               // normal face
    engine::SpritePtr eat_spr;                 // eating face
    engine::SpritePtr dead_spr;                // picture left behind when it dies
    std::string fall_14;                       // template path of the fly-away object
    engine::Transform* hl = nullptr;           // the mouth, parent of eaten balls; a child of this object
    engine::Ref<engine::SpriteRenderer> face;  // renderer showing the current face

    // Shows the named face ("normal", "eat" or "dead") on `face`. An unknown
    // name, or a face the template did not set, changes nothing and returns
    // false with a warning.
    bool ShowFace(std::string_view name);

    // Seconds of one meal; the dying picture's delay, shrink and fade.
    static constexpr float kEatSeconds = 0.5f;
    static constexpr float kEatenScale = 0.2f;
    static constexpr int kEatenOrderRaise = 5;
    static constexpr float kDeadDelay = 1.0f, kDeadSeconds = 1.0f, kDeadScale = 0.5f;

    // Draws `ball` into the mouth (0.5 s) and counts it. The routine may run
    // nested in another behaviour's routine: it holds handles, not this
    // object, so the evil ball or the ball may vanish meanwhile.
    engine::Routine Eat(engine::GameObject* ball);
    // Leaves the board flying (a copy of fall_14 at its position).
    void FlyAway();
    // Leaves a picture of its dying face that shrinks and fades, then goes.
    void Dead();

private:
    static engine::Routine EatRoutine(engine::Ref<Ball_Evil> self, engine::Ref<engine::GameObject> ball);
};
