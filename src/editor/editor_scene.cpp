/*
 * Builds the editor scene as a tree of UI objects placed by hand in canvas units and wires each
 * button to the EditorPanel on the root object. Build adds the panel first; the five section
 * helpers then hang their controls under that root and store in the panel the images and texts it
 * needs to reach later. A press travels from a button through OnEditorClick to one panel method,
 * so no editing logic lives here. Object names must stay unique under the root, because a button's
 * label is looked up by name right after the button is made.
 */
#include "src/editor/editor_scene.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/core/stage_tokens.hpp"
#include "src/editor/editor_panel.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/meta/ui_kit.hpp"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {
// Canvas units from the canvas's top-left corner (the canvas is 1080 wide, 1920 tall at 9:16).
constexpr float kCellPitch = 72;                 // between cell centres in a row
// Smaller than kCellPitch because odd rows are shifted by half a cell and nest between their
// neighbours. Cells are 66 units high, so the rectangles of adjacent rows overlap by 8.
constexpr float kRowPitch = 58;                  // between rows
constexpr float kGridLeft = 16, kGridTop = 150;  // the grid's top-left corner
// Three columns of 80 units end at 1076, just inside the 1080-wide canvas, so a wider pitch or a
// fourth column needs a smaller left edge.
constexpr float kPaletteLeft = 836;              // the palette's left edge
constexpr float kBrushPitch = 80;                // between palette buttons
constexpr float kFieldsTop = 1345;               // the first row of field steppers
// Five rows use this pitch, four of steppers and one of colours and queue, and they lead exactly
// to kBottomTop: 1345 + 5 * 60 = 1645. Change one of the three values and the others must follow.
constexpr float kFieldPitch = 60;
constexpr float kBottomTop = 1645;                         // the findings, the verdict and their buttons
constexpr float kCanvasHeight = 1920, kBannerStrip = 160;  // the placeholder banner covers the bottom strip
const engine::Color kEditorInk = engine::Color::FromBytes(240, 240, 250);

// Puts `go`'s centre at (x, y) from the canvas's top-left corner.
void EditorAt(GameObject* go, float x, float y) { UiKit::Anchor(go, {0, 1}, {0, 1}, {0.5f, 0.5f}, {x, -y}); }

// The image ignores raycasts, so a press on an icon, frame or marker reaches the button object it
// decorates. It is left at the position CreateUiObject gives it; a caller that wants it elsewhere
// anchors it afterwards, as the grid does with the gem.
ui::Image* EditorImage(Transform* parent, const std::string& name, Vec2 size, engine::Color color,
                       const char* sprite = "sprites/ui/white") {
    GameObject* go = ui::CreateUiObject(name, parent, size);
    auto* img = go->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->color = color;
    img->raycastTarget = false;
    return img;
}

// The empty position given to TextButton is replaced at once by EditorAt, so x and y are the
// button's centre. Callers that want a fixed sign such as "+" pass an empty term and set the
// label's text afterwards.
ui::Button* EditorButton(Transform* parent, const std::string& name, const char* term, Vec2 size, float x, float y,
                         const char* sprite = "sprites/ui/button_blue") {
    ui::Button* b = UiKit::TextButton(parent, name, term, size, {}, sprite, 34);
    EditorAt(b->gameObject(), x, y);
    return b;
}

// Here too x is the centre of the box whatever the alignment: a left-aligned label 190 wide at x
// 115 starts at 20.
ui::Text* EditorText(Transform* parent, const std::string& name, const char* term, Vec2 size, float x, float y,
                     int fontSize = 32) {
    ui::Text* t = UiKit::Label(parent, name, term, size, {}, fontSize, kEditorInk);
    EditorAt(t->gameObject(), x, y);
    return t;
}

// The listener holds a Ref instead of the raw pointer and asks it for the panel at each click, so
// a click that finds no panel does nothing. The action is copied into the listener, which outlives
// the helper that registered it; actions must therefore capture by value.
template <typename F>
void OnEditorClick(ui::Button* b, EditorPanel* panel, F f) {
    engine::Ref<EditorPanel> me(panel);
    b->onClick.AddListener([me, f] {
        if (EditorPanel* p = me.Get()) f(*p);
    });
}

// Makes one clickable object per board cell, from the top row down, with the row's last column
// taken from RightColumn because rows can differ in length. The cell's own image is the background
// and the click target; everything else is a child of it.
void EditorGrid(Transform* c, EditorPanel* p) {
    for (int row = EditorBoard::kTopRow; row >= EditorBoard::kBottomRow; --row)
        for (int col = EditorBoard::kLeftColumn; col <= EditorBoard::RightColumn(row); ++col) {
            // An even row starts with its first centre at 16 + 36 = 52, an odd row half a pitch
            // further right at 88. The test is for nonzero, so a negative odd row, whose remainder
            // is -1 in C++, is shifted as well.
            const float x = kGridLeft + kCellPitch * (static_cast<float>(col - EditorBoard::kLeftColumn) + 0.5f) +
                            (row % 2 ? kCellPitch * 0.5f : 0);
            // Board rows count upwards while y grows downwards, hence the subtraction: kTopRow
            // lands at 150 + 29 = 179 and the row below it at 237.
            const float y = kGridTop + kRowPitch * (static_cast<float>(EditorBoard::kTopRow - row) + 0.5f);
            const std::string name = "Cell_" + std::to_string(col) + "_" + std::to_string(row);
            GameObject* go = ui::CreateUiObject(name, c, {kCellPitch - 6, kCellPitch - 6});
            EditorAt(go, x, y);
            auto* back = go->AddComponent<ui::Image>();
            back->SetSprite("sprites/ball/ball_white");
            auto* button = go->AddComponent<ui::Button>();
            // Without a transition the button does not restyle the cell's image when pressed,
            // which leaves its look to the panel.
            button->transition = ui::Transition::None;
            OnEditorClick(button, p, [col, row](EditorPanel& e) { e.ClickCell(col, row); });
            EditorPanel::CellView v;
            v.back = back;
            // Later children draw over earlier ones, so the order tile, gem, mark, cursor keeps
            // the gem visible on its tile and both rings on top.
            v.tile = EditorImage(&go->transform(), "tile", {kCellPitch - 8, kCellPitch - 8}, engine::Color::White(),
                                 "sprites/ball/ball_white");
            v.tile->preserveAspect = true;
            ui::Image* gem =
                EditorImage(&go->transform(), "gem", {30, 30}, engine::Color::White(), "sprites/tile/tile_19");
            // Anchored to the cell's lower right corner and moved 8 units inwards, so the gem
            // leaves most of the tile uncovered.
            UiKit::Anchor(gem->gameObject(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-8, 8});
            v.gem = gem;
            v.mark = EditorImage(&go->transform(), "mark", {kCellPitch, kCellPitch},
                                 engine::Color::FromBytes(255, 60, 50), "sprites/ui/focus_ring");
            v.mark->type = ui::ImageType::Sliced;
            // At 76 units the cursor ring is slightly larger than the 72-unit mark, so the two do
            // not coincide on a cell that has both.
            v.cursor = EditorImage(&go->transform(), "cursor", {kCellPitch + 4, kCellPitch + 4}, engine::Color::White(),
                                   "sprites/ui/focus_ring");
            v.cursor->type = ui::ImageType::Sliced;
            // The key is the same column and row pair the click passes to ClickCell.
            p->cells[{col, row}] = v;
        }
}

// Lays out one button per brush in three columns, then the four tools beneath. The brush id links
// everything: it names the object, picks the sprite, keys the frame and is what ChooseBrush
// receives.
void EditorPalette(Transform* c, EditorPanel* p) {
    std::vector<int32_t> ids = hexpop_levels::BoardTileIds();
    // The gem and the eraser are no tiles but share the id space with them, so their values, 1000
    // and 1001, must stay clear of real tile ids. Appended last, they take the final two places.
    ids.push_back(EditorPanel::kGemBrush);
    ids.push_back(EditorPanel::kEraseBrush);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int32_t id = ids[i];
        // Index 4, for example, is column 1 of row 1 and is centred at (836 + 120, 150 + 120),
        // which is (956, 270).
        const float x = kPaletteLeft + kBrushPitch * (static_cast<float>(i % 3) + 0.5f);
        const float y = kGridTop + kBrushPitch * (static_cast<float>(i / 3) + 0.5f);
        const std::string name = id == EditorPanel::kGemBrush     ? std::string("Brush_gem")
                                 : id == EditorPanel::kEraseBrush ? std::string("Brush_erase")
                                                                  : "Brush_" + std::to_string(id);
        GameObject* go = ui::CreateUiObject(name, c, {kBrushPitch - 6, kBrushPitch - 6});
        EditorAt(go, x, y);
        auto* back = go->AddComponent<ui::Image>();
        back->SetSprite("sprites/ui/white");
        back->color = engine::Color::FromBytes(230, 226, 240);
        auto* button = go->AddComponent<ui::Button>();
        OnEditorClick(button, p, [id](EditorPanel& e) { e.ChooseBrush(id); });
        // The ball name is the default and the tests below replace it where it does not fit: 3
        // stays ball_3, 12 becomes tile_12, and -1 uses the white ball, tinted grey further down.
        // The upper bound in the last test keeps the gem and the eraser from being given a tile
        // sprite.
        std::string sprite = "sprites/ball/ball_" + std::to_string(id);
        if (id == EditorPanel::kGemBrush) sprite = "sprites/tile/tile_19";
        if (id == EditorPanel::kEraseBrush) sprite = "sprites/ui/button_close";
        if (id == -1) sprite = "sprites/ball/ball_white";
        if (id > 7 && id < EditorPanel::kGemBrush) sprite = "sprites/tile/tile_" + std::to_string(id);
        ui::Image* icon =
            EditorImage(&go->transform(), "icon", {kBrushPitch - 16, kBrushPitch - 16},
                        id == -1 ? engine::Color::FromBytes(150, 150, 160) : engine::Color::White(), sprite.c_str());
        icon->preserveAspect = true;
        ui::Image* frame = EditorImage(&go->transform(), "chosen", {kBrushPitch + 2, kBrushPitch + 2},
                                       engine::Color::FromBytes(255, 200, 40), "sprites/ui/focus_ring");
        frame->type = ui::ImageType::Sliced;
        p->brushFrames[id] = frame;
    }
    // Holds a pointer to the panel method, so one loop can create and wire all four tools.
    struct Tool {
        const char* name;
        const char* term;
        void (EditorPanel::*action)();
    };
    const Tool tools[] = {{"btn_fill_row", "EditorFill", &EditorPanel::FillRow},
                          {"btn_mirror", "EditorMirror", &EditorPanel::Mirror},
                          {"btn_undo", "EditorUndo", &EditorPanel::Undo},
                          {"btn_redo", "EditorRedo", &EditorPanel::Redo}};
    // The tools start below ten palette rows, room for 30 brushes, with centres at 1002, 1090,
    // 1178 and 1266. A longer palette would run into them unless this offset grows too.
    for (size_t i = 0; i < std::size(tools); ++i) {
        // Copied out of the array because the listener is called long after this function and its
        // table are gone.
        auto action = tools[i].action;
        OnEditorClick(
            EditorButton(c, tools[i].name, tools[i].term, {228, 84}, kPaletteLeft + 120,
                         kGridTop + 10 * kBrushPitch + 52 + 88 * static_cast<float>(i), "sprites/ui/button_purple"),
            p, [action](EditorPanel& e) { (e.*action)(); });
    }
}

// Places eight steppers in two columns of four, then a fifth row with the colour toggles and the
// queue. Each stepper is a label, a value text the panel fills in, and a minus and a plus button.
void EditorFields(Transform* c, EditorPanel* p) {
    struct Field {
        const char* key;
        const char* term;
    };
    const Field fields[] = {{"Type", "EditorType"},    {"GType", "EditorGoal"},       {"GNum", "EditorGoalCount"},
                            {"Bullet", "EditorShots"}, {"Random", "EditorQueueMode"}, {"Star1", "EditorStar1"},
                            {"Star2", "EditorStar2"},  {"Star3", "EditorStar3"}};
    for (size_t i = 0; i < std::size(fields); ++i) {
        // Within a column the label spans 0 to 190 from the left edge, the value 205 to 375, minus
        // 375 to 445 and plus 450 to 520. Index 5, Star1, therefore goes to the right column at y
        // 1405, and its plus button ends exactly at the canvas edge, 1080.
        const float left = i < 4 ? 20 : 560;
        const float y = kFieldsTop + kFieldPitch * static_cast<float>(i % 4);
        // The same key ends the object names, indexes fieldValues and is passed to Step, so
        // renaming a field here has to match what Step accepts.
        const std::string key = fields[i].key;
        ui::Text* label = EditorText(c, "txt_" + key, fields[i].term, {190, 56}, left + 95, y, 30);
        label->alignment = ui::TextAnchor::MiddleLeft;
        ui::Text* value = EditorText(c, "val_" + key, "", {170, 56}, left + 290, y, 30);
        value->alignment = ui::TextAnchor::MiddleCenter;
        p->fieldValues[key] = value;
        OnEditorClick(EditorButton(c, "Field_" + key + "_minus", "", {70, 60}, left + 410, y, "sprites/ui/button_grey"),
                      p, [key](EditorPanel& e) { e.Step(key, -1); });
        // The lookup by name only works once the button exists, so it has to follow the
        // EditorButton call.
        UiKit::LabelOf(c->Find("Field_" + key + "_minus")->gameObject()->GetComponent<ui::Button>())->SetText("-");
        OnEditorClick(EditorButton(c, "Field_" + key + "_plus", "", {70, 60}, left + 485, y, "sprites/ui/button_grey"),
                      p, [key](EditorPanel& e) { e.Step(key, 1); });
        UiKit::LabelOf(c->Find("Field_" + key + "_plus")->gameObject()->GetComponent<ui::Button>())->SetText("+");
    }
    const float y = kFieldsTop + kFieldPitch * 4;
    EditorText(c, "txt_colours", "EditorColours", {190, 56}, 115, y, 30)->alignment = ui::TextAnchor::MiddleLeft;
    for (int colour = 1; colour <= 7; ++colour) {
        GameObject* go = ui::CreateUiObject("Colour_" + std::to_string(colour), c, {54, 54});
        EditorAt(go, 250 + 62 * static_cast<float>(colour - 1), y);
        auto* img = go->AddComponent<ui::Image>();
        img->SetSprite("sprites/ball/ball_" + std::to_string(colour));
        auto* button = go->AddComponent<ui::Button>();
        OnEditorClick(button, p, [colour](EditorPanel& e) { e.ToggleColour(colour); });
        ui::Image* frame = EditorImage(&go->transform(), "chosen", {64, 64}, engine::Color::FromBytes(255, 200, 40),
                                       "sprites/ui/focus_ring");
        frame->type = ui::ImageType::Sliced;
        // Appended in colour order, which makes the index the colour minus one: colour 3 is at
        // index 2.
        p->colourFrames.emplace_back(frame);
    }
    EditorText(c, "txt_queue_label", "EditorQueue", {150, 56}, 750, y, 30)->alignment = ui::TextAnchor::MiddleLeft;
    p->txt_queue = EditorText(c, "txt_queue", "", {140, 56}, 890, y, 28);
    OnEditorClick(EditorButton(c, "Queue_add", "", {60, 60}, 990, y, "sprites/ui/button_grey"), p,
                  [](EditorPanel& e) { e.QueueAdd(); });
    UiKit::LabelOf(c->Find("Queue_add")->gameObject()->GetComponent<ui::Button>())->SetText("+");
    OnEditorClick(EditorButton(c, "Queue_clear", "", {60, 60}, 1050, y, "sprites/ui/button_grey"), p,
                  [](EditorPanel& e) { e.QueueClear(); });
    UiKit::LabelOf(c->Find("Queue_clear")->gameObject()->GetComponent<ui::Button>())->SetText("x");
}

// The whole bar is centred on y 75; its tallest button, 96 units, ends at 123 and so stays clear
// of the grid at 150. The stage text sits between the two buttons that step through the stages.
void EditorTopBar(Transform* c, EditorPanel* p) {
    const float y = 75;
    OnEditorClick(EditorButton(c, "btn_back", "", {96, 96}, 60, y, "sprites/ui/icon_back"), p,
                  [](EditorPanel& e) { e.Back(); });
    UiKit::LabelOf(c->Find("btn_back")->gameObject()->GetComponent<ui::Button>())->SetText("");
    OnEditorClick(EditorButton(c, "btn_new", "EditorNew", {150, 90}, 190, y, "sprites/ui/button_yellow"), p,
                  [](EditorPanel& e) { e.New(); });
    OnEditorClick(EditorButton(c, "btn_stage_prev", "", {64, 80}, 310, y, "sprites/ui/button_grey"), p,
                  [](EditorPanel& e) { e.StageStep(-1); });
    UiKit::LabelOf(c->Find("btn_stage_prev")->gameObject()->GetComponent<ui::Button>())->SetText("<");
    p->txt_stage = EditorText(c, "txt_stage", "", {120, 80}, 395, y, 38);
    p->txt_stage->alignment = ui::TextAnchor::MiddleCenter;
    OnEditorClick(EditorButton(c, "btn_stage_next", "", {64, 80}, 480, y, "sprites/ui/button_grey"), p,
                  [](EditorPanel& e) { e.StageStep(1); });
    UiKit::LabelOf(c->Find("btn_stage_next")->gameObject()->GetComponent<ui::Button>())->SetText(">");
    OnEditorClick(EditorButton(c, "btn_load_stage", "EditorLoadStage", {170, 90}, 610, y), p,
                  [](EditorPanel& e) { e.LoadTableStage(); });
    OnEditorClick(EditorButton(c, "btn_open", "EditorOpen", {170, 90}, 790, y), p, [](EditorPanel& e) { e.Open(); });
    OnEditorClick(EditorButton(c, "btn_save", "EditorSave", {170, 90}, 970, y, "sprites/ui/button_green"), p,
                  [](EditorPanel& e) { e.Save(); });
}

// Findings take the left side, from 20 to 640, and the verdict the right, from 650 to 1070, with
// the progress bar and the apply button below it. The last row of buttons ends at 1915, so there
// is no height left for another.
void EditorBottom(Transform* c, EditorPanel* p) {
    p->txt_findings = EditorText(c, "txt_findings", "", {620, 136}, 330, kBottomTop + 68, 26);
    p->txt_findings->alignment = ui::TextAnchor::UpperLeft;
    p->txt_verdict = EditorText(c, "txt_verdict", "", {420, 136}, 860, kBottomTop + 68, 26);
    p->txt_verdict->alignment = ui::TextAnchor::UpperLeft;
    GameObject* bar = ui::CreateUiObject("obj_progress", c, {400, 20});
    EditorAt(bar, 860, kBottomTop + 146);
    bar->AddComponent<ui::Image>()->color = engine::Color::FromBytes(40, 40, 60);
    ui::Image* fill = EditorImage(&bar->transform(), "fill", {400, 20}, engine::Color::FromBytes(80, 200, 70));
    // The fill is as large as its bar and is revealed from one side by fillAmount, which starts at
    // 0 so that the bar begins empty.
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillAmount = 0;
    p->img_progress = fill;
    p->obj_progress = bar;
    ui::Button* apply =
        EditorButton(c, "btn_apply", "EditorApply", {200, 56}, 960, kBottomTop + 168, "sprites/ui/button_green");
    OnEditorClick(apply, p, [](EditorPanel& e) { e.ApplyVerdict(); });
    p->obj_apply = apply->gameObject();
    // Starts hidden since there is no verdict to apply yet; obj_apply is the handle for showing it
    // later.
    apply->gameObject()->SetActive(false);
    p->txt_status = EditorText(c, "txt_status", "", {820, 36}, 430, kBottomTop + 174, 24);
    p->txt_status->alignment = ui::TextAnchor::MiddleLeft;
    const float y = kBottomTop + 228;
    OnEditorClick(EditorButton(c, "btn_play", "EditorPlay", {250, 84}, 140, y, "sprites/ui/button_green"), p,
                  [](EditorPanel& e) { e.PlayTest(); });
    OnEditorClick(EditorButton(c, "btn_verdict", "EditorVerdictButton", {250, 84}, 400, y, "sprites/ui/button_yellow"),
                  p, [](EditorPanel& e) { e.AskVerdict(); });
    OnEditorClick(EditorButton(c, "btn_copy", "EditorCopy", {250, 84}, 660, y), p,
                  [](EditorPanel& e) { e.CopyCode(); });
    OnEditorClick(EditorButton(c, "btn_paste", "EditorPaste", {250, 84}, 920, y), p,
                  [](EditorPanel& e) { e.PasteCode(); });
}
}  // namespace

// The panel component has to exist before the helpers run, because they write into its maps and
// references. The scene argument is not needed.
void EditorScene::Build(engine::Scene&) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = engine::Color::FromBytes(36, 44, 72);
    GameObject* canvas = ui::CreateCanvas("Canvas");
    GameObject* root = UiKit::Layer("EditorPanel", &canvas->transform());
    auto* panel = root->AddComponent<EditorPanel>();
    // Above the placeholder banner strip when that is shown, shrunk from the top edge.
    if (PlatformInterface::views == PlatformInterface::Views::Placeholders) {
        // Stretched over the canvas with the pivot in the middle of the top edge, so the scaling
        // below keeps that edge in place and frees space at the bottom.
        UiKit::Anchor(root, {0, 0}, {1, 1}, {0.5f, 1}, {0, 0});
        // (1920 - 160) / 1920 is about 0.917. Width shrinks by the same factor to keep
        // proportions, which leaves about 45 units free on each side of a 1080-wide canvas.
        const float k = (kCanvasHeight - kBannerStrip) / kCanvasHeight;
        root->transform().SetLocalScale({k, k, 1});
    }
    Transform* c = &root->transform();
    EditorGrid(c, panel);
    EditorPalette(c, panel);
    EditorFields(c, panel);
    EditorTopBar(c, panel);
    EditorBottom(c, panel);
}
