/*
 * Keeps the process-wide registry of live renderers: the constructor enters each one, the
 * destructor takes it out, and GetAll copies the pointers out without passing on ownership.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/render/sorting_layer.hpp"

namespace engine {

namespace {
// Keyed by creation serial, so iteration is creation order and removal is cheap.
std::map<uint64_t, Renderer*>& Registry() {
    static std::map<uint64_t, Renderer*> r;
    return r;
}
uint64_t g_nextSerial = 1;
}  // namespace

// Each renderer takes a fresh serial, its registry key and the last tie-break in the draw sort.
Renderer::Renderer() : sortingLayerValue_(SortingLayer::DefaultValue()), serial_(g_nextSerial++) {
    Registry().emplace(serial_, this);
}

Renderer::~Renderer() { Registry().erase(serial_); }

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayerName_ = std::string(name);
    // Looked up once and stored, so drawing needs no search by name.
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
