#pragma once
// Measures, wraps and renders lines of text. A line is shaped run by run
// (SplitVisualRuns, FontLibrary) and rendered white with its alpha, so any
// colour can be applied when drawing; rendered lines are cached as textures
// by (line, font, pixel size) and dropped when unused for a while. The
// measurements of runs (width and extent per run text, script, direction,
// font and size) and of faces are cached too, up to kMaxMeasuredRuns
// entries each (the cache starts afresh when full). Looking up a cached line
// or measurement allocates nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine::ui {

struct LineBox {
    int width = 0;   // pixels
    int ascent = 0;  // baseline from the top
    int height = 0;  // ascent + descent
};

struct RenderedLine {
    TextureId texture = 0;  // 0 for an empty line
    LineBox box;
};

class TextRasterizer {
public:
    inline static constexpr size_t kMaxMeasuredRuns = 4096;

    static LineBox Measure(std::string_view line, std::string_view font, int pixelSize);
    // Lines of the text: paragraphs split at '\n'; with maxWidth > 0 each is
    // wrapped at spaces and between ideographs, and words longer than a line
    // are cut between clusters (a base character with its marks).
    static std::vector<std::string> Wrap(std::string_view text, std::string_view font, int pixelSize, float maxWidth);
    // The same into `out`, whose storage is reused (no allocation for short lines once it has grown).
    static void Wrap(std::string_view text, std::string_view font, int pixelSize, float maxWidth,
                     std::vector<std::string>& out);
    // The line's texture, rendered on first use.
    static const RenderedLine& Render(std::string_view line, std::string_view font, int pixelSize);
    // Line advance for the font at this size (pixels).
    static int LineSkip(std::string_view font, int pixelSize);

    // Ages the cache by one frame and frees lines unused for `keepFrames` frames.
    static void EndFrame(int keepFrames = 300);
    static size_t cachedLines();
    static size_t cachedRuns();
    // Frees every cached line texture and forgets every measurement.
    static void ClearCache();
};

}  // namespace engine::ui
