#pragma once
// Fly-away of a collected gem (tile 19). Speeds in world units per second.
#include "src/play/fall_base.hpp"

class FallCat19 : public FallBase {
public:
    float speed1 = 5;
    float speed2 = 7;
};
