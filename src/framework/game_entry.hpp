#pragma once
// The application's entry behaviour on the persistent framework object: it
// publishes the components in their slots in a fixed order, installs the log
// hook, starts the once-a-second tick, fixes 60 frames per second and handles
// application pause and quit.
#include <functional>

#include "engine/routine/routine.hpp"
#include "src/framework/game_entry_base.hpp"

class PlatformComponent;
class BuiltinDataComponentGame;
class BuiltinDataComponent;
class AnalyticsBase;

class GameEntry : public GameEntryBase {
public:
    static std::function<void(bool)> OnPauseAction;
    static std::function<void()> OnQuitAction;
    static bool HaveInitCustomComponents;
    static bool InitSDKFinished;

    static PlatformComponent* Platform;
    static ZelConfigComponent* ZelConfig;
    static BuiltinDataComponentGame* BuiltinDataGame;
    static BuiltinDataComponent* BuiltinData;
    static AnalyticsBase* Analytics;
    static engine::Camera* MapCamera;

    float currentOLTime = 0;  // seconds, advanced once a second
    float maxOLTime = 60;     // wrap limit of currentOLTime

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void TimeRepeat();

    static void InitBuiltinComponents();
    static void InitCustomComponents();
    // Binds the log gate, the crash reporter and the tutorial-step report to
    // the published configuration and bridge.
    static void BindPlatformHooks();
    static void ResetStatics();

private:
    engine::Routine Tick();
};
