#pragma once
// The shooter's input surface: a full-screen UI target behind every other
// canvas. It only forwards the pointer's down, drag, end-of-drag and click
// events to the handlers wired by the shooter (BulletControl::Init); a handler
// that is not set is skipped. Buttons and panels drawn above it take their
// own presses, so the player never aims through them.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine {
class GameObject;
}

class DragUI : public engine::Behaviour,
               public engine::ui::IPointerDownHandler,
               public engine::ui::IDragHandler,
               public engine::ui::IEndDragHandler,
               public engine::ui::IPointerClickHandler {
public:
    using Handler = std::function<void(engine::ui::PointerEventData&)>;

    engine::Ref<engine::GameObject> bottom;  // set in the scene; not used by code
    Handler onclick, ondrag, onpointdown, enddrag;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
};
