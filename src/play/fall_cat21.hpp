#pragma once
// Fly-away of a coloured cat (tiles 21..27): three stacked layers, tail <
// body < eye. It waits, swells, flies to a waypoint and on to the HUD's goal
// counter, which counts it (CatNumAddOne); a win makes it hurry there in
// 0.75 s. Speeds in world units per second.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "src/play/fall_base.hpp"

class FallCat21 : public FallBase {
public:
    float speed1 = 5;
    float speed2 = 5;
    engine::Ref<engine::SpriteRenderer> spr_body;
    engine::Ref<engine::SpriteRenderer> spr_eye;
    engine::Ref<engine::SpriteRenderer> spr_weiba;  // the tail
    engine::Sequence quene;
    engine::Vec3 endpoint;

    static constexpr float kHurrySeconds = 0.75f;

    void Start() override;
    void OnGameComplete();
    void Hide();
};
