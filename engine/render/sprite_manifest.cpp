/*
 * Parses the sprite manifest into a map from resource path to Entry and answers lookups from it.
 * The first Find runs LoadOnce, which locates the file, passes its text to Read and keeps the
 * entries; Reset makes the next Find start over. Read takes a text as a whole or not at all: the
 * first wrong value ends it, so a partly read list is not kept.
 */
#include "engine/render/sprite_manifest.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/json_reader.hpp"

namespace engine {

namespace {
struct ManifestState {
    // Set once a load was tried, which tells an absent or refused manifest from one not looked for
    // yet.
    bool loaded = false;
    SpriteManifest::Entries entries;
};
ManifestState& Manifest() {
    static ManifestState s;
    return s;
}

// Zero and negative values are refused because a sprite's world size is its pixels divided by this
// number.
std::optional<float> PixelsPerUnit(const nlohmann::json& v) {
    std::optional<float> f = JsonReader::Float(v);
    return f && *f > 0 ? f : std::nullopt;
}

// One entry of the list, or nullopt with `error` saying what is wrong in it.
std::optional<SpriteManifest::Entry> ReadEntry(const nlohmann::json& j, std::optional<float> globalPpu,
                                               std::string& error) {
    SpriteManifest::Entry e;
    // The list's own value is the starting point; an entry's \"pixels_per_unit\" replaces it
    // further down.
    e.pixelsPerUnit = globalPpu;
    if (auto p = j.find("pivot"); p != j.end()) {
        std::optional<float> x, y;
        // With the wrong shape x and y stay empty, so the check below covers both a bad array and
        // a bad number.
        if (p->is_array() && p->size() == 2) x = JsonReader::Float((*p)[0]), y = JsonReader::Float((*p)[1]);
        if (!x || !y) {
            error = "pivot is not two finite numbers";
            return std::nullopt;
        }
        // Flips y from top-down to bottom-up: 0.2 from the top becomes 0.8 from the bottom.
        e.pivot = {*x, 1.0f - *y};
    }
    if (auto b = j.find("border"); b != j.end()) {
        if (!b->is_object()) {
            error = "border is not an object";
            return std::nullopt;
        }
        // Each key is paired with a pointer into e.border, so writing through `side` fills the
        // entry. A side that is not given stays 0.
        for (auto [key, side] : {std::pair{"left", &e.border.left}, std::pair{"top", &e.border.top},
                                 std::pair{"right", &e.border.right}, std::pair{"bottom", &e.border.bottom}}) {
            auto v = b->find(key);
            if (v == b->end()) continue;
            std::optional<int32_t> n = JsonReader::Int32(*v, true);
            if (!n) {
                error = std::string("border.") + key + " is not an integer that fits an int";
                return std::nullopt;
            }
            *side = *n;
        }
    }
    if (auto p = j.find("pixels_per_unit"); p != j.end()) {
        // A bad value in an entry is an error and does not fall back to the list's value.
        e.pixelsPerUnit = PixelsPerUnit(*p);
        if (!e.pixelsPerUnit) {
            error = "pixels_per_unit is not a positive finite number";
            return std::nullopt;
        }
    }
    return e;
}

void LoadOnce() {
    auto& s = Manifest();
    if (s.loaded) return;
    // Set before anything can fail, so a broken manifest is read and logged once and not at every
    // Find.
    s.loaded = true;
    auto file = Resources::FindFile("sprites/manifest", {".json"});
    if (!file) return;
    auto text = ReadWholeFile(*file);
    std::string error;
    // Without a text `error` stays empty, which is why the message below chooses its own words for
    // that case.
    std::optional<SpriteManifest::Entries> entries = text ? SpriteManifest::Read(*text, &error) : std::nullopt;
    if (!entries) {
        Log::Error("Sprite manifest " + file->string() + ": " + (text ? error : "cannot be read") +
                   "; using default pivots");
        return;
    }
    s.entries = std::move(*entries);
}
}  // namespace

std::optional<SpriteManifest::Entries> SpriteManifest::Read(std::string_view text, std::string* error) {
    std::string why;
    // Lets each check below report and return in one statement; the caller may pass a null
    // `error`.
    auto fail = [&](std::string message) -> std::optional<Entries> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::optional<nlohmann::json> doc = JsonReader::Parse(text, &why);
    if (!doc) return fail(why);
    // The order matters: contains() comes before [], which on this non-const object would insert a
    // null \"sprites\" when there is none.
    if (!doc->is_object() || !doc->contains("sprites") || !(*doc)["sprites"].is_array())
        return fail("not a sprite list (an object with a \"sprites\" array)");
    std::optional<float> globalPpu;
    if (auto p = doc->find("pixels_per_unit"); p != doc->end()) {
        globalPpu = PixelsPerUnit(*p);
        if (!globalPpu) return fail("pixels_per_unit is not a positive finite number");
    }
    Entries entries;
    const nlohmann::json& list = (*doc)["sprites"];
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& j = list[i];
        // Positions count from 0, so the third entry is reported as sprites[2].
        const std::string where = "sprites[" + std::to_string(i) + "]";
        if (!j.is_object() || !j.contains("path") || !j["path"].is_string())
            return fail(where + " is not an object with a \"path\" string");
        const std::string& path = j["path"].get_ref<const std::string&>();
        std::optional<Entry> e = ReadEntry(j, globalPpu, why);
        if (!e) return fail(where + " (" + path + "): " + why);
        // When a path occurs twice, the later entry replaces the earlier one.
        entries[path] = *e;
    }
    return entries;
}

// Returns a copy, which stays valid after Reset.
std::optional<SpriteManifest::Entry> SpriteManifest::Find(std::string_view resourcePath) {
    LoadOnce();
    auto& e = Manifest().entries;
    if (auto it = e.find(resourcePath); it != e.end()) return it->second;
    return std::nullopt;
}

void SpriteManifest::Reset() { Manifest() = ManifestState{}; }

}  // namespace engine
