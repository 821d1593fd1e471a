// Effects around the board: background meteors, the charge-meter lightning,
// cheers, the victory balloons and fireworks, the lucky bags, and the map
// and panel effects.
#include "src/hud/eff_builders.hpp"
#include "src/hud/eff_templates.hpp"

namespace eff {

using engine::Color;
using engine::Ease;

namespace {

// The tables keep one layer to a few lines; clang-format would put every field on a line of its own.
// clang-format off

constexpr PictureDef kMeteorPictures[] = {
    {.child = "head", .sprite = "sprites/fx/glow", .scale = 0.45f, .order = 2, .blend = kAdd,
     .color = {0.85f, 0.92f, 1, 1}, .sortingLayer = "BG"},
};
constexpr LayerDef kMeteorLayers[] = {
    {.child = "tail", .texture = "sprites/fx/glow", .blend = kAdd, .order = 1, .sortingLayer = "BG",
     .loop = true, .space = engine::SimulationSpace::World, .rate = 70, .lifetime = {0.35f, 0.5f}, .speed = 0,
     .size = {0.3f, 0.42f}, .color = {{0.7f, 0.85f, 1, 0.9f}}, .sizeOverLife = Linear(1, 0), .fadeOut = 0},
};
// The empty child name moves the object itself, 7 left and 3.5 down, gathering speed. The head's
// last fade runs from 1.0 to 1.3 s, so it reaches zero just as the move ends; change the two
// together.
constexpr TrackDef kMeteorFlight[] = {
    Move("", 0, 1.3f, {0, 0, 0}, {-7, -3.5f, 0}, Ease::InQuad),
    Fade("head", 0, 0.2f, 0, 1),
    Fade("head", 1.0f, 0.3f, 1, 0),
};

// This effect has no clip, so nothing in its definition moves the head. The trail layer below is
// in world space and stretches out only while the owner moves the object; at rest its sparks
// scatter around one spot.
constexpr PictureDef kChargeTrailPictures[] = {
    {.child = "head", .sprite = "sprites/fx/glow", .scale = 0.7f, .order = 3, .blend = kAdd,
     .color = {1, 0.95f, 0.6f, 1}},
};
constexpr LayerDef kChargeTrailLayers[] = {
    {.child = "trail", .texture = "sprites/fx/spark", .blend = kAdd, .order = 2, .loop = true,
     .space = engine::SimulationSpace::World, .rate = 80, .randomDirection = true, .lifetime = {0.25f, 0.4f},
     .speed = {0.2f, 0.8f}, .size = {0.25f, 0.4f}, .color = {{1, 0.9f, 0.45f, 1}}, .spin = {-400, 400},
     .sizeOverLife = Linear(1, 0)},
};

// Three one-shot layers with no clip, so the size curves carry all the motion. The flash is born
// at 2.4 * 0.4 = 0.96, reaches 2.4 at 30% of its life (about 0.1 s) and ends at 2.88, while the
// ring widens from 0.36 to 3.12.
constexpr LayerDef kChargeBurstLayers[] = {
    {.child = "flash", .texture = "sprites/fx/glow", .blend = kAdd, .order = 2, .burst = 1, .lifetime = 0.35f,
     .speed = 0, .size = 2.4f, .color = {{1, 0.92f, 0.5f, 1}},
     .sizeOverLife = Keys({{0, 0.4f}, {0.3f, 1}, {1, 1.2f}}), .fadeOut = 0.2f},
    {.child = "ring", .texture = "sprites/fx/ring", .blend = kAdd, .order = 1, .burst = 1, .lifetime = 0.4f,
     .speed = 0, .size = 1.2f, .color = {{1, 0.85f, 0.4f, 1}}, .sizeOverLife = Linear(0.3f, 2.6f),
     .fadeOut = 0.1f},
    {.child = "rays", .texture = "sprites/fx/spark", .blend = kAdd, .order = 3, .burst = 18,
     .shape = Emitter::Disc, .radius = 0.2f, .lifetime = {0.25f, 0.45f}, .speed = {4, 7},
     .size = {0.22f, 0.4f}, .color = {{1, 0.95f, 0.6f, 1}}, .drag = 3, .sizeOverLife = Linear(1, 0.2f)},
};

// The root's glitter has to outlast the child layers, because its end destroys them too. At the
// longest lifetimes the burst is over at 1.3 s and the glitter at 0.35 + 1.0 = 1.35 s; lengthening
// the burst alone could cut it off in mid-air.
constexpr LayerDef kFireworksLayers[] = {
    {.child = "flash", .texture = "sprites/fx/glow", .blend = kAdd, .order = 3, .burst = 1, .lifetime = 0.25f,
     .speed = 0, .size = 2.4f, .color = {{1, 0.95f, 0.85f, 1}}, .fadeOut = 0},
    {.child = "burst", .texture = "sprites/fx/spark", .blend = kAdd, .order = 2, .burst = 80,
     .shape = Emitter::Disc, .radius = 0.1f, .lifetime = {0.9f, 1.3f}, .speed = {3.5f, 5.0f},
     .size = {0.34f, 0.5f}, .color = {{1, 0.35f, 0.55f, 1}}, .twoColors = true,
     .color2 = {{1, 0.85f, 0.3f, 1}}, .gravity = 0.22f, .drag = 1.6f, .sizeOverLife = Linear(1, 0.3f),
     .fadeOut = 0.5f},
    // The glitter that lingers is on the root, so that the root destroys the
    // whole firework when its last particle dies.
    {.texture = "sprites/fx/star", .blend = kAdd, .burst = 24, .burstAt = 0.35f, .shape = Emitter::Disc,
     .radius = 1.2f, .lifetime = {0.6f, 1.0f}, .speed = {0.8f, 2.0f}, .size = {0.2f, 0.34f},
     .color = {{1, 0.95f, 0.75f, 1}}, .gravity = 0.3f,
     .sizeOverLife = Keys({{0, 0}, {0.15f, 1}, {0.5f, 0.6f}, {0.7f, 1}, {1, 0}}),
     .stopAction = engine::ParticleStopAction::Destroy},
};

// Confetti in three shapes and colour pairs, thrown up and falling.
constexpr LayerDef CheerConfetti(const char* name, const char* shape, Color a, Color b, int count,
                                 float speed, float life) {
    // `speed` and `life` are upper bounds: with 7 and 1.4 a piece starts at 3.5 to 7 and lives
    // 0.98 to 1.4 s. `count` is for this one layer, and a cheer has three such layers.
    return {.child = name, .texture = shape, .order = 1, .burst = count, .shape = Emitter::Cone,
            .radius = 1.2f, .angle = 70, .lifetime = {life * 0.7f, life}, .speed = {speed * 0.5f, speed},
            .size = {0.22f, 0.34f}, .color = {a}, .twoColors = true, .color2 = {b}, .gravity = 0.45f,
            .drag = 1.2f, .spin = {-540, 540}, .fadeOut = 0.7f};
}

// A banner that pops in, settles and fades out over `length` seconds, with
// confetti and gold stars.
struct Cheer {
    // The array sizes are part of the contract with MakeCheer: an entry too many does not compile,
    // but one too few leaves a default-constructed element at the end, without any message.
    std::array<PictureDef, 2> pictures;
    std::array<TrackDef, 6> tracks;
    std::array<LayerDef, 4> layers;
};
// `scale` sizes the banner, the glow and the area of the stars, but not the confetti. `length`
// only places the banner's fade-out, so it must equal the clip length of the EffectDef that uses
// the result. It should also stay above 1.1 s, when the glow's second fade ends.
constexpr Cheer MakeCheer(const char* banner, float scale, int confetti, float length) {
    // The longest-lived confetti is gone after 1.4 s, just inside the 1.5 s that both cheers last.
    const float speed = 7.0f, life = 1.4f;
    return {
        {{{.child = "glow", .sprite = "sprites/fx/glow", .scale = 4.0f * scale, .blend = kAdd,
           .color = {1, 0.85f, 0.45f, 0.55f}},
          {.child = "banner", .sprite = banner, .scale = scale, .order = 4}}},
        {{Scale("banner", 0, 0.28f, 0, scale * 1.12f, Ease::OutBack),
          Scale("banner", 0.28f, 0.15f, scale * 1.12f, scale, Ease::OutQuad),
          Fade("banner", length - 0.35f, 0.35f, 1, 0),
          Scale("glow", 0, 0.3f, 0, 4.0f * scale, Ease::OutQuad),
          Fade("glow", 0, 0.3f, 0, 0.55f),
          Fade("glow", 0.3f, 0.8f, 0.55f, 0)}},
        {{CheerConfetti("confetti_a", "sprites/fx/confetti_rect", {1, 0.3f, 0.5f, 1}, {1, 0.85f, 0.2f, 1},
                        confetti, speed, life),
          CheerConfetti("confetti_b", "sprites/fx/confetti_triangle", {0.25f, 0.8f, 1, 1},
                        {0.45f, 1, 0.45f, 1},
                        confetti, speed, life),
          CheerConfetti("confetti_c", "sprites/fx/confetti_curl", {0.72f, 0.45f, 1, 1}, {1, 0.6f, 0.25f, 1},
                        confetti, speed, life),
          {.child = "stars", .texture = "sprites/fx/star_gold", .order = 3, .burst = 6 + confetti / 2,
           .shape = Emitter::Box, .box = {5.0f * scale, 1.2f * scale}, .lifetime = {0.6f, 1.0f},
           .speed = {0.3f, 1.0f}, .size = {0.3f, 0.5f}, .spin = {-120, 120},
           .sizeOverLife = Keys({{0, 0}, {0.2f, 1.1f}, {0.5f, 1}, {1, 0}})}}},
    };
}
// Works out to 3 * 10 = 30 pieces of confetti and 6 + 10 / 2 = 11 stars. The banner overshoots to
// 0.85 * 1.12 = 0.952 at 0.28 s, settles at 0.85 by 0.43 s and fades from 1.15 to 1.5 s.
constexpr Cheer kCheerSmallParts = MakeCheer("sprites/fx/cheer_small", 0.85f, 10, 1.5f);
// Same timing as the small cheer with twice the confetti, 60 pieces, and 6 + 20 / 2 = 16 stars.
constexpr Cheer kCheerBigParts = MakeCheer("sprites/fx/cheer_big", 0.95f, 20, 1.5f);

// Three balloons rise from below the view past its top, swaying; the victory
// sequence removes the object after about six seconds.
struct Balloon {
    // Used both as the picture's child name and as the target of the tracks, which is what ties a
    // balloon's motion to its sprite.
    const char* name;
    const char* sprite;
    // The sign of `sway` picks the side the balloon drifts to first; `delay` shifts its whole
    // climb in seconds.
    float x, delay, sway;
};
// The largest delay decides the clip length: balloon_2 starts at 0.5 s and climbs for 3 * 1.8 =
// 5.4 s, so it ends at 5.9 s, inside the 6 s clip. A longer delay needs a longer clip.
constexpr Balloon kBalloons[3] = {{"balloon_1", "sprites/fx/balloon_1", -3.2f, 0.0f, 0.5f},
                                  {"balloon_2", "sprites/fx/balloon_2", 0.4f, 0.5f, -0.6f},
                                  {"balloon_3", "sprites/fx/balloon_3", 3.4f, 0.2f, 0.4f}};
// Returns std::array because a function cannot return a built-in array. The starting height of -13
// repeats the start of the first Move, so a balloon with a delay waits below the view.
constexpr std::array<PictureDef, 3> BalloonPictures() {
    std::array<PictureDef, 3> p{};
    for (size_t i = 0; i < 3; ++i)
        p[i] = {.child = kBalloons[i].name, .sprite = kBalloons[i].sprite, .pos = {kBalloons[i].x, -13, 0},
                .scale = 1.4f, .order = 2};
    return p;
}
// 18 is 3 balloons times 6 tracks, three moves and three rotations. With another balloon or leg
// and the old size, the write past the end fails to compile, since the table is evaluated as a
// constant; too large a size leaves default tracks at the end.
constexpr std::array<TrackDef, 18> BalloonRise() {
    std::array<TrackDef, 18> t{};
    size_t n = 0;
    for (const Balloon& b : kBalloons) {
        const float t0 = b.delay;
        // Each leg starts at the place and time where the one before ended, or the balloon would
        // jump. For balloon_2 (x 0.4, sway -0.6) x goes 0.4, -0.2, 1.0, -0.2 while y goes -13, -6,
        // 1, 8. InOutSine slows it to a stop at every turn.
        t[n++] = Move(b.name, t0, 1.8f, {b.x, -13, 0}, {b.x + b.sway, -6, 0}, Ease::InOutSine);
        t[n++] = Move(b.name, t0 + 1.8f, 1.8f, {b.x + b.sway, -6, 0}, {b.x - b.sway, 1, 0}, Ease::InOutSine);
        t[n++] = Move(b.name, t0 + 3.6f, 1.8f, {b.x - b.sway, 1, 0}, {b.x + b.sway, 8, 0}, Ease::InOutSine);
        // The tilt shares the legs' times, so it reverses at the same moments as the sideways
        // drift, and each rotation takes over the angle the last one left.
        t[n++] = Rotate(b.name, t0, 1.8f, -6, 6, Ease::InOutSine);
        t[n++] = Rotate(b.name, t0 + 1.8f, 1.8f, 6, -6, Ease::InOutSine);
        t[n++] = Rotate(b.name, t0 + 3.6f, 1.8f, -6, 6, Ease::InOutSine);
    }
    return t;
}
constexpr auto kBalloonPictures = BalloonPictures();
constexpr auto kBalloonRise = BalloonRise();

// A lucky bag with what it brings above it.
constexpr std::array<PictureDef, 3> BagPictures(PictureDef prize) {
    // The caller's picture goes in as the third element. No track in kBagShow names it, so it
    // keeps the position and scale given here while the bag and the halo animate.
    return {{{.child = "halo", .sprite = "sprites/hud/charge_glow_yellow", .pos = {0, 0.5f, 0}, .scale = 1.3f,
              .blend = kAdd, .color = {1, 0.9f, 0.55f, 0.8f}},
             {.child = "bag", .sprite = "sprites/ui/lucky_bag", .pos = {0, 0, 0}, .scale = 1.5f, .order = 2},
             prize}};
}
constexpr auto kBagLaserPictures = BagPictures(
    {.child = "prize", .sprite = "sprites/ui/bonus_laser", .pos = {0, 1.25f, 0}, .scale = 0.9f, .order = 3});
constexpr auto kBagThreeShotsPictures = BagPictures(
    {.child = "prize", .sprite = "sprites/ui/bonus_three_balls", .pos = {0, 1.25f, 0}, .scale = 0.9f,
     .order = 3});
// The ball that the bag brings; the shooter sets its sprite.
constexpr auto kBagBallPictures = BagPictures(
    {.child = EffTemplates::kBagBall, .sprite = "sprites/ball/ball_1", .pos = {0, 1.2f, 0}, .scale = 0.7f,
     .order = 3});
// Shared by the three bags, so every bag needs children called "bag" and "halo". The end scales
// 1.5 and 1.3 and the starting alpha 0.8 repeat the values in BagPictures; change both places
// together. The halo's fade ends at 2.0 s, the length of the clips.
constexpr TrackDef kBagShow[] = {
    Scale("bag", 0, 0.3f, 0, 1.5f, Ease::OutBack),
    Scale("halo", 0, 0.4f, 0, 1.3f, Ease::OutQuad),
    Rotate("halo", 0, 2.0f, 0, 90),
    Fade("halo", 1.4f, 0.6f, 0.8f, 0),
};
// About 5 to 8 stars are alive at a time (10 a second for 0.5 to 0.8 s). The layer loops and
// nothing in this table ends it.
constexpr LayerDef kBagLayers[] = {
    {.child = "sparkle", .texture = "sprites/fx/star_gold", .order = 4, .loop = true, .rate = 10,
     .shape = Emitter::Disc, .radius = 1.1f, .lifetime = {0.5f, 0.8f}, .speed = {0.2f, 0.6f},
     .size = {0.2f, 0.36f}, .spin = {-90, 90}, .sizeOverLife = Keys({{0, 0}, {0.3f, 1}, {1, 0}})},
};

// A bolt strikes from above down to the object's origin.
constexpr PictureDef kThunderPictures[] = {
    {.child = "bolt", .sprite = "sprites/fx/bolt", .pos = {0, 3.3f, 0}, .order = 3, .blend = kAdd,
     .stretch = {1.6f, 2.6f}},
};
constexpr TrackDef kThunderStrike[] = {
    Fade("bolt", 0, 0.05f, 0, 1),
    Fade("bolt", 0.1f, 0.05f, 1, 0.2f),
    Fade("bolt", 0.18f, 0.05f, 0.2f, 1),
    Fade("bolt", 0.4f, 0.3f, 1, 0),
};
// The flash lives 0.45 s so that its glow spans both peaks of the bolt, the second of which lasts
// until 0.4 s.
constexpr LayerDef kThunderLayers[] = {
    {.child = "flash", .texture = "sprites/fx/glow", .blend = kAdd, .order = 2, .burst = 1, .lifetime = 0.45f,
     .speed = 0, .size = 3.0f, .color = {{0.7f, 0.85f, 1, 1}}, .fadeOut = 0.2f},
    {.child = "sparks", .texture = "sprites/fx/spark", .blend = kAdd, .order = 4, .burst = 22,
     .shape = Emitter::Cone, .angle = 70, .lifetime = {0.3f, 0.55f}, .speed = {2.5f, 6},
     .size = {0.18f, 0.32f}, .color = {{0.8f, 0.92f, 1, 1}}, .gravity = 0.8f, .sizeOverLife = Linear(1, 0)},
};

// The puffs grow while they slow down: the largest, of size 2.6, starts at 1.56 and ends at 4.16.
// The duration of 2.0 s equals the longest lifetime.
constexpr LayerDef kBigSmokeLayers[] = {
    {.child = "smoke", .texture = "sprites/fx/smoke", .order = 1, .duration = 2.0f, .burst = 24,
     .shape = Emitter::Disc, .radius = 1.2f, .lifetime = {1.2f, 2.0f}, .speed = {0.5f, 1.6f},
     .size = {1.6f, 2.6f}, .color = {{0.96f, 0.96f, 1, 0.85f}}, .drag = 0.8f, .spin = {-40, 40},
     .sizeOverLife = Linear(0.6f, 1.6f), .fadeIn = 0.12f, .fadeOut = 0.5f},
};

constexpr PictureDef kHeartPictures[] = {
    {.child = "heart", .sprite = "sprites/ui/heart_full", .scale = 1.2f, .order = 3},
};
// Overshoots to 1.5, settles by 0.5 s at 1.2, the picture's own scale, holds for 0.2 s and fades
// out exactly at the clip's end of 1.0 s.
constexpr TrackDef kHeartPop[] = {
    Scale("heart", 0, 0.3f, 0, 1.5f, Ease::OutBack),
    Scale("heart", 0.3f, 0.2f, 1.5f, 1.2f, Ease::OutQuad),
    Fade("heart", 0.7f, 0.3f, 1, 0),
};
// The sparks live 0.7 s at most, so they are gone when the heart starts to fade.
constexpr LayerDef kHeartLayers[] = {
    {.child = "sparks", .texture = "sprites/fx/star", .blend = kAdd, .order = 4, .burst = 14,
     .shape = Emitter::Disc, .radius = 0.4f, .lifetime = {0.4f, 0.7f}, .speed = {1.5f, 3.5f},
     .size = {0.2f, 0.36f}, .color = {{1, 0.55f, 0.7f, 1}}, .drag = 2, .spin = {-300, 300}, .fadeOut = 0.5f},
};

}  // namespace

const EffectDef kMeteor{.name = "eff_流星", .pictures = kMeteorPictures, .layers = kMeteorLayers,
                        .clip = {.length = 1.6f, .tracks = kMeteorFlight}, .clipAfterLayers = 1};
const EffectDef kChargeTrail{.name = "eff_shandian_tuowei", .pictures = kChargeTrailPictures,
                             .layers = kChargeTrailLayers};
const EffectDef kChargeBurst{.name = "eff_shandian_baozha", .layers = kChargeBurstLayers};
const EffectDef kFireworks{.name = "eff_yanhua", .layers = kFireworksLayers};
// The 1.5 here repeats the `length` passed to MakeCheer; a shorter clip would cut the banner's
// fade-out.
const EffectDef kCheerSmall{.name = "eff_喝彩小", .pictures = kCheerSmallParts.pictures,
                            .layers = kCheerSmallParts.layers,
                            .clip = {.length = 1.5f, .tracks = kCheerSmallParts.tracks}};
const EffectDef kCheerBig{.name = "eff_喝彩大", .pictures = kCheerBigParts.pictures,
                          .layers = kCheerBigParts.layers,
                          .clip = {.length = 1.5f, .tracks = kCheerBigParts.tracks}};
// Within the unnamed namespace above, kBalloons means the balloon table; this is a second object
// of that name in eff. Unqualified use of the name from here on would be ambiguous.
const EffectDef kBalloons{.name = "eff_气球", .pictures = kBalloonPictures,
                          .clip = {.length = 6.0f, .tracks = kBalloonRise}};
const EffectDef kLuckyBagLaser{.name = "eff_福袋_1", .pictures = kBagLaserPictures, .layers = kBagLayers,
                               .clip = {.length = 2.0f, .tracks = kBagShow}};
const EffectDef kLuckyBagThreeShots{.name = "eff_福袋_2", .pictures = kBagThreeShotsPictures,
                                    .layers = kBagLayers, .clip = {.length = 2.0f, .tracks = kBagShow}};
const EffectDef kLuckyBagBall{.name = "eff_福袋_3", .pictures = kBagBallPictures, .layers = kBagLayers,
                              .clip = {.length = 2.0f, .tracks = kBagShow}};
const EffectDef kThunder{.name = "eff_天雷", .pictures = kThunderPictures, .layers = kThunderLayers,
                         .clip = {.length = 0.8f, .tracks = kThunderStrike}};
const EffectDef kBigSmoke{.name = "eff_大烟雾", .layers = kBigSmokeLayers};
const EffectDef kHeart{.name = "eff_心", .pictures = kHeartPictures, .layers = kHeartLayers,
                       .clip = {.length = 1.0f, .tracks = kHeartPop}};

// clang-format on

}  // namespace eff
