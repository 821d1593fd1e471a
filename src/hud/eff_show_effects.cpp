// Effects around the board: background meteors, the charge-meter lightning,
// cheers, the victory balloons and fireworks, the lucky bags, and the map
// and panel effects.
#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "src/hud/eff_builder.hpp"
#include "src/hud/eff_builders.hpp"
#include "src/hud/eff_templates.hpp"

namespace eff {

using engine::BlendMode;
using engine::Color;
using engine::Curve;
using engine::Ease;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;
using engine::ui::AnimationClip;

namespace {

// Confetti in three shapes and colour pairs, thrown up and falling.
void Confetti(GameObject* root, int perShape, float speed, float life) {
    // The three arrays run in parallel: index i picks the colour pair, the sprite and the child
    // name of one layer. perShape counts the pieces of one shape, so 10 gives 30 pieces in total.
    const Color pairs[3][2] = {{{1, 0.3f, 0.5f, 1}, {1, 0.85f, 0.2f, 1}},
                               {{0.25f, 0.8f, 1, 1}, {0.45f, 1, 0.45f, 1}},
                               {{0.72f, 0.45f, 1, 1}, {1, 0.6f, 0.25f, 1}}};
    const char* shapes[3] = {"sprites/fx/confetti_rect", "sprites/fx/confetti_triangle",
                             "sprites/fx/confetti_curl"};
    const char* names[3] = {"confetti_a", "confetti_b", "confetti_c"};
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* c = Layer(root, names[i], shapes[i], BlendMode::Alpha, 1);
        Burst(c, perShape);
        c->shape.shape = engine::ParticleShapeType::Cone;
        c->shape.angle = 70;
        c->shape.radius = 1.2f;
        c->main.startLifetime = {life * 0.7f, life};
        c->main.startSpeed = {speed * 0.5f, speed};
        c->main.startSize = {0.22f, 0.34f};
        c->main.randomBetweenTwoColors = true;
        c->main.startColor = pairs[i][0];
        c->main.startColor2 = pairs[i][1];
        c->main.gravityModifier = 0.45f;
        c->drag.enabled = true;
        c->drag.drag = 1.2f;
        Spin(c, -540, 540);
        FadeOut(c, 0.7f);
    }
}

// A banner that pops in, settles and fades out over `length` seconds.
GameObject* Cheer(engine::Transform* parent, const char* name, const char* banner, float scale, int confetti,
                  float length) {
    // The clip below addresses its targets by child name, so "glow" and "banner" must match the
    // names given to Picture here.
    GameObject* root = Root(name, parent);
    Picture(root, "glow", "sprites/fx/glow", {0, 0, 0}, 4.0f * scale, 0, BlendMode::Additive)->color =
        Color{1, 0.85f, 0.45f, 0.55f};
    Picture(root, "banner", banner, {0, 0, 0}, scale, 4);
    AnimationClip clip("play", length);
    // The banner overshoots to 1.12 times its size by 0.28 s, settles by 0.43 s and fades over the
    // last 0.35 s; with length 1.5 the fade starts at 1.15. A length under 0.78 would start the
    // fade before the banner has settled.
    clip.Scale("banner", 0, 0.28f, 0, scale * 1.12f, Ease::OutBack)
        .Scale("banner", 0.28f, 0.15f, scale * 1.12f, scale, Ease::OutQuad)
        .Fade("banner", length - 0.35f, 0.35f, 1, 0)
        .Scale("glow", 0, 0.3f, 0, 4.0f * scale, Ease::OutQuad)
        .Fade("glow", 0, 0.3f, 0, 0.55f)
        .Fade("glow", 0.3f, 0.8f, 0.55f, 0);
    Animate(root, std::move(clip));
    Confetti(root, confetti, 7.0f, 1.4f);

    ParticleSystem* stars = Layer(root, "stars", "sprites/fx/star_gold", BlendMode::Alpha, 3);
    // The star count follows the confetti: 10 pieces per shape give 11 stars, 20 give 16.
    Burst(stars, 6 + confetti / 2);
    Box(stars, 5.0f * scale, 1.2f * scale);
    stars->main.startLifetime = {0.6f, 1.0f};
    stars->main.startSpeed = {0.3f, 1.0f};
    stars->main.startSize = {0.3f, 0.5f};
    Spin(stars, -120, 120);
    SizeCurve(stars, Curve{{0, 0}, {0.2f, 1.1f}, {0.5f, 1}, {1, 0}});
    return root;
}

}  // namespace

// The clip carries the meteor along while the tail emits behind it. Both renderers go on the BG
// sorting layer, which keeps the meteor with the background rather than with the other effects.
GameObject* Meteor(engine::Transform* parent) {
    GameObject* root = Root("eff_流星", parent);
    engine::SpriteRenderer* head = Picture(root, "head", "sprites/fx/glow", {}, 0.45f, 2, BlendMode::Additive);
    head->SetSortingLayerName("BG");
    head->color = Color{0.85f, 0.92f, 1, 1};
    ParticleSystem* tail = Layer(root, "tail", "sprites/fx/glow", BlendMode::Additive, 1);
    tail->SetSortingLayerName("BG");
    tail->main.loop = true;
    // World space leaves emitted particles where they were born; in local space they would travel
    // with the object and form no streak. At 70 per second and 0.35 to 0.5 s of life, about 25 to
    // 35 are alive at a time.
    tail->main.simulationSpace = engine::SimulationSpace::World;
    tail->emission.rateOverTime = 70;
    tail->main.startLifetime = {0.35f, 0.5f};
    tail->main.startSpeed = 0;
    tail->main.startSize = {0.3f, 0.42f};
    tail->main.startColor = Color{0.7f, 0.85f, 1, 0.9f};
    SizeCurve(tail, Curve::Linear(1, 0));
    FadeOut(tail, 0);
    AnimationClip fly("play", 1.6f);
    // The flight speeds up over 1.3 s, 7 units left and 3.5 down. The head starts to fade at 1.0
    // and is gone at 1.3, just as the movement stops, so it is not seen standing still.
    fly.LocalMove("", 0, 1.3f, {0, 0, 0}, {-7, -3.5f, 0}, Ease::InQuad)
        .Fade("head", 0, 0.2f, 0, 1)
        .Fade("head", 1.0f, 0.3f, 1, 0);
    Animate(root, std::move(fly));
    return root;
}

// Has no clip of its own: whoever holds the object moves it, and the world-space particles draw
// the path behind it. The emission loops, so the effect runs until the object is deactivated or
// destroyed.
GameObject* ChargeTrail(engine::Transform* parent) {
    GameObject* root = Root("eff_shandian_tuowei", parent);
    Picture(root, "head", "sprites/fx/glow", {}, 0.7f, 3, BlendMode::Additive)->color = Color{1, 0.95f, 0.6f, 1};
    ParticleSystem* trail = Layer(root, "trail", "sprites/fx/spark", BlendMode::Additive, 2);
    trail->main.loop = true;
    trail->main.simulationSpace = engine::SimulationSpace::World;
    trail->emission.rateOverTime = 80;
    trail->shape.randomDirection = true;
    trail->main.startLifetime = {0.25f, 0.4f};
    trail->main.startSpeed = {0.2f, 0.8f};
    trail->main.startSize = {0.25f, 0.4f};
    trail->main.startColor = Color{1, 0.9f, 0.45f, 1};
    Spin(trail, -400, 400);
    SizeCurve(trail, Curve::Linear(1, 0));
    return root;
}

// Three one-shot layers with no clip. The longest-lived particle lasts 0.45 s, so the burst fits
// in the 0.5 s that EffCenter's ScroeEff and EffCallBack show an effect by default.
GameObject* ChargeBurst(engine::Transform* parent) {
    GameObject* root = Root("eff_shandian_baozha", parent);
    ParticleSystem* flash = Layer(root, "flash", "sprites/fx/glow", BlendMode::Additive, 2);
    Burst(flash, 1);
    flash->main.startLifetime = 0.35f;
    flash->main.startSpeed = 0;
    flash->main.startSize = 2.4f;
    flash->main.startColor = Color{1, 0.92f, 0.5f, 1};
    SizeCurve(flash, Curve{{0, 0.4f}, {0.3f, 1}, {1, 1.2f}});
    FadeOut(flash, 0.2f);

    ParticleSystem* ring = Layer(root, "ring", "sprites/fx/ring", BlendMode::Additive, 1);
    Burst(ring, 1);
    ring->main.startLifetime = 0.4f;
    ring->main.startSpeed = 0;
    ring->main.startSize = 1.2f;
    ring->main.startColor = Color{1, 0.85f, 0.4f, 1};
    SizeCurve(ring, Curve::Linear(0.3f, 2.6f));
    FadeOut(ring, 0.1f);

    ParticleSystem* rays = Layer(root, "rays", "sprites/fx/spark", BlendMode::Additive, 3);
    Burst(rays, 18);
    Disc(rays, 0.2f);
    rays->main.startLifetime = {0.25f, 0.45f};
    rays->main.startSpeed = {4, 7};
    rays->main.startSize = {0.22f, 0.4f};
    rays->main.startColor = Color{1, 0.95f, 0.6f, 1};
    rays->drag.enabled = true;
    rays->drag.drag = 3;
    SizeCurve(rays, Curve::Linear(1, 0.2f));
    return root;
}

// A short flash and a burst of 80 sparks sit on child layers, while a glitter system on the root
// decides when the effect ends. Since the root destroys itself, a handle kept to it becomes empty
// and must be checked before use.
GameObject* Fireworks(engine::Transform* parent) {
    GameObject* root = Root("eff_yanhua", parent);
    ParticleSystem* flash = Layer(root, "flash", "sprites/fx/glow", BlendMode::Additive, 3);
    Burst(flash, 1);
    flash->main.startLifetime = 0.25f;
    flash->main.startSpeed = 0;
    flash->main.startSize = 2.4f;
    flash->main.startColor = Color{1, 0.95f, 0.85f, 1};
    FadeOut(flash, 0);

    ParticleSystem* burst = Layer(root, "burst", "sprites/fx/spark", BlendMode::Additive, 2);
    Burst(burst, 80);
    Disc(burst, 0.1f);
    burst->main.startLifetime = {0.9f, 1.3f};
    burst->main.startSpeed = {3.5f, 5.0f};
    burst->main.startSize = {0.34f, 0.5f};
    burst->main.randomBetweenTwoColors = true;
    burst->main.startColor = Color{1, 0.35f, 0.55f, 1};
    burst->main.startColor2 = Color{1, 0.85f, 0.3f, 1};
    burst->main.gravityModifier = 0.22f;
    burst->drag.enabled = true;
    burst->drag.drag = 1.6f;
    SizeCurve(burst, Curve::Linear(1, 0.3f));
    FadeOut(burst, 0.5f);

    // The glitter that lingers is on the root, so that the root destroys the
    // whole firework when its last particle dies.
    auto* glitter = root->AddComponent<ParticleSystem>();
    glitter->sprite = engine::Sprite::Load("sprites/fx/star");
    glitter->blend = BlendMode::Additive;
    glitter->SetSortingLayerName(kSortingLayer);
    // The stop action needs the system to stop, which a looping system does not do on its own.
    glitter->main.loop = false;
    glitter->main.duration = 1.0f;
    glitter->main.stopAction = engine::ParticleStopAction::Destroy;
    glitter->shape.shape = engine::ParticleShapeType::Circle;
    glitter->shape.radius = 1.2f;
    Burst(glitter, 24, 24, 0.35f);
    glitter->main.startLifetime = {0.6f, 1.0f};
    glitter->main.startSpeed = {0.8f, 2.0f};
    glitter->main.startSize = {0.2f, 0.34f};
    glitter->main.startColor = Color{1, 0.95f, 0.75f, 1};
    glitter->main.gravityModifier = 0.3f;
    SizeCurve(glitter, Curve{{0, 0}, {0.15f, 1}, {0.5f, 0.6f}, {0.7f, 1}, {1, 0}});
    return root;
}

GameObject* CheerSmall(engine::Transform* parent) {
    return Cheer(parent, "eff_喝彩小", "sprites/fx/cheer_small", 0.85f, 10, 1.5f);
}

// Gives 60 confetti pieces and 16 stars, against 30 and 11 for the small cheer; both last 1.5 s.
GameObject* CheerBig(engine::Transform* parent) {
    return Cheer(parent, "eff_喝彩大", "sprites/fx/cheer_big", 0.95f, 20, 1.5f);
}

GameObject* Balloons(engine::Transform* parent) {
    GameObject* root = Root("eff_气球", parent);
    // Three balloons rise from below the view past its top, swaying; the
    // victory sequence removes the object after about six seconds.
    struct B { const char* name; const char* sprite; float x, delay, sway; };
    // The sign of sway sets the side a balloon drifts to first. balloon_2 goes from x 0.4 to -0.2,
    // 1.0 and -0.2 at heights -6, 1 and 8.
    const B balloons[3] = {{"balloon_1", "sprites/fx/balloon_1", -3.2f, 0.0f, 0.5f},
                           {"balloon_2", "sprites/fx/balloon_2", 0.4f, 0.5f, -0.6f},
                           {"balloon_3", "sprites/fx/balloon_3", 3.4f, 0.2f, 0.4f}};
    // Three legs of 1.8 s take 5.4 s, and the largest delay of 0.5 brings the last balloon to its
    // top at 5.9 s, inside the 6 s clip. A longer delay or leg needs a longer clip.
    AnimationClip clip("play", 6.0f);
    for (const B& b : balloons) {
        Picture(root, b.name, b.sprite, {b.x, -13, 0}, 1.4f, 2);
        float t0 = b.delay;
        clip.LocalMove(b.name, t0, 1.8f, {b.x, -13, 0}, {b.x + b.sway, -6, 0}, Ease::InOutSine)
            .LocalMove(b.name, t0 + 1.8f, 1.8f, {b.x + b.sway, -6, 0}, {b.x - b.sway, 1, 0}, Ease::InOutSine)
            .LocalMove(b.name, t0 + 3.6f, 1.8f, {b.x - b.sway, 1, 0}, {b.x + b.sway, 8, 0}, Ease::InOutSine)
            .Rotate(b.name, t0, 1.8f, -6, 6, Ease::InOutSine)
            .Rotate(b.name, t0 + 1.8f, 1.8f, 6, -6, Ease::InOutSine)
            .Rotate(b.name, t0 + 3.6f, 1.8f, -6, 6, Ease::InOutSine);
    }
    Animate(root, std::move(clip));
    return root;
}

// prize must be 1, 2 or 3, because prize - 1 indexes both arrays without a check; the template
// table passes exactly these values.
GameObject* LuckyBag(engine::Transform* parent, int prize) {
    const char* names[] = {"eff_福袋_1", "eff_福袋_2", "eff_福袋_3"};
    const char* pictures[] = {"sprites/ui/bonus_laser", "sprites/ui/bonus_three_balls", nullptr};
    GameObject* root = Root(names[prize - 1], parent);
    Picture(root, "halo", "sprites/hud/charge_glow_yellow", {0, 0.5f, 0}, 1.3f, 0, BlendMode::Additive)->color =
        Color{1, 0.9f, 0.55f, 0.8f};
    Picture(root, "bag", "sprites/ui/lucky_bag", {0, 0, 0}, 1.5f, 2);
    // The null entry of prize 3 selects the ball child, whose fixed name lets other code find it
    // and change its sprite; ball_1 shows until then.
    if (pictures[prize - 1]) {
        Picture(root, "prize", pictures[prize - 1], {0, 1.25f, 0}, 0.9f, 3);
    } else {
        // The ball that the bag brings; the shooter sets its sprite.
        Picture(root, EffTemplates::kBagBall, "sprites/ball/ball_1", {0, 1.2f, 0}, 0.7f, 3);
    }
    AnimationClip clip("play", 2.0f);
    // The scale tracks end at the sizes given to Picture, 1.5 and 1.3, and the halo's fade starts
    // from its own alpha of 0.8. Changing one without the other makes a visible jump.
    clip.Scale("bag", 0, 0.3f, 0, 1.5f, Ease::OutBack)
        .Scale("halo", 0, 0.4f, 0, 1.3f, Ease::OutQuad)
        .Rotate("halo", 0, 2.0f, 0, 90)
        .Fade("halo", 1.4f, 0.6f, 0.8f, 0);
    Animate(root, std::move(clip));

    ParticleSystem* sparkle = Layer(root, "sparkle", "sprites/fx/star_gold", BlendMode::Alpha, 4);
    // The sparkle loops, and the clip fades out the halo but neither the bag nor the prize, so the
    // effect does not end by itself and its owner must remove it.
    sparkle->main.loop = true;
    sparkle->emission.rateOverTime = 10;
    Disc(sparkle, 1.1f);
    sparkle->main.startLifetime = {0.5f, 0.8f};
    sparkle->main.startSpeed = {0.2f, 0.6f};
    sparkle->main.startSize = {0.2f, 0.36f};
    Spin(sparkle, -90, 90);
    SizeCurve(sparkle, Curve{{0, 0}, {0.3f, 1}, {1, 0}});
    return root;
}

GameObject* Thunder(engine::Transform* parent) {
    GameObject* root = Root("eff_天雷", parent);
    // A bolt strikes from above down to the object's origin.
    engine::SpriteRenderer* bolt =
        Picture(root, "bolt", "sprites/fx/bolt", {0, 3.3f, 0}, 1, 3, BlendMode::Additive);
    // Picture takes a single scale, so the stretch to 1.6 wide and 2.6 high is set afterwards. The
    // height works together with the offset of 3.3 above, which puts the lower end near the
    // origin; change them together.
    bolt->transform().SetLocalScale({1.6f, 2.6f, 1});
    AnimationClip clip("play", 0.8f);
    // The bolt flickers: full at 0.05 s, down to 0.2 by 0.15, full again at 0.23, held until 0.4
    // and gone at 0.7, a little before the clip ends.
    clip.Fade("bolt", 0, 0.05f, 0, 1).Fade("bolt", 0.1f, 0.05f, 1, 0.2f).Fade("bolt", 0.18f, 0.05f, 0.2f, 1)
        .Fade("bolt", 0.4f, 0.3f, 1, 0);
    Animate(root, std::move(clip));

    ParticleSystem* flash = Layer(root, "flash", "sprites/fx/glow", BlendMode::Additive, 2);
    Burst(flash, 1);
    flash->main.startLifetime = 0.45f;
    flash->main.startSpeed = 0;
    flash->main.startSize = 3.0f;
    flash->main.startColor = Color{0.7f, 0.85f, 1, 1};
    FadeOut(flash, 0.2f);

    ParticleSystem* sparks = Layer(root, "sparks", "sprites/fx/spark", BlendMode::Additive, 4);
    Burst(sparks, 22);
    sparks->shape.shape = engine::ParticleShapeType::Cone;
    sparks->shape.angle = 70;
    sparks->main.startLifetime = {0.3f, 0.55f};
    sparks->main.startSpeed = {2.5f, 6};
    sparks->main.startSize = {0.18f, 0.32f};
    sparks->main.startColor = Color{0.8f, 0.92f, 1, 1};
    sparks->main.gravityModifier = 0.8f;
    SizeCurve(sparks, Curve::Linear(1, 0));
    return root;
}

GameObject* BigSmoke(engine::Transform* parent) {
    GameObject* root = Root("eff_大烟雾", parent);
    ParticleSystem* smoke = Layer(root, "smoke", "sprites/fx/smoke", BlendMode::Alpha, 1);
    Burst(smoke, 24);
    Disc(smoke, 1.2f);
    smoke->main.duration = 2.0f;
    smoke->main.startLifetime = {1.2f, 2.0f};
    smoke->main.startSpeed = {0.5f, 1.6f};
    smoke->main.startSize = {1.6f, 2.6f};
    smoke->main.startColor = Color{0.96f, 0.96f, 1, 0.85f};
    smoke->drag.enabled = true;
    smoke->drag.drag = 0.8f;
    Spin(smoke, -40, 40);
    // Puffs grow as they thin out: the smallest starts at 0.96 units (1.6 times 0.6) and the
    // largest ends at 4.16 (2.6 times 1.6).
    SizeCurve(smoke, Curve::Linear(0.6f, 1.6f));
    FadeInOut(smoke, 0.12f, 0.5f);
    return root;
}

GameObject* Heart(engine::Transform* parent) {
    GameObject* root = Root("eff_心", parent);
    Picture(root, "heart", "sprites/ui/heart_full", {}, 1.2f, 3);
    AnimationClip clip("play", 1.0f);
    // Pops to 1.5 by 0.3 s, settles at the resting scale of 1.2 by 0.5, stays until 0.7 and is
    // gone at 1.0. The sparks live at most 0.7 s, so they end before the clip does.
    clip.Scale("heart", 0, 0.3f, 0, 1.5f, Ease::OutBack)
        .Scale("heart", 0.3f, 0.2f, 1.5f, 1.2f, Ease::OutQuad)
        .Fade("heart", 0.7f, 0.3f, 1, 0);
    Animate(root, std::move(clip));

    ParticleSystem* sparks = Layer(root, "sparks", "sprites/fx/star", BlendMode::Additive, 4);
    Burst(sparks, 14);
    Disc(sparks, 0.4f);
    sparks->main.startLifetime = {0.4f, 0.7f};
    sparks->main.startSpeed = {1.5f, 3.5f};
    sparks->main.startSize = {0.2f, 0.36f};
    sparks->main.startColor = Color{1, 0.55f, 0.7f, 1};
    sparks->drag.enabled = true;
    sparks->drag.drag = 2;
    Spin(sparks, -300, 300);
    FadeOut(sparks, 0.5f);
    return root;
}

}  // namespace eff
