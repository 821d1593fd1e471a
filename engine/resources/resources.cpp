/*
 * Resolves resource paths to files on disk and to registered object builders, each kept in one
 * process-wide store. A file lookup goes through FindFile, which checks the path and walks the
 * roots; LoadText reads the file it finds, and LoadBytes copies that text into bytes. Templates
 * take a separate way: RegisterPrefab stores a builder under a string key, and both Instantiate
 * overloads run it through Build. Roots have to be set before a lookup can succeed, and a builder
 * registered before its path is instantiated.
 */
#include "engine/resources/resources.hpp"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// A function-local static is constructed on the first call, so it is ready even for code that runs
// during static initialisation.
std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> r;
    return r;
}
// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
std::map<std::string, PrefabBuilder, std::less<>>& Prefabs() {
    static std::map<std::string, PrefabBuilder, std::less<>> p;
    return p;
}
bool SafeRelative(std::string_view p) {
    // Resource paths are relative and stay inside their root.
    if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
    std::filesystem::path path{std::string(p)};
    // Whole components are compared, so "a/../b" is refused while "a..b/c" passes.
    for (auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }

void Resources::AddRoot(std::filesystem::path root, bool first) {
    auto& r = RootList();
    // A root at the front is searched before the others, so its files hide those with the same
    // path in later roots.
    if (first) r.insert(r.begin(), std::move(root));
    else r.push_back(std::move(root));
}

const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

std::optional<std::filesystem::path> Resources::FindFile(std::string_view resourcePath,
                                                         std::initializer_list<std::string_view> extensions) {
    if (!SafeRelative(resourcePath)) return std::nullopt;
    std::error_code ec;
    // Root order outranks extension order: with {".json", ".txt"}, "x.txt" in the first root wins
    // over "x.json" in the second.
    for (auto& root : RootList()) {
        std::filesystem::path base = root / std::string(resourcePath);
        if (std::filesystem::is_regular_file(base, ec)) return base;
        for (auto ext : extensions) {
            if (ext.empty()) continue;
            std::filesystem::path withExt = base;
            // Appends without replacing anything: "level/a.b" with ".json" becomes
            // "level/a.b.json".
            withExt += std::string(ext);
            if (std::filesystem::is_regular_file(withExt, ec)) return withExt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets failbit on ss because nothing was inserted. Only the input stream is
    // checked afterwards, so the result is an empty string and not nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath,
                                               std::initializer_list<std::string_view> extensions) {
    auto f = FindFile(resourcePath, extensions);
    if (!f) return std::nullopt;
    return ReadWholeFile(*f);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view resourcePath,
                                                         std::initializer_list<std::string_view> extensions) {
    auto text = LoadText(resourcePath, extensions);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

// Registering a path again replaces its earlier builder.
void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) { Prefabs()[path] = std::move(builder); }

bool Resources::HasPrefab(std::string_view path) { return Prefabs().find(path) != Prefabs().end(); }

void Resources::ClearPrefabs() { Prefabs().clear(); }

namespace {
// Builds the template at `path`; the position, when given, is set before the
// construction scope ends, so the object's Awake already sees it.
GameObject* Build(std::string_view path, Transform* parent, const Vec3* position) {
    auto it = Prefabs().find(path);
    if (it == Prefabs().end()) {
        Log::Error("No template registered at resource path '" + std::string(path) + "'");
        return nullptr;
    }
    auto builder = it->second;  // the builder may register templates itself
    ConstructionScope scope;
    GameObject* go = builder(parent);
    if (go && position) go->transform().SetPosition(*position);
    return go;
}
}  // namespace

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) { return Build(path, parent, nullptr); }

GameObject* Resources::Instantiate(std::string_view path, Vec3 position, Transform* parent) {
    return Build(path, parent, &position);
}

}  // namespace engine
