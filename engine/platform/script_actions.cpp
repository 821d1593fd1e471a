/*
 * Keeps one table of script actions by name: Register and Unregister change it, Find and Names
 * read it.
 */
#include "engine/platform/script_actions.hpp"

#include <algorithm>
#include <map>

namespace engine {

namespace {
// Built on first use, so registering works even from another source file's static initialiser.
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, ScriptActions::Action, std::less<>>& Registry() {
    static std::map<std::string, ScriptActions::Action, std::less<>> r;
    return r;
}
constexpr std::string_view kReserved[] = {"frame", "wait",    "quit",  "down",   "move",       "up",       "tap",
                                          "key",   "keydown", "keyup", "button", "buttondown", "buttonup", "axis"};
}  // namespace

bool ScriptActions::Register(std::string name, Action action) {
    // `check` may be left empty; an action without `serve` is refused.
    if (name.empty() || !action.serve) return false;
    if (std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved)) return false;
    Registry()[std::move(name)] = std::move(action);
    return true;
}

void ScriptActions::Unregister(std::string_view name) {
    if (auto it = Registry().find(name); it != Registry().end()) Registry().erase(it);
}

// The pointer leads into the map's own node: other registrations leave it valid, unregistering
// this name does not.
const ScriptActions::Action* ScriptActions::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptActions::Names() {
    std::vector<std::string> out;
    for (const auto& [name, action] : Registry()) out.push_back(name);
    return out;
}

}  // namespace engine
