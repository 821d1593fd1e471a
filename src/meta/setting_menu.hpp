#pragma once
// Builds the settings menu of a scene under `canvas`: the gear at the top
// right of the safe area and, below it, the column of entries. The map's menu
// has the language button and quit; the level's has home instead of quit.
namespace engine {
class Transform;
}
class SettingPanel;

struct SettingMenu {
    enum class Kind { Map, Level };
    static SettingPanel* Build(engine::Transform* canvas, Kind kind);
};
