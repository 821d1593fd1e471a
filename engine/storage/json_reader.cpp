/*
 * Both parse functions count brackets over the raw text first and call nlohmann::json only when
 * the count passes, so no value is built from text that is too deep. They differ in how a failure
 * comes back: Parse runs the library without exceptions, ParseDetailed lets it throw and turns the
 * exception into a message. The number readers take a value already parsed, keep no state, and
 * test the range before each cast; Int32 narrows what Int64 returns.
 */
#include "engine/storage/json_reader.hpp"

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine {

bool JsonReader::WithinDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // An escape covers exactly one character: in "a\\" the second backslash is used up and the
        // next quote closes the string, while in "a\"[" the string goes on and the bracket is not
        // counted.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
            case '[':
                if (++depth > maxDepth) return false;
                break;
            case '}':
            case ']':
                // Stopping at 0 keeps stray closers from buying extra depth: with a limit of 2,
                // "]][[[" would otherwise end at 1 and pass.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string* error, int maxDepth) {
    if (!WithinDepth(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions off, a syntax error or a number like 1e309 yields a discarded value, which
    // is not a usable document.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return j;
}

std::optional<nlohmann::json> JsonReader::ParseDetailed(std::string_view text, std::string* error, int maxDepth) {
    if (!WithinDepth(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = "JSON syntax error at byte " + std::to_string(e.byte) + ": " + e.what();
    } catch (const nlohmann::json::exception& e) {
        // The parser also throws out_of_range, for a number no double holds.
        if (error) *error = std::string("unreadable JSON: ") + e.what();
    }
    return std::nullopt;
}

std::optional<int64_t> JsonReader::Int64(const nlohmann::json& v, bool integralFloats) {
    // is_number_integer is also true for unsigned values, so this test comes first; otherwise
    // 9223372036854775808 would wrap to a negative number.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (integralFloats && v.is_number_float()) {
        const double d = v.get<double>();
        // 2^63 is exact as a double; every double below it (and at or above
        // -2^63) converts without overflow.
        constexpr double kLimit = 9223372036854775808.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d < -kLimit || d >= kLimit) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

std::optional<int32_t> JsonReader::Int32(const nlohmann::json& v, bool integralFloats) {
    std::optional<int64_t> n = Int64(v, integralFloats);
    if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(*n);
}

std::optional<float> JsonReader::Float(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // 1e39 is refused here, while 1e-50 passes and rounds to 0.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace engine
