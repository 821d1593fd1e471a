#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own
// rectangle when unset) along the enabled axes.
//   Unrestricted - content goes anywhere;
//   Elastic      - content may be pulled past the edges with growing
//                  resistance and springs back (elasticity: seconds of the
//                  spring) once released;
//   Clamped      - content stops at the edges.
// After a release the content keeps its speed and slows down by
// decelerationRate per second (inertia). normalizedPosition is 0 at the
// bottom (left) end and 1 at the top (right) end; onValueChanged reports it
// after the frame's movement. onPointerDown reports every press that lands
// in the view, buttons inside included (the map uses it to see the player).
// Times are real seconds.
#include "engine/core/component.hpp"
#include "engine/render/rect.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<Vec2> onValueChanged;
    UiEvent<PointerEventData&> onPointerDown;

    Vec2 velocity{};

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Content and view bounds in the view's local space.
    Rect ContentBounds();
    Rect ViewBounds();

private:
    RectTransform* View();
    Vec2 CalculateOffset(Vec2 delta);
    void SetNormalizedAxis(float v, int axis);
    void SetContentAnchoredPosition(Vec2 p);
    bool dragging_ = false;
    Vec2 pointerStart_{}, contentStart_{};
    Vec2 prevPosition_{};
    Rect prevContent_{}, prevView_{};
    bool havePrev_ = false;
};

// Spring towards target over about smoothTime seconds; velocity is kept across calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine::ui
