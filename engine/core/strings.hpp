#pragma once
// Small text helpers shared by the parsers of stored and remote values.
#include <string_view>

namespace engine {

// `text` without leading and trailing ASCII white space (space, \t, \n, \v, \f, \r);
// independent of the C locale, so stored values read the same everywhere.
constexpr std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    size_t b = text.find_first_not_of(kSpace);
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(kSpace) - b + 1);
}

}  // namespace engine
