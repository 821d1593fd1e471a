#pragma once
// Opens fonts by name and pixel size, and picks a face per script run. A font
// name is a resource path (".ttf", ".otf", ".ttc" through Resources), an
// absolute file path, or empty for the default face. A run whose characters
// the named font lacks falls back to the system face for its script, found
// through fontconfig (the installed face nearest to the family, that has the
// script's letters):
//   Latin and Vietnamese  Noto Sans, Arabic and Urdu  Noto Sans Arabic,
//   Devanagari  Noto Sans Devanagari, Bengali  Noto Sans Bengali, Thai  Noto
//   Sans Thai, Han  Noto Sans CJK SC (simplified Chinese);  DejaVu Sans last.
// Fonts stay open for the life of the process. Main thread only.
#include <string>
#include <string_view>

#include "engine/ui/script_runs.hpp"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class FontLibrary {
public:
    // Font for a run, ready to shape: its script tag and direction are set.
    // Null (with one error line) when no face at all can be opened.
    static TTF_Font* ForRun(std::string_view fontName, const ScriptRun& run, int pixelSize);
    // The face used for line metrics of text in the given font.
    static TTF_Font* Primary(std::string_view fontName, int pixelSize);
    // Whether the system faces needed for a script exist on this machine.
    static bool HasFaceFor(Script s);
    // Whether any face at all opens: without one no text can be drawn.
    static bool HasAnyFace();
};

}  // namespace engine::ui
