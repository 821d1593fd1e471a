/*
 * Shows progress in level 1 by switching dim images and scaling lit effects; Init can be repeated
 * to refresh it.
 */
#include "src/meta/level_fazhen.hpp"

#include "engine/core/game_object.hpp"
#include "src/core/tools.hpp"

void Level_法阵::Init() {
    // Scales are recorded once: a later Init must not record the 0 it set.
    bool record = eff_scale.size() != eff_jiao.size();
    if (record) eff_scale.assign(eff_jiao.size(), {1, 1, 1});
    for (size_t i = 0; i < jiao.size() && i < eff_jiao.size(); ++i) {
        engine::GameObject* eff = eff_jiao[i].Get();
        if (record && eff) eff_scale[i] = eff->transform().localScale();
        // Corner 0 stands for 1-2 and corner 4 for 1-6, so the centre disappears when the last
        // corner lights.
        bool complete = Tools::IsLevelComplete(1, static_cast<int>(i) + 2);
        if (engine::GameObject* c = jiao[i].Get()) c->SetActive(!complete);
        if (eff) eff->transform().SetLocalScale(complete ? eff_scale[i] : engine::Vec3{0, 0, 0});
    }
    if (engine::GameObject* c = center.Get()) c->SetActive(!Tools::IsLevelComplete(1, 6));
}
