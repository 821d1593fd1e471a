#include "engine/render/sprite_manifest.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/json_reader.hpp"

namespace engine {

namespace {
struct ManifestState {
    bool loaded = false;
    std::map<std::string, SpriteManifest::Entry, std::less<>> entries;
};
ManifestState& Manifest() {
    static ManifestState s;
    return s;
}

void LoadOnce() {
    auto& s = Manifest();
    if (s.loaded) return;
    s.loaded = true;
    auto file = Resources::FindFile("sprites/manifest", {".json"});
    if (!file) return;
    auto text = ReadWholeFile(*file);
    nlohmann::json doc = JsonReader::Parse(text ? *text : std::string{}).value_or(nlohmann::json());
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::Error("Sprite manifest " + file->string() + " is not a valid sprite list; using default pivots");
        return;
    }
    std::optional<float> globalPpu;
    if (doc.contains("pixels_per_unit") && doc["pixels_per_unit"].is_number())
        globalPpu = doc["pixels_per_unit"].get<float>();
    for (const auto& j : doc["sprites"]) {
        if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) continue;
        SpriteManifest::Entry e;
        e.pixelsPerUnit = globalPpu;
        if (auto p = j.find("pivot"); p != j.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() &&
                                      (*p)[1].is_number())
            e.pivot = {(*p)[0].get<float>(), 1.0f - (*p)[1].get<float>()};
        if (auto b = j.find("border"); b != j.end() && b->is_object()) {
            e.border.left = b->value("left", 0);
            e.border.top = b->value("top", 0);
            e.border.right = b->value("right", 0);
            e.border.bottom = b->value("bottom", 0);
        }
        if (auto p = j.find("pixels_per_unit"); p != j.end() && p->is_number() && p->get<float>() > 0)
            e.pixelsPerUnit = p->get<float>();
        s.entries[j["path"].get<std::string>()] = e;
    }
}
}  // namespace

std::optional<SpriteManifest::Entry> SpriteManifest::Find(std::string_view resourcePath) {
    LoadOnce();
    auto& e = Manifest().entries;
    if (auto it = e.find(resourcePath); it != e.end()) return it->second;
    return std::nullopt;
}

void SpriteManifest::Reset() { Manifest() = ManifestState{}; }

}  // namespace engine
