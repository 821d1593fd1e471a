#pragma once

#include <string>
#include <vector>

#include "tools/art_baker/baker.hpp"

namespace hexpop::art {

// Lays every baked thumbnail out on one labelled PNG, grouped by folder,
// on a checkerboard so transparency and white art stay visible.
void WriteContactSheet(const std::vector<BakedSprite>& baked, const std::string& file, int cell = 176);

}  // namespace hexpop::art
