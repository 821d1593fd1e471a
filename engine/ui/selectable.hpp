#pragma once
// Base of the interactive controls. A selectable is interactable when its
// own flag is set and no enclosing CanvasGroup forbids interaction. While it
// is pressed, or when it cannot be interacted with, its transition shows it:
//   ColorTint - the target graphic's tint becomes the state's colour;
//   Scale     - the object's scale is multiplied by pressedScale while pressed.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine::ui {

class Graphic;

enum class Transition { None, ColorTint, Scale };

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    float pressedScale = 0.95f;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    void SetInteractable(bool on) { interactable = on; }

protected:
    void ApplyTransition();

private:
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace engine::ui
