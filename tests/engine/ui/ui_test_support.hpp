#pragma once
// Shared set-up of the UI tests: a Runtime, a 1080x1920 screen, a canvas, and
// helpers to feed pointer input one frame at a time.
#include <gtest/gtest.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::Screen::SetResolution(1080, 1920);
        canvasGo = engine::ui::CreateCanvas();
        canvas = canvasGo->GetComponent<engine::ui::Canvas>();
    }
    void TearDown() override { engine::Input::Reset(); }

    // An image of `size` at `pos` (canvas units, from the canvas centre).
    engine::GameObject* AddImage(const char* name, engine::Vec2 pos, engine::Vec2 size,
                                 engine::Transform* parent = nullptr) {
        auto* go = engine::ui::CreateUiObject(name, parent ? parent : &canvasGo->transform(), size, pos);
        go->AddComponent<engine::ui::Image>();
        return go;
    }
    void Frame() { rt.Frame(1.0 / 60); }
    void Down(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        Frame();
    }
    void Move(engine::Vec2 p) {
        engine::Input::PointerMove(p);
        Frame();
    }
    void Up(engine::Vec2 p) {
        engine::Input::PointerUp(p);
        Frame();
    }
    void Tap(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        engine::Input::PointerUp(p);
        Frame();
    }

    engine::Runtime rt;
    engine::GameObject* canvasGo = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace uitest
