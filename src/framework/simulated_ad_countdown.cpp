/*
 * Runs a real-time wait on a view and opens its close button at the end. Begin notes the start
 * time, claims the back key and draws the first state; while the wait lasts, Update calls Refresh,
 * which works out the time left and sets the button, bar and label from it. OnDisable ends the
 * wait and releases the back key, so Begin is needed again each time the view is shown.
 */
#include "src/framework/simulated_ad_countdown.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/back_key.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/text.hpp"
#include "src/framework/simulated_ad_close_button.hpp"

namespace {

// Frames of 1/60 s add up to a little less or more than whole seconds in
// double; the wait ends on the frame that reaches them.
constexpr double kSlack = 1e-6;

engine::GameObject* Find(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void SimulatedAdCountdown::Begin() {
    startedAt_ = engine::Runtime::Current().realTime();
    waiting_ = true;
    // A second Begin on a view still showing restarts the time but keeps the one handler.
    if (!backToken_) {
        engine::Ref<engine::GameObject> self = gameObject();
        backToken_ = engine::BackKey::Push([self, this] {
            // Tested first because the captured this is usable only while the object exists.
            if (!self || !self->activeInHierarchy()) return false;
            if (waiting_) return true;  // the wait is part of the offer
            if (engine::GameObject* close = Find(self.Get(), "Node/CloseButton"))
                if (auto* button = close->GetComponent<SimulatedAdCloseButton>()) button->Click();
            return true;
        });
    }
    // Draws the full 5 seconds and hides the button at once instead of leaving that to the next
    // Update.
    Refresh(startedAt_);
}

void SimulatedAdCountdown::Update() {
    if (waiting_) Refresh(engine::Runtime::Current().realTime());
}

void SimulatedAdCountdown::OnDisable() {
    waiting_ = false;
    if (backToken_) engine::BackKey::Remove(backToken_);
    backToken_ = 0;
}

void SimulatedAdCountdown::Refresh(double now) {
    const double left = kSeconds - (now - startedAt_);
    // The call that finds the wait over still runs to its end, so button, bar and label switch
    // together; after it Update stops calling.
    waiting_ = left > kSlack;
    if (engine::GameObject* close = Find(gameObject(), "Node/CloseButton")) close->SetActive(!waiting_);
    // The last frame may overshoot the 5 seconds, so the share is capped at 1; after 2 seconds it
    // is 0.4.
    if (engine::GameObject* fill = Find(gameObject(), "Node/Panel/Bar/Fill"))
        if (auto* img = fill->GetComponent<engine::ui::Image>())
            img->SetFillAmount(static_cast<float>(std::min(1.0, (now - startedAt_) / kSeconds)));
    engine::GameObject* label = Find(gameObject(), "Node/Panel/Countdown");
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    if (!text) return;
    if (waiting_) {
        std::string line = engine::ui::Localization::GetTranslation("AdBonusWait");
        // Rounding up keeps 0 from showing during the wait: 4.2 seconds left reads 5. Taking off
        // the slack makes 4.0000001 read 4 and not 5.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(left - kSlack)));
        if (size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, seconds);
        text->text = line;
    } else {
        text->text = engine::ui::Localization::GetTranslation("AdBonusReady");
    }
}
