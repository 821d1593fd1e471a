#pragma once
// The elements of the stage table a player meets for the first time after
// the tutorials, and the stage that first uses each: the stages an intro
// card goes before. A stage uses an element when its board or gem layer
// holds the tile, when its ball queue holds it (rainbow balls and darts are
// only ever shot), or, for the swinging board, when its Type is 2.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/level.hpp"
#include "src/core/level_data.hpp"

class ElementIntro {
public:
    // In the order they appear in the table today; the values are stable
    // (they name preference keys).
    enum Element : uint8_t {
        QuestionMark,
        SwingingBoard,
        Stone,
        Gem,
        Bomb,
        Cage,
        Lightning,
        ColouredCat,
        GlassBall,
        BigBomb,
        EvilBall,
        Rainbow,
        Dart,
        SecondCat,
        SecondCage,
        kCount,
    };
    struct Introduction {
        Element element;
        int32_t stageId;  // Level::Id of the first stage using it
        bool operator==(const Introduction&) const = default;
    };
    // The table's last stage taught by its own hints: nothing these use gets a card.
    static constexpr int32_t kLastTutorialId = 7;

    // Stable ASCII name ("stone", "second_cage"): part of keys and terms.
    static std::string_view Name(Element e);
    // The tile drawn on the element's card (the swinging board: its pivot's cat).
    static int32_t TileId(Element e);

    // The elements one stage uses, each once, in Element order.
    static std::vector<Element> UsedBy(const Level& row, const Level_Data& board);
    // Every element's first stage after the tutorials, in stage order, from
    // the table's rows in Id order; `boardOf` gives a row's board asset.
    static std::vector<Introduction> FirstUses(const std::vector<const Level*>& rows,
                                               const std::function<Level_Data(const Level&)>& boardOf);
    // The element introduced by the stage `stageId`, if any.
    static std::optional<Element> IntroducedBy(const std::vector<Introduction>& intros, int32_t stageId);
};
