// The settings store's file (settings.json) read by SettingComponent, every
// value asked for as each kind the game asks for, the framework's key-value
// table inside it read as ZelDictionaryData does, then saved and read
// again: what was read must come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "fuzz/fuzz_support.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_dictionary_data.hpp"

namespace {
// The harness's own key, set to make the store write itself; whatever the
// input held under it is overwritten, so neither snapshot counts it.
constexpr const char* kMarker = "fuzz_marker";

nlohmann::json Snapshot(const SettingComponent& s) {
    nlohmann::json all = nlohmann::json::object();
    for (const std::string& name : s.GetAllSettingNames()) {
        nlohmann::json& v = all[name];
        v["bool"] = s.GetBool(name, false);
        v["int"] = s.GetInt(name, -7);
        v["float"] = s.GetFloat(name, -7.5f);
        v["text"] = s.GetString(name, "none");
        v["object"] = s.GetObjectJson(name).value_or(nullptr);
        // Objects as the game reads them: records of text (ZelDictionaryData
        // below). Not integer fields: nlohmann converts a JSON float into an
        // int without a range check, which no reader of ours relies on.
        v["texts"] = s.GetObject<std::vector<std::string>>(name).value_or(std::vector<std::string>{});
        v["map"] = s.GetObject<std::map<std::string, std::string>>(name).value_or(std::map<std::string, std::string>{});
    }
    all.erase(kMarker);
    return all;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = (fuzz::QuietLogs(), true);
    (void)once;
    const std::filesystem::path& dir = fuzz::FreshDataDir();
    std::ofstream(dir / SettingComponent::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    nlohmann::json first;
    {
        engine::Runtime rt;
        ZelDictionaryData::ResetInstance();
        SettingComponent* s = engine::GameObject::Create("framework")->AddComponent<SettingComponent>();
        first = Snapshot(*s);
        if (ZelDictionaryData* table = ZelDictionaryData::Instance()) {
            std::vector<std::string> keys;
            for (const ZelDictionary& e : table->mList) keys.push_back(e.mKey);
            for (const std::string& k : keys) {
                (void)table->GetInt(k, 1);
                (void)table->GetLong(k, 2);
                (void)table->GetFloat(k, 3.0f);
                (void)table->GetBool(k, true);
            }
            first = Snapshot(*s);  // reading the table may add to it
        }
        s->SetBool(kMarker, true);  // something changed: the store is written
        if (!s->Save()) return 0;   // a damaged file kept aside where it could not be moved
        s->RemoveSetting(kMarker);
    }
    ZelDictionaryData::ResetInstance();
    engine::Runtime rt;
    SettingComponent* again = engine::GameObject::Create("framework")->AddComponent<SettingComponent>();
    if (Snapshot(*again) != first) std::abort();
    return 0;
}
