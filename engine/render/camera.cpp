/*
 * Keeps the enabled cameras in one shared list and converts points between the world, the screen
 * and a draw target. OnEnable and OnDisable maintain the list that main and GetAllCameras read.
 * Points are scaled by pixels per unit about the view's centre, after WorldToCamera or before its
 * inverse.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> v;
    return v;
}
uint64_t g_serial = 0;
}  // namespace

void Camera::OnEnable() {
    // A fresh number on each enabling: a camera turned off and on again sorts after others of the
    // same depth.
    enableSerial_ = ++g_serial;
    auto& v = Enabled();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.assign(Enabled().begin(), Enabled().end());
    // Enabling serials are unique: a total order, sorted without a buffer.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableSerial_ < b->enableSerial_;
    });
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Affine2D Camera::WorldToCamera() const {
    const Transform& t = transform();
    // The scale is fixed at 1, so scaling the camera's object does not zoom the view.
    return Affine2D::TRS(t.position(), t.rotation(), {1, 1, 1}).Inverse();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 local = WorldToCamera().Apply(world);
    float k = pixelsPerUnit();
    return {local.x * k + pixelWidth() * 0.5f, local.y * k + pixelHeight() * 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float k = pixelsPerUnit();
    Vec3 local{(screen.x - pixelWidth() * 0.5f) / k, (screen.y - pixelHeight() * 0.5f) / k, screen.z};
    const Transform& t = transform();
    return Affine2D::TRS(t.position(), t.rotation(), {1, 1, 1}).Apply(local);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return ScreenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

Rect Camera::WorldBounds() const {
    // orthographicSize is half the view's height: size 5 with aspect 0.5 gives a rectangle 10 high
    // and 5 wide.
    float h = orthographicSize * 2, w = h * aspect();
    Vec3 p = transform().position();
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

Affine2D Camera::WorldToDrawMatrix(int width, int height) const {
    // Pixels per unit follow the target's height, so an off-screen target of
    // another size sees the same framing as the Screen.
    float k = height / (2.0f * orthographicSize);
    Affine2D toPixels;
    toPixels.a = k;
    // Draw rows grow downwards, hence the minus. With height 1000 and size 5, k is 100, and a
    // point one unit above an unrotated camera lands at y 400.
    toPixels.d = -k;
    toPixels.tx = width * 0.5f;
    toPixels.ty = height * 0.5f;
    return toPixels * WorldToCamera();
}

}  // namespace engine
