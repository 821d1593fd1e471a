#pragma once
// Small static helpers shared across the game.
//
// Board neighbourhoods (tools.cpp): the six cells around a cell of the
// hexagonal board, in a fixed order that several rules break ties by. Odd
// rows sit half a cell to the right, so an even row's cell x touches x-1 and
// x of the rows above and below, an odd row's cell x touches x and x+1.
// Rows are odd or even by their index, negative rows included.
//
// Meta-game (src/meta/tools.cpp): the wall clock in Unix seconds, the heart
// store and comparisons with the progress frontier; and (src/meta/tools_ui.cpp)
// fitting a header to the safe area and the star pop-in of the map and the
// result panels.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class Tools {
public:
    // ----- board neighbourhoods
    // Offsets (dx, dy) of the neighbours in order: left, right, up, down, then
    // the second cell above and below (left of them on even rows, right on odd).
    static constexpr std::array<engine::Vec3Int, 6> d_double = {
        {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 1, 0}, {-1, -1, 0}}};
    static constexpr std::array<engine::Vec3Int, 6> d_single = {
        {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 1, 0}, {1, -1, 0}}};

    // The six cells around `point`, from d_single when oy + point.y is odd,
    // else from d_double, in table order. No bounds or occupancy test.
    static std::array<engine::Vec3Int, 6> Neighbors(engine::Vec3Int point, int oy = 0);
    // Every cell within `radis` steps: `point` first, then ring by ring (each
    // ring lists, for each cell of the previous ring in its order, its
    // Neighbors not yet listed). radis <= 0 gives just `point`; 1 gives 7
    // cells, 2 gives 19.
    static std::vector<engine::Vec3Int> AllNeighbors(engine::Vec3Int point, int radis = 1);

    // ----- meta-game
    // Current time as Unix seconds (UTC), whole seconds.
    static int64_t GetTimeSnamp();
    // Replaces the wall clock (tests); null restores it.
    static std::function<int64_t()> clockOverride;

    static void BreakOneHeart();
    static void AddOneHeart();
    // (level, sub_level) is at or before the frontier.
    static bool IsLevelUnlock(int level, int sub_level);
    // (level, sub_level) is strictly before the frontier.
    static bool IsLevelComplete(int level, int sub_level);

    // ----- UI
    // Anchors `panel` to the rectangle `r` of the screen (pixels, origin
    // bottom-left; callers pass engine::Screen::safeArea()) and logs it.
    static void ApplySafeArea(engine::ui::RectTransform* panel, engine::Rect r);
    // Pops a star in: shown, white and transparent, 4 times its size, 20 units
    // low and turned 90 degrees; it fades in over 0.2 s while it shrinks,
    // rises and turns back over 1 s.
    static void StarAni(engine::ui::Image* img);
};
