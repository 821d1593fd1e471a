// Stack-trace texts as crash reports carry them (ZelString::
// ParseStackTraceString). Inputs whose lines are all short are also parsed
// by a backtracking regular-expression search of the same patterns, and the
// frames must be the same; long lines only have to parse.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <regex>

#include "fuzz/fuzz_support.hpp"
#include "src/framework/zel_string.hpp"

namespace {
// Lines up to this length are compared with the regular expressions (whose
// recursion depth grows with the line).
constexpr size_t kComparedLineLength = 512;

const std::regex& PatternWithoutFile() {
    static const std::regex r(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\))");
    return r;
}
const std::regex& PatternWithFile() {
    static const std::regex r(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\) .*[/|\\](.+):(\d+))");
    return r;
}

std::vector<ZelString::Frame> ParseWithRegex(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    auto count = [](const std::string& line, const std::regex& r) {
        return std::distance(std::sregex_iterator(line.begin(), line.end(), r), std::sregex_iterator());
    };
    const std::string& probe = lines.size() >= 3 ? lines[1] : lines[0];
    const std::regex* pattern = nullptr;
    bool withFile = false;
    if (count(probe, PatternWithFile()) == 1) {
        pattern = &PatternWithFile();
        withFile = true;
    } else if (count(probe, PatternWithoutFile()) == 1) {
        pattern = &PatternWithoutFile();
    }
    std::vector<ZelString::Frame> frames;
    if (!pattern) return frames;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_search(line, m, *pattern)) continue;
        const bool hasFile = withFile && m[3].matched && m[3].str() != "<filename unknown>";
        frames.push_back({{"class", m[1].str()},
                          {"method", m[2].str()},
                          {"file", hasFile ? m[3].str() : m[1].str()},
                          {"line", hasFile && m[4].matched ? m[4].str() : std::string("0")}});
    }
    return frames;
}

bool LinesAreShort(std::string_view text) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if ((end == std::string_view::npos ? text.size() : end) - start > kComparedLineLength) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::vector<ZelString::Frame> frames = ZelString::ParseStackTraceString(text);
    if (LinesAreShort(text) && frames != ParseWithRegex(text)) std::abort();
    return 0;
}
