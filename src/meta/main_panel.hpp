#pragma once
// The header of the map scene: the heart counter with its countdown, the
// heart refill button (shown while hearts are missing; it opens
// AddHeartPanel), the bottom banner, the map music, and the test actions
// (group gm_Level, shown only when the configuration flag "ActiveLevelGM" is
// set). The header is fitted to the device's safe area.
#include <string>

#include "src/core/event_behaviour.hpp"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class MainPanel : public EventBehaviour {
public:
    static constexpr const char* ActiveLevelGM = "ActiveLevelGM";

    engine::Ref<engine::ui::Text> txt_heart_num;
    engine::Ref<engine::ui::Text> txt_heart_time;
    engine::Ref<engine::ui::Button> brn_ad_heart;
    engine::Ref<engine::ui::RectTransform> trans_header;
    engine::Ref<engine::GameObject> gm_Level;

    void Start() override;
    void Update() override;

    // Test actions: move the frontier past the level table (or ten times
    // past it), save, and offer a reload of the map through the exit dialog.
    void AddLevel();
    void AddLevel10();
    void ShowAd();
    void LogEvent1();
    void LogEvent2();

private:
    int shownHearts_ = -1;
    std::string shownTime_;
};
