#pragma once
// The application framework's event pool: handlers subscribed per event id;
// Fire queues an event for the next update (thread-safe), FireNow delivers at once.
#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "src/framework/framework_component.hpp"

class EventComponent : public FrameworkComponent {
public:
    using Handler = std::function<void(const std::any& sender, const std::any& args)>;
    // Returns a token for Unsubscribe.
    int Subscribe(int id, Handler handler);
    void Unsubscribe(int id, int token);
    bool Check(int id) const;
    int Count(int id) const;
    void Fire(std::any sender, int id, std::any args);
    void FireNow(const std::any& sender, int id, const std::any& args);
    void Update() override;

private:
    struct Entry {
        int token;
        Handler fn;
    };
    std::map<int, std::vector<Entry>> handlers_;
    int next_ = 1;
    struct Queued {
        std::any sender;
        int id;
        std::any args;
    };
    std::mutex mutex_;
    std::vector<Queued> queue_;
};
