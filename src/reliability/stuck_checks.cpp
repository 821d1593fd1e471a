#include "src/reliability/stuck_checks.hpp"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <optional>

#include "engine/app/runtime.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/meta/panel_key.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/shooter/bullet_control.hpp"

namespace {

// A stage whose shooter does not take a shot while shots are left and the
// stage is not over: fine for a while (a ball in flight, the lucky bag, a
// panel over the board), stuck when it lasts.
std::string LevelStall(std::optional<double>& since) {
    const double now = engine::Runtime::Current().gameTime();
    BulletControl* shooter = BulletControl::Instance;
    const bool waiting = shooter && !GameService::Instance()->IsFinish && shooter->BallCount > 0 &&
                         !(shooter->canshoot && !shooter->awaiting_next);
    if (!waiting) {
        since.reset();
        return {};
    }
    if (!since) since = now;
    if (now - *since < StuckChecks::kLevelStallSeconds) return {};
    return fmt::format(
        "the stage has taken no shot for {:.0f} s of game time with {} ball(s) left and is not over "
        "(canshoot {}, awaiting the next ball {})",
        now - *since, shooter->BallCount, shooter->canshoot, shooter->awaiting_next);
}

// Since when each panel has been open (game time); a panel that closes and
// opens again starts afresh.
using OpenSince = std::array<std::optional<double>, kPanelKeyCount>;

std::string PanelOpenTooLong(OpenSince& since) {
    const double now = engine::Runtime::Current().gameTime();
    for (int k = 0; k < kPanelKeyCount; ++k) {
        if (!UIManager::IsOpen(static_cast<PanelKey>(k))) {
            since[k].reset();
            continue;
        }
        if (!since[k]) since[k] = now;
        if (now - *since[k] >= StuckChecks::kPanelStuckSeconds)
            return fmt::format("{} has been open for {:.0f} s of game time and nothing closes it",
                               PanelKeyName(static_cast<PanelKey>(k)), now - *since[k]);
    }
    return {};
}

// The lock refuses a full-screen advert while it is held, and must give way
// once it has been held for mUnlockShowTime: a refusal after that is a lock
// that nothing will ever release.
std::string AdvertLock(int64_t& refusalsSeen) {
    PlatformComponentBase* bridge = GameEntryBase::Platform;
    if (!bridge) return {};
    const int64_t refusals = bridge->mRefusedByLock;
    const bool refusedNow = refusals != refusalsSeen;
    refusalsSeen = refusals;
    if (!refusedNow || !bridge->mIsShowingAd) return {};
    const double held = static_cast<double>(PlatformComponentBase::NowMillis() - bridge->mShowAdTime) / 1000.0;
    if (held < bridge->mUnlockShowTime) return {};
    return fmt::format(
        "a full-screen advert was refused with the lock held for {:.1f} s (forced unlock after {:.0f} s)", held,
        bridge->mUnlockShowTime);
}

}  // namespace

void StuckChecks::Uninstall() { PlatformComponentBase::clockMillis = nullptr; }

void StuckChecks::Install(engine::Watchdog& dog) {
    PlatformComponentBase::clockMillis = [] {
        return 1'700'000'000'000 + static_cast<int64_t>(engine::Runtime::Current().realTime() * 1000);
    };
    auto stall = std::make_shared<std::optional<double>>();
    dog.AddCheck("level", [stall] { return LevelStall(*stall); });
    auto panels = std::make_shared<OpenSince>();
    dog.AddCheck("panel", [panels] { return PanelOpenTooLong(*panels); });
    auto refusals = std::make_shared<int64_t>(0);
    dog.AddCheck("advert lock", [refusals] { return AdvertLock(*refusals); });
    // Not a stall, but a fault no later input can mend either: the board
    // after a fall broke its rules (GamePlay::CheckBoard, on for these runs).
    GamePlay::checkBoards = true;
    dog.AddCheck("board", [] { return GamePlay::boardFault; });
}
