#include "engine/ui/script_runs.hpp"

#include <algorithm>

namespace engine::ui {

namespace {

enum class Bidi : uint8_t { L, R, EN, N };

bool In(uint32_t c, uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; }

bool IsMark(uint32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
           In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) || c == 0x200C || c == 0x200D;
}

Bidi BidiOf(uint32_t c, Script s) {
    if (In(c, '0', '9') || In(c, 0x0660, 0x0669) || In(c, 0x06F0, 0x06F9)) return Bidi::EN;
    switch (s) {
        case Script::Arabic:
        case Script::Hebrew: return Bidi::R;
        case Script::Common: return Bidi::N;
        default: return Bidi::L;
    }
}

}  // namespace

const char* ScriptTag(Script s) {
    switch (s) {
        case Script::Arabic: return "Arab";
        case Script::Hebrew: return "Hebr";
        case Script::Devanagari: return "Deva";
        case Script::Bengali: return "Beng";
        case Script::Thai: return "Thai";
        case Script::Han: return "Hani";
        default: return "Latn";
    }
}

Script ScriptOf(uint32_t c) {
    if (IsMark(c)) return Script::Inherited;
    if (c < 0x80) {
        bool letter = In(c, 'a', 'z') || In(c, 'A', 'Z');
        return letter ? Script::Latin : Script::Common;
    }
    if (In(c, 0x0660, 0x0669) || In(c, 0x06F0, 0x06F9)) return Script::Arabic;
    if (In(c, 0x0590, 0x05FF) || In(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
    if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
        In(c, 0xFE70, 0xFEFF))
        return Script::Arabic;
    if (In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF)) return Script::Devanagari;
    if (In(c, 0x0980, 0x09FF)) return Script::Bengali;
    if (In(c, 0x0E00, 0x0E7F)) return Script::Thai;
    if (In(c, 0x2E80, 0x2FFF) || In(c, 0x3000, 0x303F) || In(c, 0x3040, 0x30FF) || In(c, 0x3100, 0x9FFF) ||
        In(c, 0xAC00, 0xD7AF) || In(c, 0xF900, 0xFAFF) || In(c, 0xFF00, 0xFFEF) || In(c, 0x20000, 0x3FFFF))
        return Script::Han;
    if (In(c, 0x00A0, 0x00BF) || c == 0x00D7 || c == 0x00F7 || In(c, 0x2000, 0x206F) || In(c, 0x20A0, 0x20CF) ||
        In(c, 0x2100, 0x2BFF))
        return Script::Common;
    return Script::Latin;  // Latin, Greek, Cyrillic and the rest the default font covers
}

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsRightToLeftParagraph(std::string_view text) {
    for (uint32_t c : DecodeUtf8(text)) {
        Bidi b = BidiOf(c, ScriptOf(c));
        if (b == Bidi::R) return true;
        if (b == Bidi::L) return false;
    }
    return false;
}

std::vector<ScriptRun> SplitVisualRuns(std::string_view line) {
    std::vector<uint32_t> cps = DecodeUtf8(line);
    size_t n = cps.size();
    if (n == 0) return {};
    std::vector<Script> script(n);
    std::vector<Bidi> bidi(n);
    for (size_t i = 0; i < n; ++i) {
        script[i] = ScriptOf(cps[i]);
        if (script[i] == Script::Inherited) {
            script[i] = i > 0 ? script[i - 1] : Script::Common;
            bidi[i] = i > 0 ? bidi[i - 1] : Bidi::N;
        } else {
            bidi[i] = BidiOf(cps[i], script[i]);
        }
    }
    const bool rtlPara = IsRightToLeftParagraph(line);

    // Digits take the direction of the strong text before them.
    {
        bool prevR = rtlPara;
        for (size_t i = 0; i < n; ++i) {
            if (bidi[i] == Bidi::R) prevR = true;
            if (bidi[i] == Bidi::L) prevR = false;
            if (bidi[i] == Bidi::EN && !prevR) bidi[i] = Bidi::L;
        }
    }
    // Direction of each char as neutrals see it: true = right to left.
    auto strongRtl = [&](size_t i, bool& known) {
        known = bidi[i] != Bidi::N;
        return bidi[i] == Bidi::R || bidi[i] == Bidi::EN;
    };
    std::vector<int> level(n, 0);
    for (size_t i = 0; i < n; ++i) {
        switch (bidi[i]) {
            case Bidi::R: level[i] = 1; break;
            case Bidi::EN: level[i] = 2; break;
            case Bidi::L: level[i] = rtlPara ? 2 : 0; break;
            case Bidi::N: {
                size_t j = i;
                while (j < n && bidi[j] == Bidi::N) ++j;
                bool beforeKnown = false, afterKnown = false;
                bool before = i > 0 ? strongRtl(i - 1, beforeKnown) : rtlPara;
                if (i == 0) beforeKnown = true;
                bool after = j < n ? strongRtl(j, afterKnown) : rtlPara;
                if (j == n) afterKnown = true;
                bool dirRtl = (beforeKnown && afterKnown && before == after) ? before : rtlPara;
                for (size_t k = i; k < j; ++k) level[k] = dirRtl ? 1 : (rtlPara ? 2 : 0);
                i = j - 1;
                break;
            }
        }
    }
    // Neutral and digit characters write with the script of their neighbours in the run.
    std::vector<Script> fontScript = script;
    for (size_t i = 0; i < n; ++i)
        if (fontScript[i] == Script::Common && i > 0 && level[i - 1] == level[i]) fontScript[i] = fontScript[i - 1];
    for (size_t i = n; i-- > 0;)
        if (fontScript[i] == Script::Common && i + 1 < n && level[i + 1] == level[i]) fontScript[i] = fontScript[i + 1];

    std::vector<ScriptRun> runs;
    for (size_t i = 0; i < n; ++i) {
        Script s = fontScript[i] == Script::Common ? Script::Latin : fontScript[i];
        if (runs.empty() || runs.back().level != level[i] || runs.back().script != s) {
            ScriptRun r;
            r.script = s;
            r.level = level[i];
            r.rtl = (level[i] % 2) == 1;
            runs.push_back(std::move(r));
        }
        AppendUtf8(runs.back().text, cps[i]);
    }
    int maxLevel = 0;
    for (auto& r : runs) maxLevel = std::max(maxLevel, r.level);
    for (int k = maxLevel; k >= 1; --k) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < k) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= k) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return runs;
}

}  // namespace engine::ui
