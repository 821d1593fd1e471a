#pragma once
// When the intro cards show. Before the stage that first uses an element
// after the tutorials (ElementIntro), the element's card (IntroCardPanel)
// opens over the current screen; once it is closed the next card of that
// stage opens, and after the last the stage loads. A card shows once per
// install: the preference "intro_card_<name>" (ElementIntro::Name) is set
// to 1, and written, as the card opens.
//
// `enabled` is the run's switch: the composition root turns it off for the
// runs of the headless play interface (--stage, --bot, --soak, --monkey)
// unless --intro-cards is given, so that their traces stay as they were.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/core/element_intro.hpp"

class IntroCards {
public:
    static bool enabled;

    static std::string PreferenceKey(ElementIntro::Element e);
    static bool Shown(ElementIntro::Element e);
    // Remembers that the card has been shown; false when the store could not
    // write it (it is remembered for this run all the same).
    static bool MarkShown(ElementIntro::Element e);

    // Which stage introduces what, walked once from the level table and the
    // board assets of the resource roots and kept. A row whose board asset
    // cannot be read counts by its queue and type alone (logged once).
    static const std::vector<ElementIntro::Introduction>& Table();
    // Forgets the walked table (tests that change the data set).
    static void Forget();

    // The cards due before the stage `stageId` (Level::Id), in table order:
    // the elements it introduces whose cards have not been shown. None while
    // the cards are off.
    static std::vector<ElementIntro::Element> Due(int32_t stageId);

    // Shows the cards due before `stageId` one after another, then runs
    // `then`; runs `then` at once when none is due or the scene has no canvas
    // to show them on. A request while a card is open is dropped (the card
    // covers what asked).
    static void Before(int32_t stageId, std::function<void()> then);
};
