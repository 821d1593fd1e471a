#pragma once
// A dead line: a board ball (tag "ball") that enters its trigger or runs into
// it asks the level controller, at the end of the frame, to remove the ball
// there and everything that loses its hold. Added at run time to the dead
// line below the board, and on a swinging board to its top and side edges.
#include "engine/core/component.hpp"

class DeadLine : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Touched(engine::Collider2D* other);
};
