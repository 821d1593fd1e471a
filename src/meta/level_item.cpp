/*
 * Draws one level of the map and can be redrawn for another. RenderItem sets the level number,
 * then updates the cloud, the sub-level buttons, the level 1 extras and the position. Buttons and
 * cloud are created on first need and reused on later draws, while CloudAni removes the cloud for
 * good. Awake records the picture's offset and scale, which GetBgTexture needs to turn a height
 * into a texture row.
 */
#include "src/meta/level_item.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "src/core/global_data.hpp"
#include "src/meta/level_fazhen.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/sub_level_item.hpp"

void LevelItem::Awake() {
    engine::ui::Image* img = bg.Get();
    if (!img) return;
    engine::ui::RectTransform* rt = img->rectTransform();
    // An anchored y of -100 gives an offset of 200.
    bgOffset = -2 * rt->anchoredPosition().y;
    // The picture's texture may be baked smaller than it is shown.
    float h = rt->rect().height;
    const engine::Texture* tex = img->sprite() ? engine::TextureCache::Get(img->sprite()->texture) : nullptr;
    // A sprite 512 rows high shown 1024 units high gives 0.5. Without a texture or a height the
    // ratio stays 1, which also avoids dividing by zero.
    rectRatio = tex && h > 0 ? static_cast<float>(img->sprite()->rect.height) / h : 1.0f;
}

float LevelItem::Height() const {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    return rt ? rt->rect().height : 0.0f;
}

SubLevelItem* LevelItem::Sub(int sub_level) const {
    if (sub_level < 1 || sub_level > static_cast<int>(subitems.size())) return nullptr;
    return subitems[static_cast<size_t>(sub_level - 1)].Get();
}

void LevelItem::RenderItem(int i, float pos) {
    level = i + 1;
    Index = i;
    // With unlock_level 3, index 2 (level 3) is clear and index 3 (level 4) is clouded. The other
    // branch hides a cloud left from the level this item drew before.
    if (GlobalData::pData && GlobalData::pData->unlock_level < i + 1) InitCloud();
    else if (auto* c = obj_cloud.Get(); c && c->activeSelf()) c->SetActive(false);
    LayoutSubLevels();
    bool first = level == 1;
    if (Level_法阵* f = l_fazhen.Get()) {
        if (f->gameObject()->activeSelf() != first) f->gameObject()->SetActive(first);
        if (first) f->Init();
    }
    if (auto* p = go_peat.Get(); p && p->activeSelf() != first) p->SetActive(first);
    if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({rt->anchoredPosition().x, pos});
}

void LevelItem::LayoutSubLevels() {
    // Buttons are created on the first draw; later draws just run Init on them again with the new
    // level.
    if (subitems.empty()) {
        for (size_t s = 0; s < subitemroot.size(); ++s) {
            engine::GameObject* anchor = subitemroot[s].Get();
            engine::GameObject* go =
                anchor ? engine::Resources::Instantiate(kSubLevelPath, &anchor->transform()) : nullptr;
            SubLevelItem* item = go ? go->GetComponent<SubLevelItem>() : nullptr;
            if (go) go->transform().SetLocalPosition({0, 16, 0});
            // Added even when null, so that subitems[s] stays sub-level s + 1, as Sub expects.
            subitems.emplace_back(item);
        }
    }
    for (size_t s = 0; s < subitems.size(); ++s)
        if (SubLevelItem* item = subitems[s].Get()) item->Init(level, static_cast<int>(s) + 1);
}

void LevelItem::InitCloud() {
    if (!obj_cloud) {
        engine::GameObject* parent = cloud_trans.Get();
        engine::GameObject* c = engine::Resources::Instantiate(kCloudPath, parent ? &parent->transform() : nullptr);
        if (!c) return;
        obj_cloud = c;
        ani_cloud = c->GetComponent<engine::ui::Animator>();
        // The animator stays off so the cloud lies closed until CloudAni enables it.
        if (auto* a = ani_cloud.Get()) a->SetEnabled(false);
    }
    if (!obj_cloud->activeSelf()) obj_cloud->SetActive(true);
}

engine::Routine LevelItem::CloudAni() {
    engine::GameObject* c = obj_cloud.Get();
    if (!c) co_return;
    c->SetActive(true);
    if (auto* a = ani_cloud.Get()) {
        a->SetEnabled(true);
        a->Play("open", 0);
    }
    co_await engine::WaitForSeconds(2.0f);
    // Read again after the wait, since the cloud may have gone during those two seconds. Clearing
    // both references afterwards lets InitCloud make a new one.
    if (engine::GameObject* g = obj_cloud.Get()) engine::Object::Destroy(g);
    obj_cloud.Reset();
    ani_cloud.Reset();
}

engine::Color LevelItem::GetBgTexture(float y) const {
    const engine::ui::Image* img = bg.Get();
    if (!img || !img->sprite()) return {1, 1, 1, 1};
    const engine::Sprite& sp = *img->sprite();
    int w = sp.rect.width, h = sp.rect.height;
    if (w <= 0 || h <= 0) return {1, 1, 1, 1};
    // Rows count from the picture's lower edge and are clamped to it, as is
    // column w (one past the last): the texture is read with clamped edges.
    int r = std::clamp(static_cast<int>((bgOffset + y) * rectRatio), 0, h - 1);
    // Turns a row counted from the bottom into one counted from the top: with h = 100, r = 0 reads
    // rect.y + 99 and r = 99 reads rect.y.
    int py = sp.rect.y + (h - 1 - r);
    float red = 0, green = 0, blue = 0;
    // For w = 400 the columns are 0, 100, 200, 300 and 399, the last one clamped from 400.
    for (int x : {0, w / 4, w / 2, 3 * w / 4, w}) {
        engine::Color c = engine::TextureCache::ReadPixel(sp.texture, sp.rect.x + std::min(x, w - 1), py);
        red += c.r;
        green += c.g;
        blue += c.b;
    }
    return {red / 5, green / 5, blue / 5, 1};
}
