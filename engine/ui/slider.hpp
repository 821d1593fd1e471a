#pragma once
// A value between minValue and maxValue shown by a fill rectangle (its anchor
// on the slider's axis follows the normalised value) and an optional handle.
// Pressing or dragging on the slider sets the value under the pointer, in the
// space of the fill's (else the handle's) parent rectangle.
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, n)); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Drags on a slider start at the first movement.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override { UpdateVisuals(); }
    void LateUpdate() override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void UpdateFromPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine::ui
