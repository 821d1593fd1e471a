#pragma once
// The editor scene's behaviour: answers its controls and keys, draws the
// stage from the session's model after every change, keeps the checker's
// findings current and follows the verdict running in the background.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "src/editor/editor_board.hpp"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class EditorPanel : public engine::Behaviour {
public:
    struct CellView {
        engine::Ref<engine::ui::Image> back, tile, gem, mark, cursor;  // mark: a finding names the cell
    };
    std::map<std::pair<int, int>, CellView> cells;
    std::map<int32_t, engine::Ref<engine::ui::Image>> brushFrames;     // by tile id; kGemBrush, kEraseBrush
    std::map<std::string, engine::Ref<engine::ui::Text>> fieldValues;  // by field key
    std::vector<engine::Ref<engine::ui::Image>> colourFrames;          // colours 1..7
    engine::Ref<engine::ui::Text> txt_stage, txt_queue, txt_findings, txt_verdict, txt_status;
    engine::Ref<engine::ui::Image> img_progress;
    engine::Ref<engine::GameObject> obj_progress, obj_apply;

    static constexpr int32_t kGemBrush = 1000, kEraseBrush = 1001;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The controls' actions.
    void ClickCell(int column, int row);
    void ChooseBrush(int32_t id);
    void Step(const std::string& field, int delta);
    void ToggleColour(int colour);
    void QueueAdd();
    void QueueClear();
    void FillRow();
    void Mirror();
    void Undo();
    void Redo();
    void New();
    void StageStep(int delta);
    void LoadTableStage();
    void Open();
    void Save();
    void PlayTest();
    void AskVerdict();
    // The verdict's suggested shots and stars into the fields.
    void ApplyVerdict();
    void CopyCode();
    void PasteCode();
    void Back();

private:
    // After any change of the stage: findings, cells, fields; cancels a verdict of an older board.
    void Changed();
    void Redraw();
    // Painting by dragging over the cells (mouse or finger): the cell under a held pointer.
    void Drag();
    void SetStatus(const std::string& text);
    bool Clean(const char* refusedTerm);
    void ShowVerdict();

    std::vector<EditorFinding> findings_;
    uint64_t shownRevision_ = ~0ull;
    bool verdictShown_ = true;
    int backToken_ = -1;
    bool dragging_ = false;
    std::pair<int, int> dragCell_{0, 0};
};
