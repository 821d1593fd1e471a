/*
 * Turns layer names into drawing positions by their index in one shared table. Add only appends,
 * so values handed out earlier stay valid while the program runs.
 */
#include "engine/render/sorting_layer.hpp"

#include <algorithm>
#include <set>

#include "engine/core/log.hpp"

namespace engine {

namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> t{"Background", "BG", "Default", "Ball", "Effect", "Top", "UI"};
    return t;
}
int IndexOf(std::string_view name) {
    auto& t = Table();
    auto it = std::find(t.begin(), t.end(), name);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}
}  // namespace

int SortingLayer::ValueOf(std::string_view name) {
    int i = IndexOf(name);
    if (i >= 0) return i;
    static std::set<std::string, std::less<>> warned;
    // The insert succeeds just the first time a name is seen, which keeps a renderer asking every
    // frame from flooding the log.
    if (warned.insert(std::string(name)).second)
        Log::Warning("Sorting layer '" + std::string(name) + "' does not exist; drawing in 'Default'");
    return IndexOf("Default");
}

bool SortingLayer::Exists(std::string_view name) { return IndexOf(name) >= 0; }

int SortingLayer::Add(std::string name) {
    // Returning the existing index keeps names unique, so a name never has two positions.
    if (int i = IndexOf(name); i >= 0) return i;
    Table().push_back(std::move(name));
    return static_cast<int>(Table().size() - 1);
}

const std::vector<std::string>& SortingLayer::layers() { return Table(); }

std::string_view SortingLayer::NameOf(int value) {
    // The result views a string in the table, so use it before the next Add, which may move the
    // strings.
    auto& t = Table();
    if (value < 0 || value >= static_cast<int>(t.size())) return "Default";
    return t[value];
}

}  // namespace engine
