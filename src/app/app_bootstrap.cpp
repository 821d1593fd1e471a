#include "src/app/app_bootstrap.hpp"

#include "engine/app/runtime.hpp"
#include "engine/render/sprite.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/script_click.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/app_paths.hpp"
#include "src/framework/builtin/base_component.hpp"
#include "src/framework/builtin/config_component.hpp"
#include "src/framework/builtin/data_node_component.hpp"
#include "src/framework/builtin/event_component.hpp"
#include "src/framework/builtin/resource_component.hpp"
#include "src/framework/builtin/sound_component.hpp"
#include "src/framework/builtin_data_component.hpp"
#include "src/framework/builtin_data_component_game.hpp"
#include "src/framework/framework_dictionary.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_player_data.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/setting_component.hpp"
#include "src/bot/bot_player.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/editor/editor_scene.hpp"
#include "src/editor/editor_session.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/hud/result_panel_templates.hpp"
#include "src/meta/loading_scene.hpp"
#include "src/meta/map_scene.hpp"
#include "src/meta/pad_navigation.hpp"
#include "src/meta/meta_templates.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/meta/replay_scene.hpp"
#include "src/meta/showcase_scene.hpp"
#include "src/meta/store_notice.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/tile_templates.hpp"
#include "src/shooter/shooter_script.hpp"
#include "src/meta/ui_manager.hpp"

namespace {
// A scene other than the start-up scene opened first (--scene): the framework
// object is made, and the scene is built again once the player record is
// loaded and the platform has started, as it would be when reached by play.
engine::Routine LoadWhenReady(std::string scene) {
    co_await engine::WaitUntil([] { return GlobalData::pData != nullptr; });
    if (GameEntry::Platform) GameEntry::Platform->InitSdk(0);
    co_await engine::WaitUntil([] { return GameEntry::InitSDKFinished; });
    engine::Runtime::Current().LoadScene(scene);
}

bool NeedsFramework(const std::string& scene) {
    if (engine::GameObject::Find("GameFramework")) return false;
    AppBootstrap::CreateFrameworkObject();
    engine::StartGlobalRoutine(LoadWhenReady(scene));
    return true;
}
}  // namespace

void AppBootstrap::CreateFrameworkObject() {
    engine::ConstructionScope scope;  // every component registers before the entry starts
    auto* go = engine::GameObject::Create("GameFramework");
    go->AddComponent<BaseComponent>();
    go->AddComponent<DataNodeComponent>();
    go->AddComponent<ResourceComponent>();
    go->AddComponent<EventComponent>();
    go->AddComponent<SoundComponent>();
    go->AddComponent<ConfigComponent>();
    go->AddComponent<WebRequestComponent>();
    go->AddComponent<SettingComponent>();
    go->AddComponent<GamePlayerData>();  // saves the records and the settings store on pause
    go->AddComponent<FrameworkDictionary>();
    go->AddComponent<ZelConfigComponent>();
    go->AddComponent<BuiltinDataComponent>();
    go->AddComponent<BuiltinDataComponentGame>();
    go->AddComponent<PlatformComponent>();  // native messages are addressed to this object by its name
    go->AddComponent<GameEntry>();
    // The player record is loaded from start-up on and lives for the process.
    auto* players = engine::GameObject::Create("PlayerDataManager");
    players->AddComponent<PlayerDataManager>();
    engine::GameObject::DontDestroyOnLoad(players);
    UIManager::Create();    // persistent; opens the panels of every scene
    StoreNotice::Create();  // persistent; says once that a store could not be read
    // The d-pad and the arrows on every screen's controls.
    auto* pad = engine::GameObject::Create("PadNavigation");
    pad->AddComponent<PadNavigation>();
    engine::GameObject::DontDestroyOnLoad(pad);
}

std::vector<std::filesystem::path> AppBootstrap::AssetRoots(const std::filesystem::path& assetsOverride) {
    std::vector<std::filesystem::path> roots;
    if (!assetsOverride.empty()) roots.push_back(assetsOverride);
    // An installed game keeps its data in <prefix>/share/games/hexpop beside <prefix>/bin;
    // a build run from the tree uses the source and build directories.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path shared =
        ec ? std::filesystem::path() : exe.parent_path().parent_path() / "share" / "games" / "hexpop";
    if (!shared.empty() && std::filesystem::is_directory(shared / "gen_assets", ec)) {
        roots.push_back(shared / "assets");
        roots.push_back(shared / "gen_assets");
    } else {
        roots.emplace_back(HEXPOP_DEFAULT_ASSETS);
        roots.emplace_back(HEXPOP_DEFAULT_GEN_ASSETS);
    }
    return roots;
}

std::vector<std::string> AppBootstrap::SceneNames() {
    return {kStartScene,          MapScene::kName,    LevelScene::kName,
            ShowcaseScene::kName, ReplayScene::kName, EditorScene::kName};
}

bool AppBootstrap::Install(const AppOptions& options) {
    // The level data has its own reader; both search the same roots, so an
    // override or an installed copy serves the tiles, the table and the boards too.
    std::vector<std::filesystem::path> roots = AssetRoots(options.assetsOverride);
    LevelResources::SetRoots(roots);
    engine::Resources::SetRoots(std::move(roots));
    if (!options.dataDir.empty()) engine::AppPaths::SetDataDir(options.dataDir);
    engine::Random::Seed(options.seed);
    // Object templates of the tiles, the effects and the fly-aways.
    TileTemplates::RegisterAll();
    EffTemplates::RegisterAll();
    FallTemplates::RegisterAll();
    // The lines of a headless input script: the shooter's ("shoot", "swap") and "click".
    ShooterScript::Register();
    BotPlayer::RegisterCommands();  // a replay of the bot's run quits where the bot did
    engine::ScriptClick::Register();
    MetaTemplates::RegisterAll();
    ResultPanelTemplates::RegisterAll();

    auto& rt = engine::Runtime::Current();
    // The start-up scene holds the framework's persistent entry object.
    rt.RegisterScene(kStartScene, [](engine::Scene& s) {
        CreateFrameworkObject();
        LoadingScene::Build(s);
    });
    // Leaving a play-test's level (to the map, or on to another stage) comes back to the editor.
    rt.RegisterScene(MapScene::kName, [](engine::Scene& s) {
        if (EditorSession::Get().PlayTestOver(false)) return EditorScene::Build(s);
        if (!NeedsFramework(MapScene::kName)) MapScene::Build(s);
    });
    rt.RegisterScene(EditorScene::kName, [](engine::Scene& s) {
        if (!NeedsFramework(EditorScene::kName)) EditorScene::Build(s);
    });
    // A still scene of the engine's pieces, for looking at rendering and text headless.
    rt.RegisterScene(ShowcaseScene::kName, [](engine::Scene& s) {
        CreateFrameworkObject();
        ShowcaseScene::Build(s);
    });
    // Random colours, falling bodies and effects, traced: for checking that seeded runs replay.
    rt.RegisterScene(ReplayScene::kName, [](engine::Scene& s) {
        CreateFrameworkObject();
        ReplayScene::Build(s);
    });
    // The level; the framework object normally comes with the start scene and persists.
    rt.RegisterScene(LevelScene::kName, [](engine::Scene& s) {
        if (EditorSession::Get().PlayTestOver(true)) return EditorScene::Build(s);
        if (!engine::GameObject::Find("GameFramework")) CreateFrameworkObject();
        LevelScene::Build(s);
    });
    // Big pictures of the scene left behind (a level's background) are freed
    // once the new scene is built, unless it shows them too.
    rt.AddSceneLoadedListener([](engine::Scene&) { engine::Sprite::ReleaseUnused(); });
    if (!rt.HasScene(options.firstScene)) return false;
    rt.LoadScene(options.firstScene);
    return true;
}
