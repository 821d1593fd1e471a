#pragma once
// The magic circle on level 1's picture (法阵, magic circle): a centre piece
// shown until 1-6 is complete, and five corners; corner i belongs to
// sub-level i + 2 of level 1 and shows its dim image while that sub-level is
// not complete, its lit effect (at the scale it was made with) once it is.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

class Level_法阵 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> center;
    std::vector<engine::Ref<engine::GameObject>> jiao;      // corner images (jiao, corner)
    std::vector<engine::Ref<engine::GameObject>> eff_jiao;  // lit-corner effects, one per corner
    std::vector<engine::Vec3> eff_scale;                    // their scales as made, recorded at Init

    void Init();
};
