/*
 * Plays the game with random input and keeps the record of the run. Install creates the one
 * MonkeyRun, applies the conditions drawn from the seed to the game's global settings and hooks
 * BetweenFrames into the headless runner. That hook notes scenes and panels, asks the watchdog
 * whether the game still moves, caps the shots and then lets the monkey act. Summary reads the
 * same record, so it has to come before Reset, which restores the settings and drops the record.
 */
#include "src/reliability/monkey_command.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/trace.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/monkey.hpp"
#include "engine/platform/watchdog.hpp"
#include "engine/scene/scene.hpp"
#include "src/core/event_key.hpp"
#include "src/core/eventcenter.hpp"
#include "src/framework/net/internet_reachability.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/meta/panel_key.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/reliability/stuck_checks.hpp"
#include "src/shooter/bullet_control.hpp"

namespace {
// What a run plays under besides the monkey's input: drawn from the seed by a
// generator of its own, so the monkey's sequence for a seed stays the same.
struct MonkeyConditions {
    bool offline = false;
    std::optional<CallBackStatus> adAnswer;  // set: every advert is answered so
    int shotCap = 0;                         // above 0: each stage starts with at most this many shots
    bool dragHeavy = false;                  // drags (shots) far more often, fewer aimed taps

    // The order of the draws is part of what a seed means: a draw added in the middle changes the
    // conditions after it. The shot cap takes a second number only when it applies, so dragHeavy
    // comes from the fourth number or the fifth.
    static MonkeyConditions Draw(uint64_t seed) {
        std::mt19937_64 g(seed ^ 0x6d6f6e6b6579ULL);
        // Plain remainders, because the standard fixes the sequence of mt19937_64 but not the
        // results of its distributions; a seed thus draws the same conditions with any library.
        auto oneIn = [&g](int n) { return g() % static_cast<uint64_t>(n) == 0; };
        MonkeyConditions c;
        c.offline = oneIn(4);
        // Two of the four remainders leave adAnswer unset, so about half the seeds keep the
        // simulated answer as it is.
        switch (g() % 4) {
            case 0: c.adAnswer = CallBackStatus::CALL_FALIED; break;
            case 1: c.adAnswer = CallBackStatus::CALL_LOADFALIED; break;
            default: break;
        }
        // The cap lies between 2 and 5: a remainder of 3 gives 5 shots.
        if (oneIn(3)) c.shotCap = 2 + static_cast<int>(g() % 4);
        c.dragHeavy = oneIn(3);
        return c;
    }
    engine::MonkeyOptions Input(uint64_t seed) const {
        engine::MonkeyOptions o{.seed = seed};
        if (dragHeavy) {
            o.dragsPerSecond = 2.0;
            o.aimedTapShare = 0.4;
        }
        return o;
    }
    std::string Describe() const {
        std::vector<std::string> parts;
        if (offline) parts.emplace_back("offline");
        if (adAnswer) parts.emplace_back(*adAnswer == CallBackStatus::CALL_FALIED ? "ads failed" : "ads not ready");
        if (shotCap > 0) parts.emplace_back(fmt::format("{} shots a stage", shotCap));
        if (dragHeavy) parts.emplace_back("drag-heavy");
        return parts.empty() ? "plain" : fmt::format("{}", fmt::join(parts, ", "));
    }
};

struct OfflineReachability : InternetReachability {
    NetworkReachability Read() override { return NetworkReachability::NotReachable; }
};

struct MonkeyRun {
    MonkeyCommand::Options options;
    // Must stay declared before monkey: members are initialised in declaration order, and the
    // monkey's options come from conditions.Input.
    MonkeyConditions conditions;
    engine::Monkey monkey;
    engine::Watchdog watchdog;
    std::set<std::string> scenes, panels;
    std::string scene;
    // Starting lastTraced at -1 makes the first frame differ from a count of 0, so it is traced
    // even without an event.
    int64_t frames = 0, lastTraced = -1;
    bool failed = false;
    bool replacedReachability = false;
    std::optional<CallBackStatus> answerBefore;
    engine::Ref<BulletControl> cappedShooter;  // the stage whose shots were last capped
    MonkeyRun(const MonkeyCommand::Options& o)
        : options(o),
          conditions(o.varyConditions ? MonkeyConditions::Draw(o.seed) : MonkeyConditions{}),
          monkey(conditions.Input(o.seed)),
          watchdog(o.hangSeconds) {}
};
// The frame hook and the watchdog's description use this without a null check, so it must outlive
// the run.
std::unique_ptr<MonkeyRun> g_run;

// A stage's shots are set when its shooter starts; cut them down once, so
// that later extra balls (an advert, a prop) still count.
void CapShots(MonkeyRun& r) {
    BulletControl* shooter = BulletControl::Instance;
    // A count of 0 is not marked as handled, so a shooter whose shots are not set yet is looked at
    // again next frame.
    if (r.conditions.shotCap <= 0 || !shooter || r.cappedShooter.Get() == shooter || shooter->BallCount <= 0) return;
    // Marked before the comparison, so a stage that starts at or under the cap is not cut later.
    // With a cap of 3, a start of 20 becomes 3, and 5 extra balls then make 8, which stands.
    r.cappedShooter = engine::Ref<BulletControl>(shooter);
    if (shooter->BallCount <= r.conditions.shotCap) return;
    shooter->BallCount = r.conditions.shotCap;
    Eventcenter::Triggle(EventKey::BullNumChange, EventArg(shooter->BallCount));
}

bool BetweenFrames(std::string& why) {
    MonkeyRun& r = *g_run;
    engine::Runtime& rt = engine::Runtime::Current();
    if (r.scene != rt.activeScene().name()) {
        r.scene = rt.activeScene().name();
        r.scenes.insert(r.scene);
    }
    for (int k = 0; k < kPanelKeyCount; ++k)
        if (UIManager::IsOpen(static_cast<PanelKey>(k))) r.panels.emplace(PanelKeyName(static_cast<PanelKey>(k)));
    // Checked before the monkey acts again, so the last input named here is the one that preceded
    // the stuck state. The scene and panels are already noted by then, and this frame is not
    // counted.
    if (!r.watchdog.AfterFrame()) {
        r.failed = true;
        why = "monkey: stuck after " + std::to_string(r.frames) + " frames: " + r.watchdog.failure() +
              " (last input: " + r.monkey.lastEvent() + ")";
        return false;
    }
    CapShots(r);
    r.monkey.BetweenFrames(rt);
    const int64_t events = r.monkey.counts().events();
    // Only the latest event is traced, so several made in one call leave a single entry.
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
    // At 60 frames per game second, 1.51 s gives 91 frames. The minimum of 1 matters because a
    // frame count of 0 means no limit, as SoakCommand uses it.
    headless.frames = std::max(1, static_cast<int>(std::ceil(options.seconds * 60)));
    headless.betweenFrames = BetweenFrames;
    // A reference, so an advert answer cleared below is also missing from the trace and the
    // summary.
    MonkeyConditions& c = g_run->conditions;
    // An answer asked for on the command line (anything but success) stands.
    if (PlatformInterface::simulatedAnswer != CallBackStatus::CALL_SUCCESS) c.adAnswer.reset();
    if (c.offline) {
        InternetReachability::Replace(std::make_unique<OfflineReachability>());
        g_run->replacedReachability = true;
    }
    if (c.adAnswer) {
        g_run->answerBefore = PlatformInterface::simulatedAnswer;
        PlatformInterface::simulatedAnswer = *c.adAnswer;
    }
    engine::Trace::Write("monkey_conditions", {{"offline", c.offline},
                                               {"ad_answer", c.adAnswer ? static_cast<int>(*c.adAnswer) : -1},
                                               {"shot_cap", c.shotCap},
                                               {"drag_heavy", c.dragHeavy}});
    StuckChecks::Install(g_run->watchdog);
    g_run->watchdog.SetDescription(
        [] { return fmt::format("scene {}, last input: {}", g_run->scene, g_run->monkey.lastEvent()); });
}

std::string MonkeyCommand::Summary() {
    if (!g_run) return {};
    const MonkeyRun& r = *g_run;
    const engine::Monkey::Counts& c = r.monkey.counts();
    // The same rounding as in Install. A stuck run is reported as stuck first; otherwise too few
    // frames mean that the game ended itself.
    const bool timeUp = r.frames >= static_cast<int64_t>(std::ceil(r.options.seconds * 60));
    const std::string line = fmt::format(
        "monkey: {} events (taps {}, {} aimed; drags {}; back {}; focus {}) over {:.1f} s; scenes {}; panels {}; "
        "ended: {}; conditions {}",
        c.events(), c.taps, c.aimedTaps, c.drags, c.backKeys, c.focusLosses, static_cast<double>(r.frames) / 60.0,
        fmt::join(r.scenes, ", "), r.panels.empty() ? "none" : fmt::format("{}", fmt::join(r.panels, ", ")),
        r.failed ? "stuck"
        : timeUp ? "time up"
                 : "the game quit",
        r.conditions.Describe());
    engine::Trace::Write("monkey_summary", {{"events", c.events()},
                                            {"taps", c.taps},
                                            {"aimed", c.aimedTaps},
                                            {"drags", c.drags},
                                            {"back", c.backKeys},
                                            {"focus", c.focusLosses},
                                            {"frames", r.frames},
                                            {"scenes", r.scenes},
                                            {"panels", r.panels},
                                            {"stuck", r.failed}});
    return line;
}

void MonkeyCommand::Reset() {
    // Only what Install changed is undone, and the notes about it live in g_run, so this comes
    // before the record is dropped.
    if (g_run && g_run->replacedReachability) InternetReachability::Replace(nullptr);
    if (g_run && g_run->answerBefore) PlatformInterface::simulatedAnswer = *g_run->answerBefore;
    g_run.reset();
    StuckChecks::Uninstall();
}
