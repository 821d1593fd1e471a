#pragma once
// One row of the level table: the stage's board kind, goal, star thresholds,
// shot budget and ball colours. Fields are in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelByteReader;
class LevelByteWriter;

class Level {
public:
    int32_t Id = 0;     // (level - 1) * 15 + sub-level; unique key of the table
    std::string Name;   // designer's label
    int32_t Type = 1;   // 1 = hung from the top row, 2 = swinging board hung at cell (0, 4)
    int32_t GType = 1;  // 1..3 = free the cats, 4 = collect GNum gems
    int32_t GNum = 0;   // goal count shown on the HUD
    int32_t Star1 = 0;  // score for the first star
    int32_t Star2 = 0;
    int32_t Star3 = 0;   // also the full scale of the star bar
    int32_t Bullet = 0;  // shots the player may fire
    int32_t Random = 0;  // start-queue mode: 1 repeat Queue, 2 Queue once, 3 two picks, else weights
    std::string Colour;  // ball colours "1:3:4"
    std::string Queue;   // ball ids "1:1:2" for Random modes 1..3

    // "{ id:1,name:…,type:1,…,queue:…,}" as written to logs.
    std::string ToString() const;

    // Reads the twelve fields in file order; throws LevelDataError when the
    // data runs out.
    static Level Read(LevelByteReader& in);
    void Write(LevelByteWriter& out) const;

    bool operator==(const Level&) const = default;

    // Colour and Queue are lists joined by ":". Split keeps empty entries
    // ("" gives one empty entry, as the game's splitting does).
    static std::vector<std::string_view> SplitEntries(std::string_view text);
    // A whole entry as a decimal 32-bit integer (optional leading '-'); nullopt otherwise.
    static std::optional<int32_t> ParseEntry(std::string_view entry);
};
