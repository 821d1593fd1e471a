#include "src/framework/net/web_request_component.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/trace.hpp"
#include "src/framework/net/http_client.hpp"

namespace {
double WebRequestRealNow() { return engine::Runtime::HasCurrent() ? engine::Runtime::Current().realTime() : 0.0; }
}  // namespace

WebRequestComponent::WebRequestComponent() : client_(std::make_unique<HttpClient>()) {}
WebRequestComponent::~WebRequestComponent() = default;

void WebRequestComponent::Awake() {
    FrameworkComponent::Awake();
    hook_ = engine::Runtime::Current().AddHook(engine::Phase::BeginFrame, [this](float, float) { Poll(); });
}

void WebRequestComponent::OnDestroy() {
    if (hook_ && engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(hook_);
    hook_ = 0;
    FrameworkComponent::OnDestroy();
}

int WebRequestComponent::AddWebRequest(const std::string& uri, const std::string& userData) {
    const int id = client_->Get(uri);
    pending_[id] = {uri, userData, WebRequestRealNow()};
    engine::Trace::Write("web_request", {{"serial", id}, {"uri", uri}});
    return id;
}

bool WebRequestComponent::RemoveWebRequest(int serialId) {
    client_->Cancel(serialId);
    return pending_.erase(serialId) > 0;
}

int WebRequestComponent::AddSuccessListener(SuccessHandler handler) {
    success_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

int WebRequestComponent::AddFailureListener(FailureHandler handler) {
    failure_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void WebRequestComponent::RemoveListener(int token) {
    std::erase_if(success_, [token](const auto& p) { return p.first == token; });
    std::erase_if(failure_, [token](const auto& p) { return p.first == token; });
}

void WebRequestComponent::WaitForActivity(int timeoutMs) { client_->Wait(timeoutMs); }

void WebRequestComponent::Poll() {
    std::vector<HttpClient::Result> done;
    client_->Poll(done);
    // Requests past their time are dropped after the answers that did arrive,
    // lowest serial id first.
    const double now = WebRequestRealNow();
    for (auto& [id, p] : pending_) {
        bool answered = false;
        for (const auto& r : done) answered = answered || r.serialId == id;
        if (answered || now - p.sentAt + 1e-6 < static_cast<double>(Timeout)) continue;
        client_->Cancel(id);
        HttpClient::Result r;
        r.serialId = id;
        r.error = kTimeoutMessage;
        done.push_back(std::move(r));
    }
    for (auto& r : done) {
        auto it = pending_.find(r.serialId);
        if (it == pending_.end()) continue;  // removed by its sender
        Pending p = std::move(it->second);
        pending_.erase(it);
        if (r.ok) {
            engine::Trace::Write("web_response", {{"serial", r.serialId}, {"ok", true}, {"bytes", r.bytes.size()}});
            Success s{r.serialId, p.uri, p.userData, &r.bytes};
            auto handlers = success_;  // a handler may add or remove listeners
            for (auto& [t, fn] : handlers) fn(s);
        } else {
            engine::Trace::Write("web_response", {{"serial", r.serialId}, {"ok", false}, {"error", r.error}});
            Failure f{r.serialId, p.uri, r.error, p.userData};
            auto handlers = failure_;
            for (auto& [t, fn] : handlers) fn(f);
        }
    }
}
