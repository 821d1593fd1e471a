/*
 * Stepping the Runtime by a constant rather than by a clock turns a frame count into a time, so
 * Frames(30) advances 0.5 s and tests can expect exact values.
 */
#pragma once
// A fresh Runtime per test, frames of exactly 1/60 s, and a colour-carrying component.
#include <gtest/gtest.h>

#include "engine/app/runtime.hpp"
#include "engine/core/color_carrier.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tweens.hpp"

namespace tween_test {

inline constexpr double kFrame = 1.0 / 60.0;

class Tint : public engine::Component, public engine::ColorCarrier {
public:
    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color c) override { color = c; }
    engine::Color color = engine::Color::White();
};

class TweenTest : public ::testing::Test {
protected:
    // The echo switch is static and outlives the fixture, so the destructor turns it back on for
    // later tests in the same process.
    TweenTest() { engine::Log::SetEcho(false); }
    ~TweenTest() override { engine::Log::SetEcho(true); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    engine::GameObject* Make(const char* name = "obj") { return engine::GameObject::Create(name); }

    engine::Runtime rt;
};

}  // namespace tween_test
