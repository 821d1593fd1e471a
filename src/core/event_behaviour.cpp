#include "src/core/event_behaviour.hpp"

#include <stdexcept>

EventBehaviour::~EventBehaviour() {
    // Runs when the object is freed at the end of the frame it was destroyed
    // in; deliveries before that already skip it. With the bus gone
    // (shutdown) nothing is removed, so the bus is not recreated.
    if (Eventcenter::enable)
        for (auto& [key, action] : eventlist) Eventcenter::Remove(key, GetInstanceID());
    eventlist.clear();
}

void EventBehaviour::AddEvent(EventKey key, std::function<void(const EventArg&)> action) {
    if (!eventlist.emplace(key, action).second)
        throw std::logic_error("An item with the same key has already been added. Key: " +
                               std::string(EventKeyName(key)));
    Eventcenter::Add(key, GetInstanceID(), std::move(action), this);
}

void EventBehaviour::AddEvent(EventKey key, std::function<void()> action) {
    AddEvent(key, std::function<void(const EventArg&)>([action = std::move(action)](const EventArg&) { action(); }));
}

void EventBehaviour::AddEvent(EventKey key, engine::Routine routine) {
    AddEvent(key, std::function<void(const EventArg&)>([this, routine](const EventArg&) { StartCoroutine(routine); }));
}
