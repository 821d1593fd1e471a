/*
 * Composes the baked thumbnails into one image in two passes over the same grouping. The first
 * sorts sprites by folder and sums the height, and the second walks the groups again with a
 * running y, drawing headers, cells and labels before the sheet is saved. Both passes must advance
 * by the same amounts, or the drawing no longer fits the canvas.
 */
#include "tools/art_baker/contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "tools/art_baker/text.hpp"

namespace hexpop::art {
namespace {

constexpr int kColumns = 12;
constexpr int kLabel = 22;
constexpr int kHeader = 34;
constexpr int kGap = 6;

// "sprites/fx/spark" gives "sprites/fx"; a path without a slash gives an empty string, which forms
// its own group.
std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Leaf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void WriteContactSheet(const std::vector<BakedSprite>& baked, const std::string& file, int cell) {
    // A vector keeps folders in the order they first appear. The stored pointers refer into baked,
    // which outlives them.
    std::vector<std::pair<std::string, std::vector<const BakedSprite*>>> groups;
    for (const BakedSprite& b : baked) {
        // Dropping empty thumbnails here also keeps the later division by their longest side away
        // from zero.
        if (b.def == nullptr || b.thumbnail.Empty()) continue;
        const std::string f = Folder(b.def->path);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == f; });
        if (it == groups.end()) {
            groups.push_back({f, {}});
            it = groups.end() - 1;
        }
        it->second.push_back(&b);
    }
    if (groups.empty()) throw std::runtime_error("contact sheet: nothing was baked");

    const int pitch = cell + kGap;
    const int width = kColumns * pitch + kGap;
    int height = kGap;
    for (const auto& g : groups) {
        // Rounds up, so 13 sprites take (13 + 11) / 12 = 2 rows.
        const int rows = (static_cast<int>(g.second.size()) + kColumns - 1) / kColumns;
        height += kHeader + rows * (cell + kLabel + kGap);
    }
    Canvas sheet(width, height);
    sheet.Fill(Color::Rgb(46, 44, 58));
    Painter p(sheet);

    int y = kGap;
    for (const auto& g : groups) {
        TextStyle header;
        header.size = 20;
        header.fill = Color::Rgb(255, 226, 140);
        // The mask serves only to measure the text: DrawText gets a centre point, so half the
        // width is added to line the header up on the left.
        const Canvas mask = RenderTextMask(g.first, header.size, true);
        DrawText(p, g.first, {kGap + mask.Width() * 0.5f, y + kHeader * 0.5f}, header);
        y += kHeader;
        for (size_t i = 0; i < g.second.size(); ++i) {
            const BakedSprite& b = *g.second[i];
            const int col = static_cast<int>(i) % kColumns;
            // Steps down when a new row starts, but not before the first; the last row is added
            // after the loop.
            if (i > 0 && col == 0) y += cell + kLabel + kGap;
            const int x = kGap + col * pitch;
            // Checkerboard.
            for (int cy = 0; cy < cell; ++cy) {
                for (int cx = 0; cx < cell; ++cx) {
                    const bool dark = ((cx / 12) + (cy / 12)) % 2 == 0;
                    // Written directly as opaque premultiplied pixels, in squares of 12, replacing
                    // the background fill.
                    sheet.At(x + cx, y + cy) = dark ? Premul{0.36f, 0.36f, 0.40f, 1} : Premul{0.46f, 0.46f, 0.50f, 1};
                }
            }
            const Canvas& t = b.thumbnail;
            // Shrinks to fit but does not enlarge: in a cell of 176, a longest side of 352 gives
            // 0.5 and one of 64 stays at 1.
            const float s =
                std::min(1.0f, static_cast<float>(cell) / static_cast<float>(std::max(t.Width(), t.Height())));
            const float tw = t.Width() * s, th = t.Height() * s;
            sheet.Draw(t, x + (cell - tw) * 0.5f, y + (cell - th) * 0.5f, s);
            TextStyle label;
            label.size = 12;
            label.bold = false;
            label.fill = Color::Rgb(230, 230, 240);
            std::string name =
                Leaf(b.def->path) + "  " + std::to_string(b.def->width) + "x" + std::to_string(b.def->height);
            DrawText(p, name, {x + cell * 0.5f, y + cell + kLabel * 0.5f}, label);
        }
        y += cell + kLabel + kGap;
    }
    const std::filesystem::path out(file);
    // A bare file name has no parent path, so there is no directory to create.
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    sheet.SavePng(file);
}

}  // namespace hexpop::art
