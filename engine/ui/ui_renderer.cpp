#include "engine/ui/ui_renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/text_rasterizer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

struct ScreenRect {  // y up
    float x0, y0, x1, y1;
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

ScreenRect BoundsOf(RectTransform* rt) {
    Vec2 c[4];
    rt->GetWorldCorners(c);
    ScreenRect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vec2 p : c) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

Mask* ActiveMask(GameObject* go) {
    Mask* m = go->GetComponent<Mask>();
    return m && m->enabled() ? m : nullptr;
}

struct DrawWalker {
    DrawList& list;
    UiDrawContext base;

    void Walk(GameObject* go, float alpha) {
        if (!go->activeInHierarchy() || go->IsDying()) return;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        }
        Mask* mask = ActiveMask(go);
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (rt) rt->Sync();
        UiDrawContext ctx = base;
        ctx.alpha = alpha;
        ctx.localToWorld = go->transform().LocalToWorld();
        if (alpha > 0) {
            for (Graphic* g : go->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                if (mask && !mask->showMaskGraphic) continue;
                g->Draw(ctx);
            }
        }
        bool clipped = false;
        if (mask && rt) {
            ScreenRect r = BoundsOf(rt);
            list.PushClip(r.x0, base.screenHeight - r.y1, r.x1 - r.x0, r.y1 - r.y0);
            clipped = true;
        }
        Transform& t = go->transform();
        for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), alpha);
        if (clipped) list.PopClip();
    }
};

struct RayWalker {
    Vec2 point;
    std::vector<RaycastResult> hits;  // draw order

    void Walk(GameObject* go, bool blocks) {
        if (!go->activeInHierarchy() || go->IsDying()) return;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        }
        RectTransform* rt = go->GetComponent<RectTransform>();
        bool inside = false;
        Vec2 local;
        if (rt && ScreenPointToLocalPointInRectangle(rt, point, local)) {
            Rect r = rt->rect();
            inside = local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
        }
        if (blocks && inside)
            for (Graphic* g : go->GetComponents<Graphic>())
                if (g->enabled() && g->raycastTarget && g->HitTest(local)) hits.push_back({go, g});
        // A mask hides its children's hits outside its rectangle.
        if (ActiveMask(go) && rt && !BoundsOf(rt).Contains(point)) return;
        Transform& t = go->transform();
        for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), blocks);
    }
};

void LayoutSubtree(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i) LayoutSubtree(t.GetChild(i)->gameObject());
    // Children first: a group arranges children whose own sizes are settled.
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
    if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
}

}  // namespace

void UiRenderer::UpdateLayout() {
    for (Canvas* c : Canvas::RootCanvases()) {
        c->ApplyScreen();
        LayoutSubtree(c->gameObject());
    }
}

void UiRenderer::InstallContributor() {
    static int token = 0;
    if (token) return;
    token = RenderSystem::AddContributor([](DrawList& list, const RenderViewport& vp) {
        UpdateLayout();
        AppendDrawCommands(list, static_cast<float>(vp.height > 0 ? vp.height : Canvas::screenSize().y));
        TextRasterizer::EndFrame();
    });
}

void UiRenderer::AppendDrawCommands(DrawList& list, float screenHeight) {
    for (Canvas* c : Canvas::RootCanvases()) {
        DrawWalker w{list, {}};
        w.base.list = &list;
        w.base.screenHeight = screenHeight;
        w.base.layer = kBaseLayer + std::max(0, c->sortingOrder);
        w.base.pixelScale = c->scaleFactor();
        w.Walk(c->gameObject(), 1.0f);
    }
}

std::vector<RaycastResult> UiRenderer::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> out;
    for (Canvas* c : Canvas::RootCanvases()) {
        RayWalker w{screenPoint, {}};
        w.Walk(c->gameObject(), true);
        out.insert(out.end(), w.hits.begin(), w.hits.end());
    }
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace engine::ui
