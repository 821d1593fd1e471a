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
    static FrameworkComponent* Resource;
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

    // Shutdown kinds of the framework.
    enum class ShutdownType { None = 0, Restart = 1, Quit = 2 };
    static void Shutdown(ShutdownType shutdownType);
    static void SetLanguage(const std::string& language);

    // Empties every slot (tests, restart).
    static void ClearSlots();

    void OnDestroy() override;
};
