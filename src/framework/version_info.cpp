/*
 * Turns JSON text into a VersionInfo in two stages, first the document and then its fields, and
 * returns either a complete value or nothing with a reason for the caller who passed an error
 * string.
 */
#include "src/framework/version_info.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/json_reader.hpp"
#include "src/framework/json_fields.hpp"

std::optional<VersionInfo> VersionInfo::Parse(std::string_view text, std::string* error) {
    // Stands as the reason when the text parses but holds, for instance, a list.
    std::string why = "not a JSON object";
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(text, &why);
    if (!parsed || !parsed->is_object()) {
        if (error) *error = why;
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    VersionInfo v;
    JsonFields f(j);
    f.Bool("ForceGameUpdate", v.ForceGameUpdate);
    f.Text("LatestGameVersion", v.LatestGameVersion);
    f.Text("InternalGameVersion", v.InternalGameVersion);
    f.Int("InternalResourceVersion", v.InternalResourceVersion);
    f.Text("GameUpdateUrl", v.GameUpdateUrl);
    f.Text("GameUpdateTestUrl", v.GameUpdateTestUrl);
    f.Int("VersionListLength", v.VersionListLength);
    f.Int("VersionListHashCode", v.VersionListHashCode);
    f.Int("VersionListZipLength", v.VersionListZipLength);
    f.Int("VersionListZipHashCode", v.VersionListZipHashCode);
    // Checked once after all the reads, so a partly filled v is never returned.
    if (!f.ok()) {
        if (error) *error = f.error();
        return std::nullopt;
    }
    return v;
}
