#pragma once
// A stand-in for a level at rest, for the per-frame cost checks: a board of
// 150 balls (a sprite and a static circle collider each, under a board root
// and a tilemap object, as the tile templates build them), a HUD canvas of
// 180 images and 20 texts (wrapped, best fit, a score counter), two looping
// tweens, two repeating timers and a routine that waits frame by frame.
// Nothing moves but the tweened HUD elements.
//
// Call Build() with a Runtime current; it sets a 540x960 screen.
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tween/timers.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"

namespace testsupport {

// A board ball's behaviour: present, as in the game, and idle at rest.
class RestingBall : public engine::Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Counts frames in a routine that waits one frame at a time, and a second
// at a time now and then.
class FrameCounter : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Count(this)); }
    static engine::Routine Count(FrameCounter* self) {
        for (;;) {
            for (int i = 0; i < 30; ++i) {
                ++self->frames;
                co_await engine::NextFrame{};
            }
            co_await engine::WaitForSeconds{0.25f};
        }
    }
    int frames = 0;
};

struct RestingLevel {
    static constexpr int kBalls = 150;
    static constexpr int kImages = 180;
    static constexpr int kTexts = 20;

    engine::ui::Text* score = nullptr;  // the counter whose digits change
    std::vector<engine::ui::Text*> texts;
    FrameCounter* counter = nullptr;
    int timerFirings = 0;

    void Build() {
        using namespace engine;
        Screen::SetResolution(540, 960);
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 9.6f;

        // The board: 15 rows of 10, as a hexagonal grid lays them out.
        SpritePtr ball = Sprite::Create(TextureCache::SolidCircle(128));
        auto* board = GameObject::Create("board");
        auto* tilemap = GameObject::Create("tilemap", &board->transform());
        for (int i = 0; i < kBalls; ++i) {
            int row = i / 10, col = i % 10;
            auto* go = GameObject::Create("ball", &tilemap->transform());
            go->tag = "ball";
            go->transform().SetLocalPosition({-4.5f + col + (row % 2) * 0.5f, 8.0f - row * 0.86f, 0});
            go->AddComponent<CircleCollider2D>()->SetRadius(0.495f);
            go->AddComponent<RestingBall>();
            auto* spr = GameObject::Create("spr", &go->transform());
            spr->transform().SetLocalScale({0.825f, 0.825f, 1});
            auto* sr = spr->AddComponent<SpriteRenderer>(ball);
            sr->color = {0.3f + 0.1f * (i % 7), 0.5f, 0.9f - 0.1f * (i % 5), 1};
        }

        // The HUD.
        auto* canvas = ui::CreateCanvas("Canvas");
        auto* header = ui::CreateUiObject("header", &canvas->transform(), {1080, 240}, {0, 840});
        header->AddComponent<ui::Image>()->color = {0.15f, 0.2f, 0.45f, 0.95f};
        auto* footer = ui::CreateUiObject("footer", &canvas->transform(), {1080, 260}, {0, -830});
        footer->AddComponent<ui::Image>()->color = {0.15f, 0.2f, 0.45f, 0.95f};
        footer->AddComponent<ui::CanvasGroup>()->alpha = 0.9f;
        int images = 2;
        // Star bar: 40 segments with a star on every tenth.
        auto* bar = ui::CreateUiObject("star_bar", &header->transform(), {800, 30}, {0, -80});
        bar->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
        ++images;
        for (int i = 0; i < 40; ++i, ++images) {
            auto* seg = ui::CreateUiObject("seg", &bar->transform(), {18, 26}, {-390.0f + i * 20.0f, 0});
            seg->AddComponent<ui::Image>()->color = {1, 0.8f, 0.2f, 1};
        }
        // Buttons of the header and footer, each a frame, an icon and a badge.
        for (int i = 0; i < 10; ++i) {
            Transform* parent = i < 5 ? &header->transform() : &footer->transform();
            auto* btn = ui::CreateUiObject("btn", parent, {150, 150}, {-400.0f + (i % 5) * 200.0f, 20});
            auto* frame = btn->AddComponent<ui::Image>();
            frame->type = ui::ImageType::Sliced;
            auto* icon = ui::CreateUiObject("icon", &btn->transform(), {100, 100});
            icon->AddComponent<ui::Image>()->color = {0.9f, 0.9f, 1, 1};
            auto* badge = ui::CreateUiObject("badge", &btn->transform(), {40, 40}, {55, 55});
            badge->AddComponent<ui::Image>()->color = {1, 0.2f, 0.2f, 1};
            images += 3;
        }
        // The rest: a grid of goal icons and a charge meter filled in part.
        auto* goals = ui::CreateUiObject("goals", &canvas->transform(), {1000, 400}, {0, 500});
        goals->AddComponent<ui::CanvasGroup>()->alpha = 0.8f;
        auto* meter = ui::CreateUiObject("meter", &footer->transform(), {300, 40}, {0, -100});
        auto* fill = meter->AddComponent<ui::Image>();
        fill->type = ui::ImageType::Filled;
        fill->fillAmount = 0.6f;
        ++images;
        for (int i = 0; images < kImages; ++i, ++images) {
            auto* g = ui::CreateUiObject("goal", &goals->transform(), {40, 40},
                                         {-480.0f + (i % 24) * 42.0f, 180.0f - (i / 24) * 42.0f});
            g->AddComponent<ui::Image>()->color = {0.4f, 1, 0.6f, 1};
        }

        // Texts: labels, a wrapped goal description, best-fit captions, the score.
        auto addText = [&](Transform* parent, Vec2 size, Vec2 pos, std::string s) {
            auto* t = ui::CreateUiObject("text", parent, size, pos)->AddComponent<ui::Text>();
            t->text = std::move(s);
            t->fontSize = 34;
            t->alignment = ui::TextAnchor::MiddleCenter;
            texts.push_back(t);
            return t;
        };
        score = addText(&header->transform(), {300, 60}, {0, 40}, "0");
        score->fontSize = 48;
        addText(&header->transform(), {200, 50}, {-380, -30}, "Level 12");
        addText(&header->transform(), {200, 50}, {380, -30}, "Shots 24");
        auto* goal = addText(&canvas->transform(), {900, 200}, {0, 250},
                             "Free every cat before the shots run out: shoot three or more balls of one colour "
                             "to pop them, and the balls below fall with them.");
        goal->alignment = ui::TextAnchor::UpperLeft;
        for (int i = 0; i < 6; ++i) {
            auto* t = addText(&footer->transform(), {120, 40}, {-400.0f + (i % 5) * 200.0f, -60},
                              i % 2 ? "Swap the next ball" : "Bomb");
            t->bestFit = true;
            t->minSize = 12;
            t->maxSize = 36;
        }
        while (static_cast<int>(texts.size()) < kTexts) {
            int i = static_cast<int>(texts.size());
            std::string label = "Collect the gems under the balls";
            if (i % 3) label = std::string("Combo x").append(std::to_string(i));
            addText(&canvas->transform(), {420, 90}, {i % 2 ? 250.0f : -250.0f, -200.0f - (i / 2) * 60.0f}, label);
        }

        // What runs: tweens on two buttons, two timers, a routine.
        Tweens::Scale(*header->transform().GetChild(1), 1.1f, 0.6f).SetLoops(-1, LoopType::Yoyo);
        Tweens::Fade(*fill, 0.5f, 0.8f).SetLoops(-1, LoopType::Yoyo).OnUpdate([this, f = fill, limit = 2.0f] {
            // Three captures: more than std::function keeps inline.
            if (f->color.a > limit) ++timerFirings;
        });
        Timers::Every(0.5f, [this] { ++timerFirings; });
        Timers::Every(1.0f, [this, label = texts[1]] { timerFirings += label != nullptr; });
        counter = GameObject::Create("counter")->AddComponent<FrameCounter>();
    }

    // Sets the score counter's text (its string changes only when `value` does).
    void SetScore(int value) {
        std::string s = std::to_string(value);
        if (s != score->text) score->SetText(std::move(s));
    }
};

}  // namespace testsupport
