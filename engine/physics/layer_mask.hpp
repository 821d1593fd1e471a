#pragma once
// Names of the 32 collision layers (a GameObject's `layer` is the index) and
// bit masks built from them. Layer 0 is "Default"; the others are unnamed
// until the game names them. The table is process-wide: layer names are
// project data, not scene data.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // Index of the named layer, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Mask with the bit of every named layer set; unknown names are skipped.
    static int32_t GetMask(std::initializer_list<std::string_view> names);

    // Names layer `index` (1..31; 0 stays "Default"). Returns false on a bad
    // index or a name already used by another layer.
    static bool SetLayerName(int index, std::string name);
    // Index of `name`, naming the lowest free layer after it if it has none yet;
    // -1 when all 32 are taken.
    static int Define(std::string name);
    // Back to "Default" alone (tests).
    static void ResetNames();

    static constexpr int32_t Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int32_t>(1u << layer) : 0;
    }
    static constexpr bool Contains(int32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine
