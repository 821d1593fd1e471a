/*
 * Creates a dialog from its template, fills in its texts and callbacks, and sends both buttons
 * through one closing path. Show prepares the instance and returns it, Start connects the buttons
 * and plays the opening motion, and Close picks one callback, plays the closing motion, then
 * destroys the object and calls it.
 */
#include "src/meta/tip_panel.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/meta/ui_kit.hpp"

TipPanel* TipPanel::Show(const std::string& title, const std::string& des, std::function<void()> ok,
                         std::function<void()> cancel) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) return nullptr;
    engine::GameObject* go = engine::Resources::Instantiate(path, &canvas->transform());
    TipPanel* p = go ? go->GetComponent<TipPanel>() : nullptr;
    if (!p) return nullptr;
    if (auto* t = p->txt_title.Get()) {
        t->SetText(title);
        // An empty title hides the title object instead of leaving a blank line.
        t->gameObject()->SetActive(!title.empty());
    }
    if (auto* t = p->txt_des.Get()) t->SetText(des);
    p->ok_back = std::move(ok);
    p->cancel_back = std::move(cancel);
    return p;
}

void TipPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

void TipPanel::Start() {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(txt_title);
    HEXPOP_ASSERT(txt_des);
    HEXPOP_ASSERT(btn_ok);
    HEXPOP_ASSERT(btn_close);
    // The listeners hold a Ref, so a click that arrives after the panel is gone does nothing.
    engine::Ref<TipPanel> me(this);
    if (auto* b = btn_ok.Get())
        b->onClick.AddListener([me] {
            if (TipPanel* p = me.Get()) p->Close(true);
        });
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (TipPanel* p = me.Get()) p->Close(false);
        });
    if (auto* r = trans_root.Get()) PanelMotion::Open(img_mask.Get(), r->transform());
}

void TipPanel::Close(bool ok) {
    // The first click decides: a second one during the closing motion can't run the other
    // callback.
    if (closing_) return;
    closing_ = true;
    // Copied out because it runs after the panel's destruction has been requested.
    std::function<void()> then = ok ? ok_back : cancel_back;
    engine::Ref<engine::GameObject> self(gameObject());
    auto done = [self, then] {
        if (auto* g = self.Get()) engine::Object::Destroy(g);
        if (then) then();
    };
    if (auto* r = trans_root.Get()) PanelMotion::Close(img_mask.Get(), r->transform(), done);
    else done();
}
