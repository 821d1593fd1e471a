#pragma once
// The settings menu of the map and level scenes: a gear that opens a column
// of entries — language, music, sound effects, vibration, the colour symbols,
// the landing preview, back to the map, quit (language, home and quit may be
// absent in a scene's menu). The
// switches start from the player record (without running their handlers);
// a change is stored in the record (saved with its next save), applied to
// the audio and copied into GameService. Quit asks with a tip dialog; home
// opens the exit dialog for "1.main".
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Toggle;
}  // namespace ui
}  // namespace engine

class SettingPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> btn_setting;
    engine::Ref<engine::GameObject> setting_root;
    engine::Ref<engine::ui::Button> btn_language;
    engine::Ref<engine::ui::Toggle> tog_bgm;       // music
    engine::Ref<engine::ui::Toggle> tog_music;     // sound effects
    engine::Ref<engine::ui::Toggle> tog_zhendong;  // vibration
    engine::Ref<engine::ui::Toggle> tog_symbols;   // a symbol on every coloured ball (PlayerData::ColorSymbolsOn)
    engine::Ref<engine::ui::Toggle> tog_preview;   // the landing preview (PlayerData::LandingPreviewOn)
    engine::Ref<engine::ui::Button> btn_home;
    engine::Ref<engine::ui::Button> btn_quit;
    engine::Ref<engine::ui::Button> btn_editor;  // the map's: opens the level editor
    engine::Ref<engine::ui::Button> btn_mask;
    engine::Ref<engine::GameObject> trans_cl;  // the gear
    float animTimeScale = 2.0f;
    // The part of the menu kept to the device's safe area (the gear and the
    // column); may be empty.
    engine::Ref<engine::ui::RectTransform> safe_area;

    void Start() override;
    void ShiftBtns();
    void OnQuit();
    void OnHome();
    bool isOpen() const { return open_; }

private:
    void CopyToService();
    bool open_ = false;
};
