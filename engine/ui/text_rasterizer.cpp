/*
 * Splits a line into script runs, picks a face for each, and either sums the run sizes into a box
 * or paints the runs side by side into a single texture. Measuring and wrapping go through cached
 * run and face metrics, while rendering shapes the runs again on a cache miss and stores the
 * finished line. Both paths must do the same sums, or laid-out text and its texture would differ
 * in size. The caches and the run list are static and unlocked, so calls must stay on one thread.
 * EndFrame is meant to run once per frame, since its counter is the clock by which rendered lines
 * age.
 */
#include "engine/ui/text_rasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/script_runs.hpp"

namespace engine::ui {

namespace {

// Keys of the caches below: looked up through views, so a hit builds no string.
struct KeyView {
    // Borrowed text: a view serves for lookups only, and Own copies it before anything is stored.
    std::string_view font;
    int px = 0;
    std::string_view text;
    int variant = 0;  // runs: script and direction
    bool operator==(const KeyView&) const = default;
};
struct Key {
    std::string font;
    int px = 0;
    std::string text;
    int variant = 0;
    // Points into this key's own strings, so the view must not outlive the key.
    KeyView view() const { return {font, px, text, variant}; }
};
// Transparent hash and equality let find() take a KeyView. Both key forms must hash alike, hence
// the Key overload goes through view().
struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
        size_t h = std::hash<std::string_view>{}(k.text);
        h ^= std::hash<std::string_view>{}(k.font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        // The size is multiplied before the variant is added, so size 12 with variant 1 and size
        // 13 with variant 0 do not give the same sum.
        h ^= static_cast<size_t>(k.px) * 0x100000001b3ull + static_cast<size_t>(k.variant) + (h << 6) + (h >> 2);
        return h;
    }
    size_t operator()(const Key& k) const { return (*this)(k.view()); }
};
struct KeyEq {
    using is_transparent = void;
    static KeyView V(const KeyView& k) { return k; }
    static KeyView V(const Key& k) { return k.view(); }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return V(a) == V(b);
    }
};
template <typename T>
using KeyedBy = std::unordered_map<Key, T, KeyHash, KeyEq>;

Key Own(const KeyView& k) { return {std::string(k.font), k.px, std::string(k.text), k.variant}; }

struct Entry {
    RenderedLine line;
    // Value of Cache::frame when the line was last rendered or found; EndFrame compares against
    // it.
    uint64_t lastUsed = 0;
};
// What shaping a run gives; hasFont false when no face could be opened for it.
struct RunMetrics {
    // Stored even when false, so a missing face is not looked up again until the map is emptied.
    bool hasFont = false;
    int width = 0, ascent = 0, descent = 0;
};
struct FaceMetrics {
    bool hasFont = false;
    int ascent = 0, descent = 0, lineSkip = 0;
};
struct Cache {
    // Has no size limit; entries leave by age in EndFrame, by a lost texture in Render, or through
    // ClearCache.
    KeyedBy<Entry> lines;
    KeyedBy<RunMetrics> runs;    // at most kMaxMeasuredRuns; emptied when full
    KeyedBy<FaceMetrics> faces;  // per font and size
    uint64_t frame = 0;
    // TextureCache epoch at the last check; a different value makes Render look for entries whose
    // texture is gone.
    uint64_t textureEpoch = 0;
};
Cache& C() {
    static Cache c;
    return c;
}

// The reference points into the map and may dangle after a later miss, which can clear it. Read
// the result before asking for other metrics.
const FaceMetrics& PrimaryMetrics(std::string_view fontName, int px) {
    Cache& c = C();
    KeyView k{fontName, px, {}, 0};
    if (auto it = c.faces.find(k); it != c.faces.end()) return it->second;
    FaceMetrics m;
    if (TTF_Font* f = FontLibrary::Primary(fontName, px)) {
        m.hasFont = true;
        m.ascent = TTF_FontAscent(f);
        // SDL_ttf gives the descent as a negative offset below the baseline; here it is kept
        // positive, so height is ascent plus descent.
        m.descent = -TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    // Emptied before the insert, so the returned reference is to an entry that survives.
    if (c.faces.size() >= TextRasterizer::kMaxMeasuredRuns) c.faces.clear();
    return c.faces.emplace(Own(k), m).first->second;
}

// The returned reference holds only until a later miss, which may empty the map; MeasureLine
// finishes with each result before requesting the next.
const RunMetrics& MeasureRun(std::string_view fontName, const ScriptRun& r, int px) {
    Cache& c = C();
    // Script and direction share one number: a script of value 3 gives 6 left-to-right and 7
    // right-to-left, so the same text shaped both ways has two entries.
    KeyView k{fontName, px, r.text, static_cast<int>(r.script) * 2 + (r.rtl ? 1 : 0)};
    if (auto it = c.runs.find(k); it != c.runs.end()) return it->second;
    RunMetrics m;
    if (TTF_Font* f = FontLibrary::ForRun(fontName, r, px)) {
        m.hasFont = true;
        int h = 0;
        // If sizing fails, the width counts as 0 but the face's ascent and descent still shape the
        // line.
        if (TTF_SizeUTF8(f, r.text.c_str(), &m.width, &h) != 0) m.width = 0;
        m.ascent = TTF_FontAscent(f);
        m.descent = -TTF_FontDescent(f);
    }
    if (c.runs.size() >= TextRasterizer::kMaxMeasuredRuns) c.runs.clear();
    return c.runs.emplace(Own(k), m).first->second;
}

// Next code point of UTF-8 text at `i` (advanced past it); U+FFFD for a bad byte.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    // The caller must ensure i < s.size().
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A stray lead byte or a sequence cut off by the end consumes one byte, so loops over the text
    // move forward and never read past it.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: for E0 B8 81 it is 0x0F, giving 0, then 0x38,
    // then 0xE01.
    uint32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    return c;
}

// If invisible characters were reported as lacking, a joiner unknown to the face would become a
// Latin piece and cut the run around it in two.
bool Covered(TTF_Font* f, uint32_t c) {
    // Joiners, marks of direction and other invisible format characters need no glyph.
    if (c == 0x200C || c == 0x200D || (c >= 0x200E && c <= 0x200F) || (c >= 0x2066 && c <= 0x2069)) return true;
    return TTF_GlyphIsProvided32(f, c) != 0;
}

// Characters that a run's face lacks (digits and Latin punctuation in a Thai
// run: the Thai face has none) go to runs of the default face. `runs` is left
// as it is (and nothing is allocated) when every face covers its run.
void SplitUncovered(std::vector<ScriptRun>& runs, std::string_view fontName, int px) {
    auto lacks = [&](const ScriptRun& r) {
        // Latin already stands for the default face, so there is nothing further to fall back to.
        if (r.script == Script::Latin) return false;
        TTF_Font* f = FontLibrary::ForRun(fontName, r, px);
        if (!f) return false;
        for (size_t i = 0; i < r.text.size();)
            if (!Covered(f, NextCodePoint(r.text, i))) return true;
        return false;
    };
    if (std::none_of(runs.begin(), runs.end(), lacks)) return;
    std::vector<ScriptRun> out;
    for (ScriptRun& r : runs) {
        TTF_Font* f = r.script == Script::Latin ? nullptr : FontLibrary::ForRun(fontName, r, px);
        if (!f) {
            out.push_back(std::move(r));
            continue;
        }
        // Marks where this run's pieces begin. The test below uses it to avoid extending a piece
        // of the previous run, and the reversal to leave earlier runs alone.
        size_t first = out.size();
        for (size_t i = 0; i < r.text.size();) {
            size_t at = i;
            bool covered = Covered(f, NextCodePoint(r.text, i));
            Script s = covered ? r.script : Script::Latin;
            if (out.size() == first || out.back().script != s) {
                ScriptRun piece;
                piece.script = s;
                piece.rtl = r.rtl;
                piece.level = r.level;
                out.push_back(std::move(piece));
            }
            out.back().text.append(r.text, at, i - at);
        }
        // Pieces are collected in reading order; for a right-to-left run, A, 12, B must become B,
        // 12, A to go from left to right on screen.
        if (r.rtl) std::reverse(out.begin() + static_cast<long>(first), out.end());  // pieces in visual order
    }
    runs = std::move(out);
}

// Runs of a line for its fonts, in visual order (kept between calls).
const std::vector<ScriptRun>& RunsOf(std::string_view line, std::string_view fontName, int px) {
    // One shared list, overwritten by the next call. Callers must not measure or shape another
    // line while looping over it.
    static std::vector<ScriptRun> runs;
    SplitVisualRuns(line, runs);
    SplitUncovered(runs, fontName, px);
    return runs;
}

// The line's box from the measured runs (the same sums Shape makes).
LineBox MeasureLine(std::string_view line, std::string_view fontName, int px) {
    LineBox box;
    int descent = 0;
    // The primary face sets the minimum extent, so an empty line still has height. With 20 up and
    // 5 down, a run of 24 up and 8 down raises the box to ascent 24, height 32.
    if (const FaceMetrics& pm = PrimaryMetrics(fontName, px); pm.hasFont) {
        box.ascent = pm.ascent;
        descent = pm.descent;
    }
    for (const ScriptRun& r : RunsOf(line, fontName, px)) {
        const RunMetrics& m = MeasureRun(fontName, r, px);
        if (!m.hasFont) continue;
        box.width += m.width;
        box.ascent = std::max(box.ascent, m.ascent);
        descent = std::max(descent, m.descent);
    }
    box.height = box.ascent + descent;
    return box;
}

struct ShapedRun {
    // A copy, because the list from RunsOf is reused by the next line.
    ScriptRun run;
    // Borrowed from FontLibrary; not closed here.
    TTF_Font* font;
    int width;
};

// Runs of the line with their faces, ready to render (faces are set up for
// each run's script and direction as it is shaped).
std::vector<ShapedRun> Shape(std::string_view line, std::string_view fontName, int px, LineBox& box) {
    std::vector<ShapedRun> out;
    box = {};
    int descent = 0;
    if (TTF_Font* primary = FontLibrary::Primary(fontName, px)) {
        box.ascent = TTF_FontAscent(primary);
        descent = -TTF_FontDescent(primary);
    }
    for (const ScriptRun& r : RunsOf(line, fontName, px)) {
        TTF_Font* f = FontLibrary::ForRun(fontName, r, px);
        if (!f) continue;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, r.text.c_str(), &w, &h) != 0) w = 0;
        box.width += w;
        box.ascent = std::max(box.ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
        out.push_back({r, f, w});
    }
    box.height = box.ascent + descent;
    return out;
}

bool IsClusterContinuation(uint32_t c, uint32_t prev) {
    auto in = [c](uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; };
    // Looks at the previous character because the next one is an ordinary letter: in 0915 094D
    // 0937 the last is in none of the ranges below, yet must stay with the first two.
    if (prev == 0x094D || prev == 0x09CD || prev == 0x200D) return true;  // virama / joiner: a conjunct goes on
    return in(0x0300, 0x036F) || in(0x064B, 0x065F) || c == 0x0670 || in(0x0900, 0x0903) || in(0x093A, 0x094F) ||
           in(0x0951, 0x0957) || in(0x0962, 0x0963) || in(0x0981, 0x0983) || in(0x09BC, 0x09CD) || c == 0x09D7 ||
           in(0x09E2, 0x09E3) || c == 0x0E31 || in(0x0E34, 0x0E3A) || in(0x0E47, 0x0E4E) || c == 0x200C ||
           c == 0x200D || in(0xFE00, 0xFE0F);
}

bool BreaksAround(uint32_t c) { return ScriptOf(c) == Script::Han; }

std::string Encode(const std::vector<uint32_t>& cps, size_t a, size_t b) {
    std::string s;
    for (size_t i = a; i < b; ++i) AppendUtf8(s, cps[i]);
    return s;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Fills lines greedily: a segment joins the current line if the result fits, else starts a new
// one, and is cut into clusters only if it is too wide alone. Lines are appended to `out`, which
// keeps those of earlier paragraphs.
void WrapParagraph(std::string_view para, std::string_view font, int px, float maxWidth,
                   std::vector<std::string>& out) {
    std::vector<uint32_t> cps = DecodeUtf8(para);
    // Segments end after a space, and around ideographs.
    std::vector<std::pair<size_t, size_t>> segs;
    size_t start = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        bool next = i + 1 < cps.size();
        // Looking ahead closes a word just before an ideograph: "ab漢c" gives "ab", "漢" and "c".
        bool end = cps[i] == ' ' || BreaksAround(cps[i]) || (next && BreaksAround(cps[i + 1]) && cps[i + 1] != ' ');
        if (end || !next) {
            segs.push_back({start, i + 1});
            start = i + 1;
        }
    }
    // Trailing spaces are left out of the width, so a word that fits exactly is not pushed down by
    // the space after it. Each candidate line is measured as a whole, which also adds its runs to
    // the run cache.
    auto width = [&](const std::string& s) {
        return static_cast<float>(TextRasterizer::Measure(TrimRight(s), font, px).width);
    };
    std::string line;
    for (auto [a, b] : segs) {
        std::string seg = Encode(cps, a, b);
        if (width(line + seg) <= maxWidth) {
            line += seg;
            continue;
        }
        if (!line.empty()) {
            out.push_back(TrimRight(line));
            line.clear();
        }
        if (width(seg) <= maxWidth) {
            line = seg;
            continue;
        }
        // A word longer than the line: cut between clusters.
        size_t i = a;
        // The last piece stays in `line`, so the segments that follow can continue on the same
        // row.
        while (i < b) {
            size_t j = i + 1;
            while (j < b && IsClusterContinuation(cps[j], cps[j - 1])) ++j;
            std::string cluster = Encode(cps, i, j);
            // An empty line takes its cluster whatever the width. A cluster wider than maxWidth
            // thus gets a line of its own instead of producing empty lines.
            if (!line.empty() && width(line + cluster) > maxWidth) {
                out.push_back(TrimRight(line));
                line.clear();
            }
            line += cluster;
            i = j;
        }
    }
    out.push_back(TrimRight(line));
}

}  // namespace

LineBox TextRasterizer::Measure(std::string_view line, std::string_view font, int px) {
    return MeasureLine(line, font, px);
}

int TextRasterizer::LineSkip(std::string_view font, int px) {
    const FaceMetrics& m = PrimaryMetrics(font, px);
    // Without a face, the pixel size serves as the line advance.
    return m.hasFont ? m.lineSkip : px;
}

std::vector<std::string> TextRasterizer::Wrap(std::string_view text, std::string_view font, int px, float maxWidth) {
    std::vector<std::string> out;
    Wrap(text, font, px, maxWidth, out);
    return out;
}

void TextRasterizer::Wrap(std::string_view text, std::string_view font, int px, float maxWidth,
                          std::vector<std::string>& out) {
    // Cleared first, so `text` must not be a view into one of the strings in `out`.
    out.clear();
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        // Empty paragraphs bypass wrapping and still give a line: "a\n\nb" yields "a", "" and "b",
        // and an empty text yields one empty line. Unwrapped lines keep their trailing spaces.
        if (maxWidth > 0 && !para.empty()) WrapParagraph(para, font, px, maxWidth, out);
        else out.emplace_back(para);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
}

// The reference stays good while other lines are added, as map nodes do not move, but ends when
// the entry is dropped by EndFrame, ClearCache or the epoch check.
const RenderedLine& TextRasterizer::Render(std::string_view line, std::string_view font, int px) {
    Cache& c = C();
    if (c.textureEpoch != TextureCache::epoch()) {
        // Textures were cleared or released elsewhere: ours may be gone. Drop
        // the entries whose texture no longer exists.
        std::erase_if(c.lines, [](const auto& kv) {
            // Entries with texture 0 never had one to lose, so they stay.
            return kv.second.line.texture != 0 && !TextureCache::Get(kv.second.line.texture);
        });
        c.textureEpoch = TextureCache::epoch();
    }
    const KeyView key{font, px, line, 0};
    auto it = c.lines.find(key);
    if (it != c.lines.end()) {
        // Renews the entry's age; a line asked for every frame is not released.
        it->second.lastUsed = c.frame;
        return it->second.line;
    }
    Entry e;
    e.lastUsed = c.frame;
    auto runs = Shape(line, font, px, e.line.box);
    const LineBox& box = e.line.box;
    // A line without visible extent is stored too, with its box and texture 0.
    if (box.width > 0 && box.height > 0) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (out) {
            // Alpha must start at 0, since the runs are merged by maximum below. The pitch is used
            // because rows may be longer than width * 4.
            SDL_memset(out->pixels, 0, static_cast<size_t>(out->pitch) * out->h);
            int x = 0;
            for (const ShapedRun& r : runs) {
                SDL_Surface* s = r.run.text.empty()
                                     ? nullptr
                                     : TTF_RenderUTF8_Blended(r.font, r.run.text.c_str(), {255, 255, 255, 255});
                if (s) {
                    // RGBA32 fixes the byte order in memory on every platform, so byte 3 of a
                    // pixel is its alpha.
                    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                    SDL_FreeSurface(s);
                    if (argb) {
                        // Puts all runs on one baseline: with a box ascent of 24, a face of ascent
                        // 20 starts 4 rows down.
                        int top = box.ascent - TTF_FontAscent(r.font);
                        // Runs may overhang each other by a pixel: keep the stronger coverage.
                        for (int y = 0; y < argb->h; ++y) {
                            int ty = top + y;
                            // The rendered surface can be larger than the measured box; pixels
                            // outside it are skipped rather than written past the buffer.
                            if (ty < 0 || ty >= out->h) continue;
                            auto* src = static_cast<uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
                            auto* dst = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(ty) * out->pitch;
                            for (int xx = 0; xx < argb->w; ++xx) {
                                int tx = x + xx;
                                if (tx < 0 || tx >= out->w) continue;
                                uint8_t a = src[xx * 4 + 3];
                                uint8_t* d = dst + tx * 4;
                                d[0] = d[1] = d[2] = 255;
                                d[3] = std::max(d[3], a);
                            }
                        }
                        SDL_FreeSurface(argb);
                    }
                }
                // Advances by the measured width, not the surface's, so the runs add up to
                // box.width; a run that failed to render leaves its gap.
                x += r.width;
            }
            e.line.texture = TextureCache::CreateFromSurface("<text " + std::string(line.substr(0, 24)) + ">", out);
            SDL_FreeSurface(out);
        }
    }
    return c.lines.emplace(Own(key), std::move(e)).first->second.line;
}

// Counts the frame first, then frees. With keepFrames 300, a line last used in frame 10 survives
// when the counter reaches 310 and goes at 311. Run and face metrics do not age.
void TextRasterizer::EndFrame(int keepFrames) {
    Cache& c = C();
    ++c.frame;
    for (auto it = c.lines.begin(); it != c.lines.end();) {
        if (c.frame - it->second.lastUsed > static_cast<uint64_t>(keepFrames)) {
            if (it->second.line.texture) TextureCache::Release(it->second.line.texture);
            it = c.lines.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextRasterizer::cachedLines() { return C().lines.size(); }
size_t TextRasterizer::cachedRuns() { return C().runs.size(); }

// Metrics are keyed by font name, not by face, so if other faces come to stand behind a name, the
// old sizes remain until this is called. References from Render end here.
void TextRasterizer::ClearCache() {
    for (auto& [k, e] : C().lines)
        if (e.line.texture) TextureCache::Release(e.line.texture);
    C().lines.clear();
    C().runs.clear();
    C().faces.clear();
}

}  // namespace engine::ui
