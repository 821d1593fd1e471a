// Redrawing only what changed must give the very pixels of a full redraw:
// the window's software way shows the same picture as the headless renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/damage_tracker.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_draw_executor.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/window_backend.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;

// A texture whose colour and alpha vary across it, so every way of scaling shows.
TextureId GradientTexture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The ramp runs from 0 at the left edge to 255 at the right: with w = 64, x = 32 gives
            // 32 * 255 / 63 = 129. The max keeps a texture one pixel wide from dividing by zero.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
            // Alpha stays within 128 to 255, so no pixel vanishes. It climbs along the diagonals
            // and drops back: x + y = 127 gives 255, x + y = 128 gives 128 again.
            p[3] = static_cast<uint8_t>(128 + (x + y) % 128);
        }
    return TextureCache::CreateRgba("gradient", w, h, px.data());
}

// Everything that reaches SDL in its own way: a stretched background, scaled,
// turned, mirrored and additive sprites, moving particles (quads SDL turns
// into copies), a line, a nine-sliced panel, text, and a clipped panel.
struct RedrawScene {
    Runtime rt;
    RenderSystem rs{nullptr};
    std::vector<Transform*> movers;
    explicit RedrawScene(bool withUi = true, bool turnSome = true) {
        Log::SetEcho(false);
        Random::Seed(11);
        Screen::SetResolution(kW, kH);
        auto* cam = GameObject::Create("cam");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = Color::FromBytes(24, 32, 58);
        auto* bg = GameObject::Create("bg")->AddComponent<SpriteRenderer>(
            Sprite::Create(GradientTexture(90, 160), {}, {0.5f, 0.5f}, 7.3f));
        bg->sortingOrder = -10;
        SpritePtr ball = Sprite::Create(GradientTexture(64, 64));
        SpritePtr glow = Sprite::Create(TextureCache::SoftGlow(48));
        for (int i = 0; i < 40; ++i) {
            auto* go = GameObject::Create("s");
            go->transform().SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0});
            float s = Random::Range(0.37f, 1.9f);
            go->transform().SetLocalScale({s, s * Random::Range(0.8f, 1.2f), 1});
            if (turnSome && i % 7 == 3) go->transform().SetRotation(Random::Range(5.0f, 80.0f));
            auto* sr = go->AddComponent<SpriteRenderer>(i % 3 ? ball : glow);
            sr->flipX = i % 5 == 1;
            sr->flipY = i % 11 == 2;
            sr->blend = i % 4 == 0 ? BlendMode::Additive : BlendMode::Alpha;
            sr->color = {Random::Range(0.5f, 1.0f), Random::Range(0.5f, 1.0f), 1, Random::Range(0.6f, 1.0f)};
            sr->sortingOrder = i % 3;
            if (i % 6 == 0) movers.push_back(&go->transform());
        }
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->sprite = glow;
        ps->transform().SetPosition({0.3f, -1.7f, 0});
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = {1, 3};
        ps->main.startSize = {0.15f, 0.6f};
        ps->emission.rateOverTime = 60;
        ps->sizeOverLifetime.enabled = true;
        ps->sortingOrder = 5;
        auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
        line->SetPositions(std::vector<Vec3>{{0.0f, -1.9f, 0}, {5.25f, 0.35f, 0}, {3.3f, 1.7f, 0}});
        line->SetWidth(0.22f, 0.08f);
        line->startColor = {1, 1, 1, 0.95f};
        line->endColor = {1, 1, 1, 0.25f};
        if (withUi) BuildUi();
        rt.Frame(1.0 / 60);
    }
    static void BuildUi() {
        auto* canvas = ui::CreateCanvas("Canvas");
        auto* panel = ui::CreateUiObject("panel", &canvas->transform(), {700, 420}, {0, -560});
        auto* img = panel->AddComponent<ui::Image>();
        auto sliced = std::make_shared<Sprite>(*Sprite::Create(GradientTexture(40, 40)));
        sliced->border = {12, 12, 12, 12};
        img->SetSprite(sliced);
        img->type = ui::ImageType::Sliced;
        auto* t = ui::CreateUiObject("label", &panel->transform(), {600, 80}, {0, 120})->AddComponent<ui::Text>();
        t->text = "Score 1,234";
        t->fontSize = 44;
        t->alignment = ui::TextAnchor::MiddleCenter;
        auto* clip = ui::CreateUiObject("clip", &canvas->transform(), {300, 160}, {-250, 700});
        clip->AddComponent<ui::Image>()->color = {0.2f, 0.6f, 0.3f, 0.8f};
        clip->AddComponent<ui::RectMask2D>();
        auto* inner = ui::CreateUiObject("inner", &clip->transform(), {500, 300}, {60, -40});
        inner->AddComponent<ui::Image>()->SetSprite(sliced);
    }
    // Moves a few sprites and lets the particles fly.
    void Step(int frame) {
        for (size_t i = 0; i < movers.size(); ++i) {
            Vec3 p = movers[i]->position();
            movers[i]->SetPosition({p.x + 0.13f * std::sin(frame * 0.3f + static_cast<float>(i)), p.y - 0.07f, 0});
        }
        rt.Frame(1.0 / 60);
    }
    const DrawList& list() { return rs.drawList(); }
    Color clear() { return rs.clearColor(); }
};

// Pixels that differ between two frames of the same size.
int Differences(const SDL_Surface* a, const SDL_Surface* b, int ox = 0, int oy = 0) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + (y + oy) * b->pitch) + ox;
        for (int x = 0; x < a->w; ++x) n += (ra[x] & 0xffffff) != (rb[x] & 0xffffff);
    }
    return n;
}

}  // namespace

TEST(PartialRedraw, RegionsOfChangedTilesGiveThePixelsOfAFullRedraw) {
    RedrawScene s;
    SoftwareBackend partial(kW, kH), full(kW, kH), sdlOwn(kW, kH);
    sdlOwn.executor().prescaleCopies = false;  // SDL's own scaled copies, as drawn before caching them
    DamageTracker damage;
    int partialFrames = 0;
    // The tracker compares each list with the one before, and the partial backend builds on the
    // pixels it already has. Both must therefore see each frame once and in order, or regions
    // would be drawn over a picture they don't belong to.
    for (int frame = 0; frame < 40; ++frame) {
        s.Step(frame);
        const auto& rects = damage.Compute(s.list(), s.clear(), kW, kH);
        if (!damage.whole()) ++partialFrames;
        // On a whole-frame change the rectangles are swapped for an empty list, which stands for
        // drawing everything.
        partial.PresentRegions(s.list(), s.clear(), damage.whole() ? std::vector<SDL_Rect>{} : rects);
        full.Present(s.list(), s.clear());
        sdlOwn.Present(s.list(), s.clear());
        ASSERT_EQ(Differences(partial.surface(), full.surface()), 0) << "frame " << frame;
        ASSERT_EQ(Differences(sdlOwn.surface(), full.surface()), 0) << "frame " << frame;
    }
    EXPECT_GT(partialFrames, 30);  // the comparison was about regions, not whole frames
}

TEST(PartialRedraw, OwnBlendGivesSdlsPixels) {
    RedrawScene s(true, false);  // turned sprites come from turned copies: compared apart
    SoftwareBackend own(kW, kH), sdl(kW, kH);
    sdl.executor().ownBlend = false;
    for (int frame = 0; frame < 12; ++frame) {
        s.Step(frame);
        own.Present(s.list(), s.clear());
        sdl.Present(s.list(), s.clear());
        ASSERT_GT(own.executor().lastOwnCopies, 30u);
        ASSERT_EQ(Differences(own.surface(), sdl.surface()), 0) << "frame " << frame;
    }
}

// Geometry of many quads, as particles and lines send it: SDL draws its upright
// rectangles as copies and fills the rest; the own way must draw the same
// pixels, rectangles included, in a full draw and in a region redrawn in place.
TEST(PartialRedraw, GeometryRectanglesDrawnTheOwnWayGiveSdlsPixels) {
    Runtime rt;
    const TextureId tex = GradientTexture(24, 16);
    DrawList list;
    struct Piece {
        float x, y, w, h;
        Vec2 uv0, uv1;
        Color color;
        bool lean;  // not upright: filled by SDL
    };
    const Piece pieces[] = {
        {40, 50, 24, 16, {0, 0}, {1, 1}, {1, 1, 1, 1}, false},                      // a plain copy
        {80.4f, 60.7f, 24, 16, {0, 0}, {1, 1}, {0.9f, 0.5f, 1, 0.7f}, false},       // at fractions, modulated
        {130, 40, 61.5f, 37.25f, {0, 0}, {1, 1}, {1, 1, 1, 0.8f}, false},           // scaled
        {200, 90, 30, 30, {0.25f, 0.3f}, {0.7f, 0.9f}, {1, 0.8f, 0.6f, 1}, false},  // part of it, scaled
        {260, 70, 24, 16, {1, 0}, {0, 1}, {1, 1, 1, 1}, false},                     // mirrored
        {300, 30, 40, 40, {0, 0}, {1, 1}, {1, 1, 1, 1}, true},
        {150, 120, 9.5f, 9.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 0.5f}, false},  // one texel wide
    };
    auto add = [&](const Piece& p, std::vector<DrawVertex>& out) {
        const float lean = p.lean ? 6.0f : 0.0f;
        const Vec2 c[4] = {{p.x + lean, p.y}, {p.x + p.w + lean, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}};
        const Vec2 uv[4] = {p.uv0, {p.uv1.x, p.uv0.y}, p.uv1, {p.uv0.x, p.uv1.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[i], p.color, uv[i]});
    };
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        std::vector<DrawVertex> verts;
        for (const Piece& p : pieces) add(p, verts);
        // A lone triangle first shifts SDL's pairing by one for the quads behind it.
        const DrawVertex lone[3] = {
            {{10, 10}, Color::White(), {0, 0}}, {{30, 12}, Color::White(), {1, 0}}, {{12, 30}, Color::White(), {0, 1}}};
        const int layer = blend == BlendMode::Additive ? 1 : 0;
        list.AddTriangles(lone, 3, tex, layer, 0, blend);
        list.AddTriangles(verts.data(), static_cast<uint32_t>(verts.size()), tex, layer, 1, blend);
        // Again lower down without the mirrored one, which leaves a region to SDL's scratch way.
        verts.clear();
        for (const Piece& p : pieces)
            if (p.uv1.x >= p.uv0.x) add({p.x, p.y + 200, p.w, p.h, p.uv0, p.uv1, p.color, p.lean}, verts);
        list.AddTriangles(verts.data(), static_cast<uint32_t>(verts.size()), tex, layer, 2, blend);
    }
    const Color clear = Color::FromBytes(30, 60, 90);
    SoftwareBackend own(kW, kH), sdl(kW, kH), partial(kW, kH);
    sdl.executor().ownBlend = false;
    own.Present(list, clear);
    sdl.Present(list, clear);
    EXPECT_GT(own.executor().lastOwnCopies, 12u);
    EXPECT_EQ(Differences(own.surface(), sdl.surface()), 0);
    partial.Present(DrawList{}, Color::Black());
    const std::vector<SDL_Rect> regions{{0, 0, 160, 140}, {160, 180, 200, 120}};
    partial.PresentRegions(list, clear, regions);
    EXPECT_GT(partial.executor().lastOwnCopies, 0u);  // redrawn in place, not in a scratch target
    for (SDL_Rect cut : regions) {
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, cut.w, cut.h, 32, SDL_PIXELFORMAT_RGB888);
        SDL_BlitSurface(sdl.surface(), &cut, part, nullptr);
        EXPECT_EQ(Differences(part, partial.surface(), cut.x, cut.y), 0) << cut.x << "," << cut.y;
        SDL_FreeSurface(part);
    }
}

TEST(PartialRedraw, TrackerReportsWhatChangedAndNothingElse) {
    RedrawScene s(false);
    DamageTracker damage;
    auto compute = [&] { return damage.Compute(s.list(), s.clear(), kW, kH); };
    ASSERT_EQ(compute().size(), 1u);  // the first frame is new everywhere
    EXPECT_TRUE(damage.whole());
    EXPECT_TRUE(compute().empty());  // the same list again
    s.rt.Frame(1.0 / 60);            // the particles move on
    auto moved = compute();
    ASSERT_FALSE(moved.empty());
    EXPECT_FALSE(damage.whole());
    EXPECT_LT(damage.dirtyShare(), 0.25f);
    for (const SDL_Rect& r : moved) {  // inside the frame, on the tile grid
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, kW);
        EXPECT_LE(r.y + r.h, kH);
        EXPECT_EQ(r.x % DamageTracker::kTile, 0);
    }
    // A new clear colour, a new size and Invalidate each repaint everything.
    Camera::allCameras().front()->backgroundColor = Color::FromBytes(1, 2, 3);
    s.rt.Frame(1.0 / 60);
    compute();
    EXPECT_TRUE(damage.whole());
    compute();
    damage.Compute(s.list(), s.clear(), kW / 2, kH / 2);
    EXPECT_TRUE(damage.whole());
    damage.Invalidate();
    damage.Compute(s.list(), s.clear(), kW / 2, kH / 2);
    EXPECT_TRUE(damage.whole());
}

TEST(PartialRedraw, TrackerIgnoresAFadeTooSlowToChangeAByte) {
    const TextureId tex = TextureCache::SoftGlow(32);
    auto frame = [&](float alpha) {
        DrawList list;
        const Vec2 corners[4] = {{100, 100}, {132, 100}, {132, 132}, {100, 132}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(corners, uvs, {1, 1, 1, alpha}, tex, 0, 0);
        return list;
    };
    DamageTracker damage;
    damage.Compute(frame(0.5f), Color::Black(), kW, kH);
    EXPECT_TRUE(damage.Compute(frame(0.5005f), Color::Black(), kW, kH).empty());  // the same byte, 128
    EXPECT_FALSE(damage.Compute(frame(0.51f), Color::Black(), kW, kH).empty());
}

TEST(PartialRedraw, TrackerSeesNewPixelsOfATextureAndAChangeOfOrder) {
    Runtime rt;
    DrawList list;
    TextureId a = GradientTexture(8, 8), b = GradientTexture(8, 8);
    // Adds a 64 by 64 square with its top left corner at (x, 100). With x at 100 and 130 the two
    // squares share the columns from 130 to 164.
    auto quad = [&](TextureId t, float x, int order) {
        Vec2 c[4] = {{x, 100}, {x + 64, 100}, {x + 64, 164}, {x, 164}};
        Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(c, uv, Color::White(), t, 0, order);
    };
    quad(a, 100, 0);
    quad(b, 130, 1);  // overlaps a
    DamageTracker damage;
    damage.Compute(list, Color::Black(), kW, kH);
    EXPECT_TRUE(damage.Compute(list, Color::Black(), kW, kH).empty());
    std::vector<uint8_t> px(8 * 8 * 4, 255);
    // The surface uses the memory of px without copying it, so px must outlive it. The pitch of 32
    // is 8 pixels of 4 bytes.
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 8, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
    TextureCache::UpdateFromSurface(a, fresh);
    SDL_FreeSurface(fresh);
    // The list is untouched here, with the same texture id and corners, so the change can only be
    // noticed through the texture's content. The region must cover the square of a, from x = 100
    // and down to y = 164.
    auto changed = damage.Compute(list, Color::Black(), kW, kH);
    ASSERT_FALSE(changed.empty());
    EXPECT_LE(changed.front().x, 100);
    EXPECT_GE(changed.front().y + changed.front().h, 164);
    list.commands[0].order = 2;  // a now above b: the overlap looks different
    EXPECT_FALSE(damage.Compute(list, Color::Black(), kW, kH).empty());
}

// The window's software way, on SDL's dummy driver (it keeps a window
// surface in memory): the game's area of the window shows the headless
// renderer's pixels, frame after frame, and an unchanged frame is not shown again.
TEST(WindowSoftware, ShowsTheHeadlessPixelsAndSkipsUnchangedFrames) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    RedrawScene s;
    WindowOptions o;
    o.width = 700;  // wider than 9:16: bars left and right
    o.height = 960;
    o.resizable = false;
    o.renderer = WindowRenderer::Software;
    std::string why;
    auto w = WindowBackend::Create(o, &why);
    if (!w) GTEST_SKIP() << why;
    ASSERT_TRUE(w->software());
    s.rs.SetBackend(w.get());
    SoftwareBackend reference(w->width(), w->height());
    for (int frame = 0; frame < 12; ++frame) {
        s.Step(frame);
        EXPECT_TRUE(w->lastPresented());
        reference.Present(s.list(), s.clear());
        SDL_Surface* shown = SDL_GetWindowSurface(w->window());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(Differences(reference.surface(), shown, static_cast<int>(w->area().x), static_cast<int>(w->area().y)),
                  0)
            << "frame " << frame;
        if (frame > 0) {
            EXPECT_LT(w->lastRedrawnShare(), 0.5f);
        }
    }
    const auto* bar = static_cast<const uint32_t*>(SDL_GetWindowSurface(w->window())->pixels);
    EXPECT_EQ(bar[0] & 0xffffff, 0u);  // the bar left of the game's area
    s.rs.RenderNow();                  // the same state drawn again
    EXPECT_FALSE(w->lastPresented());
    w->Invalidate();
    s.rs.RenderNow();
    EXPECT_TRUE(w->lastPresented());
    EXPECT_EQ(w->lastRedrawnShare(), 1.0f);

    SDL_SetWindowSize(w->window(), 450, 1000);  // taller than 9:16 now: bars above and below
    w->UpdateLayout();
    EXPECT_EQ(w->width(), 450);
    EXPECT_EQ(Screen::width(), 450);
    s.Step(99);
    SoftwareBackend resized(w->width(), w->height());
    resized.Present(s.list(), s.clear());
    SDL_Surface* shown = SDL_GetWindowSurface(w->window());
    ASSERT_EQ(shown->h, 1000);
    EXPECT_EQ(Differences(resized.surface(), shown, static_cast<int>(w->area().x), static_cast<int>(w->area().y)), 0);
    s.rs.SetBackend(nullptr);
}

TEST(WindowBackendChoice, RecognisesSoftwareRasterisers) {
    // The last entry mentions LLVM just as the first does, yet names a graphics card: that word
    // alone must not decide the answer.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
    };
    for (auto [name, cpu] : cases) EXPECT_EQ(WindowBackend::IsSoftwareRasterizer(name), cpu) << name;
}
