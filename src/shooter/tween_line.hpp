#pragma once
// The dotted guide line: a pool of dot sprites laid along a polyline of 2 or
// 3 points, `snap` world units apart, running from the ball toward the end
// at `speed` spacings per second and wrapping around.
//
// The line is trimmed to a whole number of spacings: for a total length L
// it shows ceil(L / snap) - 1 dots and ends between 0 and one spacing short
// of its last point (length 10, snap 1: 9 dots, one spacing short; 10.5: 10
// dots, half a spacing short).
//
// The pool (kPoolSize dots named "item", children of the line) is made when
// the line wakes and only moved, shown and hidden afterwards. The line object
// is inactive while hidden; SetPosition(…, true) fades it in, Hide() fades it
// out over kFadeSeconds and then deactivates it.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"

class TweenLine : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 60;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kSpriteDelay = 0.2f;  // real seconds before a new colour reaches the dots
    static constexpr int kSortingOrder = -2;

    engine::SpritePtr sp;                                   // dot sprite given to every dot at creation
    float snap = 0.5f;                                      // distance between dots (world units)
    float speed = 2.0f;                                     // dot spacings per second
    int max_num = kPoolSize;                                // at wake: dots to create; afterwards: dots in use
    std::vector<engine::Ref<engine::SpriteRenderer>> sprs;  // the pool
    std::vector<engine::SpritePtr> sps;                     // dot sprite per tile id (index 0: the fallback)
    std::vector<engine::Vec3> positions;                    // the line's points, last one trimmed
    std::vector<float> lerps;                               // per point: distance along the line / length
    float length = 0;                                       // trimmed length
    float alpha = 0;                                        // opacity of the dots
    engine::Tween fadeAni;

    void Awake() override;
    void Update() override;

    void SetPosition(const std::vector<engine::Vec3>& pos, bool haveAni);
    void SetActiveWithAni(bool isActive);
    void Hide();
    void SetSprite(const engine::SpritePtr& sprite);
    void SetSpriteId(int id);
    // The point at a fraction of the trimmed line (clamped to its ends).
    engine::Vec3 Lerp(float value) const;
    // The running phase in [0, 1).
    float Speed() const;

private:
    void PlaceDots();
    void SetDotsAlpha(float a);
};
