#include "tools/art_baker/symbols.hpp"

#include <fmt/core.h>

#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

namespace hexpop::art {

namespace symbols {

Shape Of(int colour, Vec2 c, float s) {
    switch (colour) {
        case 1: return Heart(c + Vec2{0, s * 0.04f}, s * 0.92f);
        case 2:
            return Offset(
                Triangle(c + Vec2{0, -s * 0.42f}, c + Vec2{-s * 0.44f, s * 0.34f}, c + Vec2{s * 0.44f, s * 0.34f}),
                s * 0.03f);
        case 3: return Circle(c, s * 0.34f);
        case 4: return RoundRect(c, {s * 0.32f, s * 0.32f}, s * 0.05f);
        case 5: return Star(c + Vec2{0, s * 0.03f}, 5, s * 0.52f, s * 0.23f);
        case 6: return RegularPolygon(c, 4, s * 0.48f, 0.0f);
        case 7:
            return Union(RoundRect(c, {s * 0.44f, s * 0.15f}, s * 0.04f),
                         RoundRect(c, {s * 0.15f, s * 0.44f}, s * 0.04f));
        default: return Circle(c, 0);
    }
}

}  // namespace symbols

void AddSymbolSprites(SpriteCatalog& catalog) {
    for (int colour = 1; colour <= 7; ++colour) {
        // Drawn on a ball: white with a thick ink edge, so it reads on every
        // ball colour, on the grey board sweep and without any colour at all.
        catalog.Add(fmt::format("sprites/symbol/symbol_{}", colour), 64, 64, [colour](Painter& p) {
            const Shape glyph = symbols::Of(colour, p.Center(), 46);
            p.Shadow(glyph, {0, 2}, 2, style::kShadow);
            p.Fill(Offset(glyph, 3.5f), style::kInk);
            p.Fill(glyph, kWhite);
        });
        // A guide dot with the symbol: the dot takes the symbol's shape, in the ball's colour.
        const Color base = style::BallColors()[static_cast<size_t>(colour)];
        catalog.Add(fmt::format("sprites/shooter/dot_sym_{}", colour), 32, 32, [colour, base](Painter& p) {
            const Vec2 c = p.Center();
            const Shape glyph = symbols::Of(colour, c, 24);
            p.Glow(glyph, 5, base.WithAlpha(0.45f));
            p.Fill(Offset(glyph, 1.8f), style::kInk.WithAlpha(0.9f));
            p.Fill(glyph, Radial(c + Vec2{-3, -3}, 14, base.Lighter(0.6f), base));
        });
    }
}

}  // namespace hexpop::art
