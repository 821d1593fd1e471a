#include "src/reliability/monkey_command.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/app/runtime.hpp"
#include "engine/core/trace.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/monkey.hpp"
#include "engine/platform/watchdog.hpp"
#include "engine/scene/scene.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/meta/panel_key.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/reliability/stuck_checks.hpp"

namespace {
struct MonkeyRun {
    MonkeyCommand::Options options;
    engine::Monkey monkey;
    engine::Watchdog watchdog;
    std::set<std::string> scenes, panels;
    std::string scene;
    int64_t frames = 0, lastTraced = -1;
    bool failed = false;
    MonkeyRun(const MonkeyCommand::Options& o)
        : options(o), monkey(engine::MonkeyOptions{.seed = o.seed}), watchdog(o.hangSeconds) {}
};
std::unique_ptr<MonkeyRun> g_run;

bool BetweenFrames(std::string& why) {
    MonkeyRun& r = *g_run;
    engine::Runtime& rt = engine::Runtime::Current();
    if (r.scene != rt.activeScene().name()) {
        r.scene = rt.activeScene().name();
        r.scenes.insert(r.scene);
    }
    for (int k = 0; k < kPanelKeyCount; ++k)
        if (UIManager::IsOpen(static_cast<PanelKey>(k))) r.panels.emplace(PanelKeyName(static_cast<PanelKey>(k)));
    if (!r.watchdog.AfterFrame()) {
        r.failed = true;
        why = "monkey: stuck after " + std::to_string(r.frames) + " frames: " + r.watchdog.failure() +
              " (last input: " + r.monkey.lastEvent() + ")";
        return false;
    }
    r.monkey.BetweenFrames(rt);
    const int64_t events = r.monkey.counts().events();
    if (events != r.lastTraced) {
        r.lastTraced = events;
        engine::Trace::Write("monkey", {{"event", r.monkey.lastEvent()}});
    }
    ++r.frames;
    return true;
}
}  // namespace

void MonkeyCommand::Install(const Options& options, engine::HeadlessOptions& headless) {
    g_run = std::make_unique<MonkeyRun>(options);
    headless.frames = std::max(1, static_cast<int>(std::ceil(options.seconds * 60)));
    headless.betweenFrames = BetweenFrames;
    StuckChecks::Install(g_run->watchdog);
    g_run->watchdog.SetDescription([] {
        return fmt::format("scene {}, last input: {}", g_run->scene, g_run->monkey.lastEvent());
    });
}

std::string MonkeyCommand::Summary() {
    if (!g_run) return {};
    const MonkeyRun& r = *g_run;
    const engine::Monkey::Counts& c = r.monkey.counts();
    const bool timeUp = r.frames >= static_cast<int64_t>(std::ceil(r.options.seconds * 60));
    const std::string line = fmt::format(
        "monkey: {} events (taps {}, {} aimed; drags {}; back {}; focus {}) over {:.1f} s; scenes {}; panels {}; "
        "ended: {}",
        c.events(), c.taps, c.aimedTaps, c.drags, c.backKeys, c.focusLosses, static_cast<double>(r.frames) / 60.0,
        fmt::join(r.scenes, ", "), r.panels.empty() ? "none" : fmt::format("{}", fmt::join(r.panels, ", ")),
        r.failed ? "stuck" : timeUp ? "time up" : "the game quit");
    engine::Trace::Write("monkey_summary", {{"events", c.events()}, {"taps", c.taps}, {"aimed", c.aimedTaps},
                                            {"drags", c.drags}, {"back", c.backKeys}, {"focus", c.focusLosses},
                                            {"frames", r.frames}, {"scenes", r.scenes}, {"panels", r.panels},
                                            {"stuck", r.failed}});
    return line;
}

void MonkeyCommand::Reset() {
    g_run.reset();
    StuckChecks::Uninstall();
}
