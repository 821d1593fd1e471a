/*
 * Fills the build record, the version record and the default dictionary from text assets. Failures
 * are logged and not returned, so callers have to test the optionals to learn whether a record is
 * there.
 */
#include "src/framework/builtin_data_component.hpp"

#include "engine/core/log.hpp"
#include "src/framework/builtin/resource_component.hpp"
#include "src/framework/framework_dictionary.hpp"
#include "src/framework/game_entry_base.hpp"

namespace {
std::string LoadAsset(const std::string& path) {
    auto text = ResourceComponent::Text(path, {".json", ".txt"});
    // A missing file and an empty one look the same to the callers.
    return text ? *text : std::string();
}
}  // namespace

void BuiltinDataComponent::InitBuildInfo() {
    std::string text = LoadAsset(m_BuildInfoTextAsset);
    if (text.empty()) {
        engine::Log::Info("Build info can not be found or empty.");
        return;
    }
    auto build = BuildInfo::Parse(text);
    if (!build) {
        engine::Log::Warning("Parse build info failure.");
        return;
    }
    // Stored before the version asset is read, so a failure there still leaves the build record in
    // place.
    m_BuildInfo = std::move(build);
    auto version = VersionInfo::Parse(LoadAsset(mAndroidBuildInfoTextAsset));
    if (!version) {
        engine::Log::Warning("Parse build info failure.");
        return;
    }
    mVersionInfo = std::move(version);
}

void BuiltinDataComponent::InitDefaultDictionary() {
    std::string text = LoadAsset(m_DefaultDictionaryTextAsset);
    if (text.empty()) {
        engine::Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    // The cast gives null when Localization is unset or is another kind of component; the
    // component registry is then asked for a dictionary.
    auto* dictionary = dynamic_cast<FrameworkDictionary*>(GameEntryBase::Localization);
    if (!dictionary) dictionary = FrameworkComponents::Get<FrameworkDictionary>();
    if (!dictionary || !dictionary->ParseData(text)) engine::Log::Warning("Parse default dictionary failure.");
}
