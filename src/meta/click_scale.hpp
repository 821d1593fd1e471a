#pragma once
// Makes a button swell while it is pressed and play a click sound: on press
// the object scales to `scale` over `time` seconds (in-out-elastic, the tween
// tied to the object's life) and `sound` plays through AudioManager (which
// honours the sound switch); on release it scales back to 1 the same way.
// Put it on the object that takes the pointer (the button itself).
#include <memory>

#include "engine/core/component.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine {
class AudioClip;
}

class ClickScale : public engine::Behaviour,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
public:
    bool click_sale = true;  // swell while pressed
    float scale = 1.1f;
    float time = 0.1f;  // seconds of each scale change
    bool click_sound = true;
    std::shared_ptr<engine::AudioClip> sound;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};
