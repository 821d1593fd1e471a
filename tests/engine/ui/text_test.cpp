#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/script_runs.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_rasterizer.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "tests/engine/ui/ui_test_support.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

std::vector<std::string> Texts(const std::vector<ScriptRun>& runs) {
    std::vector<std::string> out;
    for (auto& r : runs) out.push_back(r.text);
    return out;
}

}  // namespace

TEST(ScriptRuns, VisualOrderOfMixedDirections) {
    // Digits in right-to-left text stay left to right and go to the left of the words before them.
    auto runs = SplitVisualRuns("العربية 123");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "123");
    EXPECT_FALSE(runs[0].rtl);
    EXPECT_EQ(runs[1].text, "العربية ");
    EXPECT_TRUE(runs[1].rtl);
    EXPECT_EQ(runs[1].script, Script::Arabic);

    // A Latin word inside an Arabic sentence: the sentence's words swap sides around it.
    EXPECT_EQ(Texts(SplitVisualRuns("مرحبا hexpop يا")), (std::vector<std::string>{" يا", "hexpop", "مرحبا "}));
    // Arabic inside an English sentence keeps the sentence order.
    EXPECT_EQ(Texts(SplitVisualRuns("Play اردو now")), (std::vector<std::string>{"Play ", "اردو", " now"}));
    EXPECT_FALSE(IsRightToLeftParagraph("123 abc"));
    EXPECT_TRUE(IsRightToLeftParagraph("123 اردو"));

    struct {
        const char* text;
        Script script;
    } single[] = {{"हिन्दी", Script::Devanagari}, {"বাংলা", Script::Bengali},    {"ภาษาไทย", Script::Thai},
                  {"中文(简体)", Script::Han},   {"tiếng Việt", Script::Latin}, {"Kurdî", Script::Latin}};
    for (auto& c : single) {
        auto r = SplitVisualRuns(c.text);
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_EQ(r[0].script, c.script) << c.text;
        EXPECT_EQ(r[0].text, c.text);
    }
    // Numbers in right-to-left text (the bidirectional algorithm, FriBidi):
    // they read left to right and stand on the left of the words before them,
    // a slash between digits goes with them, and brackets pair.
    struct Order {
        const char* text;
        std::vector<std::string> visual;
        std::vector<bool> rtl;
    } orders[] = {
        {"المستوى 12", {"12", "المستوى "}, {false, true}},
        {"سطح 3/7", {"3/7", "سطح "}, {false, true}},
        {"Level 3: المستوى 12", {"Level 3: ", "12", "المستوى "}, {false, false, true}},
        {"(مرحبا) 5", {"5", "(مرحبا) "}, {false, true}},
        {"مرحلہ 111", {"111", "مرحلہ "}, {false, true}},
        {"  ", {"  "}, {false}},  // nothing strong: left to right
    };
    for (const Order& o : orders) {
        auto r = SplitVisualRuns(o.text);
        EXPECT_EQ(Texts(r), o.visual) << o.text;
        std::vector<bool> rtl;
        for (auto& run : r) rtl.push_back(run.rtl);
        EXPECT_EQ(rtl, o.rtl) << o.text;
    }
    // A Latin name with its number inside Arabic stays whole; the sentence's
    // closing mark goes to its end, the left.
    EXPECT_EQ(Texts(SplitVisualRuns("مرحبا Max 2!")), (std::vector<std::string>{"!", "Max 2", "مرحبا "}));
    // Mixed scripts left to right: one run per script, punctuation with its neighbour.
    EXPECT_EQ(Texts(SplitVisualRuns("Level 3: ภาษา!")), (std::vector<std::string>{"Level 3: ", "ภาษา!"}));
    // Broken UTF-8 is replaced, not dropped.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b")
                  .size(),
              3u);
}

TEST(TextRasterizer, CharactersAFaceLacksAreDrawnWithTheDefaultFace) {
    if (!FontLibrary::HasFaceFor(Script::Thai)) GTEST_SKIP() << "no Thai face on this machine";
    // The Thai face has no digits: "111" beside Thai text is drawn, and
    // measured, with the default face (not as missing-glyph boxes).
    const int px = 40;
    int thai = TextRasterizer::Measure("ด่าน ", "", px).width;
    int digits = TextRasterizer::Measure("111", "", px).width;
    EXPECT_NEAR(TextRasterizer::Measure("ด่าน 111", "", px).width, thai + digits, 2);
    EXPECT_NEAR(TextRasterizer::Measure("111 ด่าน", "", px).width, thai + digits, 2);
}

TEST(TextRasterizer, WrapsAtSpacesIdeographsAndClusters) {
    const int px = 32;
    const float width = 300;
    auto lines = TextRasterizer::Wrap("Collect every cat before the shots run out", "", px, width);
    ASSERT_GT(lines.size(), 1u);
    for (auto& l : lines) {
        EXPECT_LE(TextRasterizer::Measure(l, "", px).width, width) << l;
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
    }
    auto cjk = TextRasterizer::Wrap("退出游戏退出游戏退出游戏退出游戏退出游戏", "", px, 200);
    EXPECT_GT(cjk.size(), 2u);
    for (auto& l : cjk) EXPECT_LE(TextRasterizer::Measure(l, "", px).width, 200);
    // Thai has no spaces: the line is cut between clusters, never before a mark.
    auto thai = TextRasterizer::Wrap("ภาษาไทยภาษาไทยภาษาไทยภาษาไทยภาษาไทย", "", px, 150);
    EXPECT_GT(thai.size(), 1u);
    for (auto& l : thai) {
        uint32_t first = DecodeUtf8(l).front();
        EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E));
    }
    EXPECT_EQ(TextRasterizer::Wrap("one\ntwo", "", px, 0), (std::vector<std::string>{"one", "two"}));
}

namespace {

class TextScreenshotTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::SetResolution(720, 1280);
    }
};

int LitPixels(SoftwareBackend& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 1)
        for (int x = x0; x < x1; x += 1)
            if (b.ReadPixel(x, y).r > 0.6f) ++n;
    return n;
}

}  // namespace

// Every interface language's own name, drawn by the canvas into a PNG for a
// person to look at (test_out/ui/languages.png); the test itself checks that
// each row has glyphs and that the scripts found their faces.
TEST_F(TextScreenshotTest, AllLanguagesRender) {
    for (Script s : {Script::Latin, Script::Arabic, Script::Devanagari, Script::Bengali, Script::Thai, Script::Han})
        if (!FontLibrary::HasFaceFor(s)) GTEST_SKIP() << "system fonts missing (scripts/install-deps.sh installs them)";
    const char* rows[] = {"English",
                          "हिन्दी",
                          "Tagalog",
                          "اردو",
                          "العربية",
                          "Français",
                          "Bahasa Indonesia",
                          "Nigerian",
                          "Kiswahili",
                          "বাংলা",
                          "Kurdî",
                          "Venezolano",
                          "Kiswahili (Tanzania)",
                          "中文(简体)",
                          "tiếng Việt",
                          "ภาษาไทย",
                          "العربية 123"};
    auto* bg = AddImage("bg", {0, 0}, {1080, 1920});
    RectOf(bg)->Stretch();
    bg->GetComponent<Image>()->color = Color::FromBytes(24, 28, 48);
    auto* list = CreateUiObject("list", &bg->transform());
    RectOf(list)->Stretch();
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->padding = {40, 40, 30, 30};
    layout->spacing = 4;
    layout->childControlWidth = layout->childForceExpandWidth = true;
    std::vector<Text*> texts;
    int i = 0;
    for (const char* row : rows) {
        auto* go = CreateUiObject(row, &list->transform(), {0, 104});
        auto* t = go->AddComponent<Text>();
        t->text = row;
        t->fontSize = 64;
        // Left column left-aligned, right-to-left rows aligned right as their readers expect.
        t->alignment = IsRightToLeftParagraph(row) ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        if (i % 4 == 1) {
            t->color = Color::FromBytes(255, 220, 120);
            t->outline.enabled = true;
            t->outline.color = Color::FromBytes(120, 40, 0);
            t->outline.distance = {2, 2};
        }
        if (i % 4 == 3) {
            t->shadow.enabled = true;
            t->shadow.distance = {4, -4};
        }
        texts.push_back(t);
        ++i;
    }
    // A radial fill and a sliced panel in the corner, with a half-transparent group.
    auto* dial = AddImage("dial", {380, 700}, {160, 160});
    auto* dialImage = dial->GetComponent<Image>();
    dialImage->SetSprite(Sprite::Create(TextureCache::SolidCircle(128)));
    dialImage->type = ImageType::Filled;
    dialImage->fillMethod = FillMethod::Radial360;
    dialImage->fillAmount = 0.7f;
    dialImage->color = Color::FromBytes(80, 200, 255);
    dial->AddComponent<CanvasGroup>()->alpha = 0.8f;

    UiRenderer::UpdateLayout();
    DrawList list2;
    UiRenderer::AppendDrawCommands(list2, 1280);
    SoftwareBackend backend(720, 1280);
    ASSERT_TRUE(backend.ok());
    backend.Present(list2, Color::Black());
    std::filesystem::path out = std::filesystem::path(HEXPOP_BINARY_DIR) / "test_out" / "ui" / "languages.png";
    ASSERT_TRUE(backend.SavePng(out));

    float k = canvas->scaleFactor();
    for (Text* t : texts) {
        ASSERT_EQ(t->lines().size(), 1u) << t->text;
        Vec2 c[4];
        t->rectTransform()->GetWorldCorners(c);
        int y0 = static_cast<int>(1280 - c[1].y), y1 = static_cast<int>(1280 - c[0].y);
        EXPECT_GT(LitPixels(backend, 0, y0, 720, y1), static_cast<int>(100 * k)) << t->text << " drew no glyphs";
    }
    // The mixed row: digits at the left end of the right-aligned text.
    Vec2 c[4];
    texts.back()->rectTransform()->GetWorldCorners(c);
    int rowMid = static_cast<int>(1280 - (c[0].y + c[1].y) / 2);
    int width =
        TextRasterizer::Measure("العربية 123", "", static_cast<int>(std::lround(texts.back()->resolvedFontSize() * k)))
            .width;
    int left = static_cast<int>(c[2].x) - width;
    EXPECT_GT(LitPixels(backend, left, rowMid - 20, left + 30, rowMid + 20), 0) << "digit 1 at the left end";
}

TEST_F(TextScreenshotTest, BestFitShrinksUntilTheTextFitsAndFitterSizesToText) {
    auto* go = CreateUiObject("title", &canvasGo->transform(), {300, 60});
    auto* t = go->AddComponent<Text>();
    t->text = "Only 10 balls left!";
    t->bestFit = true;
    t->minSize = 10;
    t->maxSize = 80;
    t->wrap = false;
    DrawList list;
    UiRenderer::UpdateLayout();
    UiRenderer::AppendDrawCommands(list, 1280);
    EXPECT_LT(t->resolvedFontSize(), 80);
    EXPECT_GE(t->resolvedFontSize(), 10);
    float k = canvas->scaleFactor();
    int px = static_cast<int>(std::lround(t->resolvedFontSize() * k));
    EXPECT_LE(TextRasterizer::Measure(t->text, "", px).width, 300 * k + 0.5f);
    EXPECT_GT(
        TextRasterizer::Measure(t->text, "", static_cast<int>(std::lround((t->resolvedFontSize() + 1) * k))).width,
        300 * k - 0.5f);

    auto* label = CreateUiObject("label", &canvasGo->transform(), {10, 10});
    auto* lt = label->AddComponent<Text>();
    lt->text = "Kiswahili";
    lt->fontSize = 40;
    lt->wrap = false;
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UiRenderer::UpdateLayout();
    Vec2 size = RectOf(label)->size();
    EXPECT_NEAR(size.x * k, TextRasterizer::Measure("Kiswahili", "", static_cast<int>(std::lround(40 * k))).width,
                1.5f);
    EXPECT_GT(size.y, 30);
}

// Shaping close up (test_out/ui/scripts.png): conjuncts, joined Arabic, Thai marks.
TEST_F(TextScreenshotTest, ComplexScriptsCloseUp) {
    if (!FontLibrary::HasFaceFor(Script::Devanagari)) GTEST_SKIP() << "system fonts missing";
    const char* rows[] = {"हिन्दी क्षत्रिय", "বাংলা ক্ষমা", "ที่นี่ ภาษาไทย",     "اردو کھیل",
                          "العربية 2024", "退出游戏？", "Thoát trò chơi?"};
    auto* bg = AddImage("bg", {0, 0}, {1080, 1920});
    RectOf(bg)->Stretch();
    bg->GetComponent<Image>()->color = Color::Black();
    float y = 800;
    std::vector<Text*> texts;
    for (const char* row : rows) {
        auto* go = CreateUiObject(row, &bg->transform(), {1040, 240}, {0, y});
        auto* t = go->AddComponent<Text>();
        t->text = row;
        t->fontSize = 130;
        t->alignment = TextAnchor::MiddleCenter;
        texts.push_back(t);
        y -= 250;
    }
    UiRenderer::UpdateLayout();
    DrawList list;
    UiRenderer::AppendDrawCommands(list, 1280);
    SoftwareBackend backend(720, 1280);
    ASSERT_TRUE(backend.ok());
    backend.Present(list, Color::Black());
    ASSERT_TRUE(backend.SavePng(std::filesystem::path(HEXPOP_BINARY_DIR) / "test_out" / "ui" / "scripts.png"));
    for (Text* t : texts) EXPECT_EQ(t->lines().size(), 1u) << t->text;
}

// A text keeps its layout between draws: every setting the lines depend on
// must lay it out again. Each case changes one setting of a drawn text and
// compares the result with a text built with that setting from the start.
TEST_F(TextScreenshotTest, LayoutFollowsEverySettingItDependsOn) {
    struct Case {
        const char* name;
        void (*change)(Text&, RectTransform&);
    } cases[] = {
        {"string", [](Text& t, RectTransform&) { t.text = "Shots left: 12 of 30, then the offer of five more"; }},
        {"font size", [](Text& t, RectTransform&) { t.fontSize = 52; }},
        {"rectangle width", [](Text&, RectTransform& r) { r.sizeDelta.x = 260; }},
        {"wrap off", [](Text& t, RectTransform&) { t.wrap = false; }},
        {"best fit on", [](Text& t, RectTransform&) { t.bestFit = true; }},
        {"best fit, rectangle height",
         [](Text& t, RectTransform& r) {
             t.bestFit = true;
             r.sizeDelta.y = 60;
         }},
        {"best fit, line spacing",
         [](Text& t, RectTransform&) {
             t.bestFit = true;
             t.lineSpacing = 1.6f;
         }},
        {"best fit, largest size",
         [](Text& t, RectTransform&) {
             t.bestFit = true;
             t.maxSize = 22;
         }},
        {"best fit, smallest size",
         [](Text& t, RectTransform& r) {
             t.bestFit = true;
             t.minSize = 30;
             r.sizeDelta.y = 40;
         }},
    };
    auto make = [this](const char* name) {
        auto* t = CreateUiObject(name, &canvasGo->transform(), {520, 200})->AddComponent<Text>();
        t->text = "Free every cat before the shots run out: pop three of one colour";
        t->fontSize = 36;
        t->minSize = 12;
        t->maxSize = 48;
        return t;
    };
    auto draw = [] {
        UiRenderer::UpdateLayout();
        DrawList list;
        UiRenderer::AppendDrawCommands(list, 1280);
    };
    for (const Case& c : cases) {
        Text* changed = make("changed");
        draw();
        c.change(*changed, *changed->rectTransform());
        Text* fresh = make("fresh");
        c.change(*fresh, *fresh->rectTransform());
        draw();
        EXPECT_EQ(changed->lines(), fresh->lines()) << c.name;
        EXPECT_EQ(changed->resolvedFontSize(), fresh->resolvedFontSize()) << c.name;
        EXPECT_EQ(changed->PreferredSize(), fresh->PreferredSize()) << c.name;
        changed->gameObject()->SetActive(false);
        fresh->gameObject()->SetActive(false);
    }

    // The canvas scale (screen size) changes the pixel size of the glyphs.
    Text* t = make("scaled");
    draw();
    int before = t->resolvedFontSize();
    std::vector<std::string> lines = t->lines();
    Screen::SetResolution(360, 640);
    draw();
    EXPECT_EQ(t->resolvedFontSize(), before);
    EXPECT_EQ(t->lines(), lines) << "same canvas units, so the same lines";
    t->rectTransform()->sizeDelta.x = 300;
    draw();
    EXPECT_GT(t->lines().size(), lines.size());
}

// Measurements are cached per run, font and size, and the cache has a bound.
TEST(TextRasterizer, MeasurementCacheIsBounded) {
    TextRasterizer::ClearCache();
    LineBox first = TextRasterizer::Measure("Score 1,234", "", 30);
    EXPECT_EQ(TextRasterizer::Measure("Score 1,234", "", 30).width, first.width);
    EXPECT_GT(TextRasterizer::cachedRuns(), 0u);
    for (size_t i = 0; i < TextRasterizer::kMaxMeasuredRuns + 100; ++i) {
        std::string s = "n";  // not "n" + to_string: g++ 12 gives a false -Wrestrict on that
        s += std::to_string(i);
        TextRasterizer::Measure(s, "", 30);
    }
    EXPECT_LE(TextRasterizer::cachedRuns(), TextRasterizer::kMaxMeasuredRuns);
    EXPECT_EQ(TextRasterizer::Measure("Score 1,234", "", 30).width, first.width);
}
