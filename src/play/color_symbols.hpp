#pragma once
// The colour-blind symbols: with the player's switch on
// (PlayerData::ColorSymbolsOn), every ball of a plain colour on the board,
// every coloured cat, every ball on the shooter's wheel (and so the one in
// flight) carries the symbol of its colour, and the guide line's dots take
// the symbol's shape. The seven symbols (sprites/symbol/symbol_1..7: heart,
// triangle, dot, square, star, diamond, plus) tell the colours apart by shape
// alone, white with a dark edge, so they read on every colour; the grey
// board sweep leaves them as they are.
//
// A symbol is a child "sym" of the ball's object, kept in step every frame
// (a ball that changes colour changes its symbol); switching off hides them
// and gives the dots back their plain sprites. With the switch never on,
// nothing is made or changed at all.
//
// Reads the board and the shooter through GamePlay::Instance and BulletControl::Instance.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class GameObject;
}

class ColorSymbols : public engine::Behaviour {
public:
    static constexpr const char* kChild = "sym";
    static constexpr int kSortingOrder = 5;     // over a ball's picture and a cat's eyes
    static constexpr float kBallShare = 0.55f;  // of a ball's diameter the symbol spans
    static constexpr float kCatDrop = 0.12f;    // a cat's symbol sits this far (units) below its centre, off the eyes

    static bool On();
    // The colour whose symbol a tile carries: 1..7 for plain balls and
    // coloured cats, 0 for every other tile.
    static int ColourOf(int32_t id);
    static std::string SymbolSprite(int colour);

    void LateUpdate() override;

private:
    // Puts the symbol of `colour` on `ball` (0: takes it off); `cat` lowers it.
    void Mark(engine::GameObject* ball, int colour, bool cat);
    void Dots(bool on);

    bool applied_ = false;  // symbols were shown at some point (there is something to take off)
    bool dotsOn_ = false;
    std::vector<engine::SpritePtr> plainDots_;
};
