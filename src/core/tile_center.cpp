/*
 * Loads the tile catalogue from JSON, keeps one copy for the process and answers lookups by id,
 * name or random draw. The static GetTile and GetRandomTile calls go through self, which runs Init
 * and so may load the file on first use; the FindTile members search one given catalogue. Parse
 * does the validation for both the shared catalogue and LoadFile, but only the shared load
 * tolerates single bad entries. The colour and cat helpers at the end work from the constant
 * tables and id ranges alone, so they need no loaded catalogue.
 */
#include "src/core/tile_center.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/random.hpp"
#include "engine/storage/json_reader.hpp"
#include "src/core/level_resources.hpp"
#include "src/framework/zel_debug.hpp"

// Must stay in ascending order, because Parse looks ids up here with a binary search. The gaps are
// real: 20, 28 and 29 are rejected as unknown.
const std::vector<int32_t> TileCenter::AllIds = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 30, 31};
const std::vector<int32_t> TileCenter::BallId = {1, 2, 3, 4, 5, 6, 7};
const std::vector<int32_t> TileCenter::CatId = {12, 13, 17, 18, 21, 22, 23, 24, 25, 26, 27};
const std::vector<int32_t> TileCenter::BallCarId = {21, 22, 23, 24, 25, 26, 27};
const std::array<const char*, 8> TileCenter::ballColors = {"#ffffff", "#FF0A00", "#FF9D00", "#003CFF",
                                                           "#1EFF00", "#FF00E8", "#00FDFF", "#9E51FF"};

namespace {
// The catalogue of the process, and whether loading it has failed: a missing
// or unusable catalogue is read and reported once, not on every lookup.
struct LoadedCenter {
    std::unique_ptr<TileCenter> center;
    bool failed = false;
};
// A function-local static is built on the first call, so the state is ready whenever a lookup
// first asks for it.
LoadedCenter& Loaded() {
    static LoadedCenter loaded;
    return loaded;
}

// Loads what can be read: a tile entry that is unusable is skipped and
// reported (one line for all of them); the others are kept.
bool LoadInto(const std::filesystem::path& file) {
    try {
        std::vector<std::string> skipped;
        std::vector<uint8_t> bytes = LevelResources::ReadFile(file);
        // Parse finishes before the assignment, so a throw leaves no half-filled catalogue behind.
        // Passing the skipped list is what makes bad entries non-fatal here.
        Loaded().center = std::make_unique<TileCenter>(TileCenter::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string(), &skipped));
        Loaded().failed = false;
        if (!skipped.empty())
            ZelDebug::Error(fmt::format("tile catalogue: {} unusable tile(s) skipped, the others are used: {}",
                                        skipped.size(), fmt::join(skipped, "; ")));
        return true;
    } catch (const LevelDataError& e) {
        // Remembered so that the next Init() returns false at once instead of reading the file and
        // logging again.
        Loaded().failed = true;
        ZelDebug::Error(e.what());
        return false;
    }
}
}  // namespace

TileCenter* TileCenter::self() {
    Init();
    return Loaded().center.get();
}

bool TileCenter::Init() {
    LoadedCenter& l = Loaded();
    if (l.center) return true;
    if (l.failed) return false;
    auto file = LevelResources::Find(path, kFileExtension);
    if (!file) {
        l.failed = true;
        ZelDebug::Error(
            fmt::format("tile catalogue \"{}\" not found in the resource roots; no tile can be drawn", path));
        return false;
    }
    return LoadInto(*file);
}

bool TileCenter::Init(const std::filesystem::path& root) {
    // Unlike Init() without a root, this ignores an earlier failure, so an explicit root can still
    // be tried; a success then clears the failed flag.
    if (Loaded().center) return true;
    return LoadInto(root / (std::string(path) + kFileExtension));
}

// Resetting the whole struct clears the failed flag as well, so the next lookup loads again. It
// also destroys the tiles, so pointers from earlier lookups must not be used afterwards.
void TileCenter::Release() { Loaded() = LoadedCenter{}; }

TileCenter TileCenter::LoadFile(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes = LevelResources::ReadFile(file);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
}

TileCenter TileCenter::Parse(std::string_view text, std::string_view source, std::vector<std::string>* skipped) {
    using nlohmann::json;
    std::string why;
    std::optional<json> parsed = engine::JsonReader::ParseDetailed(text, &why);
    if (!parsed) throw LevelDataError(fmt::format("{}: {}", source, why));
    const json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("tiles") || !doc["tiles"].is_array())
        throw LevelDataError(fmt::format("{}: expected an object with a \"tiles\" array", source));

    TileCenter center;
    std::set<int32_t> ids;
    std::set<std::string> names;
    size_t index = 0;
    for (const json& t : doc["tiles"]) {
        // Only builds the exception; the callers throw it. The index in the message is the entry's
        // position in the JSON array, counted from 0.
        auto where = [&](std::string_view what) {
            return LevelDataError(fmt::format("{}: tiles[{}]: {}", source, index, what));
        };
        try {
            if (!t.is_object()) throw where("expected an object");
            std::optional<int32_t> id = t.contains("id") ? engine::JsonReader::Int32(t["id"]) : std::nullopt;
            if (!id) throw where("\"id\" must be an integer");
            if (!t.contains("name") || !t["name"].is_string()) throw where("\"name\" must be a string");
            ObjTile tile;
            tile.id = *id;
            tile.name = t["name"].get<std::string>();
            if (!std::binary_search(AllIds.begin(), AllIds.end(), tile.id))
                throw where(fmt::format("unknown tile id {}", tile.id));
            if (ids.count(tile.id)) throw where(fmt::format("duplicate tile id {}", tile.id));
            if (tile.name.empty() || names.count(tile.name))
                throw where(fmt::format("tile name \"{}\" is empty or used twice", tile.name));
            // An absent key leaves the field at its ObjTile default; a key of another type rejects
            // the entry.
            auto optString = [&](const char* key, std::string& out) {
                if (!t.contains(key)) return;
                if (!t[key].is_string()) throw where(fmt::format("\"{}\" must be a string", key));
                out = t[key].get<std::string>();
            };
            optString("m_Sprite", tile.m_Sprite);
            optString("obj", tile.obj);
            std::string colour;
            optString("m_Color", colour);
            // An empty or absent colour keeps the default m_Color; only a non-empty string has to
            // parse.
            if (!colour.empty() && !engine::Color::TryParseHtml(colour, tile.m_Color))
                throw where(fmt::format("\"m_Color\" \"{}\" is not #RRGGBB or #RRGGBBAA", colour));
            if (t.contains("m_ColliderType")) {
                std::optional<int32_t> collider = engine::JsonReader::Int32(t["m_ColliderType"]);
                if (!collider) throw where("\"m_ColliderType\" must be an integer");
                tile.m_ColliderType = *collider;
                if (tile.m_ColliderType < ObjTile::kColliderNone || tile.m_ColliderType > ObjTile::kColliderGrid)
                    throw where(fmt::format("\"m_ColliderType\" {} is not 0, 1 or 2", tile.m_ColliderType));
            }
            // Id and name are claimed only after every check has passed. If tiles[0] has id 1 and
            // a bad colour, it is skipped and a later valid entry with id 1 is still accepted.
            ids.insert(tile.id);
            names.insert(tile.name);
            center.tiles.push_back(std::move(tile));
        } catch (const LevelDataError& e) {
            // Without a skipped list the first bad entry aborts the whole parse; with one, the
            // message is stored and the loop goes on.
            if (!skipped) throw;
            skipped->push_back(e.what());
        }
        // Runs for skipped entries too, which keeps later messages pointing at the right array
        // element.
        ++index;
    }
    return center;
}

std::vector<int32_t> TileCenter::MissingIds() const {
    std::vector<int32_t> missing;
    // Entries that Parse skipped show up here as well, unless another entry supplied the same id.
    for (int32_t id : AllIds)
        if (!FindTile(id)) missing.push_back(id);
    return missing;
}

const ObjTile* TileCenter::FindTile(int32_t id) const {
    // The result points into the tiles vector, so adding or removing tiles can invalidate it.
    for (const ObjTile& t : tiles)
        if (t.id == id) return &t;
    return nullptr;
}

const ObjTile* TileCenter::FindTile(std::string_view tname) const {
    for (const ObjTile& t : tiles)
        if (t.name == tname) return &t;
    return nullptr;
}

ObjTile* TileCenter::FindTile(int32_t id) {
    // The cast to const selects the const overload; without it this function would call itself
    // forever. Removing const afterwards is valid because this object is not const.
    return const_cast<ObjTile*>(static_cast<const TileCenter*>(this)->FindTile(id));
}

ObjTile* TileCenter::FindTile(std::string_view tname) {
    return const_cast<ObjTile*>(static_cast<const TileCenter*>(this)->FindTile(tname));
}

ObjTile* TileCenter::GetTile(int32_t id) {
    TileCenter* c = self();
    return c ? c->FindTile(id) : nullptr;
}

ObjTile* TileCenter::GetTile(std::string_view tname) {
    TileCenter* c = self();
    return c ? c->FindTile(tname) : nullptr;
}

// The upper bound is exclusive, so 8 gives ids 1 to 7.
ObjTile* TileCenter::GetRandomTile() { return GetTile(engine::Random::Range(1, 8)); }

ObjTile* TileCenter::GetRandomTile(const std::vector<int32_t>& ids) {
    if (ids.empty()) {
        ZelDebug::Error("GetRandomTile: the level's colour list is empty");
        return nullptr;
    }
    // A repeated id in the list is drawn proportionally more often: {1, 1, 3} gives id 1 two times
    // in three.
    return GetTile(ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))]);
}

engine::Color TileCenter::GetBallColor(int32_t id) {
    // Checked before indexing, since ballColors has just the entries 0 to 7: id 3 reads entry 3,
    // while -1 and 21 both read entry 0.
    size_t index = (id < 0 || id > 7) ? 0 : static_cast<size_t>(id);
    engine::Color c = engine::Color::White();
    engine::Color::TryParseHtml(ballColors[index], c);
    return c;
}

bool TileCenter::IsCat(int32_t id) { return std::find(CatId.begin(), CatId.end(), id) != CatId.end(); }

// Coloured cats lie exactly 20 above their ball colour: 23 gives 3, the blue ball. Ids such as 12
// or 30 are in neither range and give 0, which is no ball's id.
int32_t TileCenter::CatBall(int32_t id) {
    if (IsBall(id)) return id;
    if (id >= ID_红猫 && id <= ID_紫猫) return id - 20;
    return 0;
}
