#pragma once
// Base of the world renderers (sprites, lines, particles). Every renderer is
// listed from construction to destruction, in creation order; the render
// system draws those that are enabled and active, per camera, sorted by
// sorting layer, sorting order, distance from the camera (farther first),
// then creation order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

class Camera;

// What a renderer needs to emit its triangles for one camera.
struct RenderContext {
    Affine2D worldToDraw;  // world units to DrawList pixels (top-left origin, y down)
    int layerBase = 0;     // added to the sorting-layer value: keeps cameras apart in the list
    int width = 0, height = 0;
    const Camera* camera = nullptr;
};

class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    int sortingOrder = 0;
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int sortingLayerValue() const { return sortingLayerValue_; }

    // Appends this renderer's triangles for one camera.
    virtual void Submit(DrawList& list, const RenderContext& ctx) = 0;
    uint64_t creationSerial() const { return serial_; }

    // Live renderers in creation order.
    static std::vector<Renderer*> All();
    // The same into `out` (emptied first; its storage is reused).
    static void GetAll(std::vector<Renderer*>& out);

protected:
    int DrawLayer(const RenderContext& ctx) const { return ctx.layerBase + sortingLayerValue_; }

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_;
    uint64_t serial_;
};

}  // namespace engine
