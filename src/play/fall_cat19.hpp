#pragma once
// Fly-away of a collected gem (tile 19): it swells, flies to a waypoint and
// on to the HUD's goal counter, which counts it (CatNumAddOne). Speeds in
// world units per second.
#include "engine/tween/tween.hpp"
#include "src/play/fall_base.hpp"

class FallCat19 : public FallBase {
public:
    float speed1 = 5;
    float speed2 = 7;

    void Start() override;

private:
    engine::Sequence quene_;
};
