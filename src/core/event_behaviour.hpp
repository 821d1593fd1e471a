#pragma once
// Base of every behaviour that listens on the bus. It records its
// subscriptions and withdraws them when its object is destroyed, so no
// handler of a dead object is ever called. Subscribe in Start, not in the
// constructor.
#include <functional>
#include <map>

#include "src/core/eventcenter.hpp"

class EventBehaviour : public engine::Behaviour {
public:
    ~EventBehaviour() override;

    // Subscribes a handler taking the payload. A second subscription of this
    // object to the same key is a caller error and throws std::logic_error.
    void AddEvent(EventKey key, std::function<void(const EventArg&)> action);
    // A handler without argument: the payload is ignored.
    void AddEvent(EventKey key, std::function<void()> action);
    // A routine object, made once now: each delivery starts that same object
    // on this behaviour, which does nothing once it has run.
    void AddEvent(EventKey key, engine::Routine routine);

    std::map<EventKey, Eventcenter::Handler> eventlist;
};
