#include "src/framework/game_entry.hpp"

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene.hpp"
#include "src/framework/builtin/resource_component.hpp"
#include "src/framework/builtin/base_component.hpp"
#include "src/framework/builtin/config_component.hpp"
#include "src/framework/builtin/data_node_component.hpp"
#include "src/framework/builtin/event_component.hpp"
#include "src/framework/builtin/sound_component.hpp"
#include "src/framework/analytics_base.hpp"
#include "src/framework/builtin_data_component.hpp"
#include "src/framework/builtin_data_component_game.hpp"
#include "src/framework/framework_dictionary.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/framework_component.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_dictionary_data.hpp"
#include "src/framework/zel_time_utils.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_log_helper.hpp"

// These slots are null before Start and after a shutdown, and some are never filled, so code that
// may run at such times has to check them.
BaseComponent* GameEntryBase::Base = nullptr;
DataNodeComponent* GameEntryBase::DataNode = nullptr;
FrameworkComponent* GameEntryBase::DataTable = nullptr;
FrameworkComponent* GameEntryBase::Debugger = nullptr;
FrameworkComponent* GameEntryBase::Download = nullptr;
FrameworkComponent* GameEntryBase::Entity = nullptr;
EventComponent* GameEntryBase::Event = nullptr;
FrameworkComponent* GameEntryBase::Fsm = nullptr;
FrameworkComponent* GameEntryBase::Localization = nullptr;
FrameworkComponent* GameEntryBase::Network = nullptr;
FrameworkComponent* GameEntryBase::ObjectPool = nullptr;
FrameworkComponent* GameEntryBase::Procedure = nullptr;
ResourceComponent* GameEntryBase::Resource = nullptr;
FrameworkComponent* GameEntryBase::Scene = nullptr;
SettingComponent* GameEntryBase::Setting = nullptr;
SoundComponent* GameEntryBase::Sound = nullptr;
FrameworkComponent* GameEntryBase::UI = nullptr;
WebRequestComponent* GameEntryBase::WebRequest = nullptr;
ConfigComponent* GameEntryBase::Config = nullptr;
PlatformComponentBase* GameEntryBase::Platform = nullptr;
ZelConfigComponent* GameEntryBase::ZelConfig = nullptr;
engine::Camera* GameEntryBase::UICamera = nullptr;
engine::Camera* GameEntryBase::MainCamera = nullptr;
FrameworkComponent* GameEntryBase::CanvasScaler = nullptr;

// Each of these holds one callback, so assigning a new one replaces the last.
std::function<void(bool)> GameEntry::OnPauseAction;
std::function<void()> GameEntry::OnQuitAction;
bool GameEntry::HaveInitCustomComponents = false;
bool GameEntry::InitSDKFinished = false;
PlatformComponent* GameEntry::Platform = nullptr;
ZelConfigComponent* GameEntry::ZelConfig = nullptr;
BuiltinDataComponentGame* GameEntry::BuiltinDataGame = nullptr;
BuiltinDataComponent* GameEntry::BuiltinData = nullptr;
AnalyticsBase* GameEntry::Analytics = nullptr;
engine::Camera* GameEntry::MapCamera = nullptr;

void GameEntryBase::ClearSlots() {
    Base = nullptr;
    DataNode = nullptr;
    DataTable = Debugger = Download = Entity = Fsm = Localization = Network = ObjectPool = Procedure = Scene = UI =
        CanvasScaler = nullptr;
    Resource = nullptr;
    WebRequest = nullptr;
    Event = nullptr;
    Setting = nullptr;
    Sound = nullptr;
    Config = nullptr;
    Platform = nullptr;
    ZelConfig = nullptr;
    UICamera = MainCamera = nullptr;
}

namespace {
// The entry whose start published the slots; only its end shuts them down
// (an entry of a framework that has already been shut down, or replaced by a
// restart, leaves the new one alone).
GameEntryBase* g_publisher = nullptr;

// The framework's own shutdown: the settings store reaches its file, the log
// hook goes (closing the local log file), and nothing is published any more.
void ShutdownFramework() {
    if (SettingComponent* s = FrameworkComponents::Get<SettingComponent>(); s && s->dirty()) s->Save();
    ZelLogHelper::Uninstall();
    ZelLogHelper::crashReporter = nullptr;
    ZelLogHelper::localWriterEnabled = nullptr;
    ZelDebug::gate = nullptr;
    ZelConfigComponent::platformPublished = nullptr;
    ZelConfigComponent::platformIsDebug = nullptr;
    GameEntryBase::ClearSlots();
    GameEntry::Platform = nullptr;
    GameEntry::ZelConfig = nullptr;
    GameEntry::BuiltinDataGame = nullptr;
    GameEntry::BuiltinData = nullptr;
    GameEntry::Analytics = nullptr;
    g_publisher = nullptr;
}
}  // namespace

void GameEntryBase::Shutdown(ShutdownType shutdownType) {
    const bool restart = shutdownType == ShutdownType::Restart, quit = shutdownType == ShutdownType::Quit;
    if (restart || quit) engine::Sprite::ClearCache();
    if (quit && engine::Runtime::HasCurrent()) engine::Runtime::Current().Quit();
    ShutdownFramework();
    if (!restart || !engine::Runtime::HasCurrent()) return;
    auto& rt = engine::Runtime::Current();
    // Everything that survives scene loads goes; the start-up scene builds the
    // framework and the persistent objects anew. The old components leave the
    // registry now, so the new entry publishes only its own even while the
    // old objects wait for the end of the frame to be destroyed.
    std::vector<engine::GameObject*> survivors = rt.persistentScene().GetRootGameObjects();
    FrameworkComponents::List().clear();
    if (rt.HasScene(kStartScene)) rt.LoadScene(kStartScene);
    else ZelDebug::Error(std::string("Shutdown(Restart): no start-up scene '") + kStartScene + "' to load");
    for (engine::GameObject* go : survivors) engine::Object::Destroy(go);
}

void GameEntryBase::SetLanguage(const std::string& language) {
    // The slot has the general component type, so the cast finds the dictionary; a null slot gives
    // null and ends in the error below.
    auto* dict = dynamic_cast<FrameworkDictionary*>(Localization);
    if (!dict || !ZelConfig) {
        ZelDebug::Error("SetLanguage " + language + ": the framework localization or configuration is not published");
        return;
    }
    // Set before the load, so that the new language is already in place when the dictionary is
    // read.
    dict->language = language;
    ZelConfig->LoadDictionary("Default");
}

void GameEntryBase::OnDestroy() {
    // An entry that never reached Start, or was already shut down, does nothing here.
    if (g_publisher == this) ShutdownFramework();
}

// Resets the static state without saving settings or removing the log hook. Unlike
// ShutdownFramework, it also drops the pause and quit callbacks, the two flags and MapCamera.
void GameEntry::ResetStatics() {
    ClearSlots();
    g_publisher = nullptr;
    OnPauseAction = nullptr;
    OnQuitAction = nullptr;
    HaveInitCustomComponents = false;
    InitSDKFinished = false;
    Platform = nullptr;
    ZelConfig = nullptr;
    BuiltinDataGame = nullptr;
    BuiltinData = nullptr;
    Analytics = nullptr;
    MapCamera = nullptr;
    PlatformComponentBase::ResetStatics();
}

// Keeps the entry's object alive across scene loads, which the static slots and the ticker rely
// on.
void GameEntry::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void GameEntry::InitBuiltinComponents() {
    // The registry order of the framework; components this build does not
    // carry (data tables, debugger, downloads, entities, state machines,
    // network channels, object pools, procedures, UI forms) leave their
    // slots empty.
    Base = FrameworkComponents::Get<BaseComponent>();
    DataNode = FrameworkComponents::Get<DataNodeComponent>();
    Event = FrameworkComponents::Get<EventComponent>();
    Localization = FrameworkComponents::Get<FrameworkDictionary>();
    Resource = FrameworkComponents::Get<ResourceComponent>();
    Setting = FrameworkComponents::Get<SettingComponent>();
    Sound = FrameworkComponents::Get<SoundComponent>();
    WebRequest = FrameworkComponents::Get<WebRequestComponent>();
    Config = FrameworkComponents::Get<ConfigComponent>();
}

void GameEntry::InitCustomComponents() {
    ZelConfig = FrameworkComponents::Get<ZelConfigComponent>();
    // The hooks read the base slot while other code may use the one in GameEntry, so the same
    // pointer goes into both.
    GameEntryBase::ZelConfig = ZelConfig;
    Platform = FrameworkComponents::Get<PlatformComponent>();
    // The base slot holds the same object under its base type; the tutorial hook uses the
    // GameEntry slot and the other hooks use this one.
    GameEntryBase::Platform = Platform;
    BuiltinData = FrameworkComponents::Get<BuiltinDataComponent>();
    // Holds whichever camera is the main one at this moment; a later change is not followed here.
    MainCamera = engine::Camera::main();
    BuiltinDataGame = FrameworkComponents::Get<BuiltinDataComponentGame>();
    Analytics = AnalyticsBase::Create();
    // The hooks look up the slots each time they are called and capture nothing, so they notice
    // when a slot is cleared.
    BindPlatformHooks();
    HaveInitCustomComponents = true;
}

void GameEntry::BindPlatformHooks() {
    // Gated log lines need both the configuration and the bridge: before
    // InitCustomComponents has run nothing gated is written.
    ZelDebug::gate = [] {
        return GameEntryBase::ZelConfig && GameEntryBase::Platform &&
               (GameEntryBase::ZelConfig->CustomBool("ShowAllLog") || GameEntryBase::Platform->IsDebug);
    };
    ZelLogHelper::crashReporter = [](const std::string& name, const std::string& reason, const std::string& stack) {
        if (PlatformComponentBase* p = GameEntryBase::Platform) p->RecordCustomException(name, reason, stack);
    };
    // Read when the log hook is installed, which opens the local log file.
    ZelLogHelper::localWriterEnabled = [] {
        return GameEntryBase::ZelConfig && GameEntryBase::ZelConfig->IsLogLocalWriter();
    };
    ZelConfigComponent::platformPublished = [] { return GameEntryBase::Platform != nullptr; };
    ZelConfigComponent::platformIsDebug = [] { return GameEntryBase::Platform && GameEntryBase::Platform->IsDebug; };
}

void GameEntry::Start() {
    // Claimed before anything is published, so that this entry's OnDestroy will clean up whatever
    // the lines below set.
    g_publisher = this;
    InitBuiltinComponents();
    InitCustomComponents();
    // Must follow BindPlatformHooks: the local writer hook is read at installation, and if it were
    // not yet set the log file could not be chosen by the configuration.
    ZelLogHelper::LogMessageReceived();
    // The framework's own start-up reads the build records and the default dictionary.
    if (BuiltinData) {
        BuiltinData->InitBuildInfo();
        BuiltinData->InitDefaultDictionary();
    }
    StartCoroutine(Tick());
    if (DataNode) DataNode->SetData("play.needOffLine", true);
    auto& rt = engine::Runtime::Current();
    rt.targetFrameRate = 60;
    rt.multiTouchEnabled = false;
}

engine::Routine GameEntry::Tick() {
    // Has no exit of its own; it runs for as long as the coroutine is kept alive.
    for (;;) {
        TimeRepeat();
        co_await engine::WaitForSeconds{1.0f};
    }
}

void GameEntry::TimeRepeat() {
    currentOLTime += 1;
    // The limit itself is still reached before the wrap: with a maximum of 3 the counter goes 1,
    // 2, 3, 0, 1.
    if (currentOLTime > maxOLTime) currentOLTime = 0;
}

void GameEntry::OnApplicationPause(bool pause) {
    // Sound is paused or resumed before the callback, which therefore finds the audio already in
    // its new state.
    engine::AudioListener::SetPause(pause);
    if (OnPauseAction) OnPauseAction(pause);
}

void GameEntry::OnApplicationQuit() {
    if (OnQuitAction) OnQuitAction();
    // Nothing creates the key-value table unless the settings store brought
    // one: then there is no off-line time to keep, and nothing went wrong (an
    // error line here would file a crash report for every quit).
    if (ZelDictionaryData* table = ZelDictionaryData::Instance())
        table->SetValue("OffLineData", ZelTimeUtils::CurrentTime(true));
    else ZelDebug::Log("no key-value table: the off-line time is not stored");
}
