#pragma once
// One preview marker over a board cell: its active look over a cell that
// holds a tile, its inactive look over an empty one.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

class PrepareItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj_active;
    engine::Ref<engine::GameObject> obj_disactive;

    // Moves to `pos` (world) and shows one of the two looks.
    void SetActive(bool isactive, engine::Vec3 pos);
    // Hides both looks.
    void Hide();
    bool shown() const;
};
