/*
 * Works out which elements a stage introduces, leaves out those whose card preference is already
 * set, and opens a panel for the rest. Before asks Due, Due filters Table, and Table walks the
 * levels on its first call and keeps the result until Forget. Neither Due nor Before marks a card
 * as shown, so Due gives the same answer until MarkShown is called.
 */
#include "src/meta/intro_cards.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/preferences.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/meta/intro_card_panel.hpp"
#include "src/meta/ui_manager.hpp"

bool IntroCards::enabled = true;

namespace {
// An empty optional means not walked yet; an empty vector inside it is a finished walk that found
// nothing and is not repeated.
std::optional<std::vector<ElementIntro::Introduction>> g_introTable;
}  // namespace

std::string IntroCards::PreferenceKey(ElementIntro::Element e) {
    return "intro_card_" + std::string(ElementIntro::Name(e));
}

bool IntroCards::Shown(ElementIntro::Element e) { return engine::Preferences::GetInt(PreferenceKey(e), 0) != 0; }

bool IntroCards::MarkShown(ElementIntro::Element e) { return engine::Preferences::SetInt(PreferenceKey(e), 1); }

const std::vector<ElementIntro::Introduction>& IntroCards::Table() {
    if (g_introTable) return *g_introTable;
    std::vector<const Level*> rows;
    std::vector<TbLevel::Row> keep;  // the rows stay alive while they are walked
    try {
        keep = LevelManager::Tb_Level().DataList();
    } catch (const LevelDataError& e) {
        // The walk goes on with no rows and its result is kept, so later calls do not try the
        // level table again until Forget.
        ZelDebug::LogWarning(std::string("intro cards: no level table: ") + e.what());
    }
    for (const TbLevel::Row& r : keep) rows.push_back(r.get());
    // Ascending Id lets the earliest stage come first, whatever order the table lists its rows in.
    std::sort(rows.begin(), rows.end(), [](const Level* a, const Level* b) { return a->Id < b->Id; });
    bool warned = false;
    const auto boardOf = [&warned](const Level& row) {
        const TrueLevel stage = GlobalData::ConvertLevelID2TrueLevel(row.Id);
        try {
            return BoardAsset::Load(GlobalData::LevelPath(stage.level, stage.sub_level));
        } catch (const LevelDataError& e) {
            if (!warned) ZelDebug::LogWarning(std::string("intro cards: ") + e.what());
            warned = true;
            return Level_Data{};
        }
    };
    g_introTable = ElementIntro::FirstUses(rows, boardOf);
    return *g_introTable;
}

void IntroCards::Forget() { g_introTable.reset(); }

std::vector<ElementIntro::Element> IntroCards::Due(int32_t stageId) {
    std::vector<ElementIntro::Element> due;
    // Tested before Table, so with the cards off no board is loaded from here.
    if (!enabled) return due;
    for (const ElementIntro::Introduction& i : Table())
        if (i.stageId == stageId && !Shown(i.element)) due.push_back(i.element);
    return due;
}

void IntroCards::Before(int32_t stageId, std::function<void()> then) {
    // A dropped request also drops its `then`.
    if (UIManager::IsOpen(PanelKey::IntroCardPanel)) return;
    std::vector<ElementIntro::Element> due = Due(stageId);
    const bool canShow = UIManager::self && engine::GameObject::Find("Canvas") &&
                         engine::Resources::HasPrefab(UIManager::TemplatePath(PanelKey::IntroCardPanel));
    if (due.empty() || !canShow) {
        if (then) then();
        return;
    }
    IntroCardData card;
    // With A, B and C due, the panel gets A as its element and B, C as `next`, together with the
    // continuation.
    card.element = due.front();
    card.next.assign(due.begin() + 1, due.end());
    card.then = std::move(then);
    UIManager::Show(PanelKey::IntroCardPanel, std::move(card));
}
