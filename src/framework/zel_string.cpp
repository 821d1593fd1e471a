#include "src/framework/zel_string.hpp"

#include <iterator>
#include <regex>

namespace {
// Groups: 1 class, 2 method (and with file information 3 file, 4 line).
const std::regex& FramePatternWithoutFile() {
    static const std::regex r(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\))");
    return r;
}
const std::regex& FramePatternWithFile() {
    static const std::regex r(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\) .*[/|\\](.+):(\d+))");
    return r;
}
size_t CountFrameMatches(const std::string& line, const std::regex& r) {
    return static_cast<size_t>(
        std::distance(std::sregex_iterator(line.begin(), line.end(), r), std::sregex_iterator()));
}
}  // namespace

std::vector<ZelString::Frame> ZelString::ParseStackTraceString(std::string_view stackTrace) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = stackTrace.find('\n', start);
        lines.emplace_back(stackTrace.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string& probe = lines.size() >= 3 ? lines[1] : lines[0];
    const std::regex* pattern = nullptr;
    bool withFile = false;
    if (CountFrameMatches(probe, FramePatternWithFile()) == 1) {
        pattern = &FramePatternWithFile();
        withFile = true;
    } else if (CountFrameMatches(probe, FramePatternWithoutFile()) == 1) {
        pattern = &FramePatternWithoutFile();
    }
    std::vector<Frame> frames;
    if (!pattern) return frames;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_search(line, m, *pattern) || !m[1].matched || !m[2].matched) continue;
        std::string cls = m[1].str(), method = m[2].str();
        // Both groups match together (with file information) or not at all.
        const bool hasFile = withFile && m[3].matched && m[3].str() != "<filename unknown>";
        std::string file = hasFile ? m[3].str() : cls;
        std::string number = hasFile && m[4].matched ? m[4].str() : std::string(1, '0');
        Frame f{{"class", std::move(cls)},
                {"method", std::move(method)},
                {"file", std::move(file)},
                {"line", std::move(number)}};
        frames.push_back(std::move(f));
    }
    return frames;
}
