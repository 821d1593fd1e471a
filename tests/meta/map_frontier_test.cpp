// Wherever the frontier stands, the map opens with its stop and the marker
// over it in sight: below the opaque header, inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/sub_level_item.hpp"
#include "tests/support/meta_app.hpp"

using metatest::MetaApp;

namespace {
// Opens the map once for every stop of levels 1 to 10 under eight screen layouts and compares two
// boxes in screen units: one around the frontier stop with its marker, one around the header. Both
// come from a recursive walk that widens a FrontierBox by the corners of each active rectangle.
// The layout is set before the scene is opened, and the boxes are read only after a forced layout
// pass. Stops that fail are gathered as text and reported together at the end.
struct FrontierBox {
    // Starts inside out, so the first corner added sets all four sides.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// Screen bounds of every active UI rectangle under `go` (the stop, and the
// marker once it is parented to it).
void AddFrontierBounds(engine::GameObject* go, FrontierBox& box) {
    // An inactive object drops out with everything below it, since its children are not drawn
    // either.
    if (!go->activeSelf()) return;
    // An object without a RectTransform adds nothing itself, but its children are still visited.
    if (engine::ui::RectTransform* rt = engine::ui::RectOf(go)) {
        engine::Vec2 c[4];
        rt->GetWorldCorners(c);
        for (const engine::Vec2& p : c) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
        }
    }
    engine::Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i) AddFrontierBounds(t.GetChild(i)->gameObject(), box);
}
}  // namespace

TEST(MapFrontierTest, EveryFrontierStopAndItsMarkerShowBelowTheHeader) {
    MetaApp app(metatest::FreshDir("map_frontier"));
    ASSERT_TRUE(app.WaitForRecord());
    const int levels = GlobalData::MAXLEVEL();
    ASSERT_GE(levels, 10);
    std::vector<std::string> hidden;
    for (PlatformInterface::Views views :
         {PlatformInterface::Views::PlayerChosen, PlatformInterface::Views::Placeholders})
        for (int height : {960, 1260})
            for (bool notch : {false, true}) {
                PlatformInterface::views = views;
                engine::Screen::SetResolution(540, height);
                engine::Screen::SetSafeAreaInsets(notch ? engine::SafeAreaInsets::NotchedPhone(height)
                                                        : engine::SafeAreaInsets{});
                for (int level = 1; level <= 10; ++level)
                    for (int sub = 1; sub <= GlobalData::kSubLevels; ++sub) {
                        PlayerData& r = MetaApp::Record();
                        r.unlock_level = level;
                        r.unlock_sublevel = sub;
                        // With these two flags the map opens on the frontier; otherwise it would
                        // centre on the level last played or start the unlock sequence.
                        GameService::Instance()->IsFirstOpenMap = true;
                        GlobalData::is_unlock_new_level = false;
                        app.Open("1.main", 2);
                        MapPanel* map = MapPanel::self;
                        ASSERT_NE(map, nullptr);
                        SubLevelItem* stop = map->ButtonOf(level, sub);
                        ASSERT_NE(stop, nullptr) << level << "-" << sub;
                        // The marker has to hang under the stop, or the walk from the stop would
                        // miss it.
                        ASSERT_EQ(map->obj_rwbz->transform().parent(), &stop->transform()) << level << "-" << sub;
                        engine::ui::UiRenderer::UpdateLayout();
                        FrontierBox box;
                        AddFrontierBounds(stop->gameObject(), box);
                        FrontierBox header;
                        AddFrontierBounds(map->Banner->gameObject(), header);
                        // Y grows upwards, so the stop's top must not pass the header's lowest
                        // edge; touching an edge still counts as in sight.
                        const bool seen = box.top <= header.bottom && box.bottom >= 0 && box.left >= 0 &&
                                          box.right <= static_cast<float>(engine::Screen::width());
                        // An entry starts like "3-7 at 540x1260 notched with banner", then gives
                        // the stop's y range and the header's lower edge.
                        if (!seen)
                            hidden.push_back(std::to_string(level) + "-" + std::to_string(sub) + " at 540x" +
                                             std::to_string(height) + (notch ? " notched" : "") +
                                             (views == PlatformInterface::Views::Placeholders ? " with banner" : "") +
                                             ": y " + std::to_string(box.bottom) + ".." + std::to_string(box.top) +
                                             ", header from " + std::to_string(header.bottom));
                    }
            }
    // The insets belong to Screen, not to this app, so they are put back for tests run later in
    // the process.
    engine::Screen::SetSafeAreaInsets({});
    EXPECT_TRUE(hidden.empty()) << hidden.size() << " hidden, the first: " << (hidden.empty() ? "" : hidden.front());
}
