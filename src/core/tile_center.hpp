#pragma once
// The tile catalogue: every id that can stand in a board cell, the groupings
// and predicates the rules ask about, the ball colours, and the list of tile
// assets loaded from "tile_asset/0.tile_center".
//
// The catalogue is loaded on first use (self/Init) and kept for the life of
// the process. Lookups on a missing catalogue or an unknown id give null. A
// catalogue that is missing or unusable is looked for and reported once; a
// catalogue with some unusable tiles is used without them (reported once).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "src/core/obj_tile.hpp"

class TileCenter {
public:
    static constexpr int32_t ID_空白 = -1;
    static constexpr int32_t ID_红球 = 1;
    static constexpr int32_t ID_黄球 = 2;
    static constexpr int32_t ID_蓝球 = 3;
    static constexpr int32_t ID_绿球 = 4;
    static constexpr int32_t ID_粉球 = 5;
    static constexpr int32_t ID_青球 = 6;
    static constexpr int32_t ID_紫球 = 7;
    static constexpr int32_t ID_透明球 = 8;
    static constexpr int32_t ID_炸弹1 = 9;
    static constexpr int32_t ID_石头 = 10;
    static constexpr int32_t ID_闪电 = 11;
    static constexpr int32_t ID_Cat = 12;
    static constexpr int32_t ID_Cat2 = 13;
    static constexpr int32_t ID_恶魔球 = 14;
    static constexpr int32_t ID_问号 = 15;
    static constexpr int32_t ID_炸弹2 = 16;
    static constexpr int32_t ID_牢笼1 = 17;
    static constexpr int32_t ID_牢笼2 = 18;
    static constexpr int32_t ID_宝石 = 19;
    static constexpr int32_t ID_红猫 = 21;
    static constexpr int32_t ID_黄猫 = 22;
    static constexpr int32_t ID_蓝猫 = 23;
    static constexpr int32_t ID_绿猫 = 24;
    static constexpr int32_t ID_粉猫 = 25;
    static constexpr int32_t ID_青猫 = 26;
    static constexpr int32_t ID_紫猫 = 27;
    static constexpr int32_t ID_彩球 = 30;
    static constexpr int32_t ID_飞镖 = 31;

    // Every id that has a meaning, in ascending order (-1 excluded): the ids
    // the catalogue asset must hold.
    static const std::vector<int32_t> AllIds;
    static const std::vector<int32_t> BallId;     // plain balls 1..7
    static const std::vector<int32_t> CatId;      // everything counting toward the rescue goal
    static const std::vector<int32_t> BallCarId;  // coloured cats 21..27

    // HTML colour of each ball colour; index 0 is the neutral colour.
    static const std::array<const char*, 8> ballColors;

    static constexpr const char* path = "tile_asset/0.tile_center";
    // The catalogue asset's file extension on disk.
    static constexpr const char* kFileExtension = ".json";

    std::vector<ObjTile> tiles;

    // The loaded catalogue, loading it on first use; null when it cannot be
    // loaded (the error has been logged).
    static TileCenter* self();
    // Loads the catalogue from the resource roots unless one is loaded or an
    // earlier attempt failed; returns whether one is loaded afterwards.
    static bool Init();
    // Loads root / "tile_asset/0.tile_center.json" unless a catalogue is loaded.
    static bool Init(const std::filesystem::path& root);
    // Drops the loaded catalogue and the memory of a failed load (tests and
    // tools that switch data sets).
    static void Release();

    // Parses catalogue JSON; throws LevelDataError naming `source` on bad
    // syntax, unknown or duplicate ids, duplicate names or bad colours. With
    // `skipped`, an unusable tile entry is left out and described there
    // instead, and the others are kept (bad syntax still throws).
    static TileCenter Parse(std::string_view json, std::string_view source,
                            std::vector<std::string>* skipped = nullptr);
    static TileCenter LoadFile(const std::filesystem::path& file);
    // Ids of AllIds that have no tile in this catalogue.
    std::vector<int32_t> MissingIds() const;
    const ObjTile* FindTile(int32_t id) const;
    const ObjTile* FindTile(std::string_view tname) const;
    ObjTile* FindTile(int32_t id);
    ObjTile* FindTile(std::string_view tname);

    // Tiles are handed out mutable because tilemaps take them as engine tiles;
    // the catalogue's data is not meant to be changed through them.
    static ObjTile* GetTile(int32_t id);
    static ObjTile* GetTile(std::string_view tname);
    // A plain ball of uniformly random colour 1..7.
    static ObjTile* GetRandomTile();
    // The tile of a uniformly drawn element of `ids`; null (and an error log)
    // for an empty list.
    static ObjTile* GetRandomTile(const std::vector<int32_t>& ids);

    // Colour of ballColors[id]; ids outside 0..7 give index 0 (white).
    static engine::Color GetBallColor(int32_t id);

    static bool IsRandom(int32_t id) { return id == ID_问号; }
    static bool IsBoom(int32_t id) { return id == ID_炸弹1 || id == ID_炸弹2; }
    static bool IsFlash(int32_t id) { return id == ID_闪电; }
    static bool IsCaiQiu(int32_t id) { return id == ID_彩球; }
    static bool IsFeiBiao(int32_t id) { return id == ID_飞镖; }
    static bool IsEvil(int32_t id) { return id == ID_恶魔球; }
    static bool IsBall(int32_t id) { return id >= ID_红球 && id <= ID_紫球; }
    static bool IsCat(int32_t id);
    // The colour a tile counts as for matching: 1..7 for plain balls, id - 20
    // for coloured cats, 0 for everything else.
    static int32_t CatBall(int32_t id);
};
