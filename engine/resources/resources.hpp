#pragma once
// Data files and object templates by resource path ("level/level_1_1",
// "panel/SurePanel"). Files are searched in the roots in order (an override
// directory first, then the shipped assets, then the generated ones), trying
// the extensions the caller accepts. Templates (prefabs) are builders
// registered in code under a path; Instantiate builds one whole before its
// behaviours wake.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;
class Transform;

// Builds the template's root under `parent` (null: a root of the active scene) and returns it.
using PrefabBuilder = std::function<GameObject*(Transform* parent)>;

class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(std::filesystem::path root, bool first = false);
    static const std::vector<std::filesystem::path>& Roots();

    // First existing file for the path, trying "" then each extension (".json", ".png" …).
    static std::optional<std::filesystem::path> FindFile(std::string_view resourcePath,
                                                         std::initializer_list<std::string_view> extensions = {});
    static std::optional<std::string> LoadText(std::string_view resourcePath,
                                               std::initializer_list<std::string_view> extensions = {".json", ".txt",
                                                                                                     ".bytes"});
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view resourcePath,
                                                         std::initializer_list<std::string_view> extensions = {".bytes",
                                                                                                               ""});

    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    static bool HasPrefab(std::string_view path);
    static void ClearPrefabs();
    // Builds the template at `path`; null (and an error line) when none is registered.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view path, Vec3 position, Transform* parent = nullptr);
};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
