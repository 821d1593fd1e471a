#pragma once
// Number and message formatting in the forms the interface texts use:
//   "N0"  thousands separators, no decimals (1234567 -> "1,234,567"); "N2" two decimals;
//   "D2"  zero padded to two digits (5 -> "05", -5 -> "-05"); any width "Dn";
// and composite patterns "{0}", "{0:D2}:{1:D2}", "{1:N0}/{0}" with "{{" and "}}"
// for literal braces. Decimal rounding is half away from zero. Invariant
// culture: ',' groups, '.' separates decimals, whatever the language.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::ui {

std::string FormatN(double value, int decimals = 0);
std::string FormatN0(int64_t value);
std::string FormatD(int64_t value, int width = 2);

using FormatArg = std::variant<int64_t, double, std::string>;

// A format item that names a missing argument, or a malformed pattern, is
// left in the output as written (interface texts must never throw).
std::string FormatMessage(std::string_view pattern, const std::vector<FormatArg>& args);

template <typename... Ts>
std::string Format(std::string_view pattern, const Ts&... args) {
    std::vector<FormatArg> v;
    auto add = [&v](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_integral_v<A>) v.emplace_back(static_cast<int64_t>(a));
        else if constexpr (std::is_floating_point_v<A>) v.emplace_back(static_cast<double>(a));
        else v.emplace_back(std::string(a));
    };
    (add(args), ...);
    return FormatMessage(pattern, v);
}

}  // namespace engine::ui
