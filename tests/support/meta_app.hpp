#pragma once
// The whole program booted in-process for the meta-game tests, as
// `hexpop --headless` boots it: resource roots, framework, scenes, a
// 540x960 screen, fixed 1/60 s frames. Input goes in through engine::Input,
// so clicks pass the UI event system like a player's. Every trace line is
// kept. A clock for the heart timer is injected (Unix seconds: `clock0`
// plus the game time).
//
// Statics of the engine and the game live for the process: ResetProcessState
// puts back what a launch changes (test_meta calls it before every test), and
// tests that launch the game twice (a restart) run each launch in a forked
// child (Launch).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include <SDL_keycode.h>

#include "engine/input/back_key.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/storage/store_file.hpp"
#include "engine/ui/localization.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/zel_dictionary_data.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/meta/player_data.hpp"
#include "src/core/tools.hpp"

namespace metatest {

// An empty data directory for the current test, removed when the test
// process exits (after every MetaApp, whose last save may land in it).
inline std::filesystem::path FreshDir(std::string_view tag) {
    struct Made {
        std::vector<std::filesystem::path> dirs;
        ~Made() {
            std::error_code ec;
            for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
        }
    };
    static Made made;
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');  // a parameterised test's "Name/Case"
    auto dir = std::filesystem::temp_directory_path() /
               ("hexpop_meta_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" + test);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    made.dirs.push_back(dir);
    return dir;
}

// The process-wide state a launch of the game, or a test of its parts,
// leaves behind: the interface language, the framework's entry points and
// platform, the player record and the chosen stage, the stage table and the
// tiles, the stores, the object templates and the input. Called with no
// Runtime alive.
inline void ResetProcessState() {
    engine::ui::Localization::Reset();
    GameEntry::ResetStatics();
    GameService::ResetForTests();
    PlayerDataManager::ResetForTests();
    ZelDictionaryData::ResetInstance();
    engine::StoreFile::ResetSaveFailures();
    LevelManager::ReleaseLevelData();
    TileCenter::Release();
    engine::Resources::ClearPrefabs();
    engine::Input::Reset();
    engine::BackKey::Reset();
    GlobalData::maxStage = GlobalData::maxLevel = 0;
    GlobalData::is_unlock_new_level = false;
    GlobalData::frontierAtStart.reset();
    GlobalData::Clear();
    GlobalData::set_level(1);
    GlobalData::set_sub_level(1);
    Tools::clockOverride = nullptr;
}

class MetaApp {
public:
    static constexpr int64_t kClock0 = 1'800'000'000;

    explicit MetaApp(const std::filesystem::path& dataDir, std::string scene = "0.start", int width = 540,
                     int height = 960, int64_t clock0 = kClock0)
        : clock0_(clock0) {
        // The placeholder advert views, as `hexpop --headless` shows them.
        PlatformInterface::views = PlatformInterface::Views::Placeholders;
        engine::Trace::SetSink([this](const std::string& line) { trace.push_back(line); });
        Tools::clockOverride = [this] { return clock0_ + static_cast<int64_t>(rt_->gameTime()); };
        rt_ = std::make_unique<engine::Runtime>();
        engine::Screen::SetResolution(width, height);
        engine::Input::Reset();
        AppOptions opt;
        opt.dataDir = dataDir;
        opt.firstScene = std::move(scene);
        AppBootstrap::Install(opt);
        // The back key as the runners hand it out: after the frame's input.
        rt_->AddHook(engine::HookSlot::RunnerInput, [](float, float) {
            engine::Input::BeginFrame();
            engine::BackKey::DispatchFrame();
        });
    }
    ~MetaApp() {
        rt_->Quit();
        rt_.reset();
        Tools::clockOverride = nullptr;
        engine::Trace::SetSink(nullptr);
    }
    engine::Runtime& rt() { return *rt_; }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt_->Frame(1.0 / 60);
    }
    // Runs frames until `cond` holds (checked after each frame); false after maxFrames.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames();
            if (cond()) return true;
        }
        return false;
    }
    // Waits for the player record and the platform, as the loading screen does.
    bool WaitForRecord() {
        return RunUntil([] { return GlobalData::pData && GameEntry::InitSDKFinished; }, 120);
    }
    // Opens `scene` straight away (the record must be loaded) and lets it start.
    void Open(const std::string& scene, int frames = 3) {
        rt_->LoadScene(scene);
        Frames(frames);
    }
    static PlayerData& Record() { return *GlobalData::pData; }
    // Closes the simulated advert's view (the player watched it), which
    // delivers its reward; false when none is showing.
    bool CloseAdvert(int waitFrames = 10) {
        Frames(waitFrames);
        bool closed = GameEntry::Platform && GameEntry::Platform->Implementation()->PressVideoClose();
        Frames(2);
        return closed;
    }
    // The active object whose name is `nameOrPath`, or whose path from its root
    // ends in it ("SurePanel/trans_root/btn_ok"); the topmost (last drawn) wins.
    static engine::GameObject* Find(std::string_view nameOrPath) {
        engine::GameObject* found = nullptr;
        auto& rt = engine::Runtime::Current();
        for (engine::Scene* s : {&rt.persistentScene(), &rt.activeScene()})
            for (engine::GameObject* root : s->GetRootGameObjects()) Walk(root, "", nameOrPath, found);
        return found;
    }
    // Screen centre of a UI object (pixels, bottom-left origin).
    static engine::Vec2 CentreOf(engine::GameObject* go) {
        engine::ui::UiRenderer::UpdateLayout();  // as drawing and raycasting do
        engine::Vec2 c[4];
        engine::ui::RectOf(go)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // Taps the centre of the active object named so (down in one frame, up in
    // the next); false when there is none.
    bool Click(std::string_view nameOrPath) {
        engine::GameObject* go = Find(nameOrPath);
        if (!go || !engine::ui::RectOf(go)) return false;
        Tap(CentreOf(go));
        return true;
    }
    // Waits (up to maxFrames) for an active, interactable button of that name, then taps it.
    bool ClickWhenReady(std::string_view nameOrPath, int maxFrames = 600) {
        bool ok = RunUntil(
            [&] {
                engine::GameObject* go = Find(nameOrPath);
                auto* b = go ? go->GetComponent<engine::ui::Button>() : nullptr;
                return go && (!b || b->IsInteractable());
            },
            maxFrames);
        return ok && Click(nameOrPath);
    }
    // A press of the back key (Esc), then a frame to let it act.
    void Back() {
        engine::Input::KeyDown(SDLK_ESCAPE);
        Frames();
        engine::Input::KeyUp(SDLK_ESCAPE);
        Frames();
    }
    void Tap(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        Frames();
        engine::Input::PointerUp(p);
        Frames();
    }
    static std::string TextOf(std::string_view nameOrPath) {
        engine::GameObject* go = Find(nameOrPath);
        auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    // Trace lines containing every one of the fragments.
    std::vector<std::string> Lines(std::initializer_list<std::string_view> fragments) const {
        std::vector<std::string> out;
        for (const std::string& l : trace) {
            bool all = true;
            for (std::string_view f : fragments) all = all && l.find(f) != std::string::npos;
            if (all) out.push_back(l);
        }
        return out;
    }
    size_t Count(std::initializer_list<std::string_view> fragments) const { return Lines(fragments).size(); }

    std::vector<std::string> trace;

private:
    static void Walk(engine::GameObject* go, const std::string& prefix, std::string_view want,
                     engine::GameObject*& found) {
        if (!go->activeSelf() || go->IsDying()) return;
        std::string path = prefix.empty() ? go->name : prefix + "/" + go->name;
        if (go->name == want || path == want ||
            (path.size() > want.size() && path.compare(path.size() - want.size(), want.size(), want) == 0 &&
             path[path.size() - want.size() - 1] == '/'))
            found = go;
        engine::Transform& t = go->transform();
        for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), path, want, found);
    }
    int64_t clock0_;
    std::unique_ptr<engine::Runtime> rt_;
};

// Runs `launch` in a forked child (a fresh launch of the game: the parent
// never boots one) and returns true when it passed. The child's gtest
// failures are printed by the child.
inline bool Launch(const std::function<void()>& launch) {
    std::fflush(stdout);
    pid_t pid = ::fork();
    if (pid == 0) {
        launch();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace metatest
