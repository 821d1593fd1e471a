/*
 * Passes JSON text straight to SpriteManifest::Read and checks its two outcomes: entries looked up
 * by sprite path, or an empty result with the reason written through the error pointer. One test
 * covers defaults and conversions, the other a table of bad input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_manifest.hpp"

using engine::SpriteManifest;

TEST(SpriteManifestRead, EntriesTakePivotBorderAndPixelsPerUnit) {
    std::string error;
    // The top border of 3.0 is accepted because its value is whole, while 2.5 is refused in the
    // test below.
    auto entries = SpriteManifest::Read(R"({"pixels_per_unit": 64, "sprites": [
        {"path": "ui/box", "pivot": [0.25, 0.0], "border": {"left": 4, "top": 3.0, "right": 2}},
        {"path": "ui/dot", "pixels_per_unit": 1.5},
        {"path": "ui/plain", "anchors": "ignored"}]})",
                                        &error);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 3u);
    const SpriteManifest::Entry& box = entries->at("ui/box");
    EXPECT_FLOAT_EQ(box.pivot.x, 0.25f);
    // y is flipped as 1 - 0.0 = 1.0, while x is kept as written.
    EXPECT_FLOAT_EQ(box.pivot.y, 1.0f);  // written from the top, kept from the bottom
    EXPECT_EQ(box.border.left, 4);
    EXPECT_EQ(box.border.top, 3);
    EXPECT_EQ(box.border.right, 2);
    // A side left out of the border is 0.
    EXPECT_EQ(box.border.bottom, 0);
    EXPECT_EQ(box.pixelsPerUnit, 64.0f);
    // An entry's own value wins over the file's 64, which box takes because it has none.
    EXPECT_EQ(entries->at("ui/dot").pixelsPerUnit, 1.5f);
    // Without a pivot the centre is used, and the unknown key "anchors" does no harm.
    EXPECT_FLOAT_EQ(entries->at("ui/plain").pivot.x, 0.5f);
}

// Each number out of its range or of the wrong type is refused with the
// entry and the field named, never converted (a double beyond a float or an
// int is undefined behaviour in a cast) and never thrown.
TEST(SpriteManifestRead, WrongValuesAreClearErrors) {
    // Some numbers sit just past a type's limit: 4294967296 is 2^32, 18446744073709551615 is the
    // largest unsigned 64-bit value, and 1e39 is above the largest float, about 3.4e38. 1e999
    // doesn't fit even a double, so it fails as JSON before any field is looked at.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"sprites": [{"path": "a", "pivot": [1e300, 0.5]}]})", "sprites[0] (a): pivot"},
        {R"({"sprites": [{"path": "a", "pivot": [0.5, "top"]}]})", "sprites[0] (a): pivot"},
        {R"({"sprites": [{"path": "a", "pivot": [0.5]}]})", "sprites[0] (a): pivot"},
        {R"({"sprites": [{"path": "a"}, {"path": "b", "border": {"left": 1e20}}]})", "sprites[1] (b): border.left"},
        {R"({"sprites": [{"path": "a", "border": {"top": 4294967296}}]})", "border.top"},
        {R"({"sprites": [{"path": "a", "border": {"right": 18446744073709551615}}]})", "border.right"},
        {R"({"sprites": [{"path": "a", "border": {"bottom": 2.5}}]})", "border.bottom"},
        {R"({"sprites": [{"path": "a", "border": {"left": "4"}}]})", "border.left"},
        {R"({"sprites": [{"path": "a", "border": [1, 2, 3, 4]}]})", "border is not an object"},
        {R"({"sprites": [{"path": "a", "pixels_per_unit": 1e39}]})", "sprites[0] (a): pixels_per_unit"},
        {R"({"sprites": [{"path": "a", "pixels_per_unit": 0}]})", "pixels_per_unit"},
        {R"({"sprites": [{"path": "a", "pixels_per_unit": -100}]})", "pixels_per_unit"},
        {R"({"pixels_per_unit": 1e39, "sprites": []})", "pixels_per_unit"},
        {R"({"pixels_per_unit": "100", "sprites": []})", "pixels_per_unit"},
        {R"({"sprites": [{"path": 7}]})", "sprites[0] is not an object"},
        {R"({"sprites": [3]})", "sprites[0] is not an object"},
        {R"({"sprites": {}})", "not a sprite list"},
        {R"([])", "not a sprite list"},
        {R"({"sprites": [1e999]})", "not valid JSON"},
        {R"({"sprites": [)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SpriteManifest::Read(c.text, &error)) << c.text;
        // Matches a fragment, so a row fixes which entry and field are named but not the full
        // wording.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n  error: " << error;
    }
}
