// Effects on the board: breaks of every tile kind, the landing of a ball,
// the rainbow and dart strikes, the preview marker and the shot ball's trail.
#include "src/hud/eff_builders.hpp"
#include "src/hud/eff_templates.hpp"

namespace eff {

using engine::Color;
using engine::Ease;

namespace {

// The tables keep one layer to a few lines; clang-format would put every field on a line of its own.
// clang-format off

// A shock ring that widens from `from` to `to` (world units) over `life`.
constexpr LayerDef Ring(float size, float from, float to, float life, Color c, int order = 1) {
    // One particle with speed 0 makes the ring, and speed has to be given because the LayerDef
    // default of 5 would carry it away from the spot. The curve multiplies `size`, so the small
    // bomb's ring, with size 1.2 and keys 0.4 to 2.6, grows from 0.48 to 3.12 units. It stays
    // opaque for the first tenth of its life and then fades to the end.
    return {.child = "ring", .texture = "sprites/fx/ring", .blend = kAdd, .order = order, .burst = 1,
            .lifetime = life, .speed = 0, .size = size, .color = {c}, .sizeOverLife = Linear(from, to),
            .fadeOut = 0.1f};
}

// One bright flash that swells and fades.
constexpr LayerDef Flash(const char* texture, float size, float life, Tint c, int order = 2) {
    // The particle appears at half size, reaches `size` at 30% of its life and creeps on to 1.15
    // times that. Fading begins at 20%, so it is already dimming when it reaches full size. The
    // colour is a Tint rather than a Color so that a caller can pass a Ball tint, as kPosuiLayers
    // does.
    return {.child = "flash", .texture = texture, .blend = kAdd, .order = order, .burst = 1, .lifetime = life,
            .speed = 0, .size = size, .color = c, .sizeOverLife = Keys({{0, 0.5f}, {0.3f, 1.0f}, {1, 1.15f}}),
            .fadeOut = 0.2f};
}

// `k` scales distances, speeds and the smoke and debris counts, but not lifetimes, so a larger
// blast spreads faster without lasting longer. The spark count is passed separately and does not
// follow `k`.
constexpr std::array<LayerDef, 5> Explosion(float k, int sparks) {
    // The casts below drop the fraction of a particle count: 8 * 1.8 is 14.4, which gives 14 puffs
    // of smoke and 14 pieces of debris. The orders put smoke at -1 behind the rest, then the ring
    // and debris at 1, sparks at 2 and the flash at 3 in front.
    return {{
        Flash("sprites/fx/explosion", 2.0f * k, 0.38f, {Color::White()}, 3),
        Ring(1.2f * k, 0.4f, 2.6f, 0.4f, Color{1, 0.72f, 0.35f, 0.9f}),
        {.child = "sparks", .texture = "sprites/fx/spark", .blend = kAdd, .order = 2, .burst = sparks,
         .shape = Emitter::Disc, .radius = 0.25f * k, .lifetime = {0.25f, 0.45f},
         .speed = {4.0f * k, 8.0f * k}, .size = {0.18f, 0.34f}, .color = {{1, 0.95f, 0.55f, 1}},
         .twoColors = true, .color2 = {{1, 0.5f, 0.15f, 1}}, .drag = 3, .sizeOverLife = Linear(1, 0.3f),
         .fadeOut = 0.35f},
        {.child = "smoke", .texture = "sprites/fx/smoke", .order = -1, .burst = static_cast<int>(8 * k),
         .shape = Emitter::Disc, .radius = 0.45f * k, .lifetime = {0.45f, 0.7f},
         .speed = {0.6f * k, 1.6f * k}, .size = {0.8f * k, 1.2f * k}, .color = {{0.36f, 0.32f, 0.32f, 0.75f}},
         .drag = 1.5f,
         .spin = {-60, 60}, .sizeOverLife = Linear(0.6f, 1.5f), .fadeIn = 0.1f, .fadeOut = 0.35f},
        {.child = "debris", .texture = "sprites/fx/shard", .order = 1, .burst = static_cast<int>(8 * k),
         .shape = Emitter::Disc, .radius = 0.2f, .lifetime = {0.4f, 0.55f}, .speed = {3.0f * k, 5.5f * k},
         .size = {0.16f, 0.3f}, .color = {{0.25f, 0.22f, 0.24f, 1}}, .gravity = 0.9f, .spin = {-720, 720},
         .fadeOut = 0.6f},
    }};
}

// A jagged bolt across the row, flickering; `flip` mirrors the second copy.
// The bolt art is 0.64 × 2.56 units: stretched over the 11 columns.
constexpr PictureDef Bolt(const char* name, float yOffset, bool flip, float thickness) {
    // The art is tall, so it is stretched along its own y axis and then turned 90 degrees to lie
    // along the row. The length becomes 4.4 * 2.56 = 11.26 units, a little more than the 10.89 of
    // eleven balls 0.99 across. `thickness` scales the other side: 1.1 * 0.64 = 0.70 units.
    return {.child = name, .sprite = "sprites/fx/bolt", .pos = {0, yOffset, 0}, .order = 3, .blend = kAdd,
            .stretch = {thickness, 4.4f}, .rotation = 90, .flipX = flip};
}

// These layers take their colours from the `ball` argument of Build, so one table serves
// differently coloured balls. For a ball of (1, 0, 0) the shards blend between that red and (1,
// 0.35, 0.35), while the flash is lightened by 0.55 and the dust by 0.5.
constexpr LayerDef kPosuiLayers[] = {
    Flash("sprites/fx/glow", 1.7f, 0.25f, Ball(0.55f)),
    {.child = "shards", .texture = "sprites/fx/shard", .order = 1, .burst = 11, .burstMax = 13,
     .shape = Emitter::Disc, .radius = 0.3f, .lifetime = {0.38f, 0.55f}, .speed = {2.4f, 5.0f},
     .size = {0.2f, 0.38f}, .color = Ball(), .twoColors = true, .color2 = Ball(0.35f), .gravity = 0.8f,
     .drag = 2, .spin = {-640, 640}, .sizeOverLife = Linear(1, 0.55f), .fadeOut = 0.55f},
    {.child = "dust", .texture = "sprites/fx/spark", .blend = kAdd, .order = 2, .burst = 8,
     .shape = Emitter::Disc, .radius = 0.2f, .lifetime = {0.25f, 0.42f}, .speed = {1.0f, 3.2f},
     .size = {0.14f, 0.28f}, .color = Ball(0.5f), .sizeOverLife = Linear(1, 0)},
};

// Thickness 0 places the stars on the rim at 0.45, just inside the edge of a ball 0.99 across.
// Their size curve starts and ends at 0, so they need no opacity fade. The longest life is 0.48 s,
// which fits in the 0.5 s that ColourBreak gives this effect.
constexpr LayerDef kSparkle18Layers[] = {
    Ring(1.0f, 0.5f, 1.5f, 0.35f, Color{1, 1, 0.9f, 0.8f}),
    {.child = "stars", .texture = "sprites/fx/spark", .blend = kAdd, .order = 2, .burst = 6, .burstMax = 8,
     .shape = Emitter::Disc, .radius = 0.45f, .thickness = 0, .lifetime = {0.32f, 0.48f},
     .speed = {0.3f, 0.9f}, .size = {0.3f, 0.5f}, .color = {{1, 0.95f, 0.7f, 1}}, .spin = {-90, 90},
     .sizeOverLife = Keys({{0, 0}, {0.3f, 1}, {1, 0}})},
};

// The result needs a named array with static storage, because EffectDef holds just a span over its
// layers and a temporary would leave that span dangling.
constexpr auto kSmallBombLayers = Explosion(1.0f, 24);
// At 1.8 the flash has size 3.6 instead of 2, and the sparks leave at 7.2 to 14.4 units per second
// instead of 4 to 8.
constexpr auto kBigBombLayers = Explosion(1.8f, 40);

// The flicker tracks find these two children by name, so a rename here has to be repeated there.
// The second bolt is mirrored, thinner and 0.13 units lower, so that the pair does not look like
// one doubled picture.
constexpr PictureDef kLightning24Pictures[] = {
    Bolt("bolt_a", 0.05f, false, 1.1f),
    Bolt("bolt_b", -0.08f, true, 0.8f),
};
// For each bolt a segment starts at the alpha where the previous one ended, which keeps the
// opacity from jumping. bolt_a peaks at 0.06 s, dips to 0.25 at 0.18 s, is full again at 0.25 s
// and is gone at 0.5 s. bolt_b runs about 0.04 s behind, so its dip to 0.1 at 0.22 s falls while
// bolt_a is brightening again. Both last segments end at 0.5 s, the length of the clip in
// kLightning24.
constexpr TrackDef kLightning24Flicker[] = {
    Fade("bolt_a", 0, 0.06f, 0, 1),          Fade("bolt_a", 0.12f, 0.06f, 1, 0.25f),
    Fade("bolt_a", 0.2f, 0.05f, 0.25f, 1),   Fade("bolt_a", 0.3f, 0.2f, 1, 0),
    Fade("bolt_b", 0.04f, 0.06f, 0, 0.9f),   Fade("bolt_b", 0.16f, 0.06f, 0.9f, 0.1f),
    Fade("bolt_b", 0.26f, 0.05f, 0.1f, 0.8f), Fade("bolt_b", 0.34f, 0.16f, 0.8f, 0),
};
// The 10.5 unit box spreads the particles along nearly the whole row. Orders 2 and 4 put the glow
// behind the bolts, which have order 3, and the sparks in front of them.
constexpr LayerDef kLightning24Layers[] = {
    {.child = "glow", .texture = "sprites/fx/glow", .blend = kAdd, .order = 2, .burst = 14,
     .shape = Emitter::Box, .box = {10.5f, 0.3f}, .lifetime = {0.3f, 0.5f}, .speed = {0.1f, 0.3f},
     .size = {0.8f, 1.3f}, .color = {{0.55f, 0.8f, 1, 0.8f}}, .fadeOut = 0.3f},
    {.child = "sparks", .texture = "sprites/fx/spark", .blend = kAdd, .order = 4, .burst = 30,
     .shape = Emitter::Box, .box = {10.5f, 0.4f}, .lifetime = {0.2f, 0.4f}, .speed = {1.0f, 3.0f},
     .size = {0.15f, 0.3f}, .color = {{0.85f, 0.95f, 1, 1}}, .sizeOverLife = Linear(1, 0)},
};

// EarseScroeEffWithID plays this after kLightning24 and shows it for 1 s, the longest life a star
// can have. The negative gravity makes the stars drift upward, at 0.04 * 9.81 = 0.39 units/s².
constexpr LayerDef kLightning25Layers[] = {
    {.child = "flash", .texture = "sprites/fx/glow", .blend = kAdd, .order = 2, .burst = 34,
     .shape = Emitter::Box, .box = {10.5f, 0.2f}, .lifetime = {0.5f, 0.8f}, .speed = {0.05f, 0.2f},
     .size = {1.5f, 2.3f}, .color = {{0.5f, 0.75f, 1, 0.7f}},
     .sizeOverLife = Keys({{0, 0.6f}, {0.2f, 1}, {1, 0.7f}}), .fadeOut = 0.25f},
    {.child = "stars", .texture = "sprites/fx/star", .blend = kAdd, .order = 3, .burst = 16,
     .shape = Emitter::Box, .box = {10.5f, 0.3f}, .lifetime = {0.6f, 1.0f}, .speed = {0.3f, 1.0f},
     .size = {0.18f, 0.34f}, .color = {{0.8f, 0.92f, 1, 1}}, .gravity = -0.04f, .spin = {-120, 120},
     .sizeOverLife = Keys({{0, 0}, {0.2f, 1}, {1, 0}})},
};

// The chips set no colour, so the default white tint leaves the sprite's own colours as they are.
// At gravity 1.2 they fall at about 11.8 units/s², while the dust has no gravity and just spreads
// to 1.4 times its start size.
constexpr LayerDef kStone31Layers[] = {
    {.child = "chips", .texture = "sprites/fx/stone_chip", .order = 1, .burst = 10, .burstMax = 12,
     .shape = Emitter::Disc, .radius = 0.3f, .lifetime = {0.42f, 0.6f}, .speed = {2.0f, 4.5f},
     .size = {0.22f, 0.42f}, .gravity = 1.2f, .spin = {-540, 540}, .fadeOut = 0.6f},
    {.child = "dust", .texture = "sprites/fx/smoke", .order = 0, .burst = 5, .shape = Emitter::Disc,
     .radius = 0.3f, .lifetime = {0.4f, 0.6f}, .speed = {0.4f, 1.0f}, .size = {0.6f, 0.9f},
     .color = {{0.62f, 0.58f, 0.54f, 0.6f}}, .sizeOverLife = Linear(0.7f, 1.4f), .fadeIn = 0.1f,
     .fadeOut = 0.4f},
};

// The pop is a single still picture that grows from 1.1 * 0.8 = 0.88 to 1.87 units. It starts at
// about the size of a ball, and the drops leave from a rim of radius 0.45 near that ball's edge.
constexpr LayerDef kBubblePopLayers[] = {
    {.child = "pop", .texture = "sprites/fx/bubble_pop", .order = 2, .burst = 1, .lifetime = 0.32f,
     .speed = 0,
     .size = 1.1f, .sizeOverLife = Keys({{0, 0.8f}, {1, 1.7f}}), .fadeOut = 0.25f},
    {.child = "drops", .texture = "sprites/fx/glow", .blend = kAdd, .order = 3, .burst = 14,
     .shape = Emitter::Disc, .radius = 0.45f, .thickness = 0, .lifetime = {0.3f, 0.5f}, .speed = {1.5f, 3.0f},
     .size = {0.14f, 0.26f}, .color = {{0.7f, 0.95f, 1, 1}}, .twoColors = true, .color2 = {{1, 0.8f, 1, 1}},
     .gravity = 0.5f, .fadeOut = 0.5f},
};

// OnlyShowEff takes this effect back after kEffectShown, 0.3 s, so longer lives here would be cut
// off rather than seen.
constexpr LayerDef kQuestionPopLayers[] = {
    {.child = "puff", .texture = "sprites/fx/smoke", .order = 1, .burst = 8, .shape = Emitter::Disc,
     .radius = 0.3f, .lifetime = {0.25f, 0.32f}, .speed = {1.0f, 2.2f}, .size = {0.5f, 0.8f},
     .color = {{0.92f, 0.88f, 1, 0.85f}}, .sizeOverLife = Linear(0.7f, 1.3f), .fadeOut = 0.3f},
    {.child = "stars", .texture = "sprites/fx/star", .blend = kAdd, .order = 2, .burst = 8,
     .shape = Emitter::Disc, .radius = 0.3f, .lifetime = {0.22f, 0.32f}, .speed = {2.0f, 3.6f},
     .size = {0.2f, 0.32f}, .color = {{0.85f, 0.7f, 1, 1}}, .spin = {-360, 360}},
};

// Ring and glints both end within the 0.3 s for which OnlyShowEff shows this effect. A longer life
// here needs a larger kEffectShown as well.
constexpr LayerDef kBallSpawnLayers[] = {
    Ring(1.0f, 0.8f, 1.6f, 0.3f, Color{1, 1, 1, 0.8f}),
    {.child = "glints", .texture = "sprites/fx/spark", .blend = kAdd, .order = 2, .burst = 6,
     .shape = Emitter::Disc, .radius = 0.5f, .thickness = 0, .lifetime = 0.25f, .speed = {0.5f, 1.0f},
     .size = {0.16f, 0.3f}, .sizeOverLife = Keys({{0, 0}, {0.3f, 1}, {1, 0}})},
};

constexpr LayerDef kRainbowAreaLayers[] = {
    Flash("sprites/fx/rainbow_sparkle", 1.0f, 0.3f, {Color::White()}),
    {.child = "sparkles", .texture = "sprites/fx/rainbow_sparkle", .blend = kAdd, .order = 3, .burst = 6,
     .shape = Emitter::Disc, .radius = 0.3f, .lifetime = {0.3f, 0.45f}, .speed = {1.0f, 2.0f},
     .size = {0.22f, 0.36f}, .color = {{1, 0.7f, 0.95f, 1}}, .twoColors = true, .color2 = {{0.7f, 1, 1, 1}},
     .spin = {-240, 240}},
};

constexpr LayerDef RainbowConfetti(const char* name, const char* shape, Color a, Color b) {
    // A layer has one texture, so each confetti shape needs a layer of its own. The three used in
    // kRainbowBreakLayers add up to 15 pieces, each tinted somewhere between `a` and `b`.
    return {.child = name, .texture = shape, .order = 2, .burst = 5, .shape = Emitter::Disc, .radius = 0.3f,
            .lifetime = {0.45f, 0.6f}, .speed = {2.5f, 4.5f}, .size = {0.18f, 0.26f}, .color = {a},
            .twoColors = true, .color2 = {b}, .gravity = 0.8f, .drag = 1.5f, .spin = {-500, 500},
            .fadeOut = 0.6f};
}

constexpr LayerDef kRainbowBreakLayers[] = {
    Ring(1.2f, 0.4f, 2.4f, 0.45f, Color::White()),
    {.child = "sparkles", .texture = "sprites/fx/rainbow_sparkle", .blend = kAdd, .order = 3, .burst = 18,
     .shape = Emitter::Disc, .radius = 0.3f, .lifetime = {0.4f, 0.6f}, .speed = {2.0f, 4.5f},
     .size = {0.26f, 0.46f}, .drag = 2, .spin = {-300, 300}, .fadeOut = 0.5f},
    RainbowConfetti("confetti_a", "sprites/fx/confetti_rect", {1, 0.3f, 0.55f, 1}, {1, 0.85f, 0.2f, 1}),
    RainbowConfetti("confetti_b", "sprites/fx/confetti_circle", {0.2f, 0.85f, 1, 1}, {0.4f, 1, 0.4f, 1}),
    RainbowConfetti("confetti_c", "sprites/fx/confetti_triangle", {0.7f, 0.4f, 1, 1}, {1, 0.6f, 0.2f, 1}),
};

// The cone keeps its default radius of 0, so the sparks leave from one point, within 40 degrees
// either side of up. Drag slows them while their size shrinks to nothing, which is why they have
// no opacity fade.
constexpr LayerDef kDartHitLayers[] = {
    Flash("sprites/fx/glow", 1.5f, 0.3f, {{1, 0.95f, 0.8f, 1}}),
    Ring(0.9f, 0.5f, 1.5f, 0.3f, Color{1, 0.9f, 0.6f, 0.9f}),
    {.child = "hit", .texture = "sprites/fx/spark", .blend = kAdd, .order = 3, .burst = 16,
     .shape = Emitter::Cone, .angle = 40, .lifetime = {0.22f, 0.38f}, .speed = {2.0f, 4.5f},
     .size = {0.22f, 0.4f}, .color = {{1, 0.92f, 0.6f, 1}}, .drag = 3, .sizeOverLife = Linear(1, 0)},
};

constexpr PictureDef kPrepareMarkerPictures[] = {
    {.child = "marker", .sprite = "sprites/shooter/prepare_marker", .order = 5},
};
// The two scale segments end where they began, at 0.92, so the pulse joins up when the clip loops.
// The turn goes back from -40 to 0 degrees at that moment, which stays unnoticed with marker art
// that repeats every 40 degrees.
constexpr TrackDef kPrepareMarkerPulse[] = {
    Scale("marker", 0, 0.45f, 0.92f, 1.06f, Ease::InOutSine),
    Scale("marker", 0.45f, 0.45f, 1.06f, 0.92f, Ease::InOutSine),
    Rotate("marker", 0, 0.9f, 0, -40),
};

// Behind the ball, in world space so that the trail stays where the ball was.
constexpr LayerDef kBallTrailLayers[] = {
    {.child = EffTemplates::kTrailParticles, .texture = "sprites/fx/glow", .blend = kAdd, .order = -2,
     .sortingLayer = "Ball", .loop = true, .space = engine::SimulationSpace::World, .rate = 90,
     .lifetime = {0.22f, 0.32f}, .speed = 0, .size = {0.55f, 0.7f}, .sizeOverLife = Linear(1, 0.1f),
     .fadeOut = 0},
    {.child = "glitter", .texture = "sprites/fx/spark", .blend = kAdd, .order = -1, .sortingLayer = "Ball",
     .loop = true, .space = engine::SimulationSpace::World, .rate = 30, .randomDirection = true,
     .lifetime = {0.25f, 0.4f}, .speed = {0.2f, 0.7f}, .size = {0.12f, 0.22f}, .sizeOverLife = Linear(1, 0)},
};

}  // namespace

// A const at namespace scope has internal linkage in C++ unless it was declared extern before. The
// declarations in eff_builders.hpp, included above, are what make these definitions visible to
// other source files, so a new effect needs its line there too.
const EffectDef kPosui{.name = "eff_posui", .layers = kPosuiLayers};
const EffectDef kSparkle18{.name = "eff_18", .layers = kSparkle18Layers};
const EffectDef kSmallBomb{.name = "eff_小炸弹", .layers = kSmallBombLayers};
const EffectDef kBigBomb{.name = "eff_大炸弹", .layers = kBigBombLayers};
// clipAfterLayers stays 0, so Build adds the animator after the two bolts and before the glow and
// spark layers.
const EffectDef kLightning24{.name = "eff_24", .pictures = kLightning24Pictures, .layers = kLightning24Layers,
                             .clip = {.length = 0.5f, .tracks = kLightning24Flicker}};
const EffectDef kLightning25{.name = "eff_25", .layers = kLightning25Layers};
const EffectDef kStone31{.name = "eff_31", .layers = kStone31Layers};
const EffectDef kBubblePop{.name = "eff_泡泡球破碎", .layers = kBubblePopLayers};
const EffectDef kQuestionPop{.name = "eff_wenhao_po", .layers = kQuestionPopLayers};
const EffectDef kBallSpawn{.name = "eff_生成球", .layers = kBallSpawnLayers};
const EffectDef kRainbowArea{.name = "eff_caiqiu", .layers = kRainbowAreaLayers};
const EffectDef kRainbowBreak{.name = "eff_彩球", .layers = kRainbowBreakLayers};
const EffectDef kDartHit{.name = "eff_飞镖", .layers = kDartHitLayers};
// There are no particle layers here, just the picture and its clip. The length of 0.9 s equals the
// two pulse halves of 0.45 s, so the loop has no pause.
const EffectDef kPrepareMarker{.name = "eff_prepare", .pictures = kPrepareMarkerPictures,
                               .clip = {.length = 0.9f, .loop = true, .tracks = kPrepareMarkerPulse}};
// Both layers loop, so the trail does not run out by itself. At 90 particles per second living
// 0.22 to 0.32 s, some 20 to 29 glows are alive at once.
const EffectDef kBallTrail{.name = "eff_球拖尾", .layers = kBallTrailLayers};

// clang-format on

}  // namespace eff
