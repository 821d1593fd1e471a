#pragma once
// One level's picture on the map with its fifteen sub-level buttons. The map
// keeps five of them and recycles them: level n is drawn by item (n − 1) mod 5.
// A level beyond the frontier lies under a cloud ("panel/Cloud", made the
// first time it is needed). The item that draws level 1 also shows the magic
// circle and the pet.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Image;
}  // namespace ui
}  // namespace engine
class SubLevelItem;
class Level_法阵;

class LevelItem : public engine::Behaviour {
public:
    static constexpr const char* kCloudPath = "panel/Cloud";
    static constexpr const char* kSubLevelPath = "map/SubLevelItem";  // sublevel_item

    std::vector<engine::Ref<engine::GameObject>> subitemroot;  // 15 anchors, sub-level 1 first
    int level = 0;                                             // 1-based level drawn
    int Index = -1;                                            // 0-based, −1 until first drawn
    engine::Ref<engine::ui::Image> bg;
    float bgOffset = 0;   // −2 × the picture's anchored y
    float rectRatio = 1;  // texture rows per unit of the picture's height
    std::vector<engine::Ref<SubLevelItem>> subitems;
    engine::Ref<engine::GameObject> cloud_trans;
    engine::Ref<Level_法阵> l_fazhen;
    engine::Ref<engine::GameObject> go_peat;
    engine::Ref<engine::GameObject> obj_cloud;
    engine::Ref<engine::ui::Animator> ani_cloud;

    void Awake() override;
    // Draws level i + 1 at anchored y `pos`.
    void RenderItem(int i, float pos);
    // Shows the cloud, making it the first time.
    void InitCloud();
    // Opens the cloud: its animator plays "open" for 2 s, then it is removed.
    engine::Routine CloudAni();
    // Mean colour of five pixels of the picture's row at `y` units from its
    // bottom edge (alpha 1).
    engine::Color GetBgTexture(float y) const;
    float Height() const;
    SubLevelItem* Sub(int sub_level) const;  // 1..15, or null

private:
    void LayoutSubLevels();
};
