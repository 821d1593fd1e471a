/*
 * Runs the stage editor's screen: keys, mouse strokes and buttons become edits of the board held
 * in EditorSession, and the panel shows what results. After an edit, Changed compares the board's
 * revision with the one last shown and, if they differ, runs the checker again and redraws. Update
 * also calls it each frame, then follows the verdict being worked out and shows it when it ends.
 * Play test, verdict and code copying are refused while the checker has findings; saving is not.
 */
#include "src/editor/editor_panel.hpp"

#include <SDL.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/back_key.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/stage_tokens.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/tile_center.hpp"
#include "src/editor/editor_session.hpp"
#include "src/editor/stage_code.hpp"
#include "src/meta/map_scene.hpp"
#include "src/meta/pad_navigation.hpp"

namespace ui = engine::ui;

namespace {
// A translated text with "{0}", "{1}" ... filled in.
std::string EditorTr(const char* term, const std::vector<std::string>& args = {}) {
    std::string t = ui::Localization::GetTranslation(term);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string key = std::to_string(i);
        key.insert(key.begin(), '{');
        key.push_back('}');
        // The search goes on after the inserted text, so an argument that itself contains "{0}"
        // cannot make the loop run forever. "{0}/{1}" with 3 and 5 gives "3/5", and a placeholder
        // used twice is filled twice.
        for (size_t at = t.find(key); at != std::string::npos; at = t.find(key, at + args[i].size()))
            t.replace(at, key.size(), args[i]);
    }
    return t;
}

// Turns the running stage id into the "level-sub_level" form shown to the user.
std::string EditorStageName(int32_t id) {
    const TrueLevel at = GlobalData::ConvertLevelID2TrueLevel(id);
    return std::to_string(at.level) + "-" + std::to_string(at.sub_level);
}

// Rounds to a whole percent: 0.333 gives "33". The caller's text has to supply any percent sign.
std::string EditorPercent(double rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))); }

// The clipboard when no window is open (headless runs): the last code copied.
std::string& EditorClipboard() {
    // Returned by reference, so CopyCode writes the same string that PasteCode later reads, even
    // across panels.
    static std::string text;
    return text;
}

// Indexed by GType - 1, since goals count from 1.
constexpr const char* kEditorGoalTerms[] = {"EditorGoalCats", "EditorGoalCages", "EditorGoalColourCats",
                                            "EditorGoalGems"};
// Indexed by Random itself, which counts from 0.
constexpr const char* kEditorQueueTerms[] = {"EditorQueueAuto", "EditorQueueRepeat", "EditorQueueOnce",
                                             "EditorQueuePick"};
}  // namespace

void EditorPanel::Start() {
    // Comes before the first Changed, which needs TileCenter::self() to run the checker.
    TileCenter::Init();
    PadNavigation::screenTakesKeys = true;
    // The back handler holds a Ref instead of `this`, so when the panel is gone it finds null and
    // returns false rather than calling into a dead object.
    engine::Ref<EditorPanel> me(this);
    backToken_ = engine::BackKey::Push([me] {
        EditorPanel* p = me.Get();
        if (!p) return false;
        p->Back();
        return true;
    });
    txt_status->SetText(EditorSession::Get().status);
    // Starts as already shown unless a verdict is being worked out; otherwise Update would bring
    // up an old result on the first frame.
    verdictShown_ = !EditorSession::Get().Verdict().Running();
    // A verdict finished earlier is shown again only if the stage is still at the revision it was
    // asked for.
    if (auto r = EditorSession::Get().Verdict().Result();
        r && EditorSession::Get().Verdict().Revision() == EditorSession::Get().board.Revision())
        ShowVerdict();
    engine::Trace::Write("editor_opened", {{"stage", EditorStageName(EditorSession::Get().board.Fields().Id)}});
    Changed();
}

// Undoes what Start set up outside the panel: the claim on the keys and the back handler. A
// negative token means there is no handler to remove.
void EditorPanel::OnDestroy() {
    PadNavigation::screenTakesKeys = false;
    if (backToken_ >= 0) engine::BackKey::Remove(backToken_);
}

void EditorPanel::Update() {
    using engine::Input;
    EditorSession& s = EditorSession::Get();
    Changed();  // the stage may have been changed from outside the panel
    const bool ctrl = Input::GetKey(SDLK_LCTRL) || Input::GetKey(SDLK_RCTRL);
    if (ctrl && Input::GetKeyDown(SDLK_z)) Undo();
    if (ctrl && Input::GetKeyDown(SDLK_y)) Redo();
    int dx = 0, dy = 0;
    if (Input::GetKeyDown(SDLK_LEFT)) dx = -1;
    if (Input::GetKeyDown(SDLK_RIGHT)) dx = 1;
    if (Input::GetKeyDown(SDLK_UP)) dy = 1;
    if (Input::GetKeyDown(SDLK_DOWN)) dy = -1;
    if (dx || dy) {
        // The row is clamped first because the column's right end depends on it: moving up from
        // column 5 of row 4 lands on column 4 of row 5.
        s.cursorRow = std::clamp(s.cursorRow + dy, EditorBoard::kBottomRow, EditorBoard::kTopRow);
        s.cursorColumn =
            std::clamp(s.cursorColumn + dx, EditorBoard::kLeftColumn, EditorBoard::RightColumn(s.cursorRow));
        // Moving the cursor does not raise the board's revision, so Changed would not redraw it.
        Redraw();
    }
    // Space paints the cell under the cursor by the same path as a mouse click.
    if (Input::GetKeyDown(SDLK_SPACE)) ClickCell(s.cursorColumn, s.cursorRow);
    Drag();
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) PlayTest();

    EditorVerdict& v = s.Verdict();
    // A verdict is only worth having for the stage it was started on, so any edit, undo or load
    // since then ends it.
    if (v.Running() && v.Revision() != s.board.Revision()) {
        v.Cancel();  // the board changed under it
        engine::Trace::Write("editor_verdict_cancelled", {});
        txt_verdict->SetText("");
    }
    if (auto* bar = obj_progress.Get()) bar->SetActive(v.Running());
    if (auto* apply = obj_apply.Get()) {
        auto r = v.Running() ? std::nullopt : v.Result();
        // The apply button needs a finished result with a suggested budget, made for the stage
        // exactly as it stands; one more edit hides it.
        apply->SetActive(r && r->budget > 0 && v.Revision() == s.board.Revision());
    }
    if (v.Running()) {
        img_progress->SetFillAmount(static_cast<float>(v.Progress()));
        txt_verdict->SetText(EditorTr("EditorWorking", {EditorPercent(v.Progress())}));
    } else if (!verdictShown_) {
        // Happens once for each verdict, as ShowVerdict sets verdictShown_.
        ShowVerdict();
    }
}

// Called every frame; dragging_ and dragCell_ carry the stroke from one frame to the next, and
// letting go of the button ends it.
void EditorPanel::Drag() {
    using engine::Input;
    if (!Input::GetMouseButton(0)) {
        dragging_ = false;
        return;
    }
    const engine::Vec2 at = Input::mousePosition();
    for (auto& [cell, view] : cells) {
        ui::Image* back = view.back.Get();
        if (!back || !ui::RectOf(back->gameObject())->ContainsScreenPoint(at)) continue;
        // A stroke starts on a cell and paints every cell it passes over.
        if (Input::GetMouseButtonDown(0)) dragging_ = true;
        // While the button is held, a cell is painted when the pointer enters it, not again each
        // frame. A fresh press paints even the cell that was painted last.
        if (dragging_ && (cell != dragCell_ || Input::GetMouseButtonDown(0))) {
            dragCell_ = cell;
            ClickCell(cell.first, cell.second);
        }
        // At most one cell is handled per frame: the first one in the map that contains the
        // pointer.
        return;
    }
    // A press that starts off the grid paints nothing when it is then dragged onto it. A stroke
    // that started on a cell may leave the grid and go on when it comes back.
    if (Input::GetMouseButtonDown(0)) dragging_ = false;  // pressed off the grid
}

void EditorPanel::ShowVerdict() {
    verdictShown_ = true;
    EditorVerdict& v = EditorSession::Get().Verdict();
    auto r = v.Result();
    // A result in which every game failed says nothing about the stage, so it is treated like no
    // result.
    if (!r || r->failures == r->games) {
        // With neither an error nor a result there is nothing to tell, and the text stays as it
        // is.
        if (!v.Error().empty() || r) {
            txt_verdict->SetText(EditorTr("EditorVerdictFailed", {v.Error()}));
            engine::Trace::Write("editor_verdict", {{"error", v.Error()}});
        }
        return;
    }
    std::string text = EditorTr(r->Winnable() ? "EditorWinnable" : "EditorNotWinnable") + "\n" +
                       EditorTr("EditorWinRates", {EditorPercent(r->winCasual), EditorPercent(r->winWeak)}) + "\n";
    // Without a budget there is no suggestion to make, so the median and the star lines are left
    // out.
    if (r->budget > 0) {
        char median[16];
        // %g drops needless zeros: 12.0 is shown as "12" and 12.5 as "12.5".
        std::snprintf(median, sizeof median, "%g", r->medianShots);
        text += EditorTr("EditorMedianShots", {median}) + "\n" +
                EditorTr("EditorSuggest", {std::to_string(r->budget), std::to_string(r->stars[0]),
                                           std::to_string(r->stars[1]), std::to_string(r->stars[2])}) +
                "\n";
    }
    if (!r->like.empty()) text += EditorTr("EditorLike", {r->like});
    txt_verdict->SetText(text);
    // The trace gets the whole result, including figures the text leaves out; the seconds are
    // rounded to one decimal, so 12.34 is written as 12.3.
    engine::Trace::Write("editor_verdict", {{"games", r->games},
                                            {"failures", r->failures},
                                            {"winnable", r->Winnable()},
                                            {"win_best", r->winBest},
                                            {"win_casual", r->winCasual},
                                            {"win_weak", r->winWeak},
                                            {"median_shots", r->medianShots},
                                            {"budget", r->budget},
                                            {"stars", r->stars},
                                            {"like", r->like},
                                            {"seconds", std::lround(r->seconds * 10) / 10.0},
                                            {"jobs", r->jobs}});
}

// The text is kept in the session as well as on the label, so that Start can show it when the
// panel is next built.
void EditorPanel::SetStatus(const std::string& text) {
    EditorSession::Get().status = text;
    txt_status->SetText(text);
}

void EditorPanel::Changed() {
    EditorSession& s = EditorSession::Get();
    // Makes the call cheap when nothing has changed, which is why Update can make it every frame
    // and each button can make it without asking whether its edit took effect.
    if (s.board.Revision() == shownRevision_) return;
    shownRevision_ = s.board.Revision();
    // findings_ must be renewed before Redraw, which marks the cells they name, and before Clean,
    // which decides by them.
    if (TileCenter* tiles = TileCenter::self()) findings_ = s.board.Findings(*tiles);
    engine::Trace::Write(
        "editor_board",
        {{"revision", shownRevision_}, {"tiles", s.board.Board().map_data.size()}, {"findings", findings_.size()}});
    Redraw();
}

// Sets every view from the session and findings_ and edits neither, so it may be called at any
// time. Views are reached through references that may be null, and missing ones are passed over.
void EditorPanel::Redraw() {
    EditorSession& s = EditorSession::Get();
    const EditorBoard& b = s.board;
    std::set<std::pair<int, int>> marked;
    // Findings that name no cell mark nothing on the grid; they appear only in the text at the
    // end.
    for (const EditorFinding& f : findings_)
        if (f.cell) marked.insert(*f.cell);
    TileCenter* tiles = TileCenter::self();
    for (auto& [at, view] : cells) {
        const EditorCell c = b.At(at.first, at.second);
        if (ui::Image* img = view.tile.Get()) {
            img->gameObject()->SetActive(c.id != 0);
            // A random ball has no sprite of its own, so it is drawn as the white ball tinted
            // grey.
            if (c.id == -1) {
                img->SetSprite("sprites/ball/ball_white");
                img->color = engine::Color::FromBytes(150, 150, 160);
            } else if (c.id != 0) {
                const ObjTile* t = tiles ? tiles->FindTile(c.id) : nullptr;
                // An id the catalogue does not know still gets a plain white ball, so the cell
                // does not look empty.
                img->SetSprite(t ? std::string_view(t->m_Sprite) : std::string_view("sprites/ball/ball_white"));
                img->color = engine::Color::White();
            }
        }
        if (ui::Image* g = view.gem.Get()) g->gameObject()->SetActive(c.gem);
        if (ui::Image* m = view.mark.Get()) m->gameObject()->SetActive(marked.count(at) != 0);
        if (ui::Image* cur = view.cursor.Get())
            cur->gameObject()->SetActive(at.first == s.cursorColumn && at.second == s.cursorRow);
        // A finding's red goes before the row shading. The remainder is -1 for negative odd rows,
        // which still counts as true, so the stripes carry on below row 0.
        if (ui::Image* back = view.back.Get())
            back->color = marked.count(at) ? engine::Color::FromBytes(235, 80, 70)
                          : at.second % 2  ? engine::Color::FromBytes(70, 86, 128)
                                           : engine::Color::FromBytes(80, 98, 142);
    }
    // The gem and eraser brushes have ids of their own, so one map keyed by id can frame whichever
    // brush is chosen.
    const int32_t chosen = s.brush.kind == EditorBrush::Gem     ? kGemBrush
                           : s.brush.kind == EditorBrush::Erase ? kEraseBrush
                                                                : s.brush.id;
    for (auto& [id, frame] : brushFrames)
        if (ui::Image* f = frame.Get()) f->gameObject()->SetActive(id == chosen);

    const Level& f = b.Fields();
    // Keys with no label in fieldValues are skipped, so a layout may leave some out.
    auto set = [this](const char* key, const std::string& text) {
        if (auto it = fieldValues.find(key); it != fieldValues.end()) it->second->SetText(text);
    };
    set("Type", EditorTr(f.Type == 2 ? "EditorSwinging" : "EditorHung"));
    set("GType", f.GType >= 1 && f.GType <= 4 ? EditorTr(kEditorGoalTerms[f.GType - 1]) : std::to_string(f.GType));
    set("GNum", std::to_string(f.GNum));
    set("Bullet", std::to_string(f.Bullet));
    set("Random", f.Random >= 0 && f.Random <= 3 ? EditorTr(kEditorQueueTerms[f.Random]) : std::to_string(f.Random));
    set("Star1", std::to_string(f.Star1));
    set("Star2", std::to_string(f.Star2));
    set("Star3", std::to_string(f.Star3));
    std::set<int> colours;
    for (std::string_view e : Level::SplitEntries(f.Colour))
        if (auto v = Level::ParseEntry(e)) colours.insert(*v);
    // Frame 0 stands for colour 1, hence the + 1.
    for (size_t i = 0; i < colourFrames.size(); ++i)
        if (ui::Image* fr = colourFrames[i].Get()) fr->gameObject()->SetActive(colours.count(static_cast<int>(i) + 1));
    std::string queue;
    for (std::string_view e : Level::SplitEntries(f.Queue)) {
        auto v = Level::ParseEntry(e);
        auto tok = v ? hexpop_levels::IdToToken(*v) : std::nullopt;
        // Ids with a token are shown by it, and other entries as they were written, so an entry
        // that cannot be read stays visible.
        if (!e.empty()) queue += (queue.empty() ? "" : " ") + (tok ? std::string(*tok) : std::string(e));
    }
    txt_queue->SetText(queue.empty() ? "-" : queue);
    txt_stage->SetText(EditorStageName(f.Id));

    std::string text;
    if (findings_.empty()) {
        text = EditorTr("EditorClean");
    } else {
        text = EditorTr("EditorProblems", {std::to_string(findings_.size())});
        // Lists the first three problems only; the line above them gives the full number.
        for (size_t i = 0; i < findings_.size() && i < 3; ++i) text += "\n" + findings_[i].text;
    }
    txt_findings->SetText(text);
    txt_findings->color =
        findings_.empty() ? engine::Color::FromBytes(150, 230, 140) : engine::Color::FromBytes(255, 170, 150);
}

// The gate in front of the actions that need a stage without findings. It relies on findings_ as
// Changed last left it, and tells the user and the trace when it refuses.
bool EditorPanel::Clean(const char* refusedTerm) {
    if (findings_.empty()) return true;
    SetStatus(EditorTr(refusedTerm));
    engine::Trace::Write("editor_refused", {{"findings", findings_.size()}});
    return false;
}

void EditorPanel::ClickCell(int column, int row) {
    EditorSession& s = EditorSession::Get();
    s.cursorColumn = column;
    s.cursorRow = row;
    s.board.Paint(column, row, s.brush);
    Changed();
    // Needed even after Changed: painting a cell with what it already holds leaves the revision
    // alone, yet the cursor has moved and must be redrawn.
    Redraw();
}

// Translates the button's id into a brush. Choosing one does not touch the stage, so it redraws
// directly and adds no undo step.
void EditorPanel::ChooseBrush(int32_t id) {
    EditorSession& s = EditorSession::Get();
    if (id == kGemBrush) s.brush = {EditorBrush::Gem, 0};
    else if (id == kEraseBrush) s.brush = {EditorBrush::Erase, 0};
    else s.brush = {EditorBrush::Tile, id};
    Redraw();
}

// Changes one field by its name. Type has two values and flips whatever delta is; GType and Random
// go round, while the rest stop at their limits.
void EditorPanel::Step(const std::string& field, int delta) {
    EditorSession& s = EditorSession::Get();
    Level f = s.board.Fields();
    if (field == "Type") f.Type = f.Type == 2 ? 1 : 2;
    // The + 4 keeps the remainder from going negative: from goal 1, a step of -1 gives (0 - 1 + 4)
    // % 4 = 3, so goal 4; from goal 4, a step of 1 gives goal 1.
    if (field == "GType") f.GType = 1 + ((std::clamp(f.GType, 1, 4) - 1 + delta + 4) % 4);
    if (field == "GNum") f.GNum = std::clamp(f.GNum + delta, 1, 99);
    if (field == "Bullet") f.Bullet = std::clamp(f.Bullet + delta, 2, 99);
    if (field == "Random") f.Random = (std::clamp(f.Random, 0, 3) + delta + 4) % 4;
    // Stars move 50 points a step and stop at 0.
    if (field == "Star1") f.Star1 = std::max(0, f.Star1 + 50 * delta);
    if (field == "Star2") f.Star2 = std::max(0, f.Star2 + 50 * delta);
    if (field == "Star3") f.Star3 = std::max(0, f.Star3 + 50 * delta);
    // At a limit the fields come out equal, so SetFields records no undo step.
    s.board.SetFields(f);
    Changed();
}

void EditorPanel::ToggleColour(int colour) {
    EditorSession& s = EditorSession::Get();
    Level f = s.board.Fields();
    std::set<int> colours;
    for (std::string_view e : Level::SplitEntries(f.Colour))
        if (auto v = Level::ParseEntry(e)) colours.insert(*v);
    // erase returns 0 when the colour was not in the set, and only then is it added.
    if (!colours.erase(colour)) colours.insert(colour);
    f.Colour.clear();
    // Written back from a set, the colours come out in rising order without repeats: adding 2 to
    // "3:1" gives "1:2:3".
    for (int c : colours) {
        if (!f.Colour.empty()) f.Colour.push_back(':');
        f.Colour += std::to_string(c);
    }
    s.board.SetFields(f);
    Changed();
}

void EditorPanel::QueueAdd() {
    EditorSession& s = EditorSession::Get();
    // Only a real tile can be queued; the gem, the eraser and the random ball (-1) are ignored.
    if (s.brush.kind != EditorBrush::Tile || s.brush.id <= 0) return;
    Level f = s.board.Fields();
    if (!f.Queue.empty()) f.Queue.push_back(':');
    // Appended to the end, so the queue keeps the order of the clicks: brush 3 turns "1:2" into
    // "1:2:3".
    f.Queue += std::to_string(s.brush.id);
    s.board.SetFields(f);
    Changed();
}

void EditorPanel::QueueClear() {
    EditorSession& s = EditorSession::Get();
    Level f = s.board.Fields();
    f.Queue.clear();
    s.board.SetFields(f);
    Changed();
}

void EditorPanel::FillRow() {
    EditorSession& s = EditorSession::Get();
    // Fills the cursor's row, wherever a click or the arrow keys last put it.
    s.board.FillRow(s.cursorRow, s.brush);
    Changed();
}

void EditorPanel::Mirror() {
    EditorSession::Get().board.Mirror();
    Changed();
}

void EditorPanel::Undo() {
    EditorSession::Get().board.Undo();
    Changed();
}

void EditorPanel::Redo() {
    EditorSession::Get().board.Redo();
    Changed();
}

// Clear sets the id back to 1, so the id is read first and put back after. With an id other than 1
// this makes two undo steps, the clearing and the id.
void EditorPanel::New() {
    EditorSession& s = EditorSession::Get();
    const int32_t id = s.board.Fields().Id;
    s.board.Clear();
    Level f = s.board.Fields();
    f.Id = id;
    s.board.SetFields(f);
    Changed();
}

void EditorPanel::StageStep(int delta) {
    EditorSession& s = EditorSession::Get();
    // At least 1, so that an empty table does not lead to a remainder by zero.
    const int count = std::max<int>(1, static_cast<int>(EditorSession::TableRows().size()));
    Level f = s.board.Fields();
    // Goes round the table: with 3 stages, a step of 1 from stage 3 gives 1 + (2 + 1 + 3) % 3 = 1.
    // Only the id changes; the cells stay until LoadTableStage is called.
    f.Id = 1 + ((std::clamp(f.Id, 1, count) - 1 + delta + count) % count);
    s.board.SetFields(f);
    Changed();
}

void EditorPanel::LoadTableStage() {
    EditorSession& s = EditorSession::Get();
    const int32_t id = s.board.Fields().Id;
    // The row and the board are both read before Load, so an exception from either leaves the
    // edited stage as it was and only the status tells of it.
    try {
        const TrueLevel at = GlobalData::ConvertLevelID2TrueLevel(id);
        Level row = LevelManager::Tb_Level().Get(id);
        Level_Data board = BoardAsset::Load(GlobalData::LevelPath(at.level, at.sub_level));
        s.board.Load(row, board);
        SetStatus(EditorTr("EditorLoaded", {EditorStageName(id)}));
    } catch (const std::exception& e) {
        SetStatus(EditorTr("EditorOpenFailed", {e.what()}));
    }
    Changed();
}

void EditorPanel::Open() {
    EditorSession& s = EditorSession::Get();
    std::string error;
    if (s.Open(&error)) SetStatus(EditorTr("EditorLoaded", {s.StageFile().filename().string()}));
    else SetStatus(EditorTr("EditorOpenFailed", {error}));
    Changed();
}

void EditorPanel::Save() {
    EditorSession& s = EditorSession::Get();
    std::string error;
    // Findings do not stop a save: they are handed to the session, and the status then calls the
    // result a draft.
    if (s.Save(findings_, &error))
        SetStatus(
            EditorTr(findings_.empty() ? "EditorSaved" : "EditorSavedDraft", {s.StageFile().filename().string()}));
    else SetStatus(EditorTr("EditorSaveFailed", {error}));
}

void EditorPanel::PlayTest() {
    if (!Clean("EditorRefused")) return;
    std::string error;
    if (!EditorSession::Get().BeginPlayTest(&error)) SetStatus(EditorTr("EditorSaveFailed", {error}));
}

void EditorPanel::AskVerdict() {
    if (!Clean("EditorRefused")) return;
    EditorSession& s = EditorSession::Get();
    // The revision goes along with the stage, so that Update can later tell whether the verdict
    // still fits.
    s.Verdict().Start(s.board.Fields(), s.board.Board(), EditorSession::TableRows(), s.board.Revision());
    // Lets Update show the outcome once the work ends.
    verdictShown_ = false;
    engine::Trace::Write("editor_verdict_started", {{"revision", s.board.Revision()}});
}

// Copies the suggested shots and star scores into the fields as one undo step. If that changes
// them the revision rises, so the verdict no longer matches the stage and Update hides the button.
void EditorPanel::ApplyVerdict() {
    EditorSession& s = EditorSession::Get();
    auto r = s.Verdict().Result();
    if (!r || r->budget <= 0) return;
    Level f = s.board.Fields();
    f.Bullet = r->budget;
    f.Star1 = r->stars[0];
    f.Star2 = r->stars[1];
    f.Star3 = r->stars[2];
    s.board.SetFields(f);
    Changed();
}

void EditorPanel::CopyCode() {
    if (!Clean("EditorRefused")) return;
    const EditorBoard& b = EditorSession::Get().board;
    const std::string code = StageCode::Encode(b.Fields(), b.Board());
    EditorClipboard() = code;
    // The system clipboard is used only when SDL's video is running; the copy kept above serves
    // runs without a window.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(code.c_str());
    engine::Trace::Write("editor_code", {{"code", code}});
    SetStatus(EditorTr("EditorCopied"));
}

void EditorPanel::PasteCode() {
    std::string text = EditorClipboard();
    // Text on the system clipboard goes before the code kept in the process, which remains the
    // fallback.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        if (char* c = SDL_GetClipboardText()) {
            text = c;
            // SDL hands over a string that the caller must release with SDL_free, once it has been
            // copied into text.
            SDL_free(c);
        }
    }
    StageCode::Decoded d = StageCode::Decode(text);
    engine::Trace::Write("editor_paste", {{"ok", d.error == StageCode::Error::None}, {"detail", d.detail}});
    // Decoding is complete before the board is touched, so a bad code changes only the status
    // line.
    switch (d.error) {
        case StageCode::Error::None:
            // Replaces the whole stage, its id included, as one undo step, so a paste can be taken
            // back.
            EditorSession::Get().board.Load(d.fields, d.board);
            SetStatus(EditorTr("EditorLoaded", {EditorStageName(d.fields.Id)}));
            Changed();
            return;
        case StageCode::Error::NotACode: SetStatus(EditorTr("EditorCodeNotCode")); return;
        case StageCode::Error::Version: SetStatus(EditorTr("EditorCodeVersion")); return;
        default: SetStatus(EditorTr("EditorCodeDamaged")); return;
    }
}

void EditorPanel::Back() { engine::Runtime::Current().LoadScene(MapScene::kName); }
