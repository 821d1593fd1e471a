/*
 * Turns effect names into resource paths and registers a factory for each that builds the effect
 * on demand. One static table, filled on first use, feeds both the public list and the
 * registrations, so a new effect needs only a new row. RegisterAll has to run before Instantiate,
 * which resolves the name to a path and leaves the building to the registered factory.
 */
#include "src/hud/eff_templates.hpp"

#include <fmt/format.h>

#include "engine/render/particle_system.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/hud/eff_builder.hpp"
#include "src/hud/eff_builders.hpp"

namespace {

// A template: its definition and, for the shatters, the ball colour it is
// built in (0: none).
struct Row {
    std::string name;
    const eff::EffectDef* def;
    int colour = 0;
};

// Built once and never changed afterwards, so references to its rows stay valid for the rest of
// the program; RegisterAll depends on that.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r = {
            {"eff_流星", &eff::kMeteor},
            {"eff_生成球", &eff::kBallSpawn},
            {"eff_小炸弹", &eff::kSmallBomb},
            {"eff_大炸弹", &eff::kBigBomb},
        };
        // The seven rows share one definition and differ only in name and colour. The range has to
        // agree with the check in PosuiName.
        for (int c = 1; c <= 7; ++c) r.push_back({fmt::format("eff_posui_{}", c), &eff::kPosui, c});
        // Kept apart from the first rows so that the shatters land between the two groups; All()
        // hands out this order.
        const std::vector<Row> rest = {
            {"eff_18", &eff::kSparkle18},
            {"eff_24", &eff::kLightning24},
            {"eff_25", &eff::kLightning25},
            {"eff_31", &eff::kStone31},
            {"eff_泡泡球破碎", &eff::kBubblePop},
            {"eff_shandian_tuowei", &eff::kChargeTrail},
            {"eff_shandian_baozha", &eff::kChargeBurst},
            {"eff_yanhua", &eff::kFireworks},
            {"eff_球拖尾", &eff::kBallTrail},
            {"eff_wenhao_po", &eff::kQuestionPop},
            {"eff_caiqiu", &eff::kRainbowArea},
            {"eff_飞镖", &eff::kDartHit},
            {"eff_彩球", &eff::kRainbowBreak},
            {"eff_prepare", &eff::kPrepareMarker},
            {"eff_喝彩小", &eff::kCheerSmall},
            {"eff_喝彩大", &eff::kCheerBig},
            {"eff_气球", &eff::kBalloons},
            {"eff_福袋_1", &eff::kLuckyBagLaser},
            {"eff_福袋_2", &eff::kLuckyBagThreeShots},
            {"eff_福袋_3", &eff::kLuckyBagBall},
            {"eff_天雷", &eff::kThunder},
            {"eff_大烟雾", &eff::kBigSmoke},
            {"eff_心", &eff::kHeart},
        };
        r.insert(r.end(), rest.begin(), rest.end());
        return r;
    }();
    return rows;
}

std::string PathFor(std::string_view name) { return std::string(EffTemplates::kPathPrefix) + std::string(name); }

}  // namespace

const std::vector<EffTemplates::Entry>& EffTemplates::All() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (const Row& r : Rows()) e.push_back({r.name, PathFor(r.name)});
        return e;
    }();
    return entries;
}

void EffTemplates::RegisterAll() {
    // The factory keeps a reference to the row, not a copy. That works because `r` refers into the
    // static table; looping over copies would leave it dangling.
    for (const Row& r : Rows())
        engine::Resources::RegisterPrefab(PathFor(r.name), [&r](engine::Transform* p) {
            // The colour is looked up on every build, not at registration. Row eff_posui_3 asks
            // for ball colour 3; rows with colour 0 are built in white.
            const engine::Color ball = r.colour ? TileCenter::GetBallColor(r.colour) : engine::Color::White();
            engine::GameObject* go = eff::Build(*r.def, p, ball);
            // The row's name wins over the one in the definition: all seven shatters come from the
            // same definition and would otherwise be indistinguishable to the pool.
            go->name = r.name;
            return go;
        });
}

std::optional<std::string> EffTemplates::PathOf(std::string_view name) {
    for (const Entry& e : All())
        if (e.name == name) return e.path;
    // front() needs a non-empty list, which the fixed rows guarantee.
    ZelDebug::Error(fmt::format("unknown effect template \"{}\" ({} templates are known, e.g. \"{}\")", name,
                                All().size(), All().front().name));
    return std::nullopt;
}

// An unknown name has already been reported by PathOf, so only null is returned here.
engine::GameObject* EffTemplates::Instantiate(std::string_view name, engine::Transform* parent) {
    auto path = PathOf(name);
    return path ? engine::Resources::Instantiate(*path, parent) : nullptr;
}

std::optional<std::string> EffTemplates::PosuiName(int colour) {
    if (colour < 1 || colour > 7) return std::nullopt;
    return fmt::format("eff_posui_{}", colour);
}

// Null is accepted, so the result of a failed Instantiate can be passed straight in. For layers
// with two colours a channel of 0.2 gets 0.2 + 0.35 * 0.8 = 0.48 as its second value.
void EffTemplates::SetStartColor(engine::GameObject* root, engine::Color color) {
    if (!root) return;
    for (auto* ps : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        ps->main.startColor = color;
        // Layers that vary their colour keep varying, between the colour and a lighter shade of it.
        ps->main.startColor2 =
            ps->main.randomBetweenTwoColors ? engine::Color::Lerp(color, engine::Color::White(), 0.35f) : color;
    }
}
