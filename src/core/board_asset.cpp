/*
 * Turns board JSON into a Level_Data and back. Load finds a file, LoadFile reads its bytes, and
 * both end in Parse, which refuses bad syntax, a root that is not an object and unknown keys
 * before ParseList checks the two lists item by item. The first bad item throws, so a caller gets
 * a complete board or none. ToJson writes both lists even when empty.
 */
#include "src/core/board_asset.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/json_reader.hpp"

#include "src/core/level_resources.hpp"

namespace {
using nlohmann::json;

// A missing key gives an empty list, not an error. Items keep their file order, and a repeated
// position is kept as it is.
std::vector<MapDataItem> ParseList(const json& doc, const char* key, std::string_view source) {
    std::vector<MapDataItem> items;
    if (!doc.contains(key)) return items;
    const json& list = doc[key];
    if (!list.is_array()) throw LevelDataError(fmt::format("{}: \"{}\" must be an array", source, key));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& it = list[i];
        // Returns the exception instead of throwing it, so each call site shows its own throw. The
        // index counts from 0: the fourth item reads "map_data[3]".
        auto fail = [&](std::string_view what) {
            return LevelDataError(fmt::format("{}: {}[{}]: {}", source, key, i, what));
        };
        if (!it.is_object()) throw fail("expected an object {\"id\": …, \"pos\": [x, y, z]}");
        std::optional<int32_t> id = it.contains("id") ? engine::JsonReader::Int32(it["id"]) : std::nullopt;
        if (!id) throw fail("\"id\" must be an integer");
        // The size limit also keeps the copy loop below inside `pos[3]`.
        if (!it.contains("pos") || !it["pos"].is_array() || it["pos"].size() < 2 || it["pos"].size() > 3)
            throw fail("\"pos\" must be [x, y] or [x, y, z]");
        // The zeros supply an omitted z: [-5, 10] becomes (-5, 10, 0).
        int32_t pos[3] = {0, 0, 0};
        for (size_t k = 0; k < it["pos"].size(); ++k) {
            std::optional<int32_t> c = engine::JsonReader::Int32(it["pos"][k]);
            if (!c) throw fail("\"pos\" must hold integers");
            pos[k] = *c;
        }
        MapDataItem item;
        item.id = *id;
        item.pos.x = pos[0];
        item.pos.y = pos[1];
        item.pos.z = pos[2];
        if (item.pos.z != 0) throw fail(fmt::format("cell z must be 0, got {}", item.pos.z));
        items.push_back(item);
    }
    return items;
}

void WriteList(std::string& out, const char* key, const std::vector<MapDataItem>& items) {
    out += fmt::format("  \"{}\": [", key);
    for (size_t i = 0; i < items.size(); ++i) {
        const MapDataItem& m = items[i];
        // The comma goes before each item except the first, since JSON allows none after the last.
        out +=
            fmt::format("{}\n    {{\"id\": {}, \"pos\": [{}, {}, {}]}}", i ? "," : "", m.id, m.pos.x, m.pos.y, m.pos.z);
    }
    out += items.empty() ? "]" : "\n  ]";
}
}  // namespace

Level_Data BoardAsset::Parse(std::string_view text, std::string_view source) {
    std::string why;
    std::optional<json> parsed = engine::JsonReader::ParseDetailed(text, &why);
    if (!parsed) throw LevelDataError(fmt::format("{}: {}", source, why));
    const json& doc = *parsed;
    if (!doc.is_object()) throw LevelDataError(fmt::format("{}: expected a JSON object", source));
    // Without this check a misspelt key would pass for a missing list and load as an empty one.
    for (const auto& [key, value] : doc.items())
        if (key != "map_data" && key != "zuanshi_data")
            throw LevelDataError(fmt::format("{}: unknown key \"{}\" (expected map_data, zuanshi_data)", source, key));
    Level_Data data;
    data.map_data = ParseList(doc, "map_data", source);
    data.zuanshi_data = ParseList(doc, "zuanshi_data", source);
    return data;
}

Level_Data BoardAsset::LoadFile(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes = LevelResources::ReadFile(file);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
}

Level_Data BoardAsset::Load(std::string_view resourcePath) {
    return LoadFile(LevelResources::Locate(resourcePath, kFileExtension));
}

std::string BoardAsset::ToJson(const Level_Data& data) {
    std::string out = "{\n";
    WriteList(out, "map_data", data.map_data);
    out += ",\n";
    WriteList(out, "zuanshi_data", data.zuanshi_data);
    out += "\n}\n";
    return out;
}
