#pragma once
// Records that travel on the bus. Plain reference objects: raisers make one
// with std::make_shared and every handler of the delivery sees the same one.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

struct OverShootData {
    int32_t id = 0;                          // tile id of the shot ball
    engine::Vec2 pos;                        // where the shot ball stopped (world)
    engine::Ref<engine::GameObject> target;  // what it touched; none for a dart
    engine::Vec2 force;                      // its scaled velocity at the end of the flight
    engine::Vec3 contacts;                   // world position of the contact point
};

struct ShowScoreData {
    engine::Vec3 pos;  // world position where the score or text is shown
    int32_t num = 0;   // score amount
    int32_t id = 0;    // tile id that scored
    std::string text;  // text to show (ShowText)
};

struct ReInBulletData {
    int32_t count = 0;         // balls to put back into the queue
    std::vector<int32_t> ids;  // tile ids to draw them from
};

struct PrepareData {
    int32_t id = 0;                        // tile id of the ball being aimed
    std::vector<engine::Vec3> poss;        // points of the guide line
    engine::Ref<engine::GameObject> tobj;  // object the guide line ends on
};

// The payload of a delivery: empty for "none", else one of the records above
// (as std::shared_ptr<Record>), an int32_t, a float, a bool, an engine::Vec3 or
// a component pointer (e.g. the transparent ball's).
using EventArg = std::any;

// The payload as T, or null when it holds something else.
template <typename T>
const T* EventArgAs(const EventArg& arg) {
    return std::any_cast<T>(&arg);
}
// A record payload (held as shared_ptr<T>), or null.
template <typename T>
T* EventRecord(const EventArg& arg) {
    auto* p = std::any_cast<std::shared_ptr<T>>(&arg);
    return p ? p->get() : nullptr;
}
