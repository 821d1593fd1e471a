/*
 * Shows the rating dialog and carries it from opening to removal. Show creates the panel and, the
 * first time, reports the opening; Start then hooks the stars, the close button and the submit
 * button to handlers. A star click changes star_num and redraws the row, and Submit acts on that
 * number. Closing and submitting both end in Remove, whose removing_ flag lets the closing steps
 * run once.
 */
#include "src/meta/rate_panel.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localization.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/setting_component.hpp"
#include "src/meta/tip_panel.hpp"
#include "src/meta/ui_kit.hpp"

bool RatePanel::repetition = false;

RatePanel* RatePanel::Show() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) return nullptr;
    engine::GameObject* go = engine::Resources::Instantiate(path, &canvas->transform());
    RatePanel* p = go ? go->GetComponent<RatePanel>() : nullptr;
    SettingComponent* settings = GameEntryBase::Setting;
    // Read before the key is set below, so a first dialog keeps repetition false until Submit,
    // although the store already says true. Without a settings component it is false as well, and
    // the dialog reports.
    repetition = settings && settings->GetBool(kShownKey, false);
    if (!repetition) {
        if (auto* b = GameEntry::Platform) {
            b->SetParam("repetition", "False");
            b->OnEvent(Constant::Event::Appraise_Show);
        }
        if (settings) settings->SetBool(kShownKey, true);
    }
    return p;
}

void RatePanel::Start() {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(btn_submit);
    HEXPOP_ASSERT(!btn_star.empty());
    for (const auto& field : btn_star) HEXPOP_ASSERT(field);
    HEXPOP_ASSERT(img_stars.size() == btn_star.size());
    for (const auto& field : img_stars) HEXPOP_ASSERT(field);
    if (auto* r = trans_root.Get()) PanelMotion::Open(img_mask.Get(), r->transform());
    star_num = 5;
    DrawStars();
    // The handlers capture a Ref and check it on each click, so a click that arrives after the
    // panel is gone does nothing.
    engine::Ref<RatePanel> me(this);
    for (size_t k = 0; k < btn_star.size(); ++k)
        if (auto* b = btn_star[k].Get())
            b->onClick.AddListener([me, k] {
                if (RatePanel* p = me.Get()) {
                    p->star_num = static_cast<int>(k) + 1;
                    p->DrawStars();
                }
            });
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (RatePanel* p = me.Get()) p->Remove();
        });
    if (auto* b = btn_submit.Get())
        b->onClick.AddListener([me] {
            if (RatePanel* p = me.Get()) p->Submit();
        });
}

void RatePanel::DrawStars() {
    // With star_num 3, indices 0 to 2 get the shiny sprite and 3 and 4 the grey one.
    for (size_t i = 0; i < img_stars.size(); ++i)
        if (auto* img = img_stars[i].Get()) img->SetSprite(static_cast<int>(i) < star_num ? shinny_star : grey_star);
}

void RatePanel::Submit() {
    // While the closing motion runs, a second press must not open the review or the tip again.
    if (removing_) return;
    if (star_num >= 5) {
        if (auto* b = GameEntry::Platform) b->GotoReview(5);
    } else {
        TipPanel::Show("", engine::ui::Localization::GetTranslation("Thanks"), nullptr, nullptr);
    }
    Remove();
    if (!repetition)
        if (auto* b = GameEntry::Platform) {
            b->SetParam("repetition", "False");
            b->SetParam("star", std::to_string(star_num));
            b->OnEvent(Constant::Event::Appraise_Click);
        }
}

void RatePanel::Remove() {
    if (removing_) return;
    removing_ = true;
    engine::Ref<engine::GameObject> self(gameObject());
    auto done = [self] {
        if (auto* g = self.Get()) engine::Object::Destroy(g);
    };
    // With no root to animate there is no motion to wait for, so the object is destroyed at once.
    if (auto* r = trans_root.Get()) PanelMotion::Close(img_mask.Get(), r->transform(), done);
    else done();
}
