#pragma once
// The process-wide bus of the level scene. Raises without payload and
// TriggleLater are delivered at the end of the frame (by a routine on the bus
// object); raises with a payload reach every handler before they return.
// Handlers are looked up at delivery time, in subscription order, and a
// subscriber whose object was destroyed in the meantime (even earlier in the
// same frame) is skipped.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "src/core/event_key.hpp"
#include "src/core/event_payloads.hpp"

class Eventcenter : public engine::Behaviour {
public:
    using Handler = std::function<void(const EventArg&)>;
    struct Subscription {
        int32_t id;
        Handler action;
        engine::Ref<engine::Object> owner;  // skipped once destroyed; empty: always called
    };
    using InnerMap = std::vector<Subscription>;  // subscription order; ids unique

    // The instance; on first use creates the persistent object "EventCenter"
    // carrying it and sets enable.
    static Eventcenter* self();
    // True from the instance's creation until its host object is destroyed.
    static bool enable;
    static std::map<EventKey, InnerMap>& dic();

    static void Add(EventKey key, int32_t id, Handler action, engine::Object* owner = nullptr);
    static void Remove(EventKey key);
    static void Remove(EventKey key, int32_t id);
    // Watchers are outside the game (the bot): they see every delivery of
    // their key before its handlers, but take no part in the run's trace
    // (neither counted among the handlers nor a reason to trace a delivery),
    // so a watched run traces as an unwatched one does. Not cleared by Clear.
    static void Watch(EventKey key, int32_t id, Handler action, engine::Object* owner = nullptr);
    static void Unwatch(EventKey key, int32_t id);
    // Deferred, no payload.
    static void Triggle(EventKey key);
    // Immediate, with a payload.
    static void Triggle(EventKey key, const EventArg& obj);
    // Deferred, with a payload.
    static void TriggleLater(EventKey key, EventArg obj);
    // `watchersOnly`: raised while the game had no handler for the key (the
    // watchers alone hear it, as if nobody listened).
    static engine::Routine TriggleEvent(EventKey key, EventArg obj, bool watchersOnly = false);
    static void Clear();

    // Reports a tutorial step through the platform bridge's once-only events
    // (nothing while no bridge is published). Tests may replace it.
    static std::function<void(const std::string& step)> reportTutorialStep;

    void OnDestroy() override;

private:
    static void Deliver(EventKey key, const EventArg& obj, const char* mode, bool watchersOnly = false);
    std::map<EventKey, InnerMap> dic_;
    std::map<EventKey, InnerMap> watchers_;
};

// Payload as JSON for the run trace (records field by field; unknown types by name).
std::string EventArgToJsonText(const EventArg& arg);
