// Every text of the meta-game's screens, in every interface language, fits
// its box: a long translation shrinks or wraps, it never runs out of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_rasterizer.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/meta/language_manager.hpp"
#include "src/meta/loading_scene.hpp"
#include "src/meta/map_scene.hpp"
#include "src/meta/meta_templates.hpp"
#include "src/meta/msg_panel.hpp"
#include "src/meta/store_notice.hpp"
#include "src/meta/tip_panel.hpp"

using namespace engine;

namespace {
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
}  // namespace

TEST(TextFitTest, EveryScreenInEveryLanguage) {
    Runtime rt;
    Screen::SetResolution(540, 960);
    Resources::SetRoots(AppBootstrap::AssetRoots({}));
    MetaTemplates::RegisterAll();
    const char* panels[] = {"panel/SurePanel",  "panel/AddHeartPanel", "panel/ExitPanel",    "panel/NoNetPanel",
                            "panel/MsgPanel",   "panel/TipPanel",      "panel/RatePanel",    "panel/XSYD_1_Panel",
                            "panel/LanguagePanel", "panel/LanguageItem", "map/SubLevelItem"};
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
            for (const std::string& b : Overflowing(go)) ADD_FAILURE() << lang << " " << p << " " << b;
            ++checked;
            Object::Destroy(canvas);
            rt.Frame(1.0 / 60);
        }
        // The loading screen and the map (its header and buttons), as built.
        for (auto build : {&LoadingScene::Build, &MapScene::Build}) {
            rt.RegisterScene("probe", [build](Scene& s) { build(s); });
            rt.LoadScene("probe");
            for (const std::string& b : Overflowing(GameObject::Find("Canvas"))) ADD_FAILURE() << lang << " scene " << b;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 16 * 13);
    // The check itself: a label that cannot shrink enough is caught.
    GameObject* canvas = ui::CreateCanvas("Canvas");
    GameObject* box = ui::CreateUiObject("tight", &canvas->transform(), {120, 40});
    auto* t = box->AddComponent<ui::Text>();
    t->text = "Watch a short video to refill your hearts.";
    t->bestFit = true;
    t->minSize = 30;
    EXPECT_EQ(Overflowing(canvas).size(), 1u);
}
