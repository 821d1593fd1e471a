#pragma once
// Where the HUD's floating texts go: each one reserves the rectangle it will
// cover for its whole life (its full size, plus the room it rises into), and a
// new one is nudged to the nearest free place around the point that scored,
// so that no two texts shown together overlap. Rectangles are in the HUD
// panel's local units; a reservation ends when its text goes back to the pool.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/rect.hpp"

class FloatLayout {
public:
    // Reserves a place for `owner`, a text of `size` centred as near `wanted`
    // as is free, that will rise `rise` units; returns its centre.
    engine::Vec2 Place(engine::GameObject* owner, engine::Vec2 wanted, engine::Vec2 size, float rise);
    void Release(const engine::GameObject* owner);
    void Clear() { slots_.clear(); }
    // Places are sought inside `bounds` while any is free there (empty: anywhere).
    void SetBounds(engine::Rect bounds) { bounds_ = bounds; }
    // The rectangle a text of `size` centred at `centre` covers while rising `rise`.
    static engine::Rect Cover(engine::Vec2 centre, engine::Vec2 size, float rise);
    static bool Overlap(const engine::Rect& a, const engine::Rect& b);

private:
    struct Slot {
        engine::Ref<engine::GameObject> owner;
        engine::Rect rect;
    };
    bool Free(const engine::Rect& r) const;
    bool Inside(const engine::Rect& r) const;
    std::vector<Slot> slots_;
    engine::Rect bounds_;
};
