/*
 * Ties effect names to the functions that build them. One private table of name and builder feeds
 * both the public list of entries and the prefab registration, so a new effect needs one new row.
 * A lookup goes from name to path through that list, and instantiation then asks the resource
 * system for the path, which works once RegisterAll has run.
 */
#include "src/hud/eff_templates.hpp"

#include <fmt/format.h>

#include <functional>

#include "engine/render/particle_system.hpp"
#include "engine/resources/resources.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/hud/eff_builders.hpp"

namespace {

using Builder = std::function<engine::GameObject*(engine::Transform*)>;

struct Row {
    std::string name;
    Builder build;
};

// The table is built on the first call and kept, so the references handed out stay valid. Row
// order is what callers of All see, which is why the numbered shatter rows are inserted between
// two fixed lists.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r = {
            {"eff_流星", eff::Meteor},
            {"eff_生成球", eff::BallSpawn},
            {"eff_小炸弹", eff::SmallBomb},
            {"eff_大炸弹", eff::BigBomb},
        };
        // c is captured by value, because the builder runs long after this loop has ended.
        for (int c = 1; c <= 7; ++c)
            r.push_back({fmt::format("eff_posui_{}", c), [c](engine::Transform* p) { return eff::Posui(p, c); }});
        const std::vector<Row> rest = {
            {"eff_18", eff::Sparkle18},
            {"eff_24", eff::Lightning24},
            {"eff_25", eff::Lightning25},
            {"eff_31", eff::Stone31},
            {"eff_泡泡球破碎", eff::BubblePop},
            {"eff_shandian_tuowei", eff::ChargeTrail},
            {"eff_shandian_baozha", eff::ChargeBurst},
            {"eff_yanhua", eff::Fireworks},
            {"eff_球拖尾", eff::BallTrail},
            {"eff_wenhao_po", eff::QuestionPop},
            {"eff_caiqiu", eff::RainbowArea},
            {"eff_飞镖", eff::DartHit},
            {"eff_彩球", eff::RainbowBreak},
            {"eff_prepare", eff::PrepareMarker},
            {"eff_喝彩小", eff::CheerSmall},
            {"eff_喝彩大", eff::CheerBig},
            {"eff_气球", eff::Balloons},
            {"eff_福袋_1", [](engine::Transform* p) { return eff::LuckyBag(p, 1); }},
            {"eff_福袋_2", [](engine::Transform* p) { return eff::LuckyBag(p, 2); }},
            {"eff_福袋_3", [](engine::Transform* p) { return eff::LuckyBag(p, 3); }},
            {"eff_天雷", eff::Thunder},
            {"eff_大烟雾", eff::BigSmoke},
            {"eff_心", eff::Heart},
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
    for (const Row& r : Rows())
        engine::Resources::RegisterPrefab(PathFor(r.name), [build = r.build, name = r.name](engine::Transform* p) {
            // The name is set again after the build, so the root matches the table even if the
            // builder chose another name.
            engine::GameObject* go = build(p);
            go->name = name;
            return go;
        });
}

std::optional<std::string> EffTemplates::PathOf(std::string_view name) {
    for (const Entry& e : All())
        if (e.name == name) return e.path;
    ZelDebug::Error(fmt::format("unknown effect template \"{}\" ({} templates are known, e.g. \"{}\")", name,
                                All().size(), All().front().name));
    return std::nullopt;
}

engine::GameObject* EffTemplates::Instantiate(std::string_view name, engine::Transform* parent) {
    auto path = PathOf(name);
    return path ? engine::Resources::Instantiate(*path, parent) : nullptr;
}

std::optional<std::string> EffTemplates::PosuiName(int colour) {
    // The range must match the loop that adds the shatter rows; a colour outside it yields no name
    // and logs nothing.
    if (colour < 1 || colour > 7) return std::nullopt;
    return fmt::format("eff_posui_{}", colour);
}

void EffTemplates::SetStartColor(engine::GameObject* root, engine::Color color) {
    if (!root) return;
    for (auto* ps : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Both colours are written, since a layer that draws between two would otherwise keep its
        // old second one. Pure red gives a second colour of (1, 0.35, 0.35), 35 percent of the way
        // to white.
        ps->main.startColor = color;
        // Layers that vary their colour keep varying, between the colour and a lighter shade of it.
        ps->main.startColor2 = ps->main.randomBetweenTwoColors ? engine::Color::Lerp(color, engine::Color::White(), 0.35f)
                                                               : color;
    }
}
