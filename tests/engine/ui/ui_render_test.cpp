#include <algorithm>
#include <vector>

#include "engine/render/render_system.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class UiRenderTest : public uitest::UiFixture {
protected:
    // Screen-space x extents of each command's vertices.
    static std::vector<std::pair<float, float>> Spans(const DrawList& l) {
        std::vector<std::pair<float, float>> out;
        for (auto& c : l.commands) {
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
    RenderSystem system(&backend);
    auto* panel = AddImage("panel", {0, 0}, {400, 400});
    panel->GetComponent<Image>()->color = {1, 0, 0, 1};
    auto* faded = AddImage("faded", {0, 0}, {100, 100}, &panel->transform());
    faded->GetComponent<Image>()->color = {0, 0, 1, 1};
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    // Scale 0.5: the 400-unit panel covers 200 px around the centre.
    Color c = backend.ReadPixel(270 + 90, 480);
    EXPECT_NEAR(c.r, 1, 0.02f);
    EXPECT_NEAR(backend.ReadPixel(270 + 110, 480).r, 0, 0.02f);
    Color mid = backend.ReadPixel(270, 480);  // half blue over red
    EXPECT_NEAR(mid.r, 0.5f, 0.03f);
    EXPECT_NEAR(mid.b, 0.5f, 0.03f);
    for (auto* cmd : system.drawList().Sorted()) EXPECT_GE(cmd->layer, RenderSystem::kUiLayer);

    panel->SetActive(false);
    Frame();
    EXPECT_NEAR(backend.ReadPixel(270, 480).r, 0, 0.02f);
}

TEST_F(UiRenderTest, SlicedKeepsCornersAndFilledCutsTheRect) {
    // A 64 px sprite with 16 px borders, stretched over 300 x 100 units (scale 1).
    auto sprite = Sprite::Create(TextureCache::WhitePixel(), {}, {0.5f, 0.5f});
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
    ASSERT_EQ(spans.size(), 9u);
    EXPECT_FLOAT_EQ(spans[0].first, 540 - 150);
    EXPECT_FLOAT_EQ(spans[0].second, 540 - 150 + 16);  // corner keeps its 16 px
    EXPECT_FLOAT_EQ(spans[1].second, 540 + 150 - 16);

    img->fillCenter = false;
    l.Clear();
    UiRenderer::AppendDrawCommands(l, 1920);
    EXPECT_EQ(l.commands.size(), 8u);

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

    img->SetNativeSize();
    EXPECT_EQ(RectOf(go)->size(), (Vec2{64, 64}));
}
