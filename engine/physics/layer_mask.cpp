/*
 * Keeps one table of layer names in which an empty string marks a free layer. Lookups scan it from
 * index 0, and both naming functions go through NameToLayer first so that no name lands on two
 * layers.
 */
#include "engine/physics/layer_mask.hpp"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n{};
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Free layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int32_t mask = 0;
    // Bit(-1) is 0, so an unknown name adds nothing. Names on layers 0 and 3 give 1 | 8 = 9.
    for (auto nm : names) mask |= Bit(NameToLayer(nm));
    return mask;
}

bool LayerMask::SetLayerName(int index, std::string name) {
    if (index <= 0 || index >= kLayerCount) return false;
    // An empty name finds no owner and passes, which frees the layer again.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != index) return false;
    Names()[static_cast<size_t>(index)] = std::move(name);
    return true;
}

int LayerMask::Define(std::string name) {
    int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    if (name.empty()) return -1;
    auto& n = Names();
    // With 1 and 3 named, the next new name gets 2.
    for (int i = 1; i < kLayerCount; ++i)
        if (n[static_cast<size_t>(i)].empty()) {
            n[static_cast<size_t>(i)] = std::move(name);
            return i;
        }
    return -1;
}

void LayerMask::ResetNames() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
}

}  // namespace engine
