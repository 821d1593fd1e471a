#pragma once
// Builds the settings menu of a scene under `canvas`: the gear at the top
// right of the safe area and, below it, the column of entries, each a label
// and its icon (and switch). The map's menu has the language button, the
// level editor and quit; the level's has home instead of quit.
namespace engine {
class Transform;
}
class SettingPanel;

struct SettingMenu {
    enum class Kind { Map, Level };
    // The column of entries (canvas units): each entry with its translated
    // label on the left. Its right edge stands kColumnRight in from the safe area's.
    static constexpr float kColumnWidth = 760, kColumnRight = 30;
    static SettingPanel* Build(engine::Transform* canvas, Kind kind);
};
