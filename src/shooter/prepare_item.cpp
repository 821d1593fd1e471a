/*
 * Switches between two child looks, so that one shows after SetActive and neither after Hide; a
 * look that is not set is skipped.
 */
#include "src/shooter/prepare_item.hpp"

#include "engine/core/game_object.hpp"

void PrepareItem::SetActive(bool isactive, engine::Vec3 pos) {
    transform().SetPosition(pos);
    if (obj_active) obj_active->SetActive(isactive);
    if (obj_disactive) obj_disactive->SetActive(!isactive);
}

void PrepareItem::Hide() {
    if (obj_active) obj_active->SetActive(false);
    if (obj_disactive) obj_disactive->SetActive(false);
}

bool PrepareItem::shown() const {
    return (obj_active && obj_active->activeSelf()) || (obj_disactive && obj_disactive->activeSelf());
}
