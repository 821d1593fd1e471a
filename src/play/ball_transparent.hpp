#pragma once
// The transparent (bubble) ball, tile 8. Its collider is a trigger: shots and
// the aiming ray pass into it, and a shot ball or the bottom edge entering it
// asks the level controller to burst it.
#include "engine/ui/animator.hpp"
#include "src/play/ball_base.hpp"

class Ball_透明 : public Ball_Base {
public:
    // Cycle-offset parameter of the pulse state of `ani`.
    static constexpr const char* kOffsetParameter = "Offset";

    engine::Ref<engine::ui::Animator> ani;  // the template's pulse animator

    // Starts the pulse at a random point of its cycle, so that bubbles do not pulse in step.
    void Start() override;
    // A collider tagged "bullet" or "Finish" entering raises MapCellEmpty at
    // the end of the frame; the payload is an engine::Ref<Ball_透明> to this
    // ball (null by then if the ball was destroyed in the meantime).
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
