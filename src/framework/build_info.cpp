/*
 * Turns build-record text into a BuildInfo in two stages: the text is parsed to a JSON object,
 * then JsonFields copies the values into a local record. That record is returned only when both
 * stages succeed, so a partly filled one never reaches the caller.
 */
#include "src/framework/build_info.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/json_reader.hpp"
#include "src/framework/json_fields.hpp"

std::optional<BuildInfo> BuildInfo::Parse(std::string_view text, std::string* error) {
    // Text such as [1] can be valid JSON and still fail the object test below.
    std::string why = "not a JSON object";
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(text, &why);
    if (!parsed || !parsed->is_object()) {
        if (error) *error = why;
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    BuildInfo b;
    JsonFields f(j);
    f.Text("GameVersion", b.mGameVersion);
    f.Int("InternalGameVersion", b.mInternalGameVersion);
    f.Text("NewVersion", b.mNewVersion);
    f.Text("ResourceVersionName", b.mResourceVersionName);
    f.Text("CheckVersionUrl", b.mCheckVersionUrl);
    f.Text("CheckVersionIosUrl", b.mCheckVersionIosUrl);
    f.Text("CheckVersionAndroidUrl", b.mCheckVersionAndroidUrl);
    f.Text("StandaloneAppUrl", b.mStandaloneAppUrl);
    f.Text("IosAppUrl", b.mIosAppUrl);
    f.Text("AndroidAppUrl", b.mAndroidAppUrl);
    f.Int("Stronger", b.mStronger);
    f.Int("Shenhe", b.mShenhe);
    f.Text("END_OF_JSON", b.mEND_OF_JSON);
    // One test after the reads covers them together.
    if (!f.ok()) {
        if (error) *error = f.error();
        return std::nullopt;
    }
    return b;
}
