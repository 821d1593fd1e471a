// hexpop-content-shots: the board with every tile kind, the five level
// backgrounds and a frame of every effect template, drawn by the engine's
// software renderer (see README.md).
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/play/tile_templates.hpp"
#include "tools/content_shots/shot_sheet.hpp"

namespace fs = std::filesystem;

// A named namespace around the engine's names: this file is compiled in a
// batch with others, and a file-scope using-directive would reach them too.
namespace content_shots {
using namespace engine;
namespace {

// Packed as 0xRRGGBB, the layout of the sheet's RGB888 surface, so ShotSheet hands it to
// SDL_FillRect without mapping it first.
constexpr unsigned kSheetBackground = 0x141a2e;
const Color kEffectBackground = Color::FromBytes(24, 32, 58);

// One scene with its runtime, renderer and camera. rt is declared first, so it exists before the
// constructor body creates the camera object, and it is destroyed last.
struct Stage {
    Runtime rt;
    RenderSystem render;
    Camera* camera = nullptr;
    int errors = 0;

    Stage() {
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    // Steps the scene in fixed 1/60 s frames, rounded to the nearest count: 0.18 s gives 10.8 +
    // 0.5, cut to 11 frames. `each` runs before its frame and gets the time that frame ends at, so
    // a mover is already in place when the frame is drawn.
    void Run(float seconds, const std::function<void(float)>& each = {}) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            if (each) each(i / 60.0f);
            rt.Frame(1.0 / 60);
        }
    }
    // The frame after the destroy lets the runtime deal with the removal before the next shot is
    // set up. It is a frame like the others, so callers save or blit their picture before they
    // call this.
    void Clear(GameObject* go) {
        Object::Destroy(go);
        rt.Frame(1.0 / 60);
    }
};

GameObject* Background(int n) {
    auto* go = GameObject::Create("bg");
    auto* sr = go->AddComponent<SpriteRenderer>(Sprite::Load("sprites/bg/level_bg_" + std::to_string(n)));
    sr->SetSortingLayerName("Background");
    // Baked at half size: cover the level camera's 11.25 × 20 units.
    const float k = 20.0f / sr->sprite->size().y;
    // One factor for both axes keeps the picture's proportions. The 20 units are twice the
    // orthographicSize of 10 that both callers set, so a sprite 10 units high would be scaled by
    // 2. A caller with another view height needs another factor.
    go->transform().SetLocalScale({k, k, 1});
    return go;
}

// Every tile kind on the board; rows 10 (top) down. '.' is an empty cell,
// numbers are tile ids, 'r' a plain ball of a random colour.
const char* const kBoardRows[] = {
    "1 1 2 2 3 3 4 4 5 5 6",         // 10
    "12 6 7 17 1 2 18 3 13 4",       // 9
    "21 22 23 24 25 26 27 5 6 7 1",  // 8
    "8 2 9 3 16 4 11 5 10 6",        // 7
    "7 14 1 15 2 30 3 31 4 8 5",     // 6
    "r r r r r r r r r r",           // 5
    "r r r . r r r r . r r",         // 4
    "r . . r r r r . r r",           // 3
    ". . . r r . . . r . .",         // 2
};

// Draws kBoardRows on two tilemaps under one grid, gems on their own map and all other tiles on
// the first. A tile id the catalogue does not know ends the shot with false, before any picture is
// written.
bool ShootBoard(Stage& st, SoftwareBackend& backend, const fs::path& out) {
    Screen::SetResolution(540, 960);
    st.render.SetBackend(&backend);
    st.camera->orthographicSize = 10;
    GameObject* bg = Background(1);
    auto* gridGo = GameObject::Create("Grid");
    auto* grid = gridGo->AddComponent<Grid>();
    grid->cellSize = {0.99f, 0.99f, 0};
    grid->rowSpacing = 0.8573666f;
    // Lowers the grid so that row 10, ten row spacings above its origin, comes out at y = 8, two
    // units below the top edge of the view.
    gridGo->transform().SetPosition({0, 8.0f - 10 * grid->rowSpacing, 0});
    auto* map = GameObject::Create("map", &gridGo->transform())->AddComponent<Tilemap>();
    auto* gems = GameObject::Create("map_钻石", &gridGo->transform())->AddComponent<Tilemap>();

    int row = 10;
    for (const char* line : kBoardRows) {
        int x = -5;
        for (const char* p = line; *p;) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            std::string tok;
            while (*p && *p != ' ') tok += *p++;
            // The column advances before the test for '.', so an empty cell still takes its place:
            // in "r . . r" the second ball lands at x = -2, not at -4.
            const Vec3Int cell{x++, row, 0};
            if (tok == ".") continue;
            // A token other than '.' and 'r' has to be a number, as std::stoi throws on anything
            // else. The random balls come from the seeded generator, so adding or removing an 'r'
            // changes the colours drawn after it.
            int32_t id = tok == "r" ? Random::Range(1, 8) : std::stoi(tok);
            ObjTile* tile = TileCenter::GetTile(id);
            if (!tile) {
                std::fprintf(stderr, "hexpop-content-shots: tile %d is not in the catalogue\n", id);
                return false;
            }
            (id == TileCenter::ID_宝石 ? gems : map)->SetTile(cell, tile);
        }
        --row;
    }
    // Gems lie under the cells: three in the open, one under a ball.
    for (Vec3Int c : {Vec3Int{-4, 3, 0}, Vec3Int{-3, 3, 0}, Vec3Int{0, 2, 0}, Vec3Int{1, 4, 0}})
        gems->SetTile(c, TileCenter::GetTile(TileCenter::ID_宝石));
    st.Run(0.5f);
    bool ok = backend.SavePng(out / "board.png");
    // Both tilemaps were created as children of gridGo, so only the parent is cleared here, after
    // the picture has been saved.
    st.Clear(gridGo);
    st.Clear(bg);
    return ok;
}

// Renders each background alone at 540 x 960 and scales it to 216 x 384, the same 9:16 shape, so
// nothing is distorted. The loop and the sheet's width both count on five backgrounds.
bool ShootBackgrounds(Stage& st, SoftwareBackend& backend, const fs::path& out) {
    Screen::SetResolution(540, 960);
    st.render.SetBackend(&backend);
    st.camera->orthographicSize = 10;
    const int w = 216, h = 384, pad = 8, label = 24;
    ShotSheet sheet(5 * (w + pad) + pad, h + 2 * pad + label, kSheetBackground);
    for (int n = 1; n <= 5; ++n) {
        GameObject* bg = Background(n);
        st.Run(1 / 60.0f);
        // Column n starts at pad + (n - 1) * (w + pad): the third one at 8 + 2 * 224 = 456.
        sheet.Blit(backend.surface(), pad + (n - 1) * (w + pad), pad, w, h);
        sheet.Label("level_bg_" + std::to_string(n), pad + (n - 1) * (w + pad), pad + h + 2, w);
        st.Clear(bg);
    }
    return sheet.Save(out / "backgrounds.png");
}

// How one effect is framed: half the view height, the moment shown, where
// the effect stands, and an optional path for effects that follow a mover.
struct EffectShot {
    std::string name;
    float half = 1.5f;
    float time = 0.18f;
    // Used only when `path` is empty; otherwise path(0) gives the starting place.
    Vec3 at{};
    std::function<Vec3(float)> path;
    Color color = Color::White();  // start colour for trails; white keeps the template's
};

// Moves from (-1.6, -1.6) to (1.2, 1.2) in 0.45 s and then stays there, because k is capped at 1.
// At 0.4 s k is about 0.89, which puts the mover near (0.89, 0.89).
Vec3 Diagonal(float t) {
    const float k = std::min(t / 0.45f, 1.0f);
    return {-1.6f + 2.8f * k, -1.6f + 2.8f * k, 0};
}

EffectShot Shot(const std::string& name, float half, float time, Vec3 at = {}) {
    EffectShot s;
    s.name = name;
    s.half = half;
    s.time = time;
    s.at = at;
    return s;
}

// Makes one shot per registered template, in the order of EffTemplates::All(). Templates not named
// below keep the default framing; a matching branch replaces the whole shot, so fields such as
// path must be set after that assignment.
std::vector<EffectShot> EffectShots() {
    std::vector<EffectShot> shots;
    for (const auto& e : EffTemplates::All()) {
        EffectShot s = Shot(e.name, 1.5f, 0.18f);
        const std::string& n = e.name;
        if (n == "eff_24" || n == "eff_25") s = Shot(n, 5.8f, n == "eff_24" ? 0.1f : 0.3f);
        else if (n == "eff_大炸弹") s = Shot(n, 2.6f, 0.16f);
        else if (n == "eff_小炸弹") s = Shot(n, 1.6f, 0.14f);
        else if (n == "eff_yanhua") s = Shot(n, 3.2f, 0.55f);
        else if (n == "eff_喝彩小") s = Shot(n, 2.8f, 0.45f);
        else if (n == "eff_喝彩大") s = Shot(n, 3.4f, 0.45f);
        else if (n == "eff_气球") s = Shot(n, 5.5f, 3.1f);
        else if (n == "eff_大烟雾") s = Shot(n, 3.4f, 0.7f);
        else if (n == "eff_天雷") s = Shot(n, 3.6f, 0.2f, {0, -2.0f, 0});
        else if (n == "eff_流星") s = Shot(n, 3.0f, 0.55f, {3.2f, 1.6f, 0});
        else if (n.rfind("eff_福袋", 0) == 0) s = Shot(n, 2.0f, 0.6f, {0, -0.5f, 0});
        else if (n == "eff_心") s = Shot(n, 1.4f, 0.35f);
        else if (n == "eff_prepare") s = Shot(n, 1.2f, 0.3f);
        else if (n == "eff_shandian_baozha") s = Shot(n, 2.0f, 0.15f);
        else if (n == "eff_球拖尾" || n == "eff_shandian_tuowei") {
            // 0.4 s is shorter than the 0.45 s Diagonal takes, so the trail is caught while its
            // mover is still under way.
            s = Shot(n, 2.0f, 0.4f);
            s.path = Diagonal;
            if (n == "eff_球拖尾") s.color = TileCenter::GetBallColor(1);
        }
        shots.push_back(std::move(s));
    }
    return shots;
}

// Uses a backend of its own in the size of one cell, so frames are copied to the sheet unscaled.
// That backend ends with this function while st still refers to it, so this has to be the last
// shoot on a stage, or another backend must be set before the next frame. The camera's background
// colour stays changed too.
bool ShootEffects(Stage& st, const fs::path& out) {
    const int cell = 200, pad = 6, label = 22, cols = 6;
    Screen::SetResolution(cell, cell);
    SoftwareBackend backend(cell, cell);
    if (!backend.ok()) return false;
    st.render.SetBackend(&backend);
    st.camera->backgroundColor = kEffectBackground;
    const std::vector<EffectShot> shots = EffectShots();
    // Rounds up so that a last, partly filled row gets its space: 31 shots in 6 columns give 36 /
    // 6 = 6 rows.
    const int rows = static_cast<int>((shots.size() + cols - 1) / cols);
    ShotSheet sheet(cols * (cell + pad) + pad, rows * (cell + pad + label) + pad, kSheetBackground);
    for (size_t i = 0; i < shots.size(); ++i) {
        const EffectShot& s = shots[i];
        st.camera->orthographicSize = s.half;
        GameObject* go = EffTemplates::Instantiate(s.name);
        if (!go) return false;
        // Placed before the first frame runs, so a trail starts at the beginning of its path and
        // not at the origin.
        go->transform().SetPosition(s.path ? s.path(0) : s.at);
        if (s.color != Color::White()) EffTemplates::SetStartColor(go, s.color);
        GameObject* ball = nullptr;
        if (s.path && s.name == "eff_球拖尾") {
            // The shot ball the trail follows, as the shooter shows it.
            ball = GameObject::Create("ball", &go->transform());
            // As a child of the effect the ball follows the path without being moved itself. Its
            // local x is narrowed to 0.8 of its height.
            ball->transform().SetLocalScale({TileTemplates::kSpriteScale * 0.8f, TileTemplates::kSpriteScale, 1});
            ball->transform().SetLocalRotation(-45);
            auto* sr = ball->AddComponent<SpriteRenderer>(Sprite::Load("sprites/ball/ball_1"));
            sr->SetSortingLayerName("Ball");
        }
        st.Run(s.time, [&](float t) {
            if (s.path) go->transform().SetPosition(s.path(t));
        });
        // Fills the sheet row by row: shot 7 goes to column 1 of row 1, at x = 6 + 206 = 212 and y
        // = 6 + 228 = 234.
        const int x = pad + static_cast<int>(i % cols) * (cell + pad);
        const int y = pad + static_cast<int>(i / cols) * (cell + pad + label);
        sheet.Blit(backend.surface(), x, y, cell, cell);
        sheet.Label(s.name, x, y + cell + 1, cell);
        st.Clear(go);
    }
    return sheet.Save(out / "effects.png");
}

}  // namespace
}  // namespace content_shots

int main(int argc, char** argv) {
    using namespace content_shots;
    CLI::App app{"Screenshots of the board's tiles, the level backgrounds and the effect templates."};
    std::string outDir = HEXPOP_SHOTS_DEFAULT_OUT, docsDir;
    app.add_option("--out", outDir, "directory for the pictures");
    app.add_option("--docs", docsDir, "also write the pictures here");
    CLI11_PARSE(app, argc, argv);

    // No SDL subsystem is started: the drawing goes to surfaces in memory, so no display is
    // needed.
    SDL_Init(0);
    Random::Seed(2026);
    Resources::SetRoots({HEXPOP_DEFAULT_ASSETS, HEXPOP_DEFAULT_GEN_ASSETS});
    // The manifest stands for the baked art as a whole; without it the run stops before anything
    // is registered or drawn.
    if (!Resources::FindFile("sprites/manifest.json")) {
        std::fprintf(stderr, "hexpop-content-shots: no baked art in %s (build hexpop_art first)\n",
                     HEXPOP_DEFAULT_GEN_ASSETS);
        return 1;
    }
    int errors = 0;
    // Counts errors logged from here on, the registration included, because a picture can be
    // written even though something in it failed to load. Any such error makes the exit status 1.
    const int token = Log::AddListener([&](std::string_view, std::string_view, LogType type) {
        if (type == LogType::Error || type == LogType::Exception) ++errors;
    });
    if (!TileTemplates::RegisterAll()) return 1;
    EffTemplates::RegisterAll();
    FallTemplates::RegisterAll();

    bool ok = true;
    // The pictures are rendered anew for each directory, not copied. An empty docsDir is skipped.
    for (const std::string& dir : {outDir, docsDir}) {
        if (dir.empty()) continue;
        std::error_code ec;
        fs::create_directories(dir, ec);
        // A new stage per directory keeps changes from the previous pass, such as the camera's
        // background colour, out of this one.
        Stage st;
        SoftwareBackend big(540, 960);
        // A failed shoot skips the remaining ones for this directory. `ok` stands last so that the
        // second directory is still drawn after the first failed, while the earlier failure is
        // kept for the exit status.
        ok = big.ok() && ShootBoard(st, big, dir) && ShootBackgrounds(st, big, dir) && ShootEffects(st, dir) && ok;
        std::printf("%s: %s\n", dir.c_str(), ok ? "board.png backgrounds.png effects.png" : "failed");
        // The next directory starts from the same seed, so its random balls do not depend on what
        // the first pass drew.
        Random::Seed(2026);
    }
    Log::RemoveListener(token);
    if (errors) std::fprintf(stderr, "hexpop-content-shots: %d errors were logged\n", errors);
    SDL_Quit();
    return ok && errors == 0 ? 0 : 1;
}
