#pragma once
// The render system of a Runtime: on each frame's render phase it gathers every
// enabled renderer of the loaded scenes for each enabled camera (lowest depth
// first) into one DrawList, sorted by sorting layer, sorting order, distance
// from the camera (farther first) and creation order; then the contributors
// append theirs (the UI canvas draws at layer 1000 and above); then the backend,
// if any, draws the list. It also registers the tween-phase hook that advances
// every ParticleSystem.
//
// World commands use layers 100 × camera rank + sorting layer, so each camera
// draws above the previous one and below the UI.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {

class Camera;
class Renderer;
class Runtime;

struct RenderViewport {
    int width = 0, height = 0;  // pixels of the target (screen pixels, top-left origin in the DrawList)
};

class RenderSystem {
public:
    inline static constexpr int kUiLayer = 1000;
    inline static constexpr int kCameraLayerStride = 100;

    // Hooks into Runtime::Current(); unhooks when destroyed. One at a time.
    explicit RenderSystem(RenderBackend* backend = nullptr);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();

    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }
    // When off, frames still build their DrawList but the backend is not drawn
    // (the headless runner rasterises only the frames it saves).
    void SetPresentEnabled(bool on) { presentEnabled_ = on; }

    // Builds the list for the current scene state (the render hook's first half).
    void BuildDrawList();
    // Builds and presents now, whatever SetPresentEnabled says.
    void RenderNow();
    const DrawList& drawList() const { return list_; }
    RenderViewport viewport() const;
    Color clearColor() const { return clear_; }

    // Process-wide: contributors outlive render systems (a canvas registers when
    // enabled). Called in priority order, then registration order.
    using Contributor = std::function<void(DrawList&, const RenderViewport&)>;
    static int AddContributor(Contributor fn, int priority = 0);
    static void RemoveContributor(int token);

    struct Stats {
        int cameras = 0, renderers = 0, commands = 0, vertices = 0;
    };
    const Stats& lastStats() const { return stats_; }

private:
    void OnRender();
    void CallContributors(const RenderViewport& vp);

    // One renderer seen by one camera, with its sort key.
    struct DrawItem {
        Renderer* renderer;
        int layer, order;
        float depth;
        uint64_t serial;
    };

    RenderBackend* backend_;
    Runtime* runtime_ = nullptr;
    bool presentEnabled_ = true;
    int renderHook_ = 0, particleHook_ = 0;
    DrawList list_;
    Color clear_ = Color::Black();
    Stats stats_;
    // Scratch of BuildDrawList, kept so that a frame allocates nothing.
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<DrawItem> items_;
    std::vector<std::shared_ptr<const Contributor>> contributors_;
};

}  // namespace engine
