/*
 * Sets up a fixed picture from hard-coded positions: a camera, then the balls, the guide line with
 * two particle systems, and a text panel on a canvas. Build calls the helpers in turn; they share
 * no variables and hand nothing back. World positions are chosen for the camera's 10.8 by 19.2
 * view, while the panel uses canvas units, so the two sets of numbers can't be mixed.
 */
#include "src/meta/showcase_scene.hpp"

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"

namespace {
// Every interface language by the name a player reads, and a mixed-direction line.
const char* const kLanguageNames[] = {
    "English",   "हिन्दी", "Tagalog", "اردو",       "العربية",   "Français",   "Bahasa Indonesia", "Nigerian",
    "Kiswahili", "বাংলা", "Kurdî",   "Venezolano", "Kiswahili", "中文(简体)", "tiếng Việt",       "ภาษาไทย",
};

// Even rows hold 11 balls (columns -5 to 5) and odd rows 10 (-5 to 4), which keeps both centred: x
// runs over ±4.95 and ±4.455, inside the view's half width of 5.4. The row step 0.857 is the
// column step 0.99 times half the square root of 3, the spacing of touching circles.
void Board() {
    using namespace engine;
    auto* bg = GameObject::Create("background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sprite = Sprite::Load("sprites/bg/level_bg_1");
    bgr->SetSortingLayerName("Background");
    bg->transform().SetLocalScale({2, 2, 1});  // baked at half the reference size
    // Hexagonal rows from the top: odd rows half a cell to the right.
    for (int row = 0; row < 7; ++row)
        for (int col = -5; col <= (row % 2 ? 4 : 5); ++col) {
            auto* go = GameObject::Create("ball");
            go->transform().SetPosition({col * 0.99f + (row % 2 ? 0.495f : 0), 7.6f - row * 0.857f, 0});
            go->transform().SetLocalScale({0.77f, 0.77f, 1});
            auto* sr = go->AddComponent<SpriteRenderer>();
            // Stays within 1 to 7 and mirrors left and right through abs. Column -3 in row 6 gives
            // 3 / 2 = 1, plus 6 is 7, modulo 7 is 0, so ball_1.
            int colour = 1 + (std::abs(col) / 2 + row) % 7;
            sr->sprite = Sprite::Load("sprites/ball/ball_" + std::to_string(colour));
            sr->SetSortingLayerName("Ball");
        }
}

void GuideAndEffects() {
    using namespace engine;
    auto* line = GameObject::Create("guide")->AddComponent<LineRenderer>();
    // The middle point at x 5.25 lies just inside the right edge at 5.4, so the line seems to turn
    // at the wall.
    line->SetPositions(std::vector<Vec3>{{0.0f, -1.9f, 0}, {5.25f, 0.35f, 0}, {3.3f, 1.7f, 0}});
    line->SetWidth(0.22f, 0.08f);
    line->startColor = {1, 1, 1, 0.95f};
    line->endColor = {1, 1, 1, 0.25f};
    line->material.color = {1.0f, 0.55f, 0.5f, 1};
    line->SetSortingLayerName("Effect");

    auto* boom = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    boom->transform().SetPosition({-2.6f, 3.6f, 0});
    boom->sprite = Sprite::Load("sprites/fx/spark");
    boom->main.loop = false;
    boom->main.startLifetime = {0.6f, 1.1f};
    boom->main.startSpeed = {2, 5};
    boom->main.startSize = {0.2f, 0.5f};
    boom->main.startColor = {1, 0.75f, 0.3f, 1};
    boom->main.gravityModifier = 0.3f;
    // No steady emission: the particles come from the burst entry alone. As the system doesn't
    // loop and they live at most 1.1 seconds, a late screenshot no longer shows them.
    boom->emission.rateOverTime = 0;
    boom->emission.bursts = {{0, 70, 70, 1, 0}};
    boom->shape.shape = ParticleShapeType::Circle;
    boom->shape.radius = 0.2f;
    boom->colorOverLifetime.enabled = true;
    boom->blend = BlendMode::Additive;
    boom->SetSortingLayerName("Effect");

    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    sparks->transform().SetPosition({0, -1.9f, 0});
    sparks->sprite = Sprite::Load("sprites/fx/star");
    sparks->main.startLifetime = 1.0f;
    sparks->main.startSpeed = {1, 3};
    sparks->main.startSize = {0.15f, 0.35f};
    sparks->main.startColor = {0.6f, 0.9f, 1, 1};
    // With a lifetime of one second, about 60 of these are alive at a time once the effect has run
    // that long.
    sparks->emission.rateOverTime = 60;
    sparks->shape.angle = 30;
    sparks->shape.radius = 0;
    sparks->sizeOverLifetime.enabled = true;
    sparks->SetSortingLayerName("Effect");
}

void LanguagePanel() {
    using namespace engine;
    auto* canvas = ui::CreateCanvas("Canvas");
    auto* panel = ui::CreateUiObject("panel", &canvas->transform(), {980, 700}, {0, -580});
    auto* img = panel->AddComponent<ui::Image>();
    img->SetSprite("sprites/ui/panel");
    img->type = ui::ImageType::Sliced;
    int n = static_cast<int>(std::size(kLanguageNames));
    // Runs one step past the table: the extra pass adds the mixed-direction line, centred at x 0.
    // It has a row to itself only while the table's count is even; with an odd count it would
    // overlap the last name.
    for (int i = 0; i <= n; ++i) {
        float x = i < n ? (i % 2 ? 235.0f : -235.0f) : 0.0f;
        // Two names share a row, hence the integer division: i = 5 goes right at 280 - 2 * 66 =
        // 148. The sixteen names fill eight rows and the extra line sits at -248.
        float y = 280.0f - static_cast<float>(i / 2) * 66.0f;
        auto* go = ui::CreateUiObject("lang", &panel->transform(), {440, 64}, {x, y});
        auto* t = go->AddComponent<ui::Text>();
        t->text = i < n ? kLanguageNames[i] : "العربية 123";
        t->fontSize = 42;
        t->alignment = ui::TextAnchor::MiddleCenter;
        t->color = Color::FromBytes(90, 52, 30);
    }
}
}  // namespace

void ShowcaseScene::Build(engine::Scene&) {
    using namespace engine;
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;  // 19.2 units tall, 10.8 wide at 9:16
    camera->backgroundColor = Color::FromBytes(24, 32, 58);
    Board();
    GuideAndEffects();
    LanguagePanel();
}
