#pragma once
// The one way to read JSON that comes from outside the program: store files,
// saved records, configuration and data assets, native messages, scripts.
//
// Parse refuses text nested deeper than a limit before building anything:
// the JSON library writes, copies and compares values recursively, so a file
// of 100,000 nested brackets would overflow the stack on its next save. No
// document of ours comes near the limit.
//
// The number reads check the range before converting (a double outside the
// range of the target type is undefined behaviour in a cast, and a 64-bit
// integer would silently wrap in a narrower one).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    // Levels of objects and arrays: {} is 1, {"a":[1]} is 2.
    static constexpr int kMaxDepth = 64;

    // The document, or nullopt with `error` saying why ("not valid JSON",
    // "nested deeper than 64 levels").
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = kMaxDepth);
    // As Parse, with an `error` that points at the fault, for data files a
    // person edits: "nested deeper than 64 levels", "JSON syntax error at
    // byte 12: <the parser's words>", or "unreadable JSON: <the parser's
    // words>" for a number no double holds (1e309).
    static std::optional<nlohmann::json> ParseDetailed(std::string_view text, std::string* error = nullptr,
                                                       int maxDepth = kMaxDepth);
    // Whether no object or array of `text` lies deeper than `maxDepth`
    // (brackets inside strings do not count). Does not check the syntax.
    static bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth);

    // A JSON integer that fits the type; nullopt for anything else (floats,
    // text, out of range). With `integralFloats`, a float with no fractional
    // part that fits is accepted too (4.0 reads as 4).
    static std::optional<int64_t> Int64(const nlohmann::json& v, bool integralFloats = false);
    static std::optional<int32_t> Int32(const nlohmann::json& v, bool integralFloats = false);
    // A JSON number that is finite as a float; nullopt otherwise.
    static std::optional<float> Float(const nlohmann::json& v);
};

}  // namespace engine
