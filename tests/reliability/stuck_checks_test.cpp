// The game's stuck checks for unattended runs: what counts as stuck, and
// what does not (a panel closed and opened again, a lock that gives way).
#include <gtest/gtest.h>

#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/watchdog.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/meta/i_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/reliability/stuck_checks.hpp"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;

struct StillPanel : Behaviour, IPanel {
    void Show(const std::any&) override {}
};

class StuckChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::RegisterPrefab("panel/MsgPanel", [](Transform* parent) {
            auto* go = ui::CreateUiObject("MsgPanel", parent);
            go->AddComponent<StillPanel>();
            return go;
        });
        rt.RegisterScene("a", [](Scene&) { ui::CreateCanvas("Canvas"); });
        rt.LoadScene("a");
        UIManager::Create();
        StuckChecks::Install(dog);
    }
    void TearDown() override {
        StuckChecks::Uninstall();
        GameEntryBase::Platform = nullptr;
        Resources::ClearPrefabs();
    }
    // Frames for `seconds` of game time; the seconds run when a check failed first.
    std::optional<double> Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            rt.Frame(kDt);
            if (!dog.AfterFrame()) return static_cast<double>(i + 1) / 60;
        }
        return std::nullopt;
    }
    Runtime rt;
    Watchdog dog{0};
};
}  // namespace

TEST_F(StuckChecksTest, APanelOpenTooLongIsStuckOneReopenedStartsAfresh) {
    UIManager::Show(PanelKey::MsgPanel, std::string("hello"));
    EXPECT_FALSE(Run(120));
    UIManager::Hide(PanelKey::MsgPanel);
    EXPECT_FALSE(Run(1));
    UIManager::Show(PanelKey::MsgPanel, std::string("again"));
    EXPECT_FALSE(Run(StuckChecks::kPanelStuckSeconds - 1));
    std::optional<double> at = Run(5);
    ASSERT_TRUE(at);
    EXPECT_NE(dog.failure().find("panel: MsgPanel has been open for 180 s"), std::string::npos) << dog.failure();
}

TEST_F(StuckChecksTest, AnAdvertRefusedPastTheForcedUnlockIsAStuckLock) {
    auto* bridge = GameObject::Create("GameFramework")->AddComponent<PlatformComponentBase>();
    GameEntryBase::Platform = bridge;
    rt.Frame(kDt);
    bridge->mIsShowingAd = true;
    bridge->mShowAdTime = PlatformComponentBase::NowMillis();
    EXPECT_FALSE(Run(10));
    ++bridge->mRefusedByLock;  // refused while the lock is young: as it should be
    EXPECT_FALSE(Run(25));
    ++bridge->mRefusedByLock;  // 35 s held, forced unlock at 30 s: refused all the same
    EXPECT_TRUE(Run(1));
    EXPECT_NE(dog.failure().find("advert lock: a full-screen advert was refused with the lock held for 35"),
              std::string::npos)
        << dog.failure();
}
