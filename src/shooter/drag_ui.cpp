/*
 * Hands each pointer event by reference to the matching std::function, testing it first because
 * calling an empty one would throw.
 */
#include "src/shooter/drag_ui.hpp"

void DragUI::OnPointerDown(engine::ui::PointerEventData& e) {
    if (onpointdown) onpointdown(e);
}
void DragUI::OnDrag(engine::ui::PointerEventData& e) {
    if (ondrag) ondrag(e);
}
void DragUI::OnEndDrag(engine::ui::PointerEventData& e) {
    if (enddrag) enddrag(e);
}
void DragUI::OnPointerClick(engine::ui::PointerEventData& e) {
    if (onclick) onclick(e);
}
