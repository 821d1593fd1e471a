#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/render_system.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class UiRenderTest : public uitest::UiFixture {
protected:
    // Screen-space x extents of each command's vertices.
    static std::vector<std::pair<float, float>> Spans(const DrawList& l) {
        // One entry per command in list order, so spans[i] belongs to commands[i].
        std::vector<std::pair<float, float>> out;
        for (auto& c : l.commands) {
            // The bounds start inverted so that the first vertex replaces both.
            float lo = 1e9f, hi = -1e9f;
            for (uint32_t i = 0; i < c.vertexCount; ++i) {
                lo = std::min(lo, l.vertices[c.firstVertex + i].pos.x);
                hi = std::max(hi, l.vertices[c.firstVertex + i].pos.x);
            }
            out.push_back({lo, hi});
        }
        return out;
    }
};

}  // namespace

TEST_F(UiRenderTest, CanvasDrawsThroughTheRenderSystemAboveTheWorld) {
    Screen::SetResolution(540, 960);
    SoftwareBackend backend(540, 960);
    ASSERT_TRUE(backend.ok());
    // Declared after the backend whose address it takes, so it is destroyed first.
    RenderSystem system(&backend);
    auto* panel = AddImage("panel", {0, 0}, {400, 400});
    panel->GetComponent<Image>()->color = {1, 0, 0, 1};
    // A child centred on the panel: 100 units at scale 0.5 cover x 245 to 295, so the sample at
    // 270 hits both images and the one at 360 only the panel.
    auto* faded = AddImage("faded", {0, 0}, {100, 100}, &panel->transform());
    faded->GetComponent<Image>()->color = {0, 0, 1, 1};
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    // Scale 0.5: the 400-unit panel covers 200 px around the centre.
    Color c = backend.ReadPixel(270 + 90, 480);
    // The panel spans 270 - 100 to 270 + 100, so x 360 is red and x 380 already lies outside it.
    EXPECT_NEAR(c.r, 1, 0.02f);
    EXPECT_NEAR(backend.ReadPixel(270 + 110, 480).r, 0, 0.02f);
    Color mid = backend.ReadPixel(270, 480);  // half blue over red
    EXPECT_NEAR(mid.r, 0.5f, 0.03f);
    EXPECT_NEAR(mid.b, 0.5f, 0.03f);
    for (auto* cmd : system.drawList().Sorted()) EXPECT_GE(cmd->layer, RenderSystem::kUiLayer);

    // Switching off the parent must remove the child as well.
    panel->SetActive(false);
    Frame();
    EXPECT_NEAR(backend.ReadPixel(270, 480).r, 0, 0.02f);
}

TEST_F(UiRenderTest, SlicedKeepsCornersAndFilledCutsTheRect) {
    // A 64 px sprite with 16 px borders, stretched over 300 x 100 units (scale 1).
    auto sprite = Sprite::Create(TextureCache::WhitePixel(), {}, {0.5f, 0.5f});
    // A copy, so that rect and border can be set without touching the sprite Create returned.
    auto big = std::make_shared<Sprite>(*sprite);
    big->rect = {0, 0, 64, 64};
    big->border = {16, 16, 16, 16};
    auto* go = AddImage("frame", {0, 0}, {300, 100});
    auto* img = go->GetComponent<Image>();
    img->SetSprite(big);
    img->type = ImageType::Sliced;
    DrawList l;
    UiRenderer::AppendDrawCommands(l, 1920);
    auto spans = Spans(l);
    // Two borders cut each axis in three, giving 3 x 3 cells. The first runs from x 390 to 406,
    // the second ends at 674.
    ASSERT_EQ(spans.size(), 9u);
    EXPECT_FLOAT_EQ(spans[0].first, 540 - 150);
    EXPECT_FLOAT_EQ(spans[0].second, 540 - 150 + 16);  // corner keeps its 16 px
    EXPECT_FLOAT_EQ(spans[1].second, 540 + 150 - 16);

    img->fillCenter = false;
    // AppendDrawCommands adds to the list; without the clear the next count would be 9 + 8 = 17.
    l.Clear();
    UiRenderer::AppendDrawCommands(l, 1920);
    EXPECT_EQ(l.commands.size(), 8u);

    // Filled ignores the borders and gives one command. A quarter of 300 is 75, so filling from
    // the right leaves x 615 to 690.
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = 1;  // from the right
    img->SetFillAmount(0.25f);
    l.Clear();
    UiRenderer::AppendDrawCommands(l, 1920);
    spans = Spans(l);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_FLOAT_EQ(spans[0].first, 540 + 150 - 75);
    EXPECT_FLOAT_EQ(spans[0].second, 540 + 150);

    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 0;
    img->SetFillAmount(0.5f);  // clockwise from the bottom: the left half
    l.Clear();
    UiRenderer::AppendDrawCommands(l, 1920);
    spans = Spans(l);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].first, 540 - 150, 1e-3f);
    EXPECT_NEAR(spans[0].second, 540, 1e-3f);

    // The rect takes the sprite's 64 x 64 in place of 300 x 100.
    img->SetNativeSize();
    EXPECT_EQ(RectOf(go)->size(), (Vec2{64, 64}));
}

// A dialog popping in scales its 9-slice through every size: at none may the
// software renderer leave a row or column of the rectangle undrawn between
// two pieces (their edges are cut from shared pixel boundaries).
TEST_F(UiRenderTest, SlicedCoversItsRectangleWithoutSeamsAtAnyScale) {
    Screen::SetResolution(540, 960);  // canvas scale 0.5
    SoftwareBackend backend(540, 960);
    ASSERT_TRUE(backend.ok());
    RenderSystem system(&backend);
    std::vector<uint8_t> white(48 * 48 * 4, 255);
    TextureId tex = TextureCache::CreateRgba("slice_white", 48, 48, white.data());
    auto sprite = std::make_shared<Sprite>(*Sprite::Create(tex, {0, 0, 48, 48}));
    sprite->border = {16, 16, 16, 16};
    auto* pop = CreateUiObject("pop", &canvasGo->transform(), {10, 10}, {13.3f, -7.7f});
    auto* go = AddImage("dialog", {0.7f, 0.3f}, {613, 377}, &pop->transform());
    auto* img = go->GetComponent<Image>();
    img->SetSprite(sprite);
    img->type = ImageType::Sliced;
    const Vec2 centre{270 + (13.3f + 0.7f) * 0.5f, 480 + (7.7f - 0.3f) * 0.5f};  // pixels, y down
    for (float scale : {0.05f, 0.1f, 0.17f, 0.23f, 0.333f, 0.41f, 0.5f, 0.57f, 0.618f, 0.7f, 0.77f, 0.83f, 0.9f, 0.95f,
                        0.99f, 1.0f, 1.03f, 1.1f}) {
        pop->transform().SetLocalScale({scale, scale, 1});
        Frame();
        // Pixels whose centre lies a pixel inside the rectangle's edges.
        const float hw = 613 * 0.5f * 0.5f * scale, hh = 377 * 0.5f * 0.5f * scale;
        int gaps = 0;
        for (int y = static_cast<int>(std::ceil(centre.y - hh + 1)); y + 0.5f < centre.y + hh - 1; ++y)
            for (int x = static_cast<int>(std::ceil(centre.x - hw + 1)); x + 0.5f < centre.x + hw - 1; ++x)
                if (backend.ReadPixel(x, y).r < 0.99f) ++gaps;
        EXPECT_EQ(gaps, 0) << "scale " << scale;
    }
    TextureCache::Release(tex);
}

// What the walk hands each graphic: the world map composed down the tree (the
// same as each transform's own), group alphas multiplied (or restarted by
// ignoreParentGroups), and nothing of disabled, inactive or dying parts.
TEST_F(UiRenderTest, WalkComposesMatricesGroupsMasksAndSkipsWhatIsOff) {
    Screen::SetResolution(540, 960);
    auto* panel = AddImage("panel", {100, 50}, {400, 300});
    panel->transform().SetLocalRotation(30);
    // Uneven scale above a rotated child gives a sheared map, which separate position, rotation
    // and scale values could not hold. The corners below match only if full matrices are
    // multiplied.
    panel->transform().SetLocalScale({1.5f, 0.75f, 1});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = AddImage("inner", {-40, 20}, {80, 60}, &panel->transform());
    inner->transform().SetLocalRotation(-75);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* own = AddImage("own", {40, -20}, {50, 50}, &panel->transform());
    auto* ownGroup = own->AddComponent<CanvasGroup>();
    ownGroup->alpha = 0.8f;
    // The group starts afresh at 0.8 instead of 0.5 * 0.8 = 0.4.
    ownGroup->ignoreParentGroups = true;
    auto* masked = AddImage("masked", {0, -300}, {200, 100});
    masked->AddComponent<Mask>()->showMaskGraphic = false;
    // Twice as wide as the mask, so its sides must be cut.
    auto* clippedChild = AddImage("clipped", {0, 0}, {400, 40}, &masked->transform());
    auto* off = AddImage("off", {0, 0}, {10, 10});
    off->GetComponent<Image>()->SetEnabled(false);
    auto* hidden = AddImage("hidden", {0, 0}, {10, 10}, &panel->transform());
    hidden->SetActive(false);
    auto* dying = AddImage("dying", {0, 0}, {10, 10}, &panel->transform());
    // No frame runs between this call and the walk, so the walk is tested on the state right after
    // Destroy.
    Object::Destroy(dying);

    DrawList list;
    // This test runs no frame, so layout is brought up to date by hand before the walk.
    UiRenderer::UpdateLayout();
    UiRenderer::AppendDrawCommands(list, 960);
    // Drawn: panel, inner, own and the masked child (not the mask's own image).
    ASSERT_EQ(list.commands.size(), 4u);
    // Listed in draw order: a parent before its children, siblings as they were added. The alpha
    // of inner is 0.5 * 0.5 = 0.25.
    struct Want {
        GameObject* go;
        float alpha;
        bool clip;
    } wants[] = {{panel, 0.5f, false}, {inner, 0.25f, false}, {own, 0.8f, false}, {clippedChild, 1, true}};
    for (size_t i = 0; i < 4; ++i) {
        const DrawCommand& c = list.commands[i];
        SCOPED_TRACE(wants[i].go->name);
        EXPECT_EQ(c.clip, wants[i].clip);
        Vec2 corners[4];
        RectOf(wants[i].go)->GetWorldCorners(corners);
        // Quad vertices 0, 1, 2 are the top-left, top-right and bottom-right corners.
        const Vec2 expect[3] = {corners[1], corners[2], corners[3]};
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& v = list.vertices[c.firstVertex + k];
            // Exact comparison on purpose: the composed map must give the very same floats as the
            // transform. Only y is turned over, since world y grows upwards and draw y downwards.
            EXPECT_EQ(v.pos.x, expect[k].x);
            EXPECT_EQ(v.pos.y, 960 - expect[k].y);
            EXPECT_FLOAT_EQ(v.color.a, wants[i].alpha);
        }
    }
    Vec2 m[4];
    RectOf(masked)->GetWorldCorners(m);
    // Entry 2 of clipRect is the width: 200 units at scale 0.5 make 100 px, while the child alone
    // would cover 200.
    EXPECT_FLOAT_EQ(list.commands[3].clipRect[2], m[2].x - m[0].x) << "clipped to the mask's width";
}
