/*
 * Turns the loaded scene into one DrawList per frame and hands it to the backend. The runtime's
 * render hook calls OnRender, which has BuildDrawList collect cameras and renderers, sort and
 * submit the visible renderers camera by camera, then run the contributors, before Present. The
 * contributor table is shared by the whole process, while the list, clear colour and statistics
 * belong to one RenderSystem and are overwritten by each build.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
RenderSystem* g_current = nullptr;

struct ContributorEntry {
    int token;
    int priority;
    std::shared_ptr<const RenderSystem::Contributor> fn;  // shared: a call outlives its removal
};
// Built on first use, so a contributor can register even during static initialisation.
std::vector<ContributorEntry>& Contributors() {
    static std::vector<ContributorEntry> c;
    return c;
}
int g_nextContributor = 1;
}  // namespace

RenderSystem::RenderSystem(RenderBackend* backend) : backend_(backend) {
    g_current = this;
    Runtime& rt = Runtime::Current();
    runtime_ = &rt;
    particleHook_ =
        rt.AddHook(HookSlot::Particles, [](float dt, float realDt) { ParticleSystem::StepAll(dt, realDt); });
    // The hook captures `this`, so it must be removed before this object goes away.
    renderHook_ = rt.AddHook(HookSlot::Render, [this](float, float) { OnRender(); });
}

RenderSystem::~RenderSystem() {
    // Hook tokens belong to the runtime that issued them.
    if (Runtime::HasCurrent() && &Runtime::Current() == runtime_) {
        Runtime::Current().RemoveHook(renderHook_);
        Runtime::Current().RemoveHook(particleHook_);
    }
    // If a newer system has taken over as current, destroying an older one leaves it in place.
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

// The backend's size wins; Screen's is used only without a backend.
RenderViewport RenderSystem::viewport() const {
    if (backend_) return {backend_->width(), backend_->height()};
    return {Screen::width(), Screen::height()};
}

int RenderSystem::AddContributor(Contributor fn, int priority) {
    int t = g_nextContributor++;
    auto& c = Contributors();
    // Stable: after every entry of the same or lower priority.
    auto at =
        std::upper_bound(c.begin(), c.end(), priority, [](int p, const ContributorEntry& e) { return p < e.priority; });
    // With priorities 0, 0, 5 in the table, a new 0 goes in at index 2, before the 5.
    c.insert(at, {t, priority, std::make_shared<const Contributor>(std::move(fn))});
    return t;
}

// An unknown token changes nothing. A removal during CallContributors takes effect from the next
// pass, as the running one works from its own copy.
void RenderSystem::RemoveContributor(int token) {
    std::erase_if(Contributors(), [token](const ContributorEntry& e) { return e.token == token; });
}

void RenderSystem::BuildDrawList() {
    list_.Clear();
    stats_ = {};
    const RenderViewport vp = viewport();
    // Member lists, refilled: their storage stays from frame to frame.
    std::vector<Camera*>& cameras = cameras_;
    std::vector<Renderer*>& all = renderers_;
    std::vector<DrawItem>& items = items_;
    Camera::GetAllCameras(cameras);
    Renderer::GetAll(all);
    // Stays black when there is no camera or the first one does not clear to a solid colour.
    clear_ = Color::Black();
    items.reserve(all.size());
    int rank = 0;
    for (Camera* cam : cameras) {
        RenderContext ctx;
        ctx.worldToDraw = cam->WorldToDrawMatrix(vp.width, vp.height);
        // The rank is capped at 1000 / 100 - 1 = 9: rank 2 gets base 200, rank 12 gets 900, the
        // same as rank 9. Without the cap, later cameras would reach the UI's layers.
        ctx.layerBase = std::min(rank, kUiLayer / kCameraLayerStride - 1) * kCameraLayerStride;
        ctx.width = vp.width;
        ctx.height = vp.height;
        ctx.camera = cam;
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            if (rank == 0) {
                clear_ = cam->backgroundColor;
            } else {  // a later camera clears what earlier ones drew
                Vec2 c[4] = {{0, 0}, {float(vp.width), 0}, {float(vp.width), float(vp.height)}, {0, float(vp.height)}};
                Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                Color bg = cam->backgroundColor;
                // Forced opaque, or a translucent background would let the earlier cameras show
                // through.
                bg.a = 1;
                // One layer below this camera's base (99 for rank 1) with the lowest order, so the
                // quad comes before what the camera draws from its base up.
                list_.AddQuad(c, uv, bg, TextureCache::WhitePixel(), ctx.layerBase - 1, INT_MIN);
            }
        }
        const float camZ = cam->transform().position().z;
        items.clear();
        for (Renderer* r : all) {
            if (!r->isActiveAndEnabled() || r->IsDying() || cam->CullsLayer(r->gameObject()->layer)) continue;
            items.push_back(
                {r, r->sortingLayerValue(), r->sortingOrder, r->transform().position().z - camZ, r->creationSerial()});
        }
        // Serials are unique, so no two items tie; std::sort is not stable and could otherwise
        // swap equal items between frames.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.serial < b.serial;
        });
        for (const DrawItem& it : items) it.renderer->Submit(list_, ctx);
        // Counts a renderer once per camera that sees it: 10 renderers seen by two cameras give
        // 20.
        stats_.renderers += static_cast<int>(items.size());
        ++rank;
    }
    stats_.cameras = rank;
    CallContributors(vp);
    // Counted after the contributors ran, so their commands and vertices are included.
    stats_.commands = static_cast<int>(list_.commands.size());
    stats_.vertices = static_cast<int>(list_.vertices.size());
}

void RenderSystem::CallContributors(const RenderViewport& vp) {
    // Contributors may add or remove contributors: call those of the moment,
    // from a list of shared references (copied without allocating). Each call
    // holds its own reference, so nothing a contributor does frees it.
    contributors_.clear();
    for (const ContributorEntry& e : Contributors()) contributors_.push_back(e.fn);
    for (size_t i = 0; i < contributors_.size(); ++i) {
        std::shared_ptr<const Contributor> fn = contributors_[i];
        (*fn)(list_, vp);
    }
    // Drops the references, so a contributor removed during the pass is freed here at the latest;
    // the vector keeps its capacity.
    contributors_.clear();
}

void RenderSystem::RenderNow() {
    BuildDrawList();
    if (backend_) backend_->Present(list_, clear_);
}

void RenderSystem::OnRender() {
    BuildDrawList();
    if (backend_ && presentEnabled_) backend_->Present(list_, clear_);
}

}  // namespace engine
