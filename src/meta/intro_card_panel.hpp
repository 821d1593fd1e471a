#pragma once
// The intro card of a new element (PanelKey::IntroCardPanel, payload
// IntroCardData): the element drawn large in a glow, its name on the ribbon
// and one sentence of what it does. The swinging board is drawn as a small
// ring of balls around its cat, rocking about the centre. The card remembers
// itself as shown (IntroCards::MarkShown) when it opens.
//
// A tap anywhere, its OK button ("Got it", the default: Enter or A), its
// close button (the back key: Esc or B) close it; the next card of the
// payload opens then, or after the last its `then` runs.
#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/event_handlers.hpp"
#include "src/core/element_intro.hpp"
#include "src/meta/i_panel.hpp"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Localize;
}  // namespace ui
}  // namespace engine

struct IntroCardData {
    ElementIntro::Element element = ElementIntro::QuestionMark;
    std::vector<ElementIntro::Element> next;  // the cards that follow, in order
    std::function<void()> then;               // after the last card
};

class IntroCardPanel : public engine::Behaviour, public IPanel, public engine::ui::IPointerClickHandler {
public:
    // The terms of an element's name and sentence ("IntroStone", "IntroStoneDesc").
    static std::string_view NameTerm(ElementIntro::Element e);
    static std::string_view DescTerm(ElementIntro::Element e);

    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Button> btn_ok, btn_close;
    engine::Ref<engine::ui::Localize> txt_title, txt_des;
    engine::Ref<engine::ui::Image> img_element;
    engine::Ref<engine::GameObject> obj_swing;  // the swinging board's picture

    IntroCardData data;

    void Show(const std::any& obj) override;
    // Draws the card of `e` (the picture, the name and the sentence).
    void SetElement(ElementIntro::Element e);
    // The card's sound: called once as the card opens, after it has been
    // remembered as shown.
    void OnIntroCardShown();
    void Close();
    // A tap on the card or the backdrop (a button takes its own).
    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    bool closing_ = false;
};
