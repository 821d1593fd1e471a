/*
 * Converts stored text to a typed value at the time of the read; the caller's fallback comes back
 * when the name is missing or the text does not convert as a whole.
 */
#include "src/framework/builtin/config_component.hpp"

#include <charconv>
#include <cstdlib>

bool ConfigComponent::GetBool(const std::string& name, bool fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    if (v == "true" || v == "True" || v == "1") return true;
    if (v == "false" || v == "False" || v == "0") return false;
    return fallback;
}

int ConfigComponent::GetInt(const std::string& name, int fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    int out = fallback;
    auto& v = it->second;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // The number must use up the whole text: "12" gives 12, while "12px", " 12", "+12" and a value
    // too large for int give the fallback.
    return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : fallback;
}

float ConfigComponent::GetFloat(const std::string& name, float fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    float f = std::strtof(it->second.c_str(), &end);
    // An end pointer still at the start means nothing was converted, which covers empty text.
    // strtof skips leading blanks, so " 1.5" is accepted here although GetInt refuses " 1".
    return end && *end == '\0' && end != it->second.c_str() ? f : fallback;
}

std::string ConfigComponent::GetString(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}
