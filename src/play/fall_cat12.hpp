#pragma once
// Fly-away of a plain cat (tiles 12 and 13, and the cat freed from a cage):
// it grows a little, flies to a waypoint, then to the HUD's goal counter,
// where it settles at a size still easy to see and is counted (CatNumAddOne). A win makes it hurry there in
// 0.75 s. Speeds in world units per second.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "src/play/fall_base.hpp"

class FallCat12 : public FallBase {
public:
    float speed1 = 5;
    float speed2 = 7;
    float fly_delay = 0;  // seconds before the flight to the waypoint
    std::vector<engine::Ref<engine::SpriteRenderer>> sprs;
    engine::Sequence quene;
    engine::Vec3 endpoint;

    static constexpr float kHurrySeconds = 0.75f;
    static constexpr float kFlightScale = 1.1f;    // while flying (1: as on the board)
    static constexpr float kArrivalScale = 0.85f;  // at the goal counter

    void Start() override;
    void OnGameComplete();
    // Counts the cat and removes it.
    void Hide();
};
