/*
 * The typed readers share one path: Find locates the member, a matching kind is stored, and a
 * mismatch leaves the target untouched and goes to Fail.
 */
#include "src/framework/json_fields.hpp"

#include <optional>

#include "engine/storage/json_reader.hpp"

const nlohmann::json* JsonFields::Find(const char* name) const {
    auto it = j_.find(name);
    // The bare name wins when both spellings exist; "level" falls back to "mlevel".
    if (it == j_.end()) it = j_.find(std::string("m") + name);
    // An explicit null counts as missing, so it raises no error.
    if (it == j_.end() || it->is_null()) return nullptr;
    return &*it;
}

void JsonFields::Fail(const char* name, const char* want) {
    // The first failure is kept; later ones do not overwrite it.
    if (error_.empty()) error_ = std::string(name) + " must be " + want;
}

void JsonFields::Text(const char* name, std::string& out) {
    if (const nlohmann::json* v = Find(name)) {
        if (v->is_string()) out = v->get<std::string>();
        else Fail(name, "text");
    }
}

void JsonFields::Int(const char* name, int32_t& out) {
    if (const nlohmann::json* v = Find(name)) {
        if (std::optional<int32_t> n = engine::JsonReader::Int32(*v)) out = *n;
        else Fail(name, "a 32-bit integer");
    }
}

void JsonFields::Bool(const char* name, bool& out) {
    if (const nlohmann::json* v = Find(name)) {
        if (v->is_boolean()) out = v->get<bool>();
        else Fail(name, "true or false");
    }
}
