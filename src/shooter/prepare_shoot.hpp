#pragma once
// Preview of the cells a special shot would affect, while the player aims:
// the bomb of id 16 (two steps around the landing cell), the dart (the balls
// on its straight path) and the rainbow ball (every ball of its colour). Any
// other ball leaves the markers as they are. A release (PrepareShoot without
// payload), or an aim that ends on nothing tagged "ball", hides them all.
//
// The kPoolSize markers are made from the effect template eff_prepare when
// the object starts, then only moved, shown and hidden. An area larger than
// the pool hides every marker.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/event_behaviour.hpp"
#include "src/shooter/prepare_item.hpp"

struct PrepareData;

class PrepareShoot : public EventBehaviour {
public:
    static constexpr int kPoolSize = 100;
    static constexpr const char* kTemplate = "eff_prepare";

    std::vector<engine::Ref<PrepareItem>> items;
    engine::Ref<engine::Tilemap> map;

    void Start() override;
    void ShowPrepareShoot(const EventArg& obj);
    void ShowZhadanPrepare(const PrepareData& data);
    void ShowFeiBiaoPrepare(const PrepareData& data);
    void ShowCaiQiuPrepare(const PrepareData& data);
    void HideAll();

private:
    // Marks the cells with the first markers; false when there are more cells than markers.
    bool Mark(const std::vector<engine::Vec3Int>& cells);
    void HideFrom(size_t first);
    PrepareItem* MakeMarker();
};
