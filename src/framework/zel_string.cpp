#include "src/framework/zel_string.hpp"

#include <optional>

// The frame patterns (groups: 1 class, 2 method, and with file information
// 3 file, 4 line):
//   ([^\s]+)\.([^\s\.]+)\s?\(.*\)
//   ([^\s]+)\.([^\s\.]+)\s?\(.*\) .*[/|\\](.+):(\d+)
// matched here in linear time and constant stack, with the results of an
// ECMAScript regular-expression search (leftmost start, greedy groups; "."
// stops at '\r'). A backtracking matcher recurses once per character of the
// ".*" and overflows a thread's stack on one long line.
namespace {
constexpr size_t kNoStackPos = std::string_view::npos;

bool IsStackSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsStackDigit(char c) { return c >= '0' && c <= '9'; }

struct StackFrameMatch {
    size_t end = 0;  // one past the match
    std::string_view cls, method, file, line;
};

// One line, indexed once so that each search is linear in its length.
class StackLineScanner {
public:
    StackLineScanner(std::string_view text, bool withFile) : text_(text), withFile_(withFile) {
        const size_t n = text.size();
        dotBefore_.assign(n + 1, kNoStackPos);
        breakFrom_.assign(n + 1, n);
        closeAtOrBefore_.assign(n + 1, kNoStackPos);
        numberAtOrBefore_.assign(n + 1, kNoStackPos);
        separatorAtOrBefore_.assign(n + 1, kNoStackPos);
        closeSpaceAtOrBefore_.assign(n + 1, kNoStackPos);
        for (size_t i = 0; i < n; ++i) {
            const char c = text[i];
            dotBefore_[i + 1] = c == '.' ? i : dotBefore_[i];
            const size_t prev = i == 0 ? kNoStackPos : i - 1;
            const bool hasNext = i + 1 < n;
            closeAtOrBefore_[i] = c == ')' ? i : prev == kNoStackPos ? kNoStackPos : closeAtOrBefore_[prev];
            numberAtOrBefore_[i] = c == ':' && hasNext && IsStackDigit(text[i + 1]) ? i
                                   : prev == kNoStackPos                            ? kNoStackPos
                                                                                    : numberAtOrBefore_[prev];
            separatorAtOrBefore_[i] = c == '/' || c == '|' || c == '\\' ? i
                                      : prev == kNoStackPos             ? kNoStackPos
                                                                        : separatorAtOrBefore_[prev];
            closeSpaceAtOrBefore_[i] = c == ')' && hasNext && text[i + 1] == ' ' ? i
                                       : prev == kNoStackPos                     ? kNoStackPos
                                                                                 : closeSpaceAtOrBefore_[prev];
        }
        for (size_t i = n; i-- > 0;) breakFrom_[i] = text[i] == '\r' ? i : breakFrom_[i + 1];
    }

    // The leftmost match starting at or after `from`.
    std::optional<StackFrameMatch> Find(size_t from) const {
        const size_t n = text_.size();
        size_t runStart = from;
        while (runStart < n) {
            if (IsStackSpace(text_[runStart])) {
                ++runStart;
                continue;
            }
            size_t runEnd = runStart;
            while (runEnd < n && !IsStackSpace(text_[runEnd])) ++runEnd;
            // The class takes as much of the run as it can, then the method:
            // the last end of a method that the rest of the pattern accepts.
            // A later start in the run accepts a subset of these ends.
            for (size_t q = runEnd; q >= runStart + 2; --q) {
                const size_t dot = dotBefore_[q];
                if (dot == kNoStackPos || dot <= runStart || dot + 1 >= q) continue;
                size_t open = kNoStackPos;
                if (q < n && text_[q] == '(') open = q;
                else if (q + 1 < n && IsStackSpace(text_[q]) && text_[q + 1] == '(') open = q + 1;
                if (open == kNoStackPos) continue;
                StackFrameMatch m;
                if (!Tail(open + 1, m)) continue;
                m.cls = text_.substr(runStart, dot - runStart);
                m.method = text_.substr(dot + 1, q - dot - 1);
                return m;
            }
            runStart = runEnd;
        }
        return std::nullopt;
    }

private:
    // What follows the '(' ending at `from`, within the text up to the next '\r'.
    bool Tail(size_t from, StackFrameMatch& m) const {
        const size_t stop = breakFrom_[from];
        if (stop == from) return false;
        if (!withFile_) {
            const size_t close = closeAtOrBefore_[stop - 1];
            if (close == kNoStackPos || close < from) return false;
            m.end = close + 1;
            return true;
        }
        // ") " as late as a separator and a ":<digits>" still follow it.
        const size_t number = numberAtOrBefore_[stop - 1];
        if (number == kNoStackPos || number < 2) return false;
        const size_t separator = separatorAtOrBefore_[number - 2];
        if (separator == kNoStackPos || separator < 2) return false;
        const size_t closeSpace = closeSpaceAtOrBefore_[separator - 2];
        if (closeSpace == kNoStackPos || closeSpace < from) return false;
        size_t digitsEnd = number + 1;
        while (digitsEnd < stop && IsStackDigit(text_[digitsEnd])) ++digitsEnd;
        m.file = text_.substr(separator + 1, number - separator - 1);
        m.line = text_.substr(number + 1, digitsEnd - number - 1);
        m.end = digitsEnd;
        return true;
    }

    std::string_view text_;
    bool withFile_;
    std::vector<size_t> dotBefore_;             // [i]: the last '.' before i
    std::vector<size_t> breakFrom_;             // [i]: the first '\r' at or after i, else the size
    std::vector<size_t> closeAtOrBefore_;       // [i]: the last ')' at or before i
    std::vector<size_t> numberAtOrBefore_;      // [i]: the last ':' followed by a digit
    std::vector<size_t> separatorAtOrBefore_;   // [i]: the last '/', '|' or '\'
    std::vector<size_t> closeSpaceAtOrBefore_;  // [i]: the last ") "
};

// 0, 1 or 2 (two or more) non-overlapping matches in the line.
int CountStackMatches(std::string_view line, bool withFile) {
    const StackLineScanner scanner(line, withFile);
    int count = 0;
    size_t from = 0;
    while (count < 2) {
        const std::optional<StackFrameMatch> m = scanner.Find(from);
        if (!m) break;
        ++count;
        from = m->end;
    }
    return count;
}
}  // namespace

std::vector<ZelString::Frame> ZelString::ParseStackTraceString(std::string_view stackTrace) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t end = stackTrace.find('\n', start);
        lines.push_back(stackTrace.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string_view probe = lines.size() >= 3 ? lines[1] : lines[0];
    bool withFile = false;
    if (CountStackMatches(probe, true) == 1) withFile = true;
    else if (CountStackMatches(probe, false) != 1) return {};
    std::vector<Frame> frames;
    for (std::string_view line : lines) {
        const std::optional<StackFrameMatch> m = StackLineScanner(line, withFile).Find(0);
        if (!m) continue;
        const bool hasFile = withFile && m->file != "<filename unknown>";
        Frame f{{"class", std::string(m->cls)},
                {"method", std::string(m->method)},
                {"file", std::string(hasFile ? m->file : m->cls)},
                {"line", hasFile ? std::string(m->line) : std::string(1, '0')}};
        frames.push_back(std::move(f));
    }
    return frames;
}
