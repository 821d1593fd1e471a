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

// What one pass over an object's components finds (GetComponent's rules:
// the first of a kind, components being destroyed left out).
struct NodeParts {
    RectTransform* rect = nullptr;
    Mask* mask = nullptr;  // the first mask, when enabled
    float alpha = 1;       // after the enabled canvas groups, in order
};

struct DrawWalker {
    DrawList& list;
    UiDrawContext base;
    std::vector<Graphic*>& graphics;  // scratch, used as a stack by the walk

    // parentWorld: the parent's local-to-world map (null for the canvas, which
    // computes its own), so no object walks up to the root for its matrix.
    void Walk(GameObject* go, float alpha, const Affine2D* parentWorld) {
        NodeParts parts;
        parts.alpha = alpha;
        bool maskSeen = false;
        const size_t first = graphics.size();
        for (const auto& owned : go->components()) {
            Component* c = owned.get();
            if (c->IsDestroyRequested()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (g->enabled()) graphics.push_back(g);
            } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (group->enabled())
                    parts.alpha = group->ignoreParentGroups ? group->alpha : parts.alpha * group->alpha;
            } else if (auto* r = dynamic_cast<RectTransform*>(c)) {
                if (!parts.rect) parts.rect = r;
            } else if (auto* m = dynamic_cast<Mask*>(c)) {
                if (!maskSeen && m->enabled()) parts.mask = m;
                maskSeen = true;
            }
        }
        if (parts.rect) parts.rect->Sync();
        UiDrawContext ctx = base;
        ctx.alpha = parts.alpha;
        Transform& t = go->transform();
        ctx.localToWorld = parentWorld
                               ? *parentWorld * Affine2D::TRS(t.localPosition(), t.localRotation(), t.localScale())
                               : t.LocalToWorld();
        if (parts.alpha > 0)
            for (size_t i = first; i < graphics.size(); ++i) {
                if (parts.mask && !parts.mask->showMaskGraphic) break;
                graphics[i]->Draw(ctx);
            }
        graphics.resize(first);
        bool clipped = false;
        if (parts.mask && parts.rect) {
            ScreenRect r = BoundsOf(parts.rect);
            list.PushClip(r.x0, base.screenHeight - r.y1, r.x1 - r.x0, r.y1 - r.y0);
            clipped = true;
        }
        const Affine2D world = ctx.localToWorld;
        for (int i = 0; i < t.childCount(); ++i) {
            GameObject* child = t.GetChild(i)->gameObject();
            // This object is active and not dying, so the child's own flags decide.
            if (child->activeSelf() && !child->IsDestroyRequested()) Walk(child, parts.alpha, &world);
        }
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

// `go` is active in the hierarchy.
void LayoutSubtree(GameObject* go) {
    Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* child = t.GetChild(i)->gameObject(); child->activeSelf()) LayoutSubtree(child);
    // Children first: a group arranges children whose own sizes are settled.
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    for (const auto& owned : go->components()) {
        if (owned->IsDestroyRequested()) continue;
        if (!group) group = dynamic_cast<LayoutGroup*>(owned.get());
        if (!fitter) fitter = dynamic_cast<ContentSizeFitter*>(owned.get());
    }
    if (group && group->enabled()) group->Arrange();
    if (fitter && fitter->enabled()) fitter->Fit();
}

// Calls fn for each root canvas in draw order. The list keeps its storage
// from frame to frame; a walk begun inside another gets a list of its own.
template <typename Fn>
void ForEachRootCanvas(Fn&& fn) {
    static std::vector<Canvas*> shared;
    static bool inUse = false;
    std::vector<Canvas*> own;
    struct Claim {
        bool& flag;
        bool claimed;
        explicit Claim(bool& f) : flag(f), claimed(!f) { flag = true; }
        ~Claim() {
            if (claimed) flag = false;
        }
    } claim(inUse);
    std::vector<Canvas*>& list = claim.claimed ? shared : own;
    Canvas::GetRootCanvases(list);
    for (Canvas* c : list) fn(c);
}

}  // namespace

void UiRenderer::UpdateLayout() {
    ForEachRootCanvas([](Canvas* c) {
        c->ApplyScreen();
        if (c->gameObject()->activeInHierarchy()) LayoutSubtree(c->gameObject());
    });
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
    static std::vector<Graphic*> graphics;  // indexed, so a nested walk may grow it
    ForEachRootCanvas([&](Canvas* c) {
        GameObject* go = c->gameObject();
        if (!go->activeInHierarchy() || go->IsDying()) return;
        DrawWalker w{list, {}, graphics};
        w.base.list = &list;
        w.base.screenHeight = screenHeight;
        w.base.layer = kBaseLayer + std::max(0, c->sortingOrder);
        w.base.pixelScale = c->scaleFactor();
        w.Walk(go, 1.0f, nullptr);
    });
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
