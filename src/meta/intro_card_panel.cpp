/*
 * Shows one intro card and chains to the next through the payload. Show copies the payload, draws
 * the element, records it as shown and opens the box; the buttons and a tap on the card all lead
 * to Close. Close plays the closing motion and then either opens the same panel key with a
 * shortened list or runs the final callback, so a queue of cards needs no owner outside the
 * payload.
 */
#include "src/meta/intro_card_panel.hpp"

#include <array>
#include <utility>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "src/core/obj_tile.hpp"
#include "src/core/tile_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/intro_cards.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"

namespace {
struct IntroCardTerms {
    std::string_view name, desc;
};
// Indexed directly by ElementIntro::Element, so the rows must follow the enum's order. A missing
// row still compiles and leaves empty terms at the end of the table; a surplus one does not
// compile.
constexpr std::array<IntroCardTerms, ElementIntro::kCount> kIntroCardTerms{{
    {"IntroQuestionMark", "IntroQuestionMarkDesc"},
    {"IntroSwingingBoard", "IntroSwingingBoardDesc"},
    {"IntroStone", "IntroStoneDesc"},
    {"IntroGem", "IntroGemDesc"},
    {"IntroBomb", "IntroBombDesc"},
    {"IntroCage", "IntroCageDesc"},
    {"IntroLightning", "IntroLightningDesc"},
    {"IntroColouredCat", "IntroColouredCatDesc"},
    {"IntroGlassBall", "IntroGlassBallDesc"},
    {"IntroBigBomb", "IntroBigBombDesc"},
    {"IntroEvilBall", "IntroEvilBallDesc"},
    {"IntroRainbow", "IntroRainbowDesc"},
    {"IntroDart", "IntroDartDesc"},
    {"IntroSecondCat", "IntroSecondCatDesc"},
    {"IntroSecondCage", "IntroSecondCageDesc"},
}};
}  // namespace

std::string_view IntroCardPanel::NameTerm(ElementIntro::Element e) {
    // Values from kCount upwards yield an empty term instead of reading past the table.
    return e < ElementIntro::kCount ? kIntroCardTerms[e].name : std::string_view{};
}

std::string_view IntroCardPanel::DescTerm(ElementIntro::Element e) {
    return e < ElementIntro::kCount ? kIntroCardTerms[e].desc : std::string_view{};
}

void IntroCardPanel::SetElement(ElementIntro::Element e) {
    if (auto* t = txt_title.Get()) t->SetTerm(std::string(NameTerm(e)));
    if (auto* t = txt_des.Get()) t->SetTerm(std::string(DescTerm(e)));
    // The swinging board has its own object in place of a tile sprite, so exactly one of the two
    // pictures is switched on. Both are set each time, which lets the method be called again for
    // another element.
    const bool swing = e == ElementIntro::SwingingBoard;
    if (auto* g = obj_swing.Get()) g->SetActive(swing);
    if (auto* img = img_element.Get()) {
        img->gameObject()->SetActive(!swing);
        // No tile is looked up for the swinging board. If an element has no tile, the image keeps
        // its previous sprite.
        if (const ObjTile* tile = swing ? nullptr : TileCenter::GetTile(ElementIntro::TileId(e)))
            img->SetSprite(tile->m_Sprite);
    }
}

void IntroCardPanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_ok);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(txt_title);
    HEXPOP_ASSERT(txt_des);
    HEXPOP_ASSERT(img_element);
    HEXPOP_ASSERT(obj_swing);
    if (const auto* d = PanelPayload<IntroCardData>(obj)) data = *d;
    SetElement(data.element);
    // Recorded on opening, not on closing, so a card counts as shown even if the player leaves
    // while it is up.
    IntroCards::MarkShown(data.element);
    engine::Ref<IntroCardPanel> me(this);
    for (engine::ui::Button* b : {btn_ok.Get(), btn_close.Get()}) {
        if (!b) continue;
        // Old listeners are cleared first, so repeated calls to Show do not pile up handlers on a
        // button.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([me] {
            if (IntroCardPanel* p = me.Get()) p->Close();
        });
    }
    if (auto* r = trans_root.Get()) PanelMotion::Open(img_mask.Get(), r->transform());
    OnIntroCardShown();
}

void IntroCardPanel::OnIntroCardShown() { AudioManager::PlayIntroCard(); }

void IntroCardPanel::OnPointerClick(engine::ui::PointerEventData&) { Close(); }

void IntroCardPanel::Close() {
    // A tap and a button can both arrive while the closing motion plays. Without this guard `done`
    // would run twice, opening the next card or calling `then` twice. The flag is not reset here,
    // so an instance closes once.
    if (closing_) return;
    closing_ = true;
    // The panel is gone once hidden: what comes after is carried by value.
    auto done = [card = data] {
        // Hidden first because the following card uses the same panel key.
        UIManager::Hide(PanelKey::IntroCardPanel);
        // Each card takes the front of the list and passes on the rest: with next = {A, B}, A
        // opens with {B}, then B with an empty list. `then` travels along unchanged and runs only
        // when B closes.
        if (!card.next.empty()) {
            IntroCardData following;
            following.element = card.next.front();
            following.next.assign(card.next.begin() + 1, card.next.end());
            following.then = card.then;
            UIManager::Show(PanelKey::IntroCardPanel, std::move(following));
        } else if (card.then) {
            card.then();
        }
    };
    engine::GameObject* root = trans_root.Get();
    // Without a box to animate, the chain still has to go on, so `done` runs immediately.
    if (!root) return done();
    PanelMotion::Close(img_mask.Get(), root->transform(), std::move(done));
}
