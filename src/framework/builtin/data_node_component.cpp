/*
 * Walks a json tree one path part at a time, where each node is an object holding child nodes
 * under "c" and its own value under "v". Writes create the missing nodes on the way. Reads and
 * removals stop at the first gap and add nothing.
 */
#include "src/framework/builtin/data_node_component.hpp"

#include <vector>

namespace {
// Empty parts are dropped, so "a..b." gives "a" and "b", and "" gives no parts, which addresses
// the root.
std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string_view part =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!part.empty()) parts.emplace_back(part);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}
}  // namespace

void DataNodeComponent::SetData(std::string_view path, nlohmann::json value) {
    nlohmann::json* node = &root_;
    // "play.x" ends at root["c"]["play"]["c"]["x"]; operator[] turns a null node into an object
    // and adds missing keys.
    for (auto& part : Split(path)) node = &(*node)["c"][part];
    (*node)["v"] = std::move(value);
}

nlohmann::json DataNodeComponent::GetData(std::string_view path) const {
    const nlohmann::json* node = &root_;
    for (auto& part : Split(path)) {
        auto c = node->find("c");
        if (c == node->end()) return nullptr;
        auto it = c->find(part);
        if (it == c->end()) return nullptr;
        node = &*it;
    }
    auto v = node->find("v");
    return v == node->end() ? nlohmann::json(nullptr) : *v;
}

bool DataNodeComponent::GetBool(std::string_view path, bool fallback) const {
    auto v = GetData(path);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

void DataNodeComponent::RemoveData(std::string_view path) {
    auto parts = Split(path);
    if (parts.empty()) return;
    nlohmann::json* node = &root_;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        auto c = node->find("c");
        if (c == node->end() || !c->contains(parts[i])) return;
        node = &(*c)[parts[i]];
    }
    auto c = node->find("c");
    // Erasing the key drops the node's value together with its whole subtree.
    if (c != node->end()) c->erase(parts.back());
}
