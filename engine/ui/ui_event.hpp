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
        if (depth_ == 0) std::erase_if(entries_, [token](const auto& e) { return e->token == token; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->fn = nullptr;
        if (depth_ == 0) entries_.clear();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e->fn != nullptr;
        return n;
    }

    // Calls the listeners present when it starts; no copy of the list is made
    // (removed entries are cleared at once and erased when the outermost
    // Invoke ends), so invoking allocates nothing.
    void Invoke(Args... args) {
        const size_t n = entries_.size();
        ++depth_;
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            std::shared_ptr<Entry> e = entries_[i];  // alive while it runs, even if removed
            if (e->fn) e->fn(args...);
        }
        if (--depth_ == 0) std::erase_if(entries_, [](const auto& e) { return !e->fn; });
    }

private:
    struct Entry {
        int token;
        Listener fn;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextToken_ = 0;
    int depth_ = 0;  // Invoke calls running
};

}  // namespace engine::ui
