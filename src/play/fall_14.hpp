#pragma once
// Fly-away of the evil ball (tile 14) after its third meal: after 0.2 s it
// drifts off the left edge at 1.1 units per second, a little up or down,
// then goes.
#include "src/play/fall_base.hpp"

class Fall14 : public FallBase {
public:
    static constexpr float kDelay = 0.2f;
    static constexpr float kSpeed = 1.1f;  // world units per second
    static constexpr float kExitX = -10.0f;

    void Start() override;
    void Hide();
};
