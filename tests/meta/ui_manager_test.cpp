/*
 * Checks a panel manager and a background controller by stepping a Runtime one fixed frame at a
 * time. A fixture registers a prefab whose probe component logs its payloads, and the panel tests
 * compare that log with the manager's registry and the objects under the canvas. Showing registers
 * a panel at the end of the frame while hiding acts on the registry at once, so the order of calls
 * and frames decides each result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/scene.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/meta/bg_control.hpp"
#include "src/meta/i_panel.hpp"
#include "src/meta/ui_manager.hpp"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;

// A panel that records what it was shown with.
struct ProbePanel : Behaviour, IPanel {
    // Static because the manager builds the panels itself and a closed one is gone before the test
    // looks; SetUp clears it so that no payload of an earlier test remains.
    static inline std::vector<int> shown;  // payloads in the order Show received them (-1: none)
    void Show(const std::any& obj) override {
        const int* v = PanelPayload<int>(obj);
        shown.push_back(v ? *v : -1);
    }
};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProbePanel::shown.clear();
        Resources::RegisterPrefab("panel/SurePanel", [](Transform* parent) {
            auto* go = ui::CreateUiObject("SurePanel", parent);
            go->AddComponent<ProbePanel>();
            return go;
        });
        rt.RegisterScene("a", [](Scene&) { ui::CreateCanvas("Canvas"); });
        rt.RegisterScene("b", [](Scene&) { ui::CreateCanvas("Canvas"); });
        rt.LoadScene("a");
        UIManager::Create();
    }
    // Prefabs are registered statically, so they would outlast this fixture's Runtime.
    void TearDown() override { Resources::ClearPrefabs(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Frame(kDt);
    }
    // Counts panels by object name among the canvas's direct children; one being destroyed can
    // still be a child, so dying ones are left out. The scene must have a canvas.
    int Instances() {
        int n = 0;
        Transform& canvas = GameObject::Find("Canvas")->transform();
        for (int i = 0; i < canvas.childCount(); ++i)
            n += canvas.GetChild(i)->gameObject()->name == "SurePanel" && !canvas.GetChild(i)->gameObject()->IsDying();
        return n;
    }
    Runtime rt;
};
}  // namespace

TEST_F(UIManagerTest, OneDialogPerKeyAndReopeningAfterHide) {
    UIManager::Show(PanelKey::SurePanel, 1);
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::SurePanel));  // registered at the end of the frame
    Frame();
    EXPECT_TRUE(UIManager::IsOpen(PanelKey::SurePanel));
    UIManager::Show(PanelKey::SurePanel, 2);  // already open: dropped
    Frame(2);
    EXPECT_EQ(ProbePanel::shown, std::vector<int>{1});
    EXPECT_EQ(Instances(), 1);

    UIManager::Hide(PanelKey::SurePanel);
    UIManager::Hide(PanelKey::SurePanel);  // not registered any more: nothing
    UIManager::Show(PanelKey::SurePanel, 3);
    Frame();
    EXPECT_EQ(ProbePanel::shown, (std::vector<int>{1, 3}));
    EXPECT_EQ(Instances(), 1);

    UIManager::Show(PanelKey::ExitPanel, std::string("1.main"));  // no template: nothing opens
    Frame();
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::ExitPanel));
}

TEST_F(UIManagerTest, TwoRequestsInOneFrameBuildTwoAndRegisterTheLater) {
    UIManager::Show(PanelKey::SurePanel, 1);
    // The first request is not registered until the frame ends, so this one still finds the key
    // closed and is built too.
    UIManager::Show(PanelKey::SurePanel, 2);
    UIManager::Hide(PanelKey::SurePanel);  // nothing registered yet
    Frame();
    EXPECT_EQ(ProbePanel::shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(Instances(), 2);
    UIManager::Hide(PanelKey::SurePanel);
    Frame();
    EXPECT_EQ(Instances(), 1);  // the first one is nobody's to close
}

TEST_F(UIManagerTest, SceneChangeEmptiesTheRegistryAndAWindowlessSceneOpensNothing) {
    UIManager::Show(PanelKey::SurePanel, 1);
    Frame();
    rt.LoadScene("b");
    Frame();
    EXPECT_TRUE(UIManager::self->dic.empty());
    UIManager::Show(PanelKey::SurePanel, 2);
    Frame();
    // Payload 2 arrives because the key was cleared with scene a; a stale entry would have dropped
    // the request as already open.
    EXPECT_EQ(ProbePanel::shown, (std::vector<int>{1, 2}));

    rt.RegisterScene("bare", [](Scene&) {});
    rt.LoadScene("bare");
    Frame();
    UIManager::Show(PanelKey::SurePanel, 3);  // no "Canvas": stays unopened
    Frame();
    EXPECT_FALSE(UIManager::IsOpen(PanelKey::SurePanel));
}

// The expected values fit max(0, (40 - 11.25 / aspect) / 2) with aspect as width over height: 1080
// / 1920 = 0.5625 gives (40 - 20) / 2 = 10, and 0.2 gives a negative value that is cut to 0.
TEST(BGControlTest, OffsetFollowsTheAspect) {
    EXPECT_FLOAT_EQ(BGControl::OffsetFor(1080.0f / 1920.0f), 10.0f);
    EXPECT_FLOAT_EQ(BGControl::OffsetFor(1080.0f / 2520.0f), 0.5f * (40 - 26.25f));
    EXPECT_FLOAT_EQ(BGControl::OffsetFor(11.25f / 40.0f), 0.0f);
    EXPECT_FLOAT_EQ(BGControl::OffsetFor(0.2f), 0.0f);  // never below 0
}

TEST(BGControlTest, ScrollsInWithTheBoardAndSendsMeteors) {
    Runtime rt;
    Resources::SetRoots({HEXPOP_GEN_ASSETS});
    EffTemplates::RegisterAll();
    Screen::SetResolution(1080, 1920);
    GlobalData::set_level(7);
    const size_t texturesBefore = TextureCache::liveCount();
    BGControl* bg = BGControl::Create();
    rt.Frame(kDt);
    EXPECT_FLOAT_EQ(bg->transform().localPosition().y, 10.0f);
    EXPECT_EQ(bg->bg_spr->sprite->name, bg->sbgs[1]);  // (7 - 1) mod 5
    EXPECT_FALSE(bg->bg_spr->sprite->missing);
    EXPECT_NEAR(bg->bg_spr->sprite->size().y * bg->bg_spr->transform().localScale().y, BGControl::kPictureHeight, 1e-3);
    EXPECT_EQ(TextureCache::liveCount(), texturesBefore + 1);  // its own picture, not all five

    Eventcenter::Triggle(EventKey::INITMAP, std::any(0.6f));
    // The event acts at once: a 0.6 s opening move drops the background 3 units, and it climbs
    // back over those 0.6 s.
    EXPECT_NEAR(bg->transform().position().y, 10.0f - 3.0f, 1e-4);
    for (int i = 0; i < 18; ++i) rt.Frame(kDt);  // 0.3 s: half way, linearly
    EXPECT_NEAR(bg->transform().position().y, 10.0f - 1.5f, 0.06);
    for (int i = 0; i < 30; ++i) rt.Frame(kDt);
    EXPECT_NEAR(bg->transform().position().y, 10.0f, 1e-4);

    // The first meteor comes 5 to 9 s in; each lives 5 s, and the next starts 7 s after.
    int firstSeen = -1, meteors = 0;
    bool was = false;
    for (int f = 0; f < 60 * 40; ++f) {
        rt.Frame(kDt);
        bool now = GameObject::Find("eff_流星") != nullptr;
        if (now && !was) {
            ++meteors;
            if (firstSeen < 0) firstSeen = f;
        }
        was = now;
    }
    // 49 frames ran before this loop, so a meteor 5 s in shows at about f = 251.
    EXPECT_GE(firstSeen, 5 * 60 - 50);
    EXPECT_LE(firstSeen, 9 * 60 + 2);
    // The earliest starts are 5, 17 and 29 s; a fourth would need 41 s, but the loop ends about
    // 40.8 s in.
    EXPECT_GE(meteors, 2);
    EXPECT_LE(meteors, 3);  // at least 12 s from one meteor's start to the next
}
