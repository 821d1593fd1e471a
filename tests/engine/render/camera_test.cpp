#include <gtest/gtest.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

using namespace engine;

namespace {
struct CameraCase {
    int width, height;
    float size;
    Vec3 cameraPos;
    float cameraRotation;
};
}  // namespace

TEST(Camera, WorldToScreenRoundTripsAndMatchesKnownPoints) {
    Runtime rt;
    auto* go = GameObject::Create("cam");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam);

    const CameraCase cases[] = {
        {540, 960, 9.6f, {0, 0, -10}, 0},
        {1080, 1920, 9.6f, {1.5f, -2.25f, -10}, 0},
        {600, 800, 5.0f, {0.3f, 4, -1}, 0},
        {540, 960, 9.6f, {2, 1, -10}, 30},  // a turned camera (shakes only move it; turning must still invert)
    };
    for (const auto& c : cases) {
        Screen::SetResolution(c.width, c.height);
        cam->orthographicSize = c.size;
        go->transform().SetPosition(c.cameraPos);
        go->transform().SetRotation(c.cameraRotation);
        for (Vec3 w : {Vec3{0, 0, 0}, Vec3{3.5f, -7.25f, 0}, Vec3{-5.4f, 9.6f, 2}}) {
            Vec3 s = cam->WorldToScreenPoint(w);
            EXPECT_NEAR(s.z, w.z - c.cameraPos.z, 1e-4f);
            Vec3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(back.x, w.x, 1e-3f);
            EXPECT_NEAR(back.y, w.y, 1e-3f);
            EXPECT_NEAR(back.z, w.z, 1e-3f);
        }
        if (c.cameraRotation == 0) {
            // The camera's position is the screen centre; the top edge is size units above it.
            Vec3 centre = cam->WorldToScreenPoint(c.cameraPos);
            EXPECT_NEAR(centre.x, c.width / 2.0f, 1e-3f);
            EXPECT_NEAR(centre.y, c.height / 2.0f, 1e-3f);
            Vec3 top = cam->ScreenToWorldPoint({c.width / 2.0f, static_cast<float>(c.height), 0});
            EXPECT_NEAR(top.y, c.cameraPos.y + c.size, 1e-3f);
            EXPECT_NEAR(cam->pixelsPerUnit(), c.height / (2 * c.size), 1e-4f);
        }
    }
    // Bottom-left origin: a world point below the centre has a smaller screen y.
    Screen::SetResolution(540, 960);
    go->transform().SetPosition({0, 0, -10});
    go->transform().SetRotation(0);
    cam->orthographicSize = 9.6f;
    Vec3 p = cam->WorldToScreenPoint({1, -2, 0});
    EXPECT_NEAR(p.x, 320, 1e-3f);
    EXPECT_NEAR(p.y, 380, 1e-3f);
    Screen::SetResolution(540, 960);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    Runtime rt;
    auto* a = GameObject::Create("a")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);  // untagged cameras draw but are not "main"
    auto* bGo = GameObject::Create("b");
    bGo->tag = "MainCamera";
    auto* b = bGo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), b);
    bGo->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->depth = 5;
    bGo->SetActive(true);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], b);  // lower depth first
    EXPECT_EQ(all[1], a);
}

TEST(Screen, SafeAreaInsetsShrinkFromTheirEdges) {
    Screen::SetResolution(540, 960);
    Screen::SetSafeAreaInsets({});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
    Screen::SetSafeAreaInsets({0, 34, 0, 88});  // a notch on top, a home bar below
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 34, 540, 838}));
    Screen::SetSafeAreaInsets({0, 0, 0, 5000});  // absurd insets clamp to the screen
    EXPECT_EQ(Screen::safeArea().height, 0);
    Screen::SetSafeAreaInsets({});
}
