/*
 * Works out which stage first uses each element. OfTile maps a tile id to an element, UsedBy
 * gathers one stage's elements from its tiles, gems, queue and type, and FirstUses runs that over
 * the rows while remembering what was already met. IntroducedBy searches the resulting list. The
 * first row to use an element claims it, so the rows must come in stage order.
 */
#include "src/core/element_intro.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "src/core/tile_center.hpp"

namespace {
struct ElementInfo {
    std::string_view name;
    int32_t tile;
};
// Indexed by Element value, so the rows must keep the enum's order; a misplaced row would swap
// names and tiles between elements.
constexpr std::array<ElementInfo, ElementIntro::kCount> kInfo{{
    {"question_mark", TileCenter::ID_问号},
    {"swinging_board", TileCenter::ID_Cat},
    {"stone", TileCenter::ID_石头},
    {"gem", TileCenter::ID_宝石},
    {"bomb", TileCenter::ID_炸弹1},
    {"cage", TileCenter::ID_牢笼1},
    {"lightning", TileCenter::ID_闪电},
    {"coloured_cat", TileCenter::ID_红猫},
    {"glass_ball", TileCenter::ID_透明球},
    {"big_bomb", TileCenter::ID_炸弹2},
    {"evil_ball", TileCenter::ID_恶魔球},
    {"rainbow", TileCenter::ID_彩球},
    {"dart", TileCenter::ID_飞镖},
    {"second_cat", TileCenter::ID_Cat2},
    {"second_cage", TileCenter::ID_牢笼2},
}};

// The element a tile id stands for on a board or in a queue.
std::optional<ElementIntro::Element> OfTile(int32_t id) {
    // The whole range of coloured cats counts as one element, although the table holds just the
    // first of them.
    if (id >= TileCenter::ID_红猫 && id <= TileCenter::ID_紫猫) return ElementIntro::ColouredCat;
    if (id == TileCenter::ID_Cat) return std::nullopt;  // taught by the first tutorial
    // The SwingingBoard row holds a cat tile for its card, so it must not match by tile; UsedBy
    // sets that element from the stage's type.
    for (size_t i = 0; i < kInfo.size(); ++i)
        if (kInfo[i].tile == id && i != ElementIntro::SwingingBoard) return static_cast<ElementIntro::Element>(i);
    return std::nullopt;
}
}  // namespace

std::string_view ElementIntro::Name(Element e) { return e < kCount ? kInfo[e].name : std::string_view{}; }

int32_t ElementIntro::TileId(Element e) { return e < kCount ? kInfo[e].tile : 0; }

std::vector<ElementIntro::Element> ElementIntro::UsedBy(const Level& row, const Level_Data& board) {
    // Flags instead of a list give each element once and in Element order, however often its tile
    // occurs.
    std::array<bool, kCount> used{};
    auto mark = [&used](int32_t id) {
        if (auto e = OfTile(id)) used[*e] = true;
    };
    for (const MapDataItem& item : board.map_data) mark(item.id);
    for (const MapDataItem& item : board.zuanshi_data) mark(item.id);
    for (std::string_view entry : Level::SplitEntries(row.Queue)) {
        int32_t id = 0;
        auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        // The whole entry must be a number: "12" marks tile 12, while "12a" stops at the letter
        // and is skipped, as is an empty entry.
        if (ec == std::errc{} && end == entry.data() + entry.size()) mark(id);
    }
    if (row.Type == 2) used[SwingingBoard] = true;
    std::vector<Element> out;
    for (size_t i = 0; i < used.size(); ++i)
        if (used[i]) out.push_back(static_cast<Element>(i));
    return out;
}

std::vector<ElementIntro::Introduction> ElementIntro::FirstUses(
    const std::vector<const Level*>& rows, const std::function<Level_Data(const Level&)>& boardOf) {
    std::array<bool, kCount> met{};
    std::vector<Introduction> out;
    for (const Level* row : rows) {
        for (Element e : UsedBy(*row, boardOf(*row))) {
            if (met[e]) continue;
            // Marked before the tutorial test, so an element used in stages 5 and 9 is spent at 5
            // and gets no introduction at all.
            met[e] = true;
            if (row->Id > kLastTutorialId) out.push_back({e, row->Id});
        }
    }
    return out;
}

std::optional<ElementIntro::Element> ElementIntro::IntroducedBy(const std::vector<Introduction>& intros,
                                                                int32_t stageId) {
    auto it =
        std::find_if(intros.begin(), intros.end(), [stageId](const Introduction& i) { return i.stageId == stageId; });
    // If a stage introduces several elements, the first in the list wins; from FirstUses that is
    // the lowest Element value, so Stone before Gem.
    if (it == intros.end()) return std::nullopt;
    return it->element;
}
