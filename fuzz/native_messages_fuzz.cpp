// Messages from the native side, as the native interface delivers them:
// posted to NativeMessageQueue and handed once a frame to the bridge object
// of the game's own framework (PlatformMessages and the bridge's message
// operations: advert answers, remote configuration, callbacks, login, ...),
// interleaved with the game's own advert requests so answers meet pending
// callbacks and the advert lock. A fresh framework per input.
//
// Input: one line per step.
//   Method<TAB>text        a message to "GameFramework"
//   @object<TAB>Method<TAB>text   a message to another object name
//   >ad TYPE PLACEMENT     the game shows an advert (ShowAd, with a callback)
//   >frames N              N frames (at most 120)
//   >clock SECONDS         the advert lock's clock moves on (at most 3600)
// Messages wait in the queue until the next frame, as on the device.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/preferences.hpp"
#include "fuzz/fuzz_support.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/core/level_resources.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/jni/native_message_queue.hpp"
#include "src/framework/net/check_net_service.hpp"
#include "src/framework/net/command_service.hpp"
#include "src/framework/net/net_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_dictionary_data.hpp"
#include "src/meta/player_data_manager.hpp"

namespace {
int64_t clockMs = 1'700'000'000'000;

void ResetStatics() {
    CheckNetService::ResetForTests();
    CommandService::ResetForTests();
    NetService::ResetForTests();
    GameEntry::ResetStatics();
    GameService::ResetForTests();
    PlayerDataManager::ResetForTests();
    ZelDictionaryData::ResetInstance();
    NativeMessageQueue::Clear();
}

void Step(engine::Runtime& rt, std::string_view line, int& answers) {
    if (line.empty()) return;
    if (line.front() == '>') {
        std::istringstream in{std::string(line.substr(1))};
        std::string op;
        in >> op;
        if (op == "ad") {
            int type = 0;
            std::string place;
            in >> type >> place;
            if (auto* bridge = engine::GameObject::Find("GameFramework")->GetComponent<PlatformComponent>())
                bridge->ShowAd(static_cast<AdsType>(type), place, [&answers](ZelModelBase*) { ++answers; });
        } else if (op == "frames") {
            int n = 0;
            in >> n;
            for (int i = 0; i < std::min(std::max(n, 0), 120); ++i) rt.Frame(1.0 / 60);
        } else if (op == "clock") {
            int s = 0;
            in >> s;
            clockMs += int64_t{std::min(std::max(s, 0), 3600)} * 1000;
        }
        return;
    }
    std::string object = "GameFramework";
    if (line.front() == '@') {
        size_t tab = line.find('\t');
        object = std::string(line.substr(1, tab == std::string_view::npos ? std::string_view::npos : tab - 1));
        line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    }
    size_t tab = line.find('\t');
    std::string method(line.substr(0, tab));
    std::string text(tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1));
    NativeMessageQueue::Post({object, method, text});
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::QuietLogs();
        const std::vector<std::filesystem::path> roots = {HEXPOP_FUZZ_ASSETS};
        engine::Resources::SetRoots(roots);
        LevelResources::SetRoots(roots);
        PlatformComponentBase::clockMillis = [] { return clockMs; };
        return true;
    }();
    (void)once;
    fuzz::FreshDataDir();
    engine::Preferences::Reload();
    ResetStatics();
    clockMs = 1'700'000'000'000;
    int answers = 0;
    {
        engine::Runtime rt;
        AppBootstrap::CreateFrameworkObject();
        NativeMessageQueue::InstallPump();
        rt.Frame(1.0 / 60);  // the entry starts and publishes the components
        const std::string_view text = fuzz::Text(data, size);
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            Step(rt, text.substr(pos, end - pos), answers);
            pos = end + 1;
        }
        rt.Frame(1.0 / 60);  // delivers what is still queued
        rt.Frame(1.0 / 60);  // and what the simulated platform answered
    }
    ResetStatics();
    return 0;
}
