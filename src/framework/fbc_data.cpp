/*
 * Converts a remote value between JSON and a record, and parses its text into a number or bool on
 * first request. FromJson fills the record without touching the typed fields; Int, Long, Bool and
 * Double all go through Read, which pairs one field with one parser. They share the single flag
 * mIsAssign, so the first typed read decides which field gets filled.
 */
#include "src/framework/fbc_data.hpp"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/strings.hpp"
#include "engine/storage/json_reader.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_dictionary_data.hpp"

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

bool FBCData::ParseBool(std::string_view text, bool& out) {
    text = engine::TrimSpace(text);
    if (EqualsNoCase(text, "true")) out = true;
    else if (EqualsNoCase(text, "false")) out = false;
    else return false;
    return true;
}

// Writes to out only on success, so a failed parse leaves the caller's value alone.
bool FBCData::ParseDouble(std::string_view text, double& out) {
    text = engine::TrimSpace(text);
    // from_chars rejects a leading plus sign, so "+1.5" needs it removed.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "1.5x" stops early and fails.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

template <typename T, typename Parse>
T FBCData::Read(T& field, Parse parse, const char* kind) {
    if (mIsAssign) return field;
    // An absent value leaves mIsAssign unset, so a value filled in later can still be parsed.
    if (!mValue) return field;
    // Set before parsing so that a bad text is reported once. With "12", Int() gives 12 and a
    // following Long() gives 0.
    mIsAssign = true;
    T v{};
    if (parse(*mValue, v)) field = v;
    else
        ZelDebug::Error(ZelDebug::Format("FBCData: the remote value '{0}' of '{1}' is not a {2}", *mValue,
                                         mKey.value_or(std::string()), kind));
    return field;
}

int32_t FBCData::Int() { return Read(mInt, ZelDictionaryData::ParseInt32, "32-bit integer"); }
int64_t FBCData::Long() { return Read(mLong, ZelDictionaryData::ParseInt64, "64-bit integer"); }
bool FBCData::Bool() { return Read(mBool, ParseBool, "bool"); }
double FBCData::Double() { return Read(mDouble, ParseDouble, "number"); }

std::optional<FBCData> FBCData::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<FBCData> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The first problem found ends the read, and error is written only then.
    if (!j.is_object()) return fail("a value is not a JSON object");
    FBCData d;
    auto readInt = [&](const char* name, int32_t& out) {
        auto it = j.find(name);
        // A missing or null member is accepted and keeps the record's default.
        if (it == j.end() || it->is_null()) return true;
        std::optional<int32_t> n = engine::JsonReader::Int32(*it);
        if (n) out = *n;
        return n.has_value();
    };
    auto readText = [&](const char* name, std::optional<std::string>& out) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!readInt("mDataType", d.mDataType)) return fail("mDataType is not an integer");
    if (!readInt("mSource", d.mSource)) return fail("mSource is not an integer");
    if (!readInt("m_Id", d.m_Id)) return fail("m_Id is not an integer");
    if (!readInt("ErrorCode", d.ErrorCode)) return fail("ErrorCode is not an integer");
    if (!readText("mKey", d.mKey)) return fail("mKey is not text");
    if (!readText("mValue", d.mValue)) return fail("mValue is not text");
    return d;
}

nlohmann::json FBCData::ToJson() const {
    nlohmann::json j = {{"mDataType", mDataType}, {"mSource", mSource}};
    // Absent text is written as null, which FromJson reads back as absent.
    j["mKey"] = mKey ? nlohmann::json(*mKey) : nlohmann::json();
    j["mValue"] = mValue ? nlohmann::json(*mValue) : nlohmann::json();
    return j;
}
