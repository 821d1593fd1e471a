#pragma once
// The cats' decoration of the level scene: pictures that rise into place
// together with the board's opening move (INITMAP: from 5 × d units lower
// back to their own height in d seconds, linear).
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/event_behaviour.hpp"

class CatControl : public EventBehaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprs;

    void Start() override;
    void InitCat(float duration);
};
