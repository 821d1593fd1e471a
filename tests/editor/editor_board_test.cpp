/*
 * Checks the editor's board through its edits and through the two forms in which a stage leaves
 * it, source text and stage code. The edit table runs one function on a new board and compares a
 * listing of its cells. Both forms are tested by round trip: what is read back must equal the
 * original and must be written out again as the same text. Broken codes and random payloads then
 * check that decoding either gives a reason or a stage that encodes to the same code.
 */
#include "src/editor/editor_board.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "src/core/tile_center.hpp"
#include "src/editor/stage_code.hpp"

namespace {
const std::filesystem::path kEditorAssets = std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets";
constexpr int32_t kRed = 1, kBlue = 3, kCat = 12;

// Cells as "x,y:id[+]" in the board's order, for comparing whole boards.
std::vector<std::string> Cells(const EditorBoard& b) {
    std::vector<std::string> out;
    // Goes from the top row down, and the right end depends on the row: even rows run from -5 to
    // 5, odd rows stop at 4.
    for (int y = EditorBoard::kTopRow; y >= EditorBoard::kBottomRow; --y)
        for (int x = EditorBoard::kLeftColumn; x <= EditorBoard::RightColumn(y); ++x) {
            EditorCell c = b.At(x, y);
            // A cell with neither tile nor gem is left out, while a gem without a tile is listed
            // with id 0, as in "2,9:0+".
            if (c == EditorCell{}) continue;
            out.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(c.id) +
                          (c.gem ? "+" : ""));
        }
    return out;
}

EditorBrush Tile(int32_t id) { return {EditorBrush::Tile, id}; }

TEST(EditorBoard, OperationsChangeTheGridAsTheyShould) {
    struct Case {
        const char* name;
        // A plain function pointer, so an edit cannot capture anything and works on the board it
        // is given.
        void (*edit)(EditorBoard&);
        std::vector<std::string> cells;
    };
    const std::vector<Case> cases = {
        {"paint", [](EditorBoard& b) { b.Paint(-5, 10, Tile(kRed)); }, {"-5,10:1"}},
        {"paint outside the odd row is refused", [](EditorBoard& b) { b.Paint(5, 9, Tile(kRed)); }, {}},
        {"paint above the top row is refused", [](EditorBoard& b) { b.Paint(0, 11, Tile(kRed)); }, {}},
        {"gem under a ball",
         [](EditorBoard& b) {
             b.Paint(0, 10, Tile(kRed));
             b.Paint(0, 10, {EditorBrush::Gem});
         },
         {"0,10:1+"}},
        {"a tile over a gem keeps the gem",
         [](EditorBoard& b) {
             b.Paint(0, 10, {EditorBrush::Gem});
             b.Paint(0, 10, Tile(kBlue));
         },
         {"0,10:3+"}},
        {"erase takes tile and gem",
         [](EditorBoard& b) {
             b.Paint(0, 10, Tile(kRed));
             b.Paint(0, 10, {EditorBrush::Gem});
             b.Paint(0, 10, {EditorBrush::Erase});
         },
         {}},
        {"fill an odd row: ten cells",
         [](EditorBoard& b) { b.FillRow(9, Tile(kBlue)); },
         {"-5,9:3", "-4,9:3", "-3,9:3", "-2,9:3", "-1,9:3", "0,9:3", "1,9:3", "2,9:3", "3,9:3", "4,9:3"}},
        {"mirror: even rows about column 0, odd rows about the gap",
         [](EditorBoard& b) {
             // Even rows map x to -x, so -5 becomes 5 and 1 becomes -1. Odd rows have ten cells
             // and map x to -1 - x, so -5 becomes 4.
             b.Paint(-5, 10, Tile(kRed));
             b.Paint(-5, 9, Tile(kBlue));
             b.Paint(1, 8, Tile(kCat));
             b.Mirror();
         },
         {"5,10:1", "4,9:3", "-1,8:12"}},
        {"undo twice, redo once",
         [](EditorBoard& b) {
             // Three steps; two undos leave the ball at column 0, and the redo brings back the one
             // at column 1 but not the one at column 2.
             b.Paint(0, 10, Tile(kRed));
             b.Paint(1, 10, Tile(kRed));
             b.Paint(2, 10, Tile(kRed));
             b.Undo();
             b.Undo();
             b.Redo();
         },
         {"0,10:1", "1,10:1"}},
        {"a new edit drops the redo steps",
         [](EditorBoard& b) {
             b.Paint(0, 10, Tile(kRed));
             b.Undo();
             b.Paint(1, 10, Tile(kBlue));
             // The undone red ball could have been redone until the blue one was painted; that
             // edit must have dropped it.
             EXPECT_FALSE(b.Redo());
         },
         {"1,10:3"}},
        {"undo restores the fields too",
         [](EditorBoard& b) {
             Level f = b.Fields();
             f.Bullet = 7;
             b.SetFields(f);
             b.Paint(0, 10, Tile(kRed));
             // The first undo takes back the ball, the second the change of fields: both kinds of
             // edit share one history.
             b.Undo();
             b.Undo();
             EXPECT_EQ(b.Fields().Bullet, EditorBoard::NewFields().Bullet);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each row, so no cells or undo steps carry over.
        EditorBoard b;
        c.edit(b);
        EXPECT_EQ(Cells(b), c.cells);
    }
}

TEST(EditorBoard, OnlyChangesAreUndoStepsAndRaiseTheRevision) {
    EditorBoard b;
    EXPECT_TRUE(b.Paint(0, 10, Tile(kRed)));
    // Taken after the one real edit. The two refused paints must leave it as it is.
    const uint64_t rev = b.Revision();
    EXPECT_FALSE(b.Paint(0, 10, Tile(kRed)));  // the same tile again
    EXPECT_FALSE(b.Paint(5, 9, Tile(kRed)));   // off the grid
    EXPECT_EQ(b.Revision(), rev);
    EXPECT_TRUE(b.Undo());
    // One undo empties the history, which shows that the refused paints added no steps.
    EXPECT_FALSE(b.CanUndo());
    // An undo counts as a change and raises the revision; it does not return to the earlier
    // number.
    EXPECT_GT(b.Revision(), rev);
}

TEST(EditorBoard, SourceTextRoundTripsAndTheCheckerSpeaksOfCells) {
    // Needed for the findings further down, which are worked out against the loaded catalogue.
    ASSERT_TRUE(TileCenter::Init(kEditorAssets));
    EditorBoard b;
    b.FillRow(10, Tile(kRed));
    b.Paint(0, 9, Tile(kCat));
    b.Paint(2, 9, {EditorBrush::Gem});
    b.Paint(-2, 5, Tile(kBlue));  // hangs from nothing
    Level f = b.Fields();
    f.Name = "Try";
    f.Queue = "1:3";
    f.Random = 1;
    b.SetFields(f);

    std::vector<std::string> errors;
    auto parsed = EditorBoard::ParseSource(b.ToSource(), &errors);
    ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
    EditorBoard again;
    // Loads into a second board, so nothing from the first can hide a value lost in the text.
    again.Load(parsed->first, parsed->second);
    EXPECT_EQ(again.Fields(), b.Fields());
    EXPECT_EQ(Cells(again), Cells(b));
    EXPECT_EQ(again.ToSource(), b.ToSource());

    const auto findings = b.Findings(*TileCenter::self());
    bool floating = false;
    // Several findings may be present; it is enough that one points at the loose ball's cell, so
    // the editor can show where the problem is.
    for (const EditorFinding& x : findings) floating |= x.cell == std::make_pair(-2, 5);
    EXPECT_TRUE(floating) << "no finding names the cell that hangs from nothing";
    b.Paint(-2, 5, {EditorBrush::Erase});
    // With the loose ball gone nothing is left to report, so the cat, the gem on an empty cell and
    // the fields are fine as they stand.
    EXPECT_TRUE(b.Findings(*TileCenter::self()).empty());

    EXPECT_FALSE(EditorBoard::ParseSource("[1-1]\nType: x\n", &errors));
    EXPECT_FALSE(errors.empty());
}

TEST(StageCode, RoundTripsByteForByteAndNamesWhatIsWrong) {
    EditorBoard b;
    b.FillRow(10, Tile(kRed));
    // A negative id, an id above the ball range and a gem without a tile, to show that the code
    // carries them unchanged.
    b.Paint(-1, 9, Tile(-1));
    b.Paint(4, 9, {EditorBrush::Gem});
    b.Paint(0, -9, Tile(31));
    Level f = b.Fields();
    // The name holds characters of several bytes in UTF-8, which must come back byte for byte.
    f.Name = "Zwölf ⭐";
    f.Queue = "9:1";
    b.SetFields(f);
    const std::string code = StageCode::Encode(b.Fields(), b.Board());
    ASSERT_EQ(code.rfind(StageCode::kPrefix, 0), 0u);
    // Blanks, line breaks and the characters + / = do not occur, so a code stays in one piece when
    // it is copied as text.
    EXPECT_EQ(code.find_first_of(" \n+/="), std::string::npos);

    // Blanks and a line break around a pasted code are ignored.
    StageCode::Decoded d = StageCode::Decode("  " + code + "\n");
    ASSERT_EQ(d.error, StageCode::Error::None) << d.detail;
    EXPECT_EQ(d.fields, b.Fields());
    EXPECT_EQ(d.board, b.Board());
    EXPECT_EQ(StageCode::Encode(d.fields, d.board), code);

    std::string flipped = code;
    // Swaps one letter past the prefix for another permitted one. The code still looks well
    // formed, so the error has to be Damaged and not Character.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    struct Bad {
        std::string code;
        StageCode::Error error;
    };
    for (const Bad& bad : std::vector<Bad>{{"", StageCode::Error::NotACode},
                                           {"hello", StageCode::Error::NotACode},
                                           {"HXP2:" + code.substr(5), StageCode::Error::Version},
                                           {code.substr(0, 12) + "*" + code.substr(13), StageCode::Error::Character},
                                           {code.substr(0, 9), StageCode::Error::Damaged},
                                           {code.substr(0, code.size() - 3), StageCode::Error::Damaged},
                                           {flipped, StageCode::Error::Damaged}}) {
        SCOPED_TRACE(bad.code);
        StageCode::Decoded x = StageCode::Decode(bad.code);
        EXPECT_EQ(x.error, bad.error) << x.detail;
        EXPECT_FALSE(x.detail.empty());
        // A failed decode must not hand back part of a stage.
        EXPECT_TRUE(x.board.map_data.empty());
    }

    // Payloads with a good check but any bytes: refused with a reason, or a stage that encodes back to the code.
    std::mt19937 rng(7);
    // The generator has a fixed seed, so a failing payload comes up again on the next run. Lengths
    // run from 0 to 63 bytes.
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> payload(rng() % 64);
        for (uint8_t& b : payload) b = static_cast<uint8_t>(rng());
        // Wrap adds a valid check to the random bytes, so decoding gets past the check and has to
        // judge the payload itself.
        const std::string wrapped = StageCode::Wrap(payload);
        StageCode::Decoded x = StageCode::Decode(wrapped);
        // An accepted payload must be the very one the encoder would write, so two different codes
        // cannot stand for the same stage.
        if (x.error == StageCode::Error::None) EXPECT_EQ(StageCode::Encode(x.fields, x.board), wrapped);
        else EXPECT_FALSE(x.detail.empty());
    }
}
}  // namespace
