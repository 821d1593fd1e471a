/*
 * Gives render tests a small world to draw in and a way to read the picture back. SetUp ties a
 * screen, a software backend and a render system of one size to a runtime with one camera; a test
 * then adds sprites, runs a frame and compares pixels as integers.
 */
#pragma once
// A runtime with a software-rendered 540x960 target and a main camera showing
// 10.8 x 19.2 world units (50 px per unit), centred on the origin.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"

namespace render_test {

inline engine::TextureId SolidTexture(engine::Color c, int w = 50, int h = 50) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // The cast cuts off the fraction, so a channel of 0.5 is stored as 127, while ToRgb rounds
        // the same value to 128. Channels must lie within 0..1 to fit a byte.
        px[i] = static_cast<uint8_t>(c.r * 255);
        px[i + 1] = static_cast<uint8_t>(c.g * 255);
        px[i + 2] = static_cast<uint8_t>(c.b * 255);
        px[i + 3] = static_cast<uint8_t>(c.a * 255);
    }
    return engine::TextureCache::CreateRgba("solid", w, h, px.data());
}

// Colour channels as 0..255 integers, for readable failures.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Rgb& c) {
        return o << "(" << c.r << "," << c.g << "," << c.b << ")";
    }
};
inline Rgb ToRgb(engine::Color c) {
    // Adding a half before the cast rounds to the nearest integer: 0.5 gives 127.5 + 0.5 = 128.
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Screen::SetResolution(540, 960);
        engine::Screen::SetSafeAreaInsets({});
        backend = std::make_unique<engine::SoftwareBackend>(540, 960);
        system = std::make_unique<engine::RenderSystem>(backend.get());
        auto* camGo = engine::GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform().SetPosition({0, 0, -10});
        camera = camGo->AddComponent<engine::Camera>();
        // Half the visible height: 2 * 9.6 = 19.2 units over 960 pixels gives the 50 pixels per
        // unit.
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = engine::Color::Black();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // With the default ppu, a default SolidTexture of 50 pixels covers one world unit.
    engine::SpriteRenderer* AddSprite(const char* name, engine::TextureId tex, engine::Vec3 pos, float ppu = 50) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(pos);
        return go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, ppu));
    }
    // Counts y down from the top, so world (x, y) is found at (270 + 50x, 480 - 50y).
    Rgb Pixel(int x, int yTop) const { return ToRgb(backend->ReadPixel(x, yTop)); }
    void Render() { rt.Frame(1.0 / 60); }

    // Members are destroyed in reverse order: the render system goes before the backend it points
    // to, and the runtime goes last.
    engine::Runtime rt;
    std::unique_ptr<engine::SoftwareBackend> backend;
    std::unique_ptr<engine::RenderSystem> system;
    engine::Camera* camera = nullptr;
};

}  // namespace render_test
