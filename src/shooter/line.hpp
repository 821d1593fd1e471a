#pragma once
// The guide line in its two forms: the dotted line (TweenLine), and the laser
// line of the lucky-bag prize (a line renderer, with a corner effect at the
// bounce point). isLineRenderer picks the form; once the prize sets it, it
// stays for the level.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "src/shooter/tween_line.hpp"

class Line : public engine::Behaviour {
public:
    // The laser's last segment is drawn this much longer, into the ball it ends on.
    static constexpr float kLaserOvershoot = 1.05f;

    engine::Ref<TweenLine> tLine;             // the dotted form
    engine::Ref<engine::LineRenderer> rLine;  // the laser form
    bool isLineRenderer = false;
    engine::Ref<engine::ParticleSystem> guaijiao;  // corner effect at the laser's bounce

    // Hides both forms and the corner effect (the dots fade out).
    void Hide();
    // Shows the line through the points in the current form.
    void SetPosition(const std::vector<engine::Vec3>& points);
    // Colours the line for a tile id.
    void SetSpriteId(int id);
    void Init(bool lineRenderer) { isLineRenderer = lineRenderer; }

private:
    void ShowCorner(bool show, engine::Vec3 at = {});
};
