#pragma once
// The shots-left number in the last shots of a stage: at kWarnAt shots or
// fewer it turns red and pulses (its scale swinging between 1 and
// 1 + kPulseGrow, kPulseHz times a second, from its pivot); when shots are
// added again (the out-of-balls offer's five) it takes back its own colour
// and size. Turning red plays the last-balls warning sound. It sits on the
// number's object, and is presentation only.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class ShotsLeftWarning : public engine::Behaviour {
public:
    static constexpr int kWarnAt = 3;
    static constexpr float kPulseHz = 1.6f;
    static constexpr float kPulseGrow = 0.22f;
    static constexpr engine::Color kWarnColor{1.0f, 0.25f, 0.22f, 1.0f};

    // The number now shown.
    void SetShots(int shots);
    bool warning() const { return warning_; }
    void Update() override;

private:
    void Apply();
    bool warning_ = false;
    bool haveOwn_ = false;
    engine::Color ownColor_;
    float phase_ = 0;  // seconds into the pulse
};
