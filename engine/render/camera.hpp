#pragma once
// An orthographic camera. It looks down -z at its transform's x, y (and turns
// with its z rotation); orthographicSize is half the visible height in world
// units, the width follows the screen's aspect. Screen points are pixels with
// the origin at the bottom-left of the Screen, z the distance along the view
// (world z minus the camera's z).
//
// Every enabled camera draws, lowest depth first; cullingMask selects the
// game-object layers it shows (bit n = layer n). Camera::main() is the first
// enabled camera tagged "MainCamera", null when there is none.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/rect.hpp"

namespace engine {

enum class CameraClearFlags : uint8_t { SolidColor, Nothing };

class Camera : public Behaviour {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.1f, 0.12f, 0.18f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;

    static Camera* main();
    // Enabled cameras in drawing order (depth, then enabling order).
    static std::vector<Camera*> allCameras();
    // The same into `out` (emptied first; its storage is reused).
    static void GetAllCameras(std::vector<Camera*>& out);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelHeight() / (2.0f * orthographicSize); }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;  // 0..1 across the view
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // World rectangle seen by the camera (ignoring its rotation).
    Rect WorldBounds() const;

    // World to screen pixels with the origin at the top-left, y down: the
    // DrawList's space. `width`/`height` are the target's pixels.
    Affine2D WorldToDrawMatrix(int width, int height) const;

    bool CullsLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask & (1u << layer)) == 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Affine2D WorldToCamera() const;
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
