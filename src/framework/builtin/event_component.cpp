/*
 * Delivers events by id in two ways: FireNow calls the handlers directly, while Fire queues the
 * event and Update later passes it to FireNow. The mutex guards only the queue, so the handler map
 * must not be changed and read from different threads at once.
 */
#include "src/framework/builtin/event_component.hpp"

#include <algorithm>

int EventComponent::Subscribe(int id, Handler handler) {
    int t = next_++;
    handlers_[id].push_back({t, std::move(handler)});
    return t;
}

void EventComponent::Unsubscribe(int id, int token) {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return;
    std::erase_if(it->second, [token](const Entry& e) { return e.token == token; });
}

bool EventComponent::Check(int id) const { return Count(id) > 0; }

int EventComponent::Count(int id) const {
    auto it = handlers_.find(id);
    return it == handlers_.end() ? 0 : static_cast<int>(it->second.size());
}

void EventComponent::Fire(std::any sender, int id, std::any args) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(sender), id, std::move(args)});
}

void EventComponent::FireNow(const std::any& sender, int id, const std::any& args) {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return;
    // A handler may subscribe or unsubscribe during delivery, which could invalidate a loop over
    // the live vector. One removed midway is still called this time.
    auto copy = it->second;
    for (auto& e : copy) e.fn(sender, args);
}

void EventComponent::Update() {
    std::vector<Queued> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock lets handlers run outside it, so they can call Fire without
        // deadlock; such events wait for the next Update.
        batch.swap(queue_);
    }
    for (auto& q : batch) FireNow(q.sender, q.id, q.args);
}
