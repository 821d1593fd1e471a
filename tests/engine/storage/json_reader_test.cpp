/*
 * Checks how JSON text becomes a value and how a parsed value becomes a C++ number. The parse
 * tests look at both the outcome and the error text, since a refusal for depth and one for bad
 * syntax must stay distinguishable. The number tests bypass the reader's own parsing, so their
 * results rest on the conversions alone.
 */
#include "engine/storage/json_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using engine::JsonReader;

namespace {
// Valid JSON for any depth from 1 up, as Nested(2) gives "[[]]", so a refusal can only be about
// depth.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}
}  // namespace

TEST(JsonReader, RefusesTextNestedBeyondTheLimitBeforeParsing) {
    std::string error;
    // The limit is inclusive: 64 levels pass and 65 fail.
    EXPECT_TRUE(JsonReader::Parse(Nested(JsonReader::kMaxDepth)));
    EXPECT_FALSE(JsonReader::Parse(Nested(JsonReader::kMaxDepth + 1), &error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
    EXPECT_FALSE(JsonReader::Parse(Nested(100000), &error));
    // Brackets and escaped quotes inside strings are text, not nesting.
    const std::string inString = "{\"k\": \"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"}";
    ASSERT_TRUE(JsonReader::Parse(inString, &error)) << error;
    // 200 + 1 + 200: the escaped quote decodes to one character. Were it taken for the end of the
    // string, the 200 braces after it would count as nesting.
    EXPECT_EQ(JsonReader::Parse(inString)->at("k").get<std::string>().size(), 401u);
    EXPECT_FALSE(JsonReader::Parse("{\"a\": 1,", &error));
    EXPECT_EQ(error, "not valid JSON");
    // Two objects and one array make three levels.
    EXPECT_TRUE(JsonReader::WithinDepth("{\"a\":{\"b\":[1]}}", 3));
    EXPECT_FALSE(JsonReader::WithinDepth("{\"a\":{\"b\":[1]}}", 2));
}

TEST(JsonReader, DetailedParseSaysWhereTheTextFails) {
    struct Case {
        std::string text;
        const char* starts;  // empty: parses
    };
    // The truncated text has 8 bytes, so the parser fails at byte 9, where the input ends. 1e309
    // is correct syntax but beyond the range of a double, hence the different prefix.
    const Case cases[] = {
        {"{\"a\": [1, 2]}", ""},
        {"{\"a\": 1,", "JSON syntax error at byte 9: [json.exception.parse_error.101]"},
        {"[1e309]", "unreadable JSON: [json.exception.out_of_range.406]"},
        {Nested(JsonReader::kMaxDepth + 1), "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool parsed = JsonReader::ParseDetailed(c.text, &error).has_value();
        EXPECT_EQ(parsed, *c.starts == 0) << c.text;
        // rfind from position 0 matches only at the start, so the rest of the library's message is
        // free to differ.
        EXPECT_EQ(error.rfind(c.starts, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(JsonReader, NumbersConvertOnlyWhenTheTypeHoldsThem) {
    struct Case {
        const char* json;
        std::optional<int64_t> int64, int64Floats;
        std::optional<int32_t> int32;
    };
    // Strict reading refuses 4.0, while the float-accepting one gives 4. The edges are uneven:
    // -2^63 fits int64, 2^63 does not, and INT64_MAX rounds up to 2^63 as a double, so comparing
    // with <= against it would let 2^63 through.
    const Case cases[] = {
        {"5", 5, 5, 5},
        {"-2147483648", -2147483648LL, -2147483648LL, INT32_MIN},
        {"2147483648", 2147483648LL, 2147483648LL, std::nullopt},
        {"9223372036854775807", INT64_MAX, INT64_MAX, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},  // unsigned, above int64
        {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
        {"4.0", std::nullopt, 4, std::nullopt},
        {"4.5", std::nullopt, std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt, std::nullopt},
        {"9223372036854775808.0", std::nullopt, std::nullopt, std::nullopt},  // 2^63 as a double
        {"-9223372036854775808.0", std::nullopt, INT64_MIN, std::nullopt},
        {"\"4\"", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        nlohmann::json v = nlohmann::json::parse(c.json);
        EXPECT_EQ(JsonReader::Int64(v), c.int64);
        EXPECT_EQ(JsonReader::Int64(v, true), c.int64Floats);
        EXPECT_EQ(JsonReader::Int32(v), c.int32);
    }
    EXPECT_EQ(JsonReader::Float(nlohmann::json(0.25)), 0.25f);
    EXPECT_EQ(JsonReader::Float(nlohmann::json(3)), 3.0f);
    // The largest float is about 3.4e38.
    EXPECT_EQ(JsonReader::Float(nlohmann::json(1e300)), std::nullopt);
    EXPECT_EQ(JsonReader::Float(nlohmann::json("1")), std::nullopt);
}
