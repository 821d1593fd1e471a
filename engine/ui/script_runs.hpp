#pragma once
// Splits one line of UTF-8 text into runs of one script and one direction, in
// visual order (left to right on screen), for shaping run by run.
//
// Direction follows a reduced form of the Unicode bidirectional algorithm,
// enough for interface strings: the paragraph takes the direction of its
// first strong character; right-to-left letters (Arabic, Hebrew) get level 1;
// left-to-right letters level 0, or 2 inside a right-to-left paragraph;
// digits after right-to-left text (or at the start of a right-to-left
// paragraph) stay left-to-right at level 2; neutrals (spaces, punctuation)
// take the direction around them when both sides agree (digits counting as
// right-to-left there), else the paragraph's. Runs are then reordered by
// reversing every sequence at level k or above, for k from the highest down
// to 1. No explicit embeddings, no mirroring beyond what shaping does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class Script : uint8_t { Latin, Arabic, Hebrew, Devanagari, Bengali, Thai, Han, Common, Inherited };

struct ScriptRun {
    std::string text;   // UTF-8, logical order
    Script script = Script::Latin;
    bool rtl = false;   // shape right to left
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

}  // namespace engine::ui
