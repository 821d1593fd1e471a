#pragma once
// A list of listeners called in the order they were added. Listeners may add
// or remove listeners (also themselves) while the event runs: removals take
// effect at once, additions from the next Invoke.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int token = ++nextToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(fn)}));
        return token;
    }
    void RemoveListener(int token) {
        for (auto& e : entries_)
            if (e->token == token) e->fn = nullptr;
        std::erase_if(entries_, [token](const auto& e) { return e->token == token; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->fn = nullptr;
        entries_.clear();
    }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->fn) e->fn(args...);
    }

private:
    struct Entry {
        int token;
        Listener fn;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextToken_ = 0;
};

}  // namespace engine::ui
