#include "engine/ui/font_library.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace engine::ui {

namespace {

struct Face {
    std::string file;
    long index = 0;
};

// What the system is asked for a script's face: a family (the face the
// interface was drawn with), a language and one letter the face must have.
struct FaceWish {
    const char* family;
    const char* lang;
    FcChar32 letter;
};

// The installed face fontconfig matches to the wish, or none (empty file)
// when no installed face has the letter.
Face FindSystemFace(const FaceWish& wish) {
    static FcConfig* config = [] {
        if (!FcInit()) Log::Error("fontconfig could not be initialised: no system font can be found");
        // fontconfig's configuration and caches live until FcFini; without it
        // the leak checker reports them at every exit.
        std::atexit([] { FcFini(); });
        return FcConfigGetCurrent();
    }();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* letters = FcCharSetCreate();
    FcCharSetAddChar(letters, wish.letter);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wish.family));
    FcPatternAddCharSet(pattern, FC_CHARSET, letters);
    if (wish.lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(wish.lang));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    Face face;
    FcChar8* file = nullptr;
    FcCharSet* has = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, wish.letter)) {
        face.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    }
    if (match) FcPatternDestroy(match);
    FcCharSetDestroy(letters);
    FcPatternDestroy(pattern);
    return face;
}

// Looked up once per script: finding a face (every run of every text) builds no string.
const Face& SystemFace(Script s) {
    static const Face arabic = FindSystemFace({"Noto Sans Arabic", "ar", 0x0628}),
                      hebrew = FindSystemFace({"Noto Sans Hebrew", "he", 0x05D0}),
                      devanagari = FindSystemFace({"Noto Sans Devanagari", "hi", 0x0915}),
                      bengali = FindSystemFace({"Noto Sans Bengali", "bn", 0x0995}),
                      thai = FindSystemFace({"Noto Sans Thai", "th", 0x0E01}),
                      han = FindSystemFace({"Noto Sans CJK SC", "zh-cn", 0x4E2D}),
                      latin = FindSystemFace({"Noto Sans", nullptr, 'A'});
    switch (s) {
        case Script::Arabic: return arabic;
        case Script::Hebrew: return hebrew;
        case Script::Devanagari: return devanagari;
        case Script::Bengali: return bengali;
        case Script::Thai: return thai;
        case Script::Han: return han;
        default: return latin;
    }
}
const Face& LastFace() {
    static const Face last = FindSystemFace({"DejaVu Sans", nullptr, 'A'});
    return last;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        static bool reported = false;
        if (!reported) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
        reported = true;
        return false;
    }
    return true;
}

// Orders the cache's (file, face index, size) keys and the keys of views it
// is searched with. Spelled out: clang 14 rejects std::less<> between a
// tuple of string and one of string_view.
struct FaceKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        const std::string_view fa = std::get<0>(a), fb = std::get<0>(b);
        if (fa != fb) return fa < fb;
        if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
        return std::get<2>(a) < std::get<2>(b);
    }
};

TTF_Font* Open(const Face& f, int px) {
    // Never destroyed: fonts stay open until the process ends, and a static
    // destructor would run after TTF_Quit in some exit orders.
    static auto& cache = *new std::map<std::tuple<std::string, long, int>, TTF_Font*, FaceKeyLess>;
    static auto& failed = *new std::set<std::string, std::less<>>;
    if (f.file.empty()) return nullptr;
    // Looked up by a view of the file name: a hit builds no string.
    if (auto it = cache.find(std::make_tuple(std::string_view(f.file), f.index, px)); it != cache.end())
        return it->second;
    if (failed.count(f.file) || !EnsureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), px, f.index);
    if (!font) {
        failed.insert(f.file);
        Log::Warning("Font not available: " + f.file + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    cache.emplace(std::make_tuple(f.file, f.index, px), font);
    return font;
}

// The named face, or none for the default name.
Face NamedFace(std::string_view name) {
    if (name.empty()) return {};
    static std::map<std::string, std::string, std::less<>> resolved;
    if (auto it = resolved.find(name); it != resolved.end()) return {it->second, 0};
    std::string file;
    std::filesystem::path p(name);
    if (p.is_absolute() && std::filesystem::exists(p)) {
        file = p.string();
    } else if (auto found = Resources::FindFile(name, {".ttf", ".otf", ".ttc"})) {
        file = found->string();
    } else {
        Log::Warning("Font not found: " + std::string(name) + "; using the default face");
    }
    resolved.emplace(std::string(name), file);
    return {file, 0};
}

bool Covers(TTF_Font* font, const std::string& text) {
    for (uint32_t c : DecodeUtf8(text)) {
        if (c == ' ' || c == 0x200C || c == 0x200D) continue;
        if (!TTF_GlyphIsProvided32(font, c)) return false;
    }
    return true;
}

}  // namespace

bool FontLibrary::HasFaceFor(Script s) { return !SystemFace(s).file.empty(); }

bool FontLibrary::HasAnyFace() { return Open(SystemFace(Script::Latin), 16) || Open(LastFace(), 16); }

TTF_Font* FontLibrary::Primary(std::string_view fontName, int px) {
    Face named = NamedFace(fontName);
    if (TTF_Font* f = Open(named, px)) return f;
    if (TTF_Font* f = Open(SystemFace(Script::Latin), px)) return f;
    if (TTF_Font* f = Open(LastFace(), px)) return f;
    static bool reported = false;
    if (!reported) Log::Error("No font face can be opened: texts are not drawn");
    reported = true;
    return nullptr;
}

TTF_Font* FontLibrary::ForRun(std::string_view fontName, const ScriptRun& run, int px) {
    TTF_Font* font = nullptr;
    if (TTF_Font* named = Open(NamedFace(fontName), px); named && Covers(named, run.text)) font = named;
    if (!font) font = Open(SystemFace(run.script), px);
    if (!font) font = Primary(fontName, px);
    if (!font) return nullptr;
    TTF_SetFontScriptName(font, ScriptTag(run.script));
    TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return font;
}

}  // namespace engine::ui
