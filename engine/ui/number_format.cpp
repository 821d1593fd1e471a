/*
 * Formats the magnitude of a number as plain digits, groups or pads them, and puts the sign in
 * front last. FormatMessage copies literal text and hands each item to ApplyFormat, which picks a
 * formatter from the pattern's letter and the argument's type. When ApplyFormat refuses the pair,
 * the item is copied as written.
 */
#include "engine/ui/number_format.hpp"

#include <cmath>
#include <cstdio>

namespace engine::ui {

namespace {
// Puts a comma wherever the digits left are a multiple of three: in "1234567" before index 1 (6
// left) and index 4 (3 left). Takes digits only, as a sign would be counted like a digit.
std::string Group(std::string digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return out;
}

std::string Digits(uint64_t v) { return std::to_string(v); }

// Negating the lowest int64_t would overflow, so one is added before the negation and again
// afterwards in unsigned arithmetic.
uint64_t Magnitude(int64_t v) { return v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v); }
}  // namespace

std::string FormatN0(int64_t value) {
    std::string s = Group(Digits(Magnitude(value)));
    return value < 0 ? "-" + s : s;
}

std::string FormatN(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = std::max(0, std::min(decimals, 15));
    double scale = std::pow(10.0, decimals);
    // Rounding the scaled value first lets a carry reach the whole part: 1.999 with two decimals
    // becomes 200, then whole 2 and fraction 0, giving "2.00".
    double rounded = std::round(std::fabs(value) * scale);  // half away from zero
    // A value that rounds to zero loses its sign: -0.001 with two decimals is "0.00".
    bool negative = value < 0 && rounded > 0;
    double whole = std::floor(rounded / scale);
    double frac = rounded - whole * scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    std::string s = Group(buf);
    if (decimals > 0) {
        // The zero fill keeps the fraction's place: 1.05 with two decimals has fraction 5, written
        // "05".
        std::snprintf(buf, sizeof buf, "%0*.0f", decimals, frac);
        s += '.';
        s += buf;
    }
    return negative ? "-" + s : s;
}

// The width counts digits without the sign, and longer numbers are not cut.
std::string FormatD(int64_t value, int width) {
    std::string d = Digits(Magnitude(value));
    if (static_cast<int>(d.size()) < width) d.insert(0, static_cast<size_t>(width - static_cast<int>(d.size())), '0');
    return value < 0 ? "-" + d : d;
}

namespace {
bool ApplyFormat(const FormatArg& arg, std::string_view pattern, std::string& out) {
    if (pattern.empty()) {
        if (auto* i = std::get_if<int64_t>(&arg)) out = std::to_string(*i);
        else if (auto* d = std::get_if<double>(&arg)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", *d);
            out = buf;
        } else out = std::get<std::string>(arg);
        return true;
    }
    char kind = pattern[0];
    // -1 means the letter had no number after it: "N" then takes two decimals and "D" at least one
    // digit.
    int n = -1;
    if (pattern.size() > 1) {
        n = 0;
        for (char c : pattern.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
    }
    if (kind == 'N' || kind == 'n') {
        int dec = n < 0 ? 2 : n;
        // Without decimals an integer stays an integer, since a double is not exact for all values
        // beyond 2^53.
        if (auto* i = std::get_if<int64_t>(&arg)) out = dec == 0 ? FormatN0(*i) : FormatN(static_cast<double>(*i), dec);
        else if (auto* d = std::get_if<double>(&arg)) out = FormatN(*d, dec);
        else return false;
        return true;
    }
    if (kind == 'D' || kind == 'd') {
        auto* i = std::get_if<int64_t>(&arg);
        if (!i) return false;
        out = FormatD(*i, n < 0 ? 1 : n);
        return true;
    }
    return false;
}
}  // namespace

std::string FormatMessage(std::string_view p, const std::vector<FormatArg>& args) {
    std::string out;
    size_t i = 0;
    while (i < p.size()) {
        char c = p[i];
        // Doubled braces are tested before items, so "{{0}}" comes out as "{0}" and takes no
        // argument.
        if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        size_t close = p.find('}', i);
        if (close == std::string_view::npos) {
            out.append(p.substr(i));
            break;
        }
        std::string_view item = p.substr(i + 1, close - i - 1);
        size_t colon = item.find(':');
        std::string_view index = item.substr(0, colon);
        std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        size_t k = 0;
        bool ok = !index.empty();
        for (char d : index) {
            if (d < '0' || d > '9') ok = false;
            else k = k * 10 + static_cast<size_t>(d - '0');
        }
        std::string value;
        if (ok && k < args.size() && ApplyFormat(args[k], pattern, value)) out += value;
        else out.append(p.substr(i, close - i + 1));
        // Scanning resumes after the item in the pattern, so braces inside an inserted value are
        // not expanded.
        i = close + 1;
    }
    return out;
}

}  // namespace engine::ui
