/*
 * Turns JSON text into typed record fields and back. ReadFrom parses the text, reads the two base
 * fields, then passes the same Reader to the derived ReadFields and judges the outcome once at the
 * end. Writing goes through ToJson, which calls the derived WriteFields, and ends in Dump.
 */
#include "src/framework/zel_model_base.hpp"

#include <optional>

#include "engine/storage/json_reader.hpp"

// Later failures do not replace the first message. Reading goes on after one, so members that
// follow a bad one are still filled.
void ZelModelBase::Reader::Fail(const char* name, const char* want) {
    if (error_.empty()) error_ = std::string("member '") + name + "' is not " + want;
}

void ZelModelBase::Reader::Int(const char* name, int32_t& out) {
    // Starting from the current value lets a missing, null or refused member pass the range check
    // and leave the field unchanged.
    int64_t v = out;
    Int64(name, v);
    // 3000000000 passes Int64 but is refused here, before the cast could change its value.
    if (v < INT32_MIN || v > INT32_MAX) return Fail(name, "a 32-bit integer");
    out = static_cast<int32_t>(v);
}

void ZelModelBase::Reader::Int64(const char* name, int64_t& out) {
    auto it = j_.find(name);
    if (it == j_.end() || it->is_null()) return;
    // The native side may write a whole number as 4.0; the range is checked
    // before any conversion (1e300 is refused, not cast).
    if (std::optional<int64_t> v = engine::JsonReader::Int64(*it, true)) out = *v;
    else Fail(name, "an integer");
}

void ZelModelBase::Reader::Text(const char* name, std::string& out) {
    auto it = j_.find(name);
    if (it == j_.end() || it->is_null()) return;
    // A string is taken without its quotes; a number or boolean goes through dump, so 12 becomes
    // "12" and true becomes "true".
    if (it->is_string()) out = it->get<std::string>();
    else if (it->is_number() || it->is_boolean()) out = it->dump();
    else Fail(name, "a text");
}

void ZelModelBase::Reader::Bool(const char* name, bool& out) {
    auto it = j_.find(name);
    if (it == j_.end() || it->is_null()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else Fail(name, "a bool");
}

bool ZelModelBase::ReadFrom(std::string_view dataStr, std::string* error) {
    std::string why;
    std::optional<nlohmann::json> j = engine::JsonReader::Parse(dataStr, &why);
    if (!j) {
        if (error) *error = why == "not valid JSON" ? "not JSON text" : why;
        return false;
    }
    return ReadFrom(*j, error);
}

bool ZelModelBase::ReadFrom(const nlohmann::json& object, std::string* error) {
    if (!object.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    Reader r(object);
    r.Int("m_Id", m_Id);
    r.Int("ErrorCode", ErrorCode);
    ReadFields(r);
    // The caller's string is written only on failure, so after success it still holds whatever it
    // held before.
    if (!r.ok() && error) *error = r.error();
    return r.ok();
}

void ZelModelBase::WriteFields(nlohmann::ordered_json&) const {}
void ZelModelBase::ReadFields(Reader&) {}

nlohmann::ordered_json ZelModelBase::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    WriteFields(j);
    return j;
}

std::string ZelModelBase::Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ZelModelBase::Serialization() const { return Dump(ToJson()); }

std::string ZelModelBase::Serialization2() const {
    nlohmann::ordered_json j = ToJson();
    j["m_Id"] = m_Id;
    j["ErrorCode"] = ErrorCode;
    return Dump(j);
}
