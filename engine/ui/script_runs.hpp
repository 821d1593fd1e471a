#pragma once
// Splits one line of UTF-8 text into runs of one script and one direction, in
// visual order (left to right on screen), for shaping run by run.
//
// Directions are those of the Unicode bidirectional algorithm (GNU FriBidi):
// the paragraph takes the direction of its first strong character (left to
// right when it has none), explicit embeddings and isolates are honoured,
// brackets pair, and trailing white space takes the paragraph's level; the
// runs are then reordered by their levels (rule L2). Mirroring of brackets in
// right-to-left runs is left to shaping. Neutral characters and digits take
// the script of their neighbours at the same level, so they are drawn with
// the same face. A run's text is in logical order; rtl runs are shaped right
// to left. Main thread only (the splitter keeps its working buffers).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class Script : uint8_t { Latin, Arabic, Hebrew, Devanagari, Bengali, Thai, Han, Common, Inherited };

struct ScriptRun {
    std::string text;  // UTF-8, logical order
    Script script = Script::Latin;
    bool rtl = false;  // shape right to left
    int level = 0;
};

// The four-letter script tag shaping wants ("Latn", "Arab", "Deva" ...).
const char* ScriptTag(Script s);
Script ScriptOf(uint32_t codepoint);
// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, uint32_t codepoint);

bool IsRightToLeftParagraph(std::string_view text);
// Runs of the line in visual order.
std::vector<ScriptRun> SplitVisualRuns(std::string_view line);
// The same into `runs`, reusing its elements (no allocation once they have grown).
void SplitVisualRuns(std::string_view line, std::vector<ScriptRun>& runs);

}  // namespace engine::ui
