/*
 * Keeps the registry of living renderers behind Renderer::GetAll. The constructor appends the
 * object under a fresh serial and the destructor finds it again by binary search, which works only
 * while the registry stays sorted by serial.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/sorting_layer.hpp"

namespace engine {

namespace {
// In creation order (serials only grow, so a new one goes at the end); walked
// every frame, so kept contiguous.
std::vector<std::pair<uint64_t, Renderer*>>& Registry() {
    static std::vector<std::pair<uint64_t, Renderer*>> r;
    return r;
}
// Gives the first entry whose serial is not smaller: with 1, 4, 7, asking for 5 lands on 7.
// Callers must therefore check for the end and compare the serial.
auto RegistryAt(uint64_t serial) {
    auto& r = Registry();
    return std::lower_bound(r.begin(), r.end(), serial, [](const auto& e, uint64_t s) { return e.first < s; });
}
uint64_t g_nextSerial = 1;
}  // namespace

Renderer::Renderer() : sortingLayerValue_(SortingLayer::DefaultValue()), serial_(g_nextSerial++) {
    Registry().emplace_back(serial_, this);
}

Renderer::~Renderer() {
    if (auto it = RegistryAt(serial_); it != Registry().end() && it->first == serial_) Registry().erase(it);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayerName_ = std::string(name);
    // Looked up once here, so sorting each frame compares integers, not names.
    sortingLayerValue_ = SortingLayer::ValueOf(name);
}

std::vector<Renderer*> Renderer::All() {
    std::vector<Renderer*> out;
    GetAll(out);
    return out;
}

void Renderer::GetAll(std::vector<Renderer*>& out) {
    out.clear();
    out.reserve(Registry().size());
    for (auto& [serial, r] : Registry()) out.push_back(r);
}

}  // namespace engine
