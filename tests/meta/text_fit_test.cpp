// Every text of the meta-game's screens, in every interface language, fits
// its box: a long translation shrinks or wraps, it never runs out of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_rasterizer.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/core/tile_center.hpp"
#include "src/editor/editor_scene.hpp"
#include "src/editor/editor_session.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/hud/level_hud.hpp"
#include "src/hud/result_panel_templates.hpp"
#include "src/meta/intro_card_panel.hpp"
#include "src/meta/language_manager.hpp"
#include "src/meta/language_panel.hpp"
#include "src/meta/loading_scene.hpp"
#include "src/meta/map_scene.hpp"
#include "src/meta/meta_templates.hpp"
#include "src/meta/msg_panel.hpp"
#include "src/meta/setting_menu.hpp"
#include "src/meta/setting_panel.hpp"
#include "src/meta/store_notice.hpp"
#include "src/meta/tip_panel.hpp"

using namespace engine;

namespace {
// One of the languages whose settings labels are the longest: its menu is drawn too.
constexpr const char* kLongest = "Venezuelan";

// Texts drawn outside their rectangle, as "object: text" lines.
std::vector<std::string> Overflowing(GameObject* root) {
    ui::UiRenderer::UpdateLayout();
    DrawList list;
    ui::UiRenderer::AppendDrawCommands(list, static_cast<float>(Screen::height()));
    float k = ui::Canvas::RootCanvases().empty() ? 1 : ui::Canvas::RootCanvases().front()->scaleFactor();
    std::vector<std::string> bad;
    for (ui::Text* t : root->GetComponentsInChildren<ui::Text>()) {
        if (t->text.empty() || !t->isActiveAndEnabled()) continue;
        Rect r = t->rectTransform()->rect();
        int px = std::max(1, static_cast<int>(std::lround(t->resolvedFontSize() * k)));
        float height = 0;
        int skip = ui::TextRasterizer::LineSkip(t->font, px);
        bool wide = false;
        for (size_t i = 0; i < t->lines().size(); ++i) {
            ui::LineBox box = ui::TextRasterizer::Measure(t->lines()[i], t->font, px);
            wide = wide || box.width > r.width * k + 1;
            height = static_cast<float>(skip) * static_cast<float>(i) + static_cast<float>(box.height);
        }
        if (wide || height > r.height * k + 1) bad.push_back(t->gameObject()->name + ": " + t->text);
    }
    return bad;
}

// One-line texts that best fit made much smaller than their size (under 3/4)
// although the line would fit the width at that size: the box is too short for
// the script's line (an Arabic face's line is far taller than a Latin one's),
// as "object: text at size of size".
std::vector<std::string> Cramped(GameObject* root) {
    ui::UiRenderer::UpdateLayout();
    DrawList list;  // drawing lays the lines out
    ui::UiRenderer::AppendDrawCommands(list, static_cast<float>(Screen::height()));
    float k = ui::Canvas::RootCanvases().empty() ? 1 : ui::Canvas::RootCanvases().front()->scaleFactor();
    std::vector<std::string> bad;
    for (ui::Text* t : root->GetComponentsInChildren<ui::Text>()) {
        if (t->text.empty() || !t->isActiveAndEnabled() || !t->bestFit || t->lines().size() != 1) continue;
        if (4 * t->resolvedFontSize() >= 3 * t->maxSize) continue;
        int px = std::max(1, static_cast<int>(std::lround(t->maxSize * k)));
        if (ui::TextRasterizer::Measure(t->lines()[0], t->font, px).width <= t->rectTransform()->rect().width * k)
            bad.push_back(t->gameObject()->name + ": " + t->text + " at " + std::to_string(t->resolvedFontSize()) +
                          " of " + std::to_string(t->maxSize));
    }
    return bad;
}

// Draws the screen into test_out/meta/`file`, to be looked at.
void Snapshot(const std::string& file) {
    ui::UiRenderer::UpdateLayout();
    DrawList list;
    ui::UiRenderer::AppendDrawCommands(list, static_cast<float>(Screen::height()));
    SoftwareBackend backend(Screen::width(), Screen::height());
    ASSERT_TRUE(backend.ok());
    backend.Present(list, Color::FromBytes(40, 60, 90));
    ASSERT_TRUE(backend.SavePng(std::filesystem::path(HEXPOP_BINARY_DIR) / "test_out" / "meta" / file));
}
}  // namespace

TEST(TextFitTest, EveryScreenInEveryLanguage) {
    // The language chosen below is remembered in the data directory: this
    // test's own, removed at its end, never the player's.
    struct OwnDataDir {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("hexpop_text_fit_" + std::to_string(::getpid()));
        OwnDataDir() { AppPaths::SetDataDir(path); }
        ~OwnDataDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } dataDir;
    Runtime rt;
    Screen::SetResolution(540, 960);
    Resources::SetRoots(AppBootstrap::AssetRoots({}));
    MetaTemplates::RegisterAll();
    ResultPanelTemplates::RegisterAll();
    const char* panels[] = {"panel/SurePanel",    "panel/AddHeartPanel",   "panel/ExitPanel",
                            "panel/NoNetPanel",   "panel/MsgPanel",        "panel/TipPanel",
                            "panel/RatePanel",    "panel/XSYD_1_Panel",    "panel/LanguagePanel",
                            "panel/LanguageItem", "map/SubLevelItem",      "panel/GameTargetPanel",
                            "panel/LeftTipPanel", "panel/ChargePropPanel", "panel/NoBulletPanel",
                            "panel/FailedPanel",  "panel/SuccessPanel",    "panel/IntroCardPanel"};
    int checked = 0;
    for (int l = 0; l < LanguageManager::Instance().GetLanguageCount(); ++l) {
        const std::string& lang = LanguageManager::Instance().GetLanguageInfo(l).Name;
        ui::Localization::SetLanguage(lang);
        for (const char* p : panels) {
            GameObject* canvas = ui::CreateCanvas("Canvas");
            GameObject* go = Resources::Instantiate(p, &canvas->transform());
            ASSERT_NE(go, nullptr) << p;
            go->transform().SetLocalScale({1, 1, 1});
            if (auto* root = go->transform().Find("trans_root")) root->SetLocalScale({1, 1, 1});
            if (auto* tip = go->GetComponent<TipPanel>()) {  // the longest texts it is given
                tip->txt_title->SetText(ui::Localization::GetTranslation("QuitGame"));
                tip->txt_des->SetText(ui::Localization::GetTranslation("QuitGame"));
            }
            if (auto* msg = go->GetComponent<MsgPanel>())  // the longest toast it is given
                msg->messageText->SetText(ui::Localization::GetTranslation(StoreNotice::kTerm));
            if (auto* chooser = go->GetComponent<LanguagePanel>()) {  // its sixteen rows
                chooser->Show({});
                Cramped(go);  // lays the rows out
                for (ui::Text* t : go->GetComponentsInChildren<ui::Text>())
                    if (t->gameObject()->name == "country" && t->lines().size() != 1)
                        ADD_FAILURE() << lang << " " << p << ": the name " << t->text << " breaks";
                if (lang == "English") Snapshot("language_chooser.png");
            }
            if (auto* card = go->GetComponent<IntroCardPanel>()) {  // the card of every element
                for (int e = 0; e < ElementIntro::kCount; ++e) {
                    const auto element = static_cast<ElementIntro::Element>(e);
                    card->SetElement(element);
                    for (const std::string& b : Overflowing(go))
                        ADD_FAILURE() << lang << " " << ElementIntro::Name(element) << " card " << b;
                    for (const std::string& b : Cramped(go))
                        ADD_FAILURE() << lang << " " << ElementIntro::Name(element) << " card cramped " << b;
                }
            }
            if (auto* level = go->transform().Find("trans_root/txt_score"))  // the success panel's stage
                if (auto* l = level->gameObject()->GetComponent<ui::Localize>()) l->SetFormatArgs({"15"});
            if (auto* tip = go->transform().Find("root/txt_des")) {  // the balls-left warning
                std::string text = ui::Localization::GetTranslation("Surplus");
                tip->gameObject()->GetComponent<ui::Text>()->SetText(text.replace(text.find("{0}"), 3, "10"));
            }
            if (lang == "Arabic" && std::string(p) == "panel/SuccessPanel") Snapshot("success_arabic.png");
            for (const std::string& b : Overflowing(go)) ADD_FAILURE() << lang << " " << p << " " << b;
            for (const std::string& b : Cramped(go)) ADD_FAILURE() << lang << " " << p << " cramped " << b;
            ++checked;
            Object::Destroy(canvas);
            rt.Frame(1.0 / 60);
        }
        // The loading screen, the map (its header and buttons) and the level editor, as built.
        for (auto build : {&LoadingScene::Build, &MapScene::Build, &EditorScene::Build}) {
            rt.RegisterScene("probe", [build](Scene& s) { build(s); });
            rt.LoadScene("probe");
            if (build == &EditorScene::Build) {  // its fields and findings are written as it starts
                rt.Frame(1.0 / 60);
                EditorSession::Get().board.Paint(0, 10, {EditorBrush::Tile, TileCenter::ID_红猫});
                Level f = EditorSession::Get().board.Fields();
                f.GType = 3;  // the longest goal name
                EditorSession::Get().board.SetFields(f);
                rt.Frame(1.0 / 60);
            }
            for (const std::string& b : Overflowing(GameObject::Find("Canvas")))
                ADD_FAILURE() << lang << " scene " << b;
            ++checked;
        }
        // The settings menus, open, with their labels.
        for (SettingMenu::Kind kind : {SettingMenu::Kind::Map, SettingMenu::Kind::Level}) {
            GameObject* canvas = ui::CreateCanvas("Canvas");
            SettingPanel* menu = SettingMenu::Build(&canvas->transform(), kind);
            rt.Frame(1.0 / 60);
            menu->ShiftBtns();  // open, its entries popped in
            for (int f = 0; f < 40; ++f) rt.Frame(1.0 / 60);
            EXPECT_GE(canvas->GetComponentsInChildren<ui::Text>().size(), 6u);
            for (const std::string& b : Overflowing(canvas)) ADD_FAILURE() << lang << " settings " << b;
            for (const std::string& b : Cramped(canvas)) ADD_FAILURE() << lang << " settings cramped " << b;
            if (kind == SettingMenu::Kind::Map && (lang == "English" || lang == kLongest))
                Snapshot("settings_" + lang + ".png");
            ++checked;
            Object::Destroy(canvas);
            rt.Frame(1.0 / 60);
        }
        // The level's HUD with the longest texts play gives it, its tutorial hints shown.
        {
            GameObject* canvas = ui::CreateCanvas("Canvas");
            GameUIPanel* hud = LevelHud::Build(nullptr, &canvas->transform(), nullptr);
            hud->txt_level->SetText("99/15");
            hud->txt_score->SetText(ui::FormatN0(9999999));
            hud->txt_cat->SetText("12/12");
            hud->txt_bull_num->SetText("99");
            for (const engine::Ref<ui::Text>& t : {hud->txt_star_1, hud->txt_star_2, hud->txt_star_3})
                t->SetText(ui::FormatN0(999999));
            hud->yd_mask->SetActive(true);
            hud->ShiftGuide->SetActive(true);
            for (const std::string& b : Overflowing(canvas)) ADD_FAILURE() << lang << " HUD " << b;
            for (const std::string& b : Cramped(canvas)) ADD_FAILURE() << lang << " HUD cramped " << b;
            ++checked;
            Object::Destroy(canvas);
            rt.Frame(1.0 / 60);
        }
    }
    EXPECT_EQ(checked, 16 * static_cast<int>(std::size(panels) + 6));
    // The check itself: a label that cannot shrink enough is caught.
    GameObject* canvas = ui::CreateCanvas("Canvas");
    GameObject* box = ui::CreateUiObject("tight", &canvas->transform(), {120, 40});
    auto* t = box->AddComponent<ui::Text>();
    t->text = "Watch a short video to refill your hearts.";
    t->bestFit = true;
    t->minSize = 30;
    EXPECT_EQ(Overflowing(canvas).size(), 1u);
    // And a one-line label whose box is too short for its size.
    GameObject* low = ui::CreateUiObject("low", &canvas->transform(), {400, 30}, {0, 200});
    auto* l = low->AddComponent<ui::Text>();
    l->text = "Level 15";
    l->bestFit = true;
    l->maxSize = 48;
    EXPECT_EQ(Cramped(canvas).size(), 1u);
}
