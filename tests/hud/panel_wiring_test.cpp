// A panel checks the fields its template wires when it is shown: a template
// that misses one stops an assert-enabled build there, instead of showing a
// panel without its button; the release build shows it as before and logs
// the missing field once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/button.hpp"
#include "src/hud/failed_panel.hpp"
#include "src/meta/ui_manager.hpp"
#include "tests/support/meta_app.hpp"

class PanelWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<metatest::MetaApp>(metatest::FreshDir("panel_wiring") / "data");
        ASSERT_TRUE(app->WaitForRecord());
    }
    // The failure panel as its template builds it, without its retry button.
    static FailedPanel* FailedPanelWithoutRetry() {
        engine::GameObject* go = engine::Resources::Instantiate(UIManager::TemplatePath(PanelKey::FailedPanel));
        FailedPanel* panel = go ? go->GetComponent<FailedPanel>() : nullptr;
        if (panel) panel->btn_back = {};
        return panel;
    }
    std::unique_ptr<metatest::MetaApp> app;
};

#if defined(HEXPOP_ASSERTS) && HEXPOP_ASSERTS
TEST_F(PanelWiringTest, AFailurePanelMissingAFieldOfItsTemplateStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FailedPanel* panel = FailedPanelWithoutRetry();
    ASSERT_NE(panel, nullptr);
    EXPECT_DEATH(panel->Show({}), "failed_panel\\.cpp:[0-9]+: assertion failed: btn_back");
}
#else
TEST_F(PanelWiringTest, AFailurePanelMissingAFieldOfItsTemplateIsShownAndLogged) {
    std::vector<std::string> errors;  // the failed assertions logged
    const int token = engine::Log::AddListener([&](std::string_view text, std::string_view, engine::LogType type) {
        if (type == engine::LogType::Error && text.find("assertion failed") != std::string_view::npos)
            errors.emplace_back(text);
    });
    FailedPanel* panel = FailedPanelWithoutRetry();
    ASSERT_NE(panel, nullptr);
    panel->Show({});
    engine::Log::RemoveListener(token);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assertion failed: btn_back"), std::string::npos) << errors[0];
    EXPECT_EQ(panel->btn_close->onClick.listenerCount(), 1u) << "the rest of the panel is wired as before";
}
#endif
