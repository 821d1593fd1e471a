#pragma once
// What the editor keeps while its scene comes and goes: the stage being
// edited, the brush and the keyboard cursor, the verdict running in the
// background, and the play-test. A play-test plays the stage in the real
// level scene as the table's last stage, from a scratch asset folder put in
// front of the resource roots, on a scratch copy of the player record; when
// the level is left (to the map, or on to another stage) the editor comes
// back with the stage as it was.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/core/global_data.hpp"
#include "src/editor/editor_board.hpp"
#include "src/editor/editor_verdict.hpp"

class EditorSession {
public:
    static EditorSession& Get();
    // Stops a running verdict and removes the scratch folders.
    ~EditorSession();

    EditorBoard board;
    EditorBrush brush{EditorBrush::Tile, 1};
    int cursorColumn = 0, cursorRow = EditorBoard::kTopRow;
    // A line of text under the board the scene shows once more after a play-test.
    std::string status;

    // The game program the verdict runs; empty: this process's own executable.
    std::filesystem::path verdictProgram;
    EditorVerdict& Verdict();
    // The shipped level table's rows; empty when it cannot be loaded.
    static std::vector<Level> TableRows();
    // Where saved stages go: the data directory's "stages" folder.
    static std::filesystem::path StagesDir();
    // The file of the stage's "L-S" in StagesDir().
    std::filesystem::path StageFile() const;
    // Writes the stage's source text there atomically; a stage with findings
    // is saved as a draft (its problems as comments at the top).
    bool Save(const std::vector<EditorFinding>& findings, std::string* error) const;
    // Reads StageFile(); false with the reason when it is missing or not a stage.
    bool Open(std::string* error);

    // Starts the play-test (loads the level scene); false with the reason.
    bool BeginPlayTest(std::string* error);
    bool PlayTesting() const { return playTest_.has_value(); }
    // True when `scene` should be the editor again: the play-test is over
    // because the map or another stage is asked for. Ends the play-test.
    bool PlayTestOver(bool levelScene);

private:
    void EndPlayTest();
    std::filesystem::path Scratch() const;

    std::unique_ptr<EditorVerdict> verdict_;
    struct PlayTest {
        TrueLevel stage;
        std::vector<std::filesystem::path> roots;
    };
    std::optional<PlayTest> playTest_;
};
