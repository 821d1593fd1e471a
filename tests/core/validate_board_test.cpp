// What must hold of a board after a fall (ValidateBoard), on small text
// boards: one row per rule, broken and kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/board_rules.hpp"
#include "src/core/validate_board.hpp"
#include "tests/support/test_board.hpp"

namespace {
BoardCells BoardOf(const std::string& text, int type = 1) {
    const Level_Data data = TestBoard::Parse(text);
    BoardCells board;
    board.type = type;
    for (const MapDataItem& item : data.map_data) board.SetTile(item.pos, item.id);
    for (const MapDataItem& item : data.zuanshi_data) board.SetGem(item.pos);
    return board;
}
}  // namespace

TEST(ValidateBoard, EachRuleKeptAndBroken) {
    const std::string hanging = R"(
        r   r   C   .   .   .   .   .   .   .   .
          r   r+  .   .   .   .   .   .   .   .
        .   .   .   .   .   .   .   .   .   .   .
          .   .   .   .   .   y   .   .   .   .
    )";
    const std::string kept = R"(
        r   r   C   .   .   .   .   .   .   .   .
          r   r+  .   .   .   .   .   .   .   .
    )";
    struct Case {
        const char* what;
        BoardCells board;
        BoardTally tally;
        std::vector<std::string> problems;  // a part of each problem expected, in order; empty: none
    };
    BoardCells outside = BoardOf(kept);
    outside.SetTile({6, 10, 0}, 1);  // even rows end at column 5
    BoardCells above = BoardOf(kept);
    above.SetTile({0, 11, 0}, 1);
    BoardCells strayGem = BoardOf(kept);
    strayGem.SetGem({7, 9, 0});
    const BoardTally cats{1, 1, 1, 1, 0, 0};  // a cat stage with its cat, one gem under a ball
    const std::vector<Case> cases = {
        {"a board at rest", BoardOf(kept), cats, {}},
        {"a ball left hanging", BoardOf(hanging), cats, {"tile 2 at (0, 7) hangs without support"}},
        {"a ball past the row's end (outside, so no anchor holds it)",
         outside,
         cats,
         {"tile 1 at (6, 10) lies outside the board", "tile 1 at (6, 10) hangs without support"}},
        {"a ball above the top row",
         above,
         cats,
         {"tile 1 at (0, 11) lies outside the board", "tile 1 at (0, 11) hangs without support"}},
        {"a gem outside the board", strayGem, BoardTally{1, 1, 1, 2, 0, 0}, {"the gem at (7, 9) lies outside"}},
        {"a collected gem still on its layer",
         BoardOf(kept),
         BoardTally{4, 2, 1, 1, 1, 1},
         {"1 gems left on the board and 1 collected, but the board began with 1"}},
        {"a gem gone uncounted",
         BoardOf(kept),
         BoardTally{4, 2, 1, 2, 0, 0},
         {"1 gems left on the board and 0 collected, but the board began with 2"}},
        {"a cat from nowhere", BoardOf(kept), BoardTally{1, 1, 0, 1, 0, 0}, {"more than the 0 it began with"}},
        {"the HUD ahead of the board",
         BoardOf(kept),
         BoardTally{1, 1, 1, 1, 0, 1},
         {"the HUD shows 1 reached, but the board has given up 0"}},
        {"the HUD ahead of the gems",
         BoardOf(kept),
         BoardTally{4, 2, 1, 2, 1, 2},
         {"the HUD shows 2 reached, but the board has given up 1"}},
        {"the HUD behind (a gem still flying to it)", BoardOf(kept), BoardTally{4, 2, 1, 2, 1, 0}, {}},
        {"a freed cat counted",
         BoardOf(R"(
            r   r   .   .   .   .   .   .   .   .   .
              r   r+  .   .   .   .   .   .   .   .
         )"),
         BoardTally{1, 1, 1, 1, 0, 1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = ValidateBoard(c.board, c.tally);
        ASSERT_EQ(problems.size(), c.problems.size()) << (problems.empty() ? "none" : problems.front());
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
    }
}

// A swinging board hangs from its centre cell, not from row 10.
TEST(ValidateBoard, ASwingingBoardHangsFromItsCentre) {
    BoardCells board;
    board.type = 2;
    board.SetTile({0, 4, 0}, 1);
    board.SetTile({1, 4, 0}, 2);
    EXPECT_TRUE(ValidateBoard(board, BoardTally{}).empty());
    board.SetTile({4, 0, 0}, 3);
    const std::vector<std::string> problems = ValidateBoard(board, BoardTally{});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("tile 3 at (4, 0) hangs without support"), std::string::npos) << problems[0];
}

// The goal test the level and the bot share: goals 1-3 are met when no ball
// or no cat or cage is left, goal 4 when enough gems were collected.
TEST(BoardRules, GoalMet) {
    struct Case {
        const char* board;
        int goalType, goalCount, gems;
        bool met;
    };
    const Case cases[] = {
        {"r r C", 1, 1, 0, false}, {"r r .", 1, 1, 0, true},   {"S . C", 1, 1, 0, true},  // a stone is no ball
        {"r K .", 2, 1, 0, false}, {"S Cr .", 3, 1, 0, false},  // a coloured cat is a ball too
        {"S K .", 2, 1, 0, true},  {"r r r", 4, 2, 1, false},  {"r r r", 4, 2, 2, true},
        {"r r r", 5, 1, 9, false},  // no such goal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(BoardRules::GoalMet(BoardOf(c.board), c.goalType, c.goalCount, c.gems), c.met);
    }
}
