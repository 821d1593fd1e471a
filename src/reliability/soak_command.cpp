#include "src/reliability/soak_command.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/resource_meter.hpp"
#include "engine/platform/watchdog.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "src/bot/bot_player.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/simulated_ad_close_button.hpp"
#include "src/meta/add_heart_panel.hpp"
#include "src/meta/exit_panel.hpp"
#include "src/meta/loading_panel.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/map_scene.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/sub_level_item.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/level_scene.hpp"
#include "src/reliability/stuck_checks.hpp"

namespace {
using Clock = std::chrono::steady_clock;

// Game seconds between one stage's end (or the run's start) and the next
// stage's start beyond which the run has stopped playing: the loading
// screen, the map, its start dialog and a heart refill take a few.
constexpr double kSoakStageStartSeconds = 60;
// A drag of the map: frames from the press to the release, and its length
// as a share of the screen's height.
constexpr int kSoakDragFrames = 6;
constexpr float kSoakDragShare = 0.3f;

struct StageFigures {
    int index = 0, level = 0, sub = 0;
    std::string how;  // "won", "lost", "left"
    int64_t frames = 0;
    double medianMs = 0, p95Ms = 0, maxMs = 0;
    double rssPeakMb = 0, rssEndMb = 0, heapEndMb = 0;
    nlohmann::json bot;  // the bot's counts for the stage in progress (shots, score, ...)
};

double Mb(int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct SoakRun {
    SoakCommand::Options options;
    engine::Watchdog watchdog;
    std::vector<StageFigures> done;
    std::ofstream report;
    std::string scene;
    int64_t frames = 0;
    Clock::time_point lastFrame;
    bool haveLast = false;
    Clock::time_point started = Clock::now();
    // The stage in progress.
    bool inStage = false;
    engine::Ref<BotPlayer> bot;  // the stage's player
    StageFigures stage;
    std::vector<float> frameMs;
    int64_t rssPeak = 0;
    double stageStart = 0;
    int frontierRank = 0;
    // Out of a stage: since when (game time), and what the soak last found on
    // the map, for the watchdog's line.
    double waitingSince = 0;
    std::string mapSeen;
    // One input at a time: a press released, the back key let go, or a drag
    // moved to its end and released, before the next frame but one.
    enum class Held { None, Pointer, Back, Drag } held = Held::None;
    engine::Vec2 at;
    engine::Vec2 dragTo;
    int dragStep = 0;
    double nextAction = 0;  // game time of the earliest next decision
    explicit SoakRun(const SoakCommand::Options& o) : options(o), watchdog(o.hangSeconds) {}
};
std::unique_ptr<SoakRun> g_soak;

int FrontierRank() {
    const PlayerData* d = GlobalData::pData;
    return d ? d->unlock_level * 20 + d->unlock_sublevel : 0;
}

template <typename T>
T* FindInScenes() {
    engine::Runtime& rt = engine::Runtime::Current();
    for (engine::Scene* s : {&rt.activeScene(), &rt.persistentScene()})
        for (engine::GameObject* root : s->GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>()) return c;
    return nullptr;
}

template <typename T>
T* OpenPanel(PanelKey key) {
    engine::GameObject* go = UIManager::Get(key);
    return go ? go->GetComponent<T>() : nullptr;
}

// Whether `go` is `ancestor` or lies under it.
bool SoakWithin(engine::GameObject* go, const engine::GameObject* ancestor) {
    for (; go; go = go->transform().parent() ? go->transform().parent()->gameObject() : nullptr)
        if (go == ancestor) return true;
    return false;
}

// Where `go` is on the screen (pixels, from the lower left corner), false when it is no UI object.
bool SoakCentreOf(engine::GameObject* go, engine::Vec2& centre) {
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    engine::Vec2 c[4];
    rect->GetWorldCorners(c);
    centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    return true;
}

// The centre of a control a press there reaches, as a player's finger would;
// when there is none, `why` (if given) says what stands in the way.
bool Reachable(engine::GameObject* go, engine::Vec2& centre, std::string* why = nullptr) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!go) return fail("is not drawn");
    if (!go->activeInHierarchy()) return fail("is hidden");
    if (!SoakCentreOf(go, centre)) return fail("has no rectangle");
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(engine::Screen::width()) ||
        centre.y >= static_cast<float>(engine::Screen::height()))
        return fail(fmt::format("is off screen at ({:.0f}, {:.0f})", centre.x, centre.y));
    engine::GameObject* top = engine::ui::EventSystem::RaycastTop(centre);
    if (SoakWithin(top, go)) return true;
    return fail(fmt::format("is under {}", top ? top->name : std::string("nothing that takes a press")));
}

bool Press(SoakRun& r, engine::GameObject* go, std::string* why = nullptr) {
    engine::Vec2 c;
    if (!Reachable(go, c, why)) return false;
    engine::Input::PointerDown(c);
    r.at = c;
    r.held = SoakRun::Held::Pointer;
    return true;
}

bool Press(SoakRun& r, engine::ui::Button* b, std::string* why = nullptr) {
    if (b && !(b->enabled() && b->IsInteractable())) {
        if (why) *why = "is not interactable";
        return false;
    }
    return Press(r, b ? b->gameObject() : nullptr, why);
}

// A simulated advert on screen: its close button, as a player closes it.
bool CloseAdvert(SoakRun& r) {
    SimulatedAdCloseButton* close = FindInScenes<SimulatedAdCloseButton>();
    return close && Press(r, close->gameObject());
}

void Back(SoakRun& r) {
    engine::Input::KeyDown(SDLK_ESCAPE);
    r.held = SoakRun::Held::Back;
}

// The way out of a dialog a player takes: its close, back or OK button, or
// the back key when it has none a press reaches.
void ClosePanel(SoakRun& r, engine::GameObject* panel) {
    for (const char* name : {"btn_close", "btn_back", "btn_ok"})
        for (engine::ui::Button* b : panel->GetComponentsInChildren<engine::ui::Button>())
            if (b->gameObject()->name == name && Press(r, b)) return;
    Back(r);
}

// The open panel other than `except`, if any.
engine::GameObject* OtherPanel(std::optional<PanelKey> except = std::nullopt) {
    for (int k = 0; k < kPanelKeyCount; ++k)
        if (static_cast<PanelKey>(k) != except)
            if (engine::GameObject* go = UIManager::Get(static_cast<PanelKey>(k))) return go;
    return nullptr;
}

void StartStage(SoakRun& r, double now) {
    r.inStage = true;
    r.stage = {};
    r.stage.index = static_cast<int>(r.done.size()) + 1;
    r.stage.level = GlobalData::level();
    r.stage.sub = GlobalData::sub_level();
    r.frameMs.clear();
    r.rssPeak = 0;
    r.stageStart = now;
    r.frontierRank = FrontierRank();
    BotPlayer::Options b;
    b.skill = r.options.botSkill;
    b.seed = r.options.seed + static_cast<uint64_t>(r.stage.index);
    b.standalone = false;
    r.bot = BotPlayer::Install(b);
}

// Whether the stage's bot is still at it (a bot that gave up leaves the
// stage to the soak's own way out).
bool BotPlaying(const SoakRun& r) {
    const BotPlayer* bot = r.bot.Get();
    return bot && !bot->finished();
}

void EndStage(SoakRun& r) {
    r.inStage = false;
    StageFigures& s = r.stage;
    s.frames = static_cast<int64_t>(r.frameMs.size());
    if (!r.frameMs.empty()) {
        std::vector<float> sorted = r.frameMs;
        std::sort(sorted.begin(), sorted.end());
        s.medianMs = sorted[sorted.size() / 2];
        s.p95Ms = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        s.maxMs = sorted.back();
    }
    const engine::MemoryUse m = engine::ResourceMeter::Now();
    s.rssPeakMb = Mb(std::max(r.rssPeak, m.residentBytes));
    s.rssEndMb = Mb(m.residentBytes);
    s.heapEndMb = Mb(m.heapBytes);
    if (s.how.empty()) s.how = FrontierRank() > r.frontierRank ? "won" : "lost";
    if (BotPlayer* bot = r.bot.Get()) {
        // Its counts; the result is the soak's own (the bot may not have seen
        // the end: the map can come before its panel patience runs out).
        const nlohmann::json report = bot->Report();
        s.bot = nlohmann::json::object();
        for (const char* key :
             {"shots", "score", "swaps", "bounce_shots", "predicted", "board_matched", "think_seconds"})
            if (report.contains(key)) s.bot[key] = report[key];
        s.bot["gave_up"] = bot->finished() && report.value("result", "") == "timeout";
        engine::Object::Destroy(bot->gameObject());
    }
    r.bot.Reset();
    if (r.report.is_open())
        r.report << nlohmann::json{{"stage", s.index},           {"level", s.level},
                                   {"sub_level", s.sub},         {"result", s.how},
                                   {"frames", s.frames},         {"frame_ms_median", s.medianMs},
                                   {"frame_ms_p95", s.p95Ms},    {"frame_ms_max", s.maxMs},
                                   {"rss_peak_mb", s.rssPeakMb}, {"rss_end_mb", s.rssEndMb},
                                   {"heap_end_mb", s.heapEndMb}, {"bot", s.bot}}
                        .dump()
                 << "\n"
                 << std::flush;
    // The run keeps the figures its summary needs: the bot's counts are in
    // the report only, so that the soak's own record grows by a few numbers a stage.
    s.bot = nullptr;
    r.done.push_back(s);
}

// What a player does on the map: the start dialog of the frontier stage, its
// lucky bag and its start button (and the intro cards it leads to); the heart refill when no heart is left;
// any other dialog closed by its own button.
void OnMap(SoakRun& r, double now) {
    // An intro card (--intro-cards) covers the start dialog until it is closed.
    if (engine::GameObject* card = UIManager::Get(PanelKey::IntroCardPanel)) {
        if (now < r.nextAction) return;
        r.nextAction = now + 1;
        return ClosePanel(r, card);
    }
    if (SurePanel* p = OpenPanel<SurePanel>(PanelKey::SurePanel)) {
        // The start button; while the lucky bag hides it, the bag's button.
        if (!Press(r, p->btn_ok.Get())) Press(r, p->btn_ad.Get());
        r.mapSeen = "the start dialog is open";
        return;
    }
    if (AddHeartPanel* p = OpenPanel<AddHeartPanel>(PanelKey::AddHeartPanel)) {
        const bool full = GlobalData::pData && GlobalData::pData->heart_num >= 5;
        Press(r, full ? p->btn_close.Get() : p->btn_ad.Get());
        r.mapSeen =
            full ? "the heart refill is open with every heart" : "the heart refill is open, its advert asked for";
        return;
    }
    if (now < r.nextAction) return;
    r.nextAction = now + 1;
    if (engine::GameObject* other = OtherPanel()) return ClosePanel(r, other);
    // Nothing until the map has centred and played its unlock sequence (which
    // opens the start dialog itself); then the frontier's button, pressed as
    // a player presses it (and so kept by --record).
    MapPanel* map = MapPanel::self;
    if (!map) return;
    if (map->positioning.IsRunning()) {
        r.mapSeen = "the map is still centring or playing its unlock sequence";
        return;
    }
    SubLevelItem* frontier = nullptr;
    for (engine::GameObject* root : engine::Runtime::Current().activeScene().GetRootGameObjects())
        for (SubLevelItem* item : root->GetComponentsInChildren<SubLevelItem>())
            if (!frontier && item->IsFrontier()) frontier = item;
    std::string why;
    if (Press(r, frontier ? frontier->btn_self.Get() : nullptr, &why)) {
        r.mapSeen = "the frontier's button pressed";
        return;
    }
    r.mapSeen = "the frontier's button " + why;
    // Out of reach (off screen, under the header): the Play button, which
    // opens the frontier's start dialog too.
    engine::GameObject* start = map->StartBtn.Get();
    if (Press(r, start ? start->GetComponent<engine::ui::Button>() : nullptr, &why)) {
        r.mapSeen += ", Play pressed";
        return;
    }
    r.mapSeen += ", Play " + why;
    // Neither (Play hides at the map's lower end): the map scrolled towards
    // the frontier by a drag beside the road, as a finger scrolls it.
    const engine::ui::ScrollRect* view = map->scorll.Get();
    if (!view) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Above the view's middle: where the frontier's button is drawn, else
    // when its level is not below the level in the middle.
    engine::Vec2 at;
    const bool above =
        frontier && frontier->gameObject()->activeInHierarchy() && SoakCentreOf(frontier->gameObject(), at)
            ? at.y > h / 2
            : GlobalData::pData && GlobalData::pData->unlock_level > map->mCurIndex;
    const engine::Vec2 from{w * 0.12f, h * (above ? 0.5f + kSoakDragShare / 2 : 0.5f - kSoakDragShare / 2)};
    if (!SoakWithin(engine::ui::EventSystem::RaycastTop(from), view->gameObject())) {
        r.mapSeen += ", and the map cannot be dragged";
        return;
    }
    engine::Input::PointerDown(from);
    r.at = from;
    r.dragTo = {from.x, from.y + (above ? -h : h) * kSoakDragShare};
    r.dragStep = 0;
    r.held = SoakRun::Held::Drag;
    r.mapSeen += above ? ", the map dragged down" : ", the map dragged up";
}

// Once the bot has given up (or when it could not start): the stage's dialogs
// closed as they come, then out through the back key and the exit dialog.
void LeaveStage(SoakRun& r, double now) {
    const bool time = now - r.stageStart >= r.options.leaveAfterSeconds;
    if (ExitPanel* p = OpenPanel<ExitPanel>(PanelKey::ExitPanel); p && time) {
        if (Press(r, p->btn_ok.Get())) r.stage.how = "left";
        return;
    }
    if (now < r.nextAction) return;
    r.nextAction = now + 1;
    if (engine::GameObject* other = OtherPanel(time ? std::optional(PanelKey::ExitPanel) : std::nullopt))
        return ClosePanel(r, other);
    if (time) Back(r);
}

bool Between(SoakRun& r, std::string& why) {
    engine::Runtime& rt = engine::Runtime::Current();
    if (++r.frames % 10 == 0) r.rssPeak = std::max(r.rssPeak, engine::ResourceMeter::Now().residentBytes);
    if (!r.watchdog.AfterFrame()) {
        why = r.inStage ? fmt::format("soak: stuck in stage {} ({}-{}) after {} stage(s): {}", r.stage.index,
                                      r.stage.level, r.stage.sub, r.done.size(), r.watchdog.failure())
                        : fmt::format("soak: stuck between stages after {} stage(s): {}", r.done.size(),
                                      r.watchdog.failure());
        return false;
    }
    const double now = rt.gameTime();
    const std::string& scene = rt.activeScene().name();
    if (scene != r.scene) {
        if (r.inStage) {
            EndStage(r);
            r.waitingSince = now;
            r.mapSeen.clear();
        }
        r.scene = scene;
        if (static_cast<int>(r.done.size()) >= r.options.stages) {
            rt.Quit();
            return true;
        }
        if (scene == LevelScene::kName) StartStage(r, now);
    }
    // The previous input ends first: one thing at a time, as a finger does.
    if (r.held == SoakRun::Held::Pointer) {
        engine::Input::PointerUp(r.at);
        r.held = SoakRun::Held::None;
        return true;
    }
    if (r.held == SoakRun::Held::Back) {
        engine::Input::KeyUp(SDLK_ESCAPE);
        r.held = SoakRun::Held::None;
        return true;
    }
    if (r.held == SoakRun::Held::Drag) {
        const float t = static_cast<float>(++r.dragStep) / kSoakDragFrames;
        const engine::Vec2 p{r.at.x + (r.dragTo.x - r.at.x) * t, r.at.y + (r.dragTo.y - r.at.y) * t};
        if (r.dragStep < kSoakDragFrames) {
            engine::Input::PointerMove(p);
        } else {
            engine::Input::PointerUp(r.dragTo);
            r.held = SoakRun::Held::None;
        }
        return true;
    }
    if (CloseAdvert(r)) return true;
    if (scene == "0.start") {
        if (LoadingPanel* p = FindInScenes<LoadingPanel>()) Press(r, p->btn_start.Get());
    } else if (scene == MapScene::kName) {
        OnMap(r, now);
    } else if (scene == LevelScene::kName && !BotPlaying(r)) {
        LeaveStage(r, now);
    }
    return true;
}

// A frame's time is from the end of this hook to its next call: the frame
// alone, without the soak's own looking around.
bool SoakBetweenFrames(std::string& why) {
    SoakRun& r = *g_soak;
    const Clock::time_point t = Clock::now();
    if (r.haveLast && r.inStage) r.frameMs.push_back(std::chrono::duration<float, std::milli>(t - r.lastFrame).count());
    const bool go = Between(r, why);
    r.lastFrame = Clock::now();
    r.haveLast = true;
    return go;
}
}  // namespace

void SoakCommand::Install(const Options& options, engine::HeadlessOptions& headless) {
    g_soak = std::make_unique<SoakRun>(options);
    if (!options.report.empty()) g_soak->report.open(options.report);
    headless.frames = 0;  // until the last stage is over
    headless.betweenFrames = SoakBetweenFrames;
    StuckChecks::Install(g_soak->watchdog);
    g_soak->watchdog.AddCheck("stage start", [] {
        const SoakRun& r = *g_soak;
        const double waited = engine::Runtime::Current().gameTime() - r.waitingSince;
        if (r.inStage || waited < kSoakStageStartSeconds) return std::string();
        const PlayerData* d = GlobalData::pData;
        return fmt::format("no stage has started for {:.0f} s of game time (scene {}, frontier {}-{}): {}", waited,
                           r.scene, d ? d->unlock_level : 0, d ? d->unlock_sublevel : 0,
                           r.mapSeen.empty() ? std::string("nothing to press on the map") : r.mapSeen);
    });
    g_soak->watchdog.SetDescription([] {
        const SoakRun& r = *g_soak;
        return fmt::format("scene {}, stage {} ({}-{}), {} stage(s) done", r.scene, r.stage.index, r.stage.level,
                           r.stage.sub, r.done.size());
    });
}

bool SoakCommand::Complete() { return g_soak && static_cast<int>(g_soak->done.size()) >= g_soak->options.stages; }

std::string SoakCommand::Summary() {
    if (!g_soak) return {};
    const SoakRun& r = *g_soak;
    const auto& d = r.done;
    int won = 0, left = 0;
    for (const StageFigures& s : d) {
        won += s.how == "won";
        left += s.how == "left";
    }
    std::string line = fmt::format("soak: {} stage(s) ({} won, {} lost, {} left) in {:.0f} s", d.size(), won,
                                   static_cast<int>(d.size()) - won - left, left,
                                   std::chrono::duration<double>(Clock::now() - r.started).count());
    auto at = [&](size_t i) {
        const StageFigures& s = d[i];
        return fmt::format("; stage {} ({}-{}): peak RSS {:.1f} MB, heap {:.1f} MB, median frame {:.3f} ms", s.index,
                           s.level, s.sub, s.rssPeakMb, s.heapEndMb, s.medianMs);
    };
    if (d.empty()) return line;
    const size_t early = std::min<size_t>(100, d.size()) - 1;
    line += at(early);
    if (d.size() - 1 != early) line += at(d.size() - 1);
    // Means over the first and the last hundred stages (or tenth, in shorter runs).
    const size_t window = std::max<size_t>(1, std::min<size_t>(100, d.size() / 10));
    auto mean = [&](size_t from, double StageFigures::*field) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i) sum += d[i].*field;
        return sum / static_cast<double>(window);
    };
    line += fmt::format("; first {} vs last {}: heap {:.1f} -> {:.1f} MB, median frame {:.3f} -> {:.3f} ms", window,
                        window, mean(0, &StageFigures::heapEndMb), mean(d.size() - window, &StageFigures::heapEndMb),
                        mean(0, &StageFigures::medianMs), mean(d.size() - window, &StageFigures::medianMs));
    return line;
}

void SoakCommand::Reset() {
    g_soak.reset();
    StuckChecks::Uninstall();
}
