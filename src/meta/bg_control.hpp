#pragma once
// The background of the level scene: one of five pictures chosen by level,
// placed so that its lower edge meets the screen's, scrolled in together with
// the board, and crossed by a meteor now and then.
//
// Geometry: the picture is 40 world units tall and centred on its object;
// the level camera shows 11.25 units across, centred on the origin. The
// object's local y is offset = 0.5 × (40 − 11.25 ÷ aspect) (aspect = screen
// width ÷ height), or 0 when that is not positive: 10 on a 9:16 screen.
//
// InitBG handles INITMAP (payload: the board's scroll-in time in seconds, a
// float): the object starts 5 × that many units lower and moves back up over
// that time, linearly. The meteor routine waits 5..9 s, sends the meteor
// effect from (−6, a) to (6, a − 6) over 5 s (a a whole number from 5 to 11),
// removes it, waits 7 s and starts again, for as long as the object lives.
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "src/core/event_behaviour.hpp"

namespace engine {
class SpriteRenderer;
}

class BGControl : public EventBehaviour {
public:
    static constexpr float kPictureHeight = 40.0f;  // world units
    static constexpr float kViewWidth = 11.25f;     // world units across the level camera

    float offset = 0;
    engine::Ref<engine::SpriteRenderer> bg_spr;
    // Resource paths of the five level pictures. Only the one shown is
    // decoded (LoadTransient), and it is freed once no scene shows it.
    std::vector<std::string> sbgs;

    void Start() override;
    void InitBG(const EventArg& obj);

    // offset for a screen of this aspect (width ÷ height).
    static float OffsetFor(float aspect);
    // A background object "BG" with its picture child "bg" (Background
    // sorting layer) and the five level pictures' paths; Start decodes the
    // level's picture and scales it to kPictureHeight.
    static BGControl* Create(engine::Transform* parent = nullptr);

private:
    engine::Routine liuxing();
};
