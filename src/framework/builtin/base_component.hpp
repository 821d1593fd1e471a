#pragma once
// The application framework's base: pause and resume of the game loop (the
// game clock stops; real-time work goes on) and the game speed.
#include "src/framework/framework_component.hpp"

class BaseComponent : public FrameworkComponent {
public:
    bool IsGamePaused() const { return paused_; }
    void PauseGame();
    void ResumeGame();
    float GameSpeed() const { return speed_; }
    void SetGameSpeed(float speed);
    void ResetNormalGameSpeed() { SetGameSpeed(1.0f); }

private:
    bool paused_ = false;
    float speed_ = 1.0f;
};
