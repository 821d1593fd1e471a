// Effects on the board: breaks of every tile kind, the landing of a ball,
// the rainbow and dart strikes, the preview marker and the shot ball's trail.
#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/eff_builder.hpp"
#include "src/hud/eff_builders.hpp"
#include "src/hud/eff_templates.hpp"

namespace eff {

using engine::BlendMode;
using engine::Color;
using engine::Curve;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// Moves every channel of `c` the same share of the way to white, so the hue stays related to the
// ball colour. With t = 0.55 a channel at 0.2 becomes 0.2 + 0.8 × 0.55 = 0.64; t = 0 gives `c`
// back and t = 1 gives white.
Color Lighter(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

// A shock ring that widens from `from` to `to` (world units) over `life`.
void Ring(GameObject* root, float size, float from, float to, float life, Color c, int order = 1) {
    // `from` and `to` become the two keys of the size curve, while `size` is the particle's start
    // size. Callers therefore scale a whole ring through `size` alone, as Explosion does with `k`.
    ParticleSystem* ring = Layer(root, "ring", "sprites/fx/ring", BlendMode::Additive, order);
    Burst(ring, 1);
    ring->main.startLifetime = life;
    // Speed 0 on the point shape that Layer sets keeps the single particle centred on the root, so
    // only its size and opacity change.
    ring->main.startSpeed = 0;
    ring->main.startSize = size;
    ring->main.startColor = c;
    SizeCurve(ring, Curve{{0, from}, {1, to}});
    FadeOut(ring, 0.1f);
}

// One bright flash that swells and fades.
void Flash(GameObject* root, const char* texture, float size, float life, Color c, int order = 2) {
    ParticleSystem* flash = Layer(root, "flash", texture, BlendMode::Additive, order);
    Burst(flash, 1);
    flash->main.startLifetime = life;
    flash->main.startSpeed = 0;
    flash->main.startSize = size;
    flash->main.startColor = c;
    // The curve reaches 1 at 30% of the life and then drifts on to 1.15, while the fade starts at
    // 20%. For a life of 0.38 s the fade begins at 0.076 s and the curve passes 1 at 0.114 s, so
    // the flash is already dimming as it grows.
    SizeCurve(flash, Curve{{0, 0.5f}, {0.3f, 1.0f}, {1, 1.15f}});
    FadeOut(flash, 0.2f);
}

// Shared body of both bombs. `k` scales most sizes and speeds and the smoke and debris counts,
// while lifetimes stay fixed, so a bigger bomb reaches further in the same time. The spark count
// is passed separately and doesn't follow `k`. The orders stack the flash (3) over the sparks (2),
// then the ring and debris (1), with the smoke at -1 behind them.
GameObject* Explosion(engine::Transform* parent, const char* name, float k, int sparks) {
    GameObject* root = Root(name, parent);
    Flash(root, "sprites/fx/explosion", 2.0f * k, 0.38f, Color::White(), 3);
    Ring(root, 1.2f * k, 0.4f, 2.6f, 0.4f, Color{1, 0.72f, 0.35f, 0.9f});

    ParticleSystem* fire = Layer(root, "sparks", "sprites/fx/spark", BlendMode::Additive, 2);
    Burst(fire, sparks);
    Disc(fire, 0.25f * k);
    fire->main.startLifetime = {0.25f, 0.45f};
    fire->main.startSpeed = {4.0f * k, 8.0f * k};
    fire->main.startSize = {0.18f, 0.34f};
    fire->main.randomBetweenTwoColors = true;
    fire->main.startColor = Color{1, 0.95f, 0.55f, 1};
    fire->main.startColor2 = Color{1, 0.5f, 0.15f, 1};
    // Drag brakes the fast sparks, giving a sharp burst that slows down instead of an even spread.
    fire->drag.enabled = true;
    fire->drag.drag = 3;
    SizeCurve(fire, Curve::Linear(1, 0.3f));
    FadeOut(fire, 0.35f);

    ParticleSystem* smoke = Layer(root, "smoke", "sprites/fx/smoke", BlendMode::Alpha, -1);
    // The cast truncates: k = 1 gives 8 puffs, and k = 1.8 gives 14.4, cut to 14. The debris count
    // below works the same way. A `k` under 0.125 would leave both layers with a count of 0.
    Burst(smoke, static_cast<int>(8 * k));
    Disc(smoke, 0.45f * k);
    smoke->main.startLifetime = {0.45f, 0.7f};
    smoke->main.startSpeed = {0.6f * k, 1.6f * k};
    smoke->main.startSize = {0.8f * k, 1.2f * k};
    smoke->main.startColor = Color{0.36f, 0.32f, 0.32f, 0.75f};
    smoke->drag.enabled = true;
    smoke->drag.drag = 1.5f;
    Spin(smoke, -60, 60);
    // The smoke grows from 0.6 to 1.5 on the curve while FadeInOut brings it in over the first 10%
    // of the life and starts to thin it at 35%, so it seems to spread as it clears.
    SizeCurve(smoke, Curve::Linear(0.6f, 1.5f));
    FadeInOut(smoke, 0.1f, 0.35f);

    ParticleSystem* debris = Layer(root, "debris", "sprites/fx/shard", BlendMode::Alpha, 1);
    Burst(debris, static_cast<int>(8 * k));
    Disc(debris, 0.2f);
    debris->main.startLifetime = {0.4f, 0.55f};
    debris->main.startSpeed = {3.0f * k, 5.5f * k};
    debris->main.startSize = {0.16f, 0.3f};
    debris->main.startColor = Color{0.25f, 0.22f, 0.24f, 1};
    // Gravity is what sets the debris apart from the sparks and smoke: the pieces fly outward and
    // then drop.
    debris->main.gravityModifier = 0.9f;
    Spin(debris, -720, 720);
    FadeOut(debris, 0.6f);
    return root;
}

// A jagged bolt across the row, flickering; `flip` mirrors the second copy.
engine::SpriteRenderer* Bolt(GameObject* root, const char* name, float yOffset, bool flip, float thickness) {
    // The scale of 1 given to Picture is only a placeholder, replaced by the stretch below. Order
    // 3 puts the bolts above the glow (2) and under the sparks (4) of Lightning24.
    engine::SpriteRenderer* sr = Picture(root, name, "sprites/fx/bolt", {0, yOffset, 0}, 1, 3, BlendMode::Additive);
    sr->transform().SetLocalRotation(90);
    // The bolt art is 0.64 × 2.56 units: stretch it over the 11 columns.
    sr->transform().SetLocalScale({thickness, 4.4f, 1});
    // The sprite is turned by 90 degrees, so its own x axis runs vertically on the board. Flipping
    // x therefore turns the zigzag upside down instead of swapping its left and right ends, which
    // keeps the two copies from lying on the same line.
    sr->flipX = flip;
    return sr;
}

}  // namespace

// Builds the shatter from one ball colour: the flash, shards and dust all take their tint from
// `c`. The root has the same name for every colour, so the name alone doesn't tell two colours
// apart.
GameObject* Posui(engine::Transform* parent, int colour) {
    const Color c = TileCenter::GetBallColor(colour);
    GameObject* root = Root("eff_posui", parent);
    Flash(root, "sprites/fx/glow", 1.7f, 0.25f, Lighter(c, 0.55f));

    ParticleSystem* shards = Layer(root, "shards", "sprites/fx/shard", BlendMode::Alpha, 1);
    // The burst size is drawn between 11 and 13, so neighbouring balls that break together don't
    // all throw the same number of shards.
    Burst(shards, 11, 13);
    Disc(shards, 0.3f);
    shards->main.startLifetime = {0.38f, 0.55f};
    shards->main.startSpeed = {2.4f, 5.0f};
    shards->main.startSize = {0.2f, 0.38f};
    shards->main.randomBetweenTwoColors = true;
    shards->main.startColor = c;
    shards->main.startColor2 = Lighter(c, 0.35f);
    // Gravity bends the shards downward while drag takes off their launch speed; together they fly
    // out briefly and then fall.
    shards->main.gravityModifier = 0.8f;
    shards->drag.enabled = true;
    shards->drag.drag = 2;
    Spin(shards, -640, 640);
    SizeCurve(shards, Curve::Linear(1, 0.55f));
    FadeOut(shards, 0.55f);

    ParticleSystem* dust = Layer(root, "dust", "sprites/fx/spark", BlendMode::Additive, 2);
    Burst(dust, 8);
    Disc(dust, 0.2f);
    dust->main.startLifetime = {0.25f, 0.42f};
    dust->main.startSpeed = {1.0f, 3.2f};
    dust->main.startSize = {0.14f, 0.28f};
    dust->main.startColor = Lighter(c, 0.5f);
    // The dust has no colour fade. It disappears by shrinking to zero, so the end value of this
    // curve must stay 0 or the specks would vanish abruptly.
    SizeCurve(dust, Curve::Linear(1, 0));
    return root;
}

// Used by EffCenter as the lead-in to a colour shatter and also on its own. Its longest particle
// life is 0.48 s, which fits the 0.5 s that EffCenter keeps it active; a longer life would be cut
// off.
GameObject* Sparkle18(engine::Transform* parent) {
    GameObject* root = Root("eff_18", parent);
    Ring(root, 1.0f, 0.5f, 1.5f, 0.35f, Color{1, 1, 0.9f, 0.8f});
    ParticleSystem* stars = Layer(root, "stars", "sprites/fx/spark", BlendMode::Additive, 2);
    Burst(stars, 6, 8);
    // Thickness 0 emits from the rim only. At radius 0.45 the stars appear near the edge of a ball
    // 0.99 across, not over its middle.
    Disc(stars, 0.45f, 0);
    stars->main.startLifetime = {0.32f, 0.48f};
    stars->main.startSpeed = {0.3f, 0.9f};
    stars->main.startSize = {0.3f, 0.5f};
    stars->main.startColor = Color{1, 0.95f, 0.7f, 1};
    Spin(stars, -90, 90);
    // The stars start and end at size 0 and are largest at 30% of their life, which makes the
    // twinkle without any colour fade.
    SizeCurve(stars, Curve{{0, 0}, {0.3f, 1}, {1, 0}});
    return root;
}

// The reference size: with k = 1 the numbers in Explosion apply unchanged.
GameObject* SmallBomb(engine::Transform* parent) { return Explosion(parent, "eff_小炸弹", 1.0f, 24); }
// With k = 1.8 the flash size becomes 3.6 and the ring size 2.16. The 40 sparks are chosen here,
// since scaling 24 by `k` would give 43.
GameObject* BigBomb(engine::Transform* parent) { return Explosion(parent, "eff_大炸弹", 1.8f, 40); }

// Combines two flickering bolts, driven by one clip on the root, with two particle layers that
// fire once. The clip finds the bolts by child name, so "bolt_a" and "bolt_b" must match in the
// Bolt calls and in the fades.
GameObject* Lightning24(engine::Transform* parent) {
    GameObject* root = Root("eff_24", parent);
    Bolt(root, "bolt_a", 0.05f, false, 1.1f);
    Bolt(root, "bolt_b", -0.08f, true, 0.8f);
    // The clip lasts 0.5 s and both bolts end exactly there: bolt_a fades from 0.3 for 0.2 s,
    // bolt_b from 0.34 for 0.16 s. If a fade is lengthened, the clip length has to grow with it.
    engine::ui::AnimationClip flicker("play", 0.5f);
    // Each fade starts from the opacity where the previous one on that bolt ended (0 to 1, 1 to
    // 0.25, 0.25 to 1, 1 to 0), which avoids jumps. The times of bolt_b are shifted by about 0.04
    // s so that the two don't blink in step.
    flicker.Fade("bolt_a", 0, 0.06f, 0, 1)
        .Fade("bolt_a", 0.12f, 0.06f, 1, 0.25f)
        .Fade("bolt_a", 0.2f, 0.05f, 0.25f, 1)
        .Fade("bolt_a", 0.3f, 0.2f, 1, 0)
        .Fade("bolt_b", 0.04f, 0.06f, 0, 0.9f)
        .Fade("bolt_b", 0.16f, 0.06f, 0.9f, 0.1f)
        .Fade("bolt_b", 0.26f, 0.05f, 0.1f, 0.8f)
        .Fade("bolt_b", 0.34f, 0.16f, 0.8f, 0);
    Animate(root, std::move(flicker));

    ParticleSystem* glow = Layer(root, "glow", "sprites/fx/glow", BlendMode::Additive, 2);
    Burst(glow, 14);
    // A box 10.5 wide and 0.3 high spreads the glow along the row, just inside the roughly 11.3
    // units that the bolts cover (2.56 × 4.4).
    Box(glow, 10.5f, 0.3f);
    glow->main.startLifetime = {0.3f, 0.5f};
    glow->main.startSpeed = {0.1f, 0.3f};
    glow->main.startSize = {0.8f, 1.3f};
    glow->main.startColor = Color{0.55f, 0.8f, 1, 0.8f};
    FadeOut(glow, 0.3f);

    ParticleSystem* sparks = Layer(root, "sparks", "sprites/fx/spark", BlendMode::Additive, 4);
    Burst(sparks, 30);
    Box(sparks, 10.5f, 0.4f);
    sparks->main.startLifetime = {0.2f, 0.4f};
    sparks->main.startSpeed = {1.0f, 3.0f};
    sparks->main.startSize = {0.15f, 0.3f};
    sparks->main.startColor = Color{0.85f, 0.95f, 1, 1};
    SizeCurve(sparks, Curve::Linear(1, 0));
    return root;
}

// The slower afterglow of a row strike. EffCenter plays it after eff_24 has finished and keeps it
// for 1 s, which equals the longest star life here.
GameObject* Lightning25(engine::Transform* parent) {
    GameObject* root = Root("eff_25", parent);
    ParticleSystem* flash = Layer(root, "flash", "sprites/fx/glow", BlendMode::Additive, 2);
    Burst(flash, 34);
    Box(flash, 10.5f, 0.2f);
    flash->main.startLifetime = {0.5f, 0.8f};
    flash->main.startSpeed = {0.05f, 0.2f};
    flash->main.startSize = {1.5f, 2.3f};
    flash->main.startColor = Color{0.5f, 0.75f, 1, 0.7f};
    SizeCurve(flash, Curve{{0, 0.6f}, {0.2f, 1}, {1, 0.7f}});
    FadeOut(flash, 0.25f);

    ParticleSystem* stars = Layer(root, "stars", "sprites/fx/star", BlendMode::Additive, 3);
    Burst(stars, 16);
    Box(stars, 10.5f, 0.3f);
    stars->main.startLifetime = {0.6f, 1.0f};
    stars->main.startSpeed = {0.3f, 1.0f};
    stars->main.startSize = {0.18f, 0.34f};
    stars->main.startColor = Color{0.8f, 0.92f, 1, 1};
    // The slightly negative gravity makes the stars drift upward instead of falling.
    stars->main.gravityModifier = -0.04f;
    Spin(stars, -120, 120);
    SizeCurve(stars, Curve{{0, 0}, {0.2f, 1}, {1, 0}});
    return root;
}

// Heavy chips over a low cloud of dust. No start colour is set for the chips, unlike the tinted
// dust.
GameObject* Stone31(engine::Transform* parent) {
    GameObject* root = Root("eff_31", parent);
    ParticleSystem* chips = Layer(root, "chips", "sprites/fx/stone_chip", BlendMode::Alpha, 1);
    Burst(chips, 10, 12);
    Disc(chips, 0.3f);
    chips->main.startLifetime = {0.42f, 0.6f};
    chips->main.startSpeed = {2.0f, 4.5f};
    chips->main.startSize = {0.22f, 0.42f};
    // Stronger than the 0.8 of the ball shards, so stone pieces drop faster and look heavier.
    chips->main.gravityModifier = 1.2f;
    Spin(chips, -540, 540);
    FadeOut(chips, 0.6f);

    ParticleSystem* dust = Layer(root, "dust", "sprites/fx/smoke", BlendMode::Alpha, 0);
    Burst(dust, 5);
    Disc(dust, 0.3f);
    dust->main.startLifetime = {0.4f, 0.6f};
    dust->main.startSpeed = {0.4f, 1.0f};
    dust->main.startSize = {0.6f, 0.9f};
    dust->main.startColor = Color{0.62f, 0.58f, 0.54f, 0.6f};
    // The dust widens while FadeInOut thins it. It has order 0, so the chips at order 1 stay
    // visible in front.
    SizeCurve(dust, Curve::Linear(0.7f, 1.4f));
    FadeInOut(dust, 0.1f, 0.4f);
    return root;
}

// One picture of the bursting skin swells and fades while droplets leave from the rim.
GameObject* BubblePop(engine::Transform* parent) {
    GameObject* root = Root("eff_泡泡球破碎", parent);
    ParticleSystem* pop = Layer(root, "pop", "sprites/fx/bubble_pop", BlendMode::Alpha, 2);
    Burst(pop, 1);
    pop->main.startLifetime = 0.32f;
    pop->main.startSpeed = 0;
    pop->main.startSize = 1.1f;
    // The skin starts slightly under its set size and ends well over it. The fade begins at a
    // quarter of the life, so the largest state is almost invisible.
    SizeCurve(pop, Curve{{0, 0.8f}, {1, 1.7f}});
    FadeOut(pop, 0.25f);

    ParticleSystem* drops = Layer(root, "drops", "sprites/fx/glow", BlendMode::Additive, 3);
    Burst(drops, 14);
    // With thickness 0 the drops start on a circle of radius 0.45, where the skin was, and not
    // from inside the bubble.
    Disc(drops, 0.45f, 0);
    drops->main.startLifetime = {0.3f, 0.5f};
    drops->main.startSpeed = {1.5f, 3.0f};
    drops->main.startSize = {0.14f, 0.26f};
    drops->main.randomBetweenTwoColors = true;
    drops->main.startColor = Color{0.7f, 0.95f, 1, 1};
    drops->main.startColor2 = Color{1, 0.8f, 1, 1};
    drops->main.gravityModifier = 0.5f;
    FadeOut(drops, 0.5f);
    return root;
}

// OnlyShowEff keeps this effect active for just 0.3 s, so lifetimes are held to about that length.
// Raising them without raising kEffectShown would cut the particles off in mid-flight.
GameObject* QuestionPop(engine::Transform* parent) {
    GameObject* root = Root("eff_wenhao_po", parent);
    ParticleSystem* puff = Layer(root, "puff", "sprites/fx/smoke", BlendMode::Alpha, 1);
    Burst(puff, 8);
    Disc(puff, 0.3f);
    puff->main.startLifetime = {0.25f, 0.32f};
    puff->main.startSpeed = {1.0f, 2.2f};
    puff->main.startSize = {0.5f, 0.8f};
    puff->main.startColor = Color{0.92f, 0.88f, 1, 0.85f};
    SizeCurve(puff, Curve::Linear(0.7f, 1.3f));
    FadeOut(puff, 0.3f);

    ParticleSystem* stars = Layer(root, "stars", "sprites/fx/star", BlendMode::Additive, 2);
    Burst(stars, 8);
    Disc(stars, 0.3f);
    stars->main.startLifetime = {0.22f, 0.32f};
    stars->main.startSpeed = {2.0f, 3.6f};
    stars->main.startSize = {0.2f, 0.32f};
    stars->main.startColor = Color{0.85f, 0.7f, 1, 1};
    Spin(stars, -360, 360);
    return root;
}

// Both layers last at most 0.3 s, the time OnlyShowEff shows them. That routine also shakes this
// root, and since the layers simulate in local space, the ring and glints move with it.
GameObject* BallSpawn(engine::Transform* parent) {
    GameObject* root = Root("eff_生成球", parent);
    Ring(root, 1.0f, 0.8f, 1.6f, 0.3f, Color{1, 1, 1, 0.8f});
    ParticleSystem* glints = Layer(root, "glints", "sprites/fx/spark", BlendMode::Additive, 2);
    Burst(glints, 6);
    Disc(glints, 0.5f, 0);
    glints->main.startLifetime = 0.25f;
    glints->main.startSpeed = {0.5f, 1.0f};
    glints->main.startSize = {0.16f, 0.3f};
    SizeCurve(glints, Curve{{0, 0}, {0.3f, 1}, {1, 0}});
    return root;
}

// A lighter effect than RainbowBreak, with one flash and six sparkles. EffCenter preloads 20
// copies, so added layers or particles multiply quickly here.
GameObject* RainbowArea(engine::Transform* parent) {
    GameObject* root = Root("eff_caiqiu", parent);
    Flash(root, "sprites/fx/rainbow_sparkle", 1.0f, 0.3f, Color::White());
    ParticleSystem* sparkles = Layer(root, "sparkles", "sprites/fx/rainbow_sparkle", BlendMode::Additive, 3);
    Burst(sparkles, 6);
    Disc(sparkles, 0.3f);
    sparkles->main.startLifetime = {0.3f, 0.45f};
    sparkles->main.startSpeed = {1.0f, 2.0f};
    sparkles->main.startSize = {0.22f, 0.36f};
    // Each sparkle takes a random tint between pink and pale cyan.
    sparkles->main.randomBetweenTwoColors = true;
    sparkles->main.startColor = Color{1, 0.7f, 0.95f, 1};
    sparkles->main.startColor2 = Color{0.7f, 1, 1, 1};
    Spin(sparkles, -240, 240);
    return root;
}

GameObject* RainbowBreak(engine::Transform* parent) {
    GameObject* root = Root("eff_彩球", parent);
    Ring(root, 1.2f, 0.4f, 2.4f, 0.45f, Color::White());
    ParticleSystem* sparkles = Layer(root, "sparkles", "sprites/fx/rainbow_sparkle", BlendMode::Additive, 3);
    Burst(sparkles, 18);
    Disc(sparkles, 0.3f);
    sparkles->main.startLifetime = {0.4f, 0.6f};
    sparkles->main.startSpeed = {2.0f, 4.5f};
    sparkles->main.startSize = {0.26f, 0.46f};
    sparkles->drag.enabled = true;
    sparkles->drag.drag = 2;
    Spin(sparkles, -300, 300);
    FadeOut(sparkles, 0.5f);

    // Each row holds the two colours between which one confetti layer picks at random.
    const Color pairs[3][2] = {{{1, 0.3f, 0.55f, 1}, {1, 0.85f, 0.2f, 1}},
                               {{0.2f, 0.85f, 1, 1}, {0.4f, 1, 0.4f, 1}},
                               {{0.7f, 0.4f, 1, 1}, {1, 0.6f, 0.2f, 1}}};
    const char* shapes[3] = {"sprites/fx/confetti_rect", "sprites/fx/confetti_circle", "sprites/fx/confetti_triangle"};
    const char* names[3] = {"confetti_a", "confetti_b", "confetti_c"};
    // `i` indexes the colours, shapes and names together, one layer per shape, giving 3 × 5 = 15
    // pieces. Another shape needs an entry in all three arrays as well as a higher bound.
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* conf = Layer(root, names[i], shapes[i], BlendMode::Alpha, 2);
        Burst(conf, 5);
        Disc(conf, 0.3f);
        conf->main.startLifetime = {0.45f, 0.6f};
        conf->main.startSpeed = {2.5f, 4.5f};
        conf->main.startSize = {0.18f, 0.26f};
        conf->main.randomBetweenTwoColors = true;
        conf->main.startColor = pairs[i][0];
        conf->main.startColor2 = pairs[i][1];
        conf->main.gravityModifier = 0.8f;
        // Drag works against the launch speed and gravity alike, so the paper pieces slow down and
        // flutter instead of dropping like shards.
        conf->drag.enabled = true;
        conf->drag.drag = 1.5f;
        Spin(conf, -500, 500);
        FadeOut(conf, 0.6f);
    }
    return root;
}

GameObject* DartHit(engine::Transform* parent) {
    GameObject* root = Root("eff_飞镖", parent);
    Flash(root, "sprites/fx/glow", 1.5f, 0.3f, Color{1, 0.95f, 0.8f, 1});
    Ring(root, 0.9f, 0.5f, 1.5f, 0.3f, Color{1, 0.9f, 0.6f, 0.9f});
    ParticleSystem* hit = Layer(root, "hit", "sprites/fx/spark", BlendMode::Additive, 3);
    Burst(hit, 16);
    // Replaces the point shape set by Layer. The cone sends the sparks out within a limited angle,
    // where Disc would throw them to all sides.
    hit->shape.shape = engine::ParticleShapeType::Cone;
    hit->shape.angle = 40;
    hit->main.startLifetime = {0.22f, 0.38f};
    hit->main.startSpeed = {2.0f, 4.5f};
    hit->main.startSize = {0.22f, 0.4f};
    hit->main.startColor = Color{1, 0.92f, 0.6f, 1};
    hit->drag.enabled = true;
    hit->drag.drag = 3;
    SizeCurve(hit, Curve::Linear(1, 0));
    return root;
}

// Unlike the breaks, this has no particles: it is one sprite moved by a looping clip, and it keeps
// pulsing for as long as it is active.
GameObject* PrepareMarker(engine::Transform* parent) {
    GameObject* root = Root("eff_prepare", parent);
    Picture(root, "marker", "sprites/shooter/prepare_marker", {}, 1.0f, 5);
    // The two scale halves, 0.45 s each, go from 0.92 to 1.06 and back, so size matches where the
    // loop restarts. The turn runs from 0 to -40 degrees and then begins at 0 again, so the seam
    // stays hidden only with art that looks the same after a 40-degree turn.
    engine::ui::AnimationClip pulse("play", 0.9f, true);
    pulse.Scale("marker", 0, 0.45f, 0.92f, 1.06f, engine::Ease::InOutSine)
        .Scale("marker", 0.45f, 0.45f, 1.06f, 0.92f, engine::Ease::InOutSine)
        .Rotate("marker", 0, 0.9f, 0, -40);
    Animate(root, std::move(pulse));
    return root;
}

// The particle layer is named by a constant from EffTemplates, not by a literal, so the child's
// name has one shared definition. Both layers emit without end while active.
GameObject* BallTrail(engine::Transform* parent) {
    GameObject* root = Root("eff_球拖尾", parent);
    // Behind the ball, in world space so that the trail stays where the ball was.
    ParticleSystem* trail = Layer(root, EffTemplates::kTrailParticles, "sprites/fx/glow", BlendMode::Additive, -2);
    // Replaces the "Effect" layer chosen by Layer. The negative orders, -2 here and -1 for the
    // glitter, count only against things drawn on the same sorting layer.
    trail->SetSortingLayerName("Ball");
    // Layer sets up a single run without emission; looping together with a rate turns that into a
    // continuous stream.
    trail->main.loop = true;
    trail->main.simulationSpace = engine::SimulationSpace::World;
    // At 90 per second and lives of 0.22 to 0.32 s, about 20 to 29 glows exist at once, close
    // enough together to look like one streak.
    trail->emission.rateOverTime = 90;
    trail->main.startLifetime = {0.22f, 0.32f};
    trail->main.startSpeed = 0;
    trail->main.startSize = {0.55f, 0.7f};
    SizeCurve(trail, Curve::Linear(1, 0.1f));
    // With hold 0 the fade begins at birth, so the trail is brightest at the ball and weakens
    // evenly toward its tail.
    FadeOut(trail, 0);

    ParticleSystem* glitter = Layer(root, "glitter", "sprites/fx/spark", BlendMode::Additive, -1);
    glitter->SetSortingLayerName("Ball");
    glitter->main.loop = true;
    glitter->main.simulationSpace = engine::SimulationSpace::World;
    glitter->emission.rateOverTime = 30;
    // Layer leaves a point shape, so the random direction is what scatters the glitter around the
    // path.
    glitter->shape.randomDirection = true;
    glitter->main.startLifetime = {0.25f, 0.4f};
    glitter->main.startSpeed = {0.2f, 0.7f};
    glitter->main.startSize = {0.12f, 0.22f};
    SizeCurve(glitter, Curve::Linear(1, 0));
    return root;
}

}  // namespace eff
