#include "engine/ui/script_runs.hpp"

#include <fribidi.h>

#include <algorithm>

namespace engine::ui {

namespace {

bool In(uint32_t c, uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; }

bool IsMark(uint32_t c) {
    return In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
           In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) || c == 0x200C || c == 0x200D;
}

// Working storage of SplitVisualRuns, kept between calls so that splitting a
// line allocates nothing once the buffers have grown to it.
struct Scratch {
    std::vector<uint32_t> cps;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<Script> scripts;
};
Scratch& Buffers() {
    static Scratch s;
    return s;
}

void DecodeInto(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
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
    DecodeInto(s, out);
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
    Scratch& b = Buffers();
    DecodeInto(text, b.cps);
    b.types.resize(b.cps.size());
    fribidi_get_bidi_types(b.cps.data(), static_cast<FriBidiStrIndex>(b.cps.size()), b.types.data());
    return fribidi_get_par_direction(b.types.data(), static_cast<FriBidiStrIndex>(b.types.size())) == FRIBIDI_PAR_RTL;
}

std::vector<ScriptRun> SplitVisualRuns(std::string_view line) {
    std::vector<ScriptRun> runs;
    SplitVisualRuns(line, runs);
    return runs;
}

void SplitVisualRuns(std::string_view line, std::vector<ScriptRun>& runs) {
    Scratch& b = Buffers();
    DecodeInto(line, b.cps);
    const size_t n = b.cps.size();
    size_t used = 0;  // runs of `runs` filled this time; the rest are dropped at the end
    if (n > 0) {
        const auto len = static_cast<FriBidiStrIndex>(n);
        b.types.resize(n);
        b.brackets.resize(n);
        b.levels.resize(n);
        fribidi_get_bidi_types(b.cps.data(), len, b.types.data());
        fribidi_get_bracket_types(b.cps.data(), len, b.types.data(), b.brackets.data());
        // The first strong character decides the paragraph; none: left to right.
        FriBidiParType base = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(b.types.data(), b.brackets.data(), len, &base, b.levels.data()) == 0) {
            std::fill(b.levels.begin(), b.levels.end(), FriBidiLevel{0});
        } else {
            // Rule L1 at the end of the line: trailing white space takes the
            // paragraph's level (only the levels are wanted, not the visual string).
            FriBidiLevel reordered = fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, b.types.data(), len, 0, base,
                                                          b.levels.data(), nullptr, nullptr);
            (void)reordered;  // 0 only when out of memory: the levels then stay as they were
        }
        // Scripts for the fonts: marks follow their base; neutral characters and
        // digits write with the script of their neighbours at the same level.
        b.scripts.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Script s = ScriptOf(b.cps[i]);
            if (s == Script::Inherited) s = i > 0 ? b.scripts[i - 1] : Script::Common;
            b.scripts[i] = s;
        }
        for (size_t i = 1; i < n; ++i)
            if (b.scripts[i] == Script::Common && b.levels[i - 1] == b.levels[i]) b.scripts[i] = b.scripts[i - 1];
        for (size_t i = n - 1; i-- > 0;)
            if (b.scripts[i] == Script::Common && b.levels[i + 1] == b.levels[i]) b.scripts[i] = b.scripts[i + 1];
        // Runs of one script and one level, in logical order.
        for (size_t i = 0; i < n; ++i) {
            Script s = b.scripts[i] == Script::Common ? Script::Latin : b.scripts[i];
            int level = b.levels[i];
            if (used == 0 || runs[used - 1].level != level || runs[used - 1].script != s) {
                if (used == runs.size()) runs.emplace_back();
                ScriptRun& r = runs[used++];
                r.text.clear();
                r.script = s;
                r.level = level;
                r.rtl = (level % 2) == 1;
            }
            AppendUtf8(runs[used - 1].text, b.cps[i]);
        }
    }
    runs.resize(used);
    // Rule L2 on whole runs: from the highest level down to the lowest odd
    // one, reverse every sequence of runs at that level or above.
    int maxLevel = 0, minOdd = 1 << 30;
    for (const ScriptRun& r : runs) {
        maxLevel = std::max(maxLevel, r.level);
        if (r.level % 2 == 1) minOdd = std::min(minOdd, r.level);
    }
    for (int k = maxLevel; k >= minOdd && k >= 1; --k) {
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
}

}  // namespace engine::ui
