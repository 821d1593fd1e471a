#pragma once
// Static slots through which every part of the game reaches the framework's
// components. Written once at start-up by GameEntry; the slots do not own
// anything (the components live on the persistent entry object). A component
// that is not registered leaves its slot empty.
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class Camera;
}
class BaseComponent;
class DataNodeComponent;
class EventComponent;
class SoundComponent;
class ConfigComponent;
class SettingComponent;
class ZelConfigComponent;
class PlatformComponentBase;
class FrameworkComponent;
class ResourceComponent;
class WebRequestComponent;

class GameEntryBase : public engine::Behaviour {
public:
    static BaseComponent* Base;
    static DataNodeComponent* DataNode;
    static FrameworkComponent* DataTable;
    static FrameworkComponent* Debugger;
    static FrameworkComponent* Download;
    static FrameworkComponent* Entity;
    static EventComponent* Event;
    static FrameworkComponent* Fsm;
    static FrameworkComponent* Localization;
    static FrameworkComponent* Network;
    static FrameworkComponent* ObjectPool;
    static FrameworkComponent* Procedure;
    static ResourceComponent* Resource;
    static FrameworkComponent* Scene;
    static SettingComponent* Setting;
    static SoundComponent* Sound;
    static FrameworkComponent* UI;
    static WebRequestComponent* WebRequest;
    static ConfigComponent* Config;
    static PlatformComponentBase* Platform;
    static ZelConfigComponent* ZelConfig;
    static engine::Camera* UICamera;
    static engine::Camera* MainCamera;
    static FrameworkComponent* CanvasScaler;

    // The scene that builds the framework (the application registers it
    // under this name); a restart loads it.
    static constexpr const char* kStartScene = "0.start";
    // Shutdown kinds of the framework.
    enum class ShutdownType { None = 0, Restart = 1, Quit = 2 };
    // Restart and Quit first drop the UI caches (the sprites and sprite
    // lists loaded by path; textures stay with the texture cache, whose ids
    // the text caches still hold). Then the framework shuts down: the
    // settings store is saved, the log hook removed (closing the local log
    // file) and the slots emptied. Restart then destroys every object that
    // survives scene loads and loads the start-up scene, which builds the
    // framework anew; Quit quits the application (every quit handler runs
    // first, while the components are still published); None stops there.
    static void Shutdown(ShutdownType shutdownType);
    // Sets the framework localization's language and reloads its "Default"
    // dictionary (ZelConfigComponent::LoadDictionary). The game's own
    // language handling is separate and does not call this.
    static void SetLanguage(const std::string& language);

    // Empties every slot (tests, restart).
    static void ClearSlots();

    // The framework shuts down (kind None) with the entry object.
    void OnDestroy() override;
};
