/*
 * Assembles the level scene from code and wires it together. Build first makes the camera and the
 * managers, then the GamePlay component, whose own settings shape the board grid and the ceiling.
 * The board hierarchy and the fixed edges follow, and their pointers are stored in GamePlay. The
 * shooter comes after that because it is given the finished board map, and the UI comes last
 * because the HUD is given the shooter. Background stands apart and just maps a level number to a
 * picture.
 */
#include "src/play/level_scene.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/app/runtime.hpp"
#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/global_data.hpp"
#include "src/core/m_coroutine.hpp"
#include "src/hud/level_hud.hpp"
#include "src/hud/my_camera.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/back_key_menu.hpp"
#include "src/meta/bg_control.hpp"
#include "src/meta/setting_menu.hpp"
#include "src/play/cat_control.hpp"
#include "src/play/color_symbols.hpp"
#include "src/play/game_play.hpp"
#include "src/shooter/shooter_scene.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The swinging board: a light body on its hinge, pushed by every shot and
// brought back by a soft spring.
constexpr float kSwingMass = 1.0f;
constexpr float kSwingAngularDrag = 0.5f;
constexpr float kSwingFrequency = 0.4f;  // Hz
// Far below 1, so the board swings past its rest position several times. By the spring alone, each
// half swing reaches about 62 % of the one before, and at 0.4 Hz a full swing takes about 2.5 s.
constexpr float kSwingDampingRatio = 0.15f;
constexpr engine::Vec3Int kHingeCell{0, 4, 0};

// Without a parent the object sits at the top of the scene, so localPosition is then its world
// position.
GameObject* Make(const char* name, GameObject* parent = nullptr, Vec3 localPosition = {}) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

// Edges have no parent, so they stay put while the board root scrolls. With trigger set, the box
// reports contact but does not block.
GameObject* Edge(const char* name, Vec3 centre, Vec2 size, const char* tag, bool trigger = false) {
    GameObject* go = Make(name, nullptr, centre);
    go->tag = tag;
    go->layer = GameLayers::Wall();
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

}  // namespace

std::string_view LevelScene::Background(int level) {
    static constexpr std::array<std::string_view, 5> kPictures = {"sprites/bg/level_bg_1", "sprites/bg/level_bg_2",
                                                                  "sprites/bg/level_bg_3", "sprites/bg/level_bg_4",
                                                                  "sprites/bg/level_bg_5"};
    // Levels 1 to 5 give indices 0 to 4 and level 6 starts again at 0. A level below 1 is raised
    // to 1 and gets the first picture.
    const int i = ((std::max(level, 1) - 1) % 5 + 5) % 5;
    return kPictures[static_cast<size_t>(i)];
}

void LevelScene::Build(engine::Scene& /*scene*/) {
    engine::ConstructionScope scope;  // everything is wired before the first behaviour wakes

    GameObject* cameraObject = Make("Main Camera", nullptr, {0, 0, -10});
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* myCamera = cameraObject->AddComponent<MyCamera>();
    camera->backgroundColor = {0.05f, 0.06f, 0.12f, 1};

    // The level's picture, scrolled in with the board, a meteor now and then.
    myCamera->bg = BGControl::Create();

    AudioManager::Create();
    Make("MCoroutine")->AddComponent<MCoroutine>();

    GameObject* controller = Make("GamePlay");
    // Made before the board because its snap and rooty values are read below; its references to
    // the board are filled in further down.
    auto* play = controller->AddComponent<GamePlay>();

    GameObject* root = Make("root_rans", nullptr, {0, kRootStartY, 0});
    GameObject* rig = Make("rig_map", root, {0, kBoardOffsetY, 0});
    auto* grid = rig->AddComponent<engine::Grid>();
    grid->cellLayout = engine::Grid::CellLayout::Hexagon;
    grid->cellSize = {kColumnPitch, kColumnPitch, 0};
    // Taken from GamePlay so that the grid and the game logic use the same distance between rows.
    grid->rowSpacing = play->snap;
    auto* body = rig->AddComponent<engine::Rigidbody2D>();
    // Starts kinematic with the hinge disabled, so the board is not moved by forces. Mass, drag
    // and spring are set up all the same, which leaves just the body type and the hinge to switch
    // for a swinging board.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    body->SetMass(kSwingMass);
    body->SetAngularDrag(kSwingAngularDrag);
    auto* hinge = rig->AddComponent<engine::HingeJoint2D>();
    // The layout, cell size and row spacing of the grid must be set before this line, since the
    // cell centre is computed from them. The result is local to rig_map, the space a hinge anchor
    // is given in.
    hinge->anchor = grid->CellCenterLocal(kHingeCell).xy();
    hinge->useSpring = true;
    hinge->springFrequency = kSwingFrequency;
    hinge->springDampingRatio = kSwingDampingRatio;
    hinge->SetEnabled(false);
    GameObject* board = Make("map", rig);
    GameObject* gems = Make("map_钻石", rig);

    // Uses rooty, where the board comes to rest, and not kRootStartY, because the top edge does
    // not travel with the root. Half a column pitch is one ball radius: row 10 at about 8.10 plus
    // 0.495 gives a ceiling of about 8.60.
    const float ceiling = play->rooty + kBoardOffsetY + grid->CellCenterLocal({0, 10, 0}).y + kColumnPitch / 2;
    // Half the thickness is added so that the inner face, not the centre, stands at the field's
    // edge: 5.445 + 0.5 = 5.945.
    const float wallX = kFieldHalfWidth + kEdgeThickness / 2, span = 40;
    // The width is 2 × 5.945 + 1 = 12.89, which reaches the outer faces of both side walls and
    // leaves no gap in the corners. The tag differs from the side walls' tag, so a tag check can
    // tell them apart.
    GameObject* top = Edge("top", {0, ceiling + kEdgeThickness / 2, 0}, {2 * wallX + kEdgeThickness, kEdgeThickness},
                           GameLayers::kTagBall.data());
    GameObject* left = Edge("left", {-wallX, 0, 0}, {kEdgeThickness, span}, GameLayers::kTagWall.data());
    GameObject* right = Edge("right", {wallX, 0, 0}, {kEdgeThickness, span}, GameLayers::kTagWall.data());
    // Centred half a thickness lower, at -9.5, so that its top face lies at kBottomY.
    GameObject* bottom = Edge("bottom", {0, kBottomY - kEdgeThickness / 2, 0},
                              {2 * wallX + kEdgeThickness, kEdgeThickness}, GameLayers::kTagFinish.data());
    // A trigger, so balls can pass through the line. It is as wide as the field, 10.89, without
    // reaching into the walls.
    GameObject* deadline = Edge("obj_deadline", {0, kDeadLineY, 0}, {2 * kFieldHalfWidth, 0.3f}, "Untagged", true);

    // The board's top line, scrolling with it (the HUD compares it with the safe top).
    Make("map_top", root, {0, ceiling - play->rooty, 0});

    GameObject* screenTop = Make("screenTop");

    GameObject* cats = Make("cat_control", nullptr, {-4.3f, kBottomY + 0.9f, 0});
    auto* catControl = cats->AddComponent<CatControl>();
    auto* cat = Make("cat", cats)->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("sprites/tile/tile_12"));
    cat->SetSortingLayerName("Ball");
    catControl->sprs.push_back(cat);

    play->map = board->AddComponent<engine::Tilemap>();
    play->map_钻石 = gems->AddComponent<engine::Tilemap>();
    play->rig_map = body;
    play->top = top;
    play->left = left;
    play->right = right;
    play->bottom = bottom;
    play->screenTop = screenTop;
    play->mainCamera = camera;
    play->root_rans = root;
    play->obj_deadline = deadline;

    // Needs play->map, so it must stay below the block that assigns it.
    BulletControl* shooter = ShooterScene::Build(play->map.Get());
    Make("color_symbols")->AddComponent<ColorSymbols>();
    // The level's UI: the HUD, then the settings menu (back to the map instead
    // of quit) with its gear in the header, and the back key; the level's
    // panels open above them.
    GameObject* canvas = GameObject::Find("Canvas");
    // An existing Canvas is reused, so the level's UI shares one canvas with whatever is already
    // on it.
    if (!canvas) canvas = engine::ui::CreateCanvas("Canvas");
    LevelHud::Build(camera, &canvas->transform(), shooter);
    LevelHud::PlaceSettingButton(SettingMenu::Build(&canvas->transform(), SettingMenu::Kind::Level));
    canvas->AddComponent<BackKeyMenu>()->mode = BackKeyMenu::Mode::Exit;  // Esc: leave the level (a heart)
}
