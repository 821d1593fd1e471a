#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/resource_meter.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/resources/resources.hpp"
#include "tests/engine/render/render_fixture.hpp"

using namespace engine;
using render_test::Rgb;
using render_test::SolidTexture;

class SpriteRenderTest : public render_test::RenderFixture {};

TEST_F(SpriteRenderTest, SpriteLandsOnTheExpectedPixels) {
    // 50 px at 50 px/unit: one unit, i.e. 50 screen pixels, centred on world (1, 2).
    AddSprite("red", SolidTexture({1, 0, 0, 1}), {1, 2, 0});
    Render();
    // World (1, 2) is screen (320, 580) from the bottom-left: (320, 380) from the top.
    EXPECT_EQ(Pixel(320, 380), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(296, 356), (Rgb{255, 0, 0}));  // just inside the top-left corner
    EXPECT_EQ(Pixel(343, 403), (Rgb{255, 0, 0}));  // just inside the bottom-right corner
    EXPECT_EQ(Pixel(293, 380), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(347, 380), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(320, 352), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(320, 408), (Rgb{0, 0, 0}));
}

TEST_F(SpriteRenderTest, TransformRotationScaleTintAndPivotApply) {
    auto* sr = AddSprite("white", SolidTexture({1, 1, 1, 1}, 20, 100), {0, 0, 0});  // 0.4 x 2 units
    sr->transform().SetLocalScale({2, 1, 1});  // scaled in its own axes first: 0.8 x 2
    sr->transform().SetRotation(90);           // then turned: 2 units across, 0.8 tall
    sr->color = {0, 1, 0, 1};
    Render();
    // Turned 90°: the 2-unit side lies along x (100 px), the 0.8-unit side along y (40 px).
    EXPECT_EQ(Pixel(270 + 45, 480), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(270 - 45, 480), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(270, 480 - 17), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(270, 480 - 23), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(270 + 55, 480), (Rgb{0, 0, 0}));

    // A pivot at the bottom-left corner puts the sprite up and to the right of its position.
    sr->transform().SetRotation(0);
    sr->transform().SetLocalScale({1, 1, 1});
    sr->sprite = Sprite::Create(sr->sprite->texture, {}, {0, 0}, 50);
    Render();
    EXPECT_EQ(Pixel(275, 480 - 95), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(265, 480 - 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(275, 485), (Rgb{0, 0, 0}));
}

TEST_F(SpriteRenderTest, SortingLayerThenOrderThenDepthThenCreation) {
    // Four overlapping squares; the one that must come out on top is asserted by colour.
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        Rgb top;  // A is red, B is blue; B is created after A
    };
    const Case cases[] = {
        {"later creation wins a full tie", "Default", 0, 0, "Default", 0, 0, {0, 0, 255}},
        {"higher order wins", "Default", 5, 0, "Default", 0, 0, {255, 0, 0}},
        {"layer beats order", "Effect", -10, 0, "Default", 100, 0, {255, 0, 0}},
        {"farther from the camera draws first", "Default", 0, -1, "Default", 0, 3, {255, 0, 0}},
        {"order beats depth", "Default", 0, 5, "Default", 1, -5, {0, 0, 255}},
    };
    for (const auto& c : cases) {
        auto* a = AddSprite("A", SolidTexture({1, 0, 0, 1}), {0, 0, c.zA});
        auto* b = AddSprite("B", SolidTexture({0, 0, 1, 1}), {0, 0, c.zB});
        a->SetSortingLayerName(c.layerA);
        a->sortingOrder = c.orderA;
        b->SetSortingLayerName(c.layerB);
        b->sortingOrder = c.orderB;
        Render();
        EXPECT_EQ(Pixel(270, 480), c.top) << c.what;
        Object::Destroy(a->gameObject());
        Object::Destroy(b->gameObject());
        Render();
    }
}

TEST_F(SpriteRenderTest, DisabledInactiveAndCulledRenderersDoNotDraw) {
    auto* sr = AddSprite("s", SolidTexture({1, 1, 1, 1}), {0, 0, 0});
    sr->SetEnabled(false);
    Render();
    EXPECT_EQ(Pixel(270, 480), (Rgb{0, 0, 0}));
    sr->SetEnabled(true);
    sr->gameObject()->SetActive(false);
    Render();
    EXPECT_EQ(Pixel(270, 480), (Rgb{0, 0, 0}));
    sr->gameObject()->SetActive(true);
    sr->gameObject()->layer = 5;
    camera->cullingMask = ~(1u << 5);
    Render();
    EXPECT_EQ(Pixel(270, 480), (Rgb{0, 0, 0}));
    camera->cullingMask = ~0u;
    sr->color = {1, 1, 1, 0.5f};  // half-transparent white over black
    Render();
    Rgb half = Pixel(270, 480);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(system->lastStats().renderers, 1);
}

TEST_F(SpriteRenderTest, MissingSpriteLogsOnceAndDrawsMagentaPlaceholder) {
    std::vector<std::string> errors;
    int token = Log::AddListener([&](std::string_view text, std::string_view, LogType type) {
        if (type == LogType::Error) errors.emplace_back(text);
    });
    auto s1 = Sprite::Load("sprites/does/not_exist");
    auto s2 = Sprite::Load("sprites/does/not_exist");
    Log::RemoveListener(token);
    ASSERT_TRUE(s1);
    EXPECT_TRUE(s1->missing);
    EXPECT_EQ(s1, s2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprites/does/not_exist"), std::string::npos) << errors[0];

    auto* go = GameObject::Create("missing");
    go->AddComponent<SpriteRenderer>(s1);
    Render();
    // The placeholder is a one-unit magenta and black checker centred on the object.
    Rgb a = Pixel(270 - 20, 480 - 20), b = Pixel(270 + 5, 480 - 20);
    EXPECT_TRUE(a == (Rgb{255, 0, 255}) || b == (Rgb{255, 0, 255})) << a << " " << b;
}

TEST_F(SpriteRenderTest, BakedBallArtLoadsWithItsManifestPivot) {
    std::filesystem::path gen = HEXPOP_GEN_ASSETS;
    if (!std::filesystem::exists(gen / "sprites/ball/ball_1.png")) GTEST_SKIP() << "art not baked in " << gen;
    Resources::SetRoots({gen});
    Sprite::ClearCache();
    auto s = Sprite::Load("sprites/ball/ball_1");
    ASSERT_FALSE(s->missing);
    EXPECT_EQ(s->rect.width, 128);
    EXPECT_FLOAT_EQ(s->size().x, 1.28f);
    EXPECT_FLOAT_EQ(s->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(s->pivot.y, 0.5f);
    Resources::SetRoots({});
    Sprite::ClearCache();
}

TEST_F(SpriteRenderTest, TransientSpritesAreFreedOnceNobodyHoldsThem) {
    std::filesystem::path gen = HEXPOP_GEN_ASSETS;
    if (!std::filesystem::exists(gen / "sprites/ball/ball_1.png")) GTEST_SKIP() << "art not baked in " << gen;
    Resources::SetRoots({gen});
    Sprite::ClearCache();
    auto kept = Sprite::Load("sprites/ball/ball_2");  // an ordinary sprite stays for the process
    auto big = Sprite::LoadTransient("sprites/ball/ball_1");
    const TextureId first = big->texture;
    EXPECT_EQ(Sprite::LoadTransient("sprites/ball/ball_1"), big);  // cached while held
    EXPECT_EQ(Sprite::ReleaseUnused(), 0u);
    ASSERT_NE(TextureCache::Get(first), nullptr);

    big.reset();
    kept.reset();
    EXPECT_EQ(Sprite::ReleaseUnused(), 1u);
    EXPECT_EQ(TextureCache::Get(first), nullptr);
    EXPECT_FALSE(Sprite::Load("sprites/ball/ball_2")->missing);
    auto again = Sprite::LoadTransient("sprites/ball/ball_1");  // decoded anew
    EXPECT_FALSE(again->missing);
    EXPECT_NE(again->texture, first);
    EXPECT_NE(TextureCache::Get(again->texture), nullptr);
    Resources::SetRoots({});
    Sprite::ClearCache();
}

TEST_F(SpriteRenderTest, ClipRectsAndAdditiveBlendingInTheSoftwareBackend) {
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    int token = RenderSystem::AddContributor([](DrawList& l, const RenderViewport&) {
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // A red panel clipped to its left half, as a scroll view would be.
        l.PushClip(100, 100, 50, 100);
        const Vec2 panel[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
        l.AddQuad(panel, uv, {1, 0, 0, 1}, TextureCache::WhitePixel(), RenderSystem::kUiLayer, 0);
        l.PopClip();
        // A half-bright green glow added on top of the grey background.
        const Vec2 glow[4] = {{300, 100}, {400, 100}, {400, 200}, {300, 200}};
        l.AddQuad(glow, uv, {0, 1, 0, 0.5f}, TextureCache::WhitePixel(), RenderSystem::kUiLayer, 1,
                  BlendMode::Additive);
    });
    Render();
    RenderSystem::RemoveContributor(token);
    EXPECT_EQ(Pixel(120, 150), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(180, 150), (Rgb{51, 51, 51}));  // clipped away
    Rgb added = Pixel(350, 150);
    EXPECT_EQ(added.r, 51);
    EXPECT_NEAR(added.g, 51 + 128, 2);
}

// Text lines make and release textures all session long: a released texture
// must leave nothing behind (the cache once kept a record and its name per
// id for ever), and its id must never name another picture.
TEST(TextureCacheTest, ReleasedTexturesLeaveNoRecordAndTheirIdsStayDead) {
    const uint8_t px[4] = {255, 255, 255, 255};
    const std::string name(200, 't');
    const TextureId first = TextureCache::CreateRgba(name, 1, 1, px);
    TextureCache::Release(first);
    const size_t live = TextureCache::liveCount();
    const int64_t heapBefore = ResourceMeter::Now().heapBytes;
    for (int i = 0; i < 20000; ++i) TextureCache::Release(TextureCache::CreateRgba(name, 1, 1, px));
    const int64_t heapAfter = ResourceMeter::Now().heapBytes;
    EXPECT_EQ(TextureCache::liveCount(), live);
    if (heapBefore >= 0 && heapAfter >= 0) {  // 20,000 kept records with their names would be over 4 MB
        EXPECT_LT(heapAfter - heapBefore, 512 * 1024);
    }
    EXPECT_EQ(TextureCache::Get(first), nullptr);
    const TextureId next = TextureCache::CreateRgba(name, 1, 1, px);
    EXPECT_GT(next, first);
    TextureCache::Release(next);
}
