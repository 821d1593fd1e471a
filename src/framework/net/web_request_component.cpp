/*
 * Carries GET requests to the network, or answers them from the input log while it plays, and
 * hands the results to the listeners. AddWebRequest files an entry in pending_ under the serial
 * id; Poll gathers results into one list, from the log or from the client and the timeouts, then
 * takes each one's entry out and calls the handlers. A result whose id has left pending_ is passed
 * over, which is how a removed request stays silent. The JSON helpers write and read the recorded
 * form of a result and have to agree for a replay to match.
 */
#include "src/framework/net/web_request_component.hpp"

#include <algorithm>
#include <chrono>

#include "engine/app/runtime.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input_log.hpp"
#include "src/framework/net/http_client.hpp"

namespace {
using nlohmann::json;

// Without a current runtime both clocks read 0, so requests sent and polled in that state do not
// age.
double WebRequestRealNow() { return engine::Runtime::HasCurrent() ? engine::Runtime::Current().realTime() : 0.0; }
int64_t WebRequestFrame() { return engine::Runtime::HasCurrent() ? engine::Runtime::Current().frameCount() : 0; }

constexpr const char* kWebHexDigits = "0123456789abcdef";

std::string WebHex(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += kWebHexDigits[b >> 4];
        out += kWebHexDigits[b & 15];
    }
    return out;
}

// Upper-case digits give -1, since WebHex writes lower case only.
int WebHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A recorded report: {"serial": N, "status": S, "bytes": HEX} or {"serial": N, "status": S, "error": TEXT}.
json WebAnswerJson(const HttpClient::Result& r) {
    json j{{"serial", r.serialId}, {"status", r.status}};
    if (r.ok) j["bytes"] = WebHex(r.bytes);
    else j["error"] = r.error;
    return j;
}

// On false, `r` may be partly filled and must be discarded; `why` may be null.
bool WebAnswerRead(const json& j, HttpClient::Result& r, std::string* why) {
    auto bad = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    // The range is checked on the double before the conversion to int, because 4294967297 would
    // otherwise narrow to 1 and pass for a valid id. The contains() tests come first, as
    // operator[] on a const object needs the key to exist.
    if (!j.is_object() || !j.contains("serial") || !j["serial"].is_number_integer() || j["serial"].get<double>() < 1 ||
        j["serial"].get<double>() > 2147483647.0)
        return bad("a web answer needs \"serial\", a request's id from 1");
    if (!j.contains("status") || !j["status"].is_number_integer() || j["status"].get<double>() < 0 ||
        j["status"].get<double>() > 999)
        return bad("a web answer's \"status\" must be an HTTP status from 0 to 999");
    r.serialId = j["serial"].get<int>();
    r.status = j["status"].get<long>();
    const bool hasBytes = j.contains("bytes"), hasError = j.contains("error");
    // Equal means both keys are present or neither is; both cases are refused.
    if (hasBytes == hasError) return bad("a web answer holds either \"bytes\" or \"error\"");
    if (hasError) {
        if (!j["error"].is_string()) return bad("a web answer's \"error\" must be a text");
        r.ok = false;
        r.error = j["error"].get<std::string>();
        return true;
    }
    if (!j["bytes"].is_string()) return bad("a web answer's \"bytes\" must be hexadecimal digits");
    const std::string& hex = j["bytes"].get_ref<const std::string&>();
    // The limit counts digits, two for each byte: 2 * 65536 = 131072.
    if (hex.size() % 2 != 0 || hex.size() > 2 * HttpClient::kMaxBodyBytes)
        return bad("a web answer's \"bytes\" must be pairs of hexadecimal digits, " +
                   std::to_string(HttpClient::kMaxBodyBytes) + " bytes at the most");
    r.ok = true;
    r.bytes.clear();
    r.bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = WebHexDigit(hex[i]), lo = WebHexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return bad("a web answer's \"bytes\" must be lower-case hexadecimal digits");
        r.bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}
}  // namespace

// Constructor and destructor are defined here because the header only declares HttpClient, and
// unique_ptr needs the complete type to delete it.
WebRequestComponent::WebRequestComponent() : client_(std::make_unique<HttpClient>()) {}
WebRequestComponent::~WebRequestComponent() = default;

bool WebRequestComponent::CheckRecordedAnswer(const nlohmann::json& value, std::string* why) {
    HttpClient::Result r;
    return WebAnswerRead(value, r, why);
}

void WebRequestComponent::Awake() {
    FrameworkComponent::Awake();
    hook_ = engine::Runtime::Current().AddHook(engine::Phase::BeginFrame, [this](float, float) { Poll(); });
}

void WebRequestComponent::OnDestroy() {
    // The hook's lambda holds `this`, so it must be removed before the component is gone.
    if (hook_ && engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(hook_);
    hook_ = 0;
    FrameworkComponent::OnDestroy();
}

int WebRequestComponent::AddWebRequest(const std::string& uri, const std::string& userData) {
    const int id = engine::InputLog::playing() ? nextSerial_ : client_->Get(uri);
    // Kept in step in both modes: when the client hands out 5, the next replayed id would be 6.
    nextSerial_ = id + 1;
    pending_[id] = {uri, userData, WebRequestRealNow()};
    engine::Trace::Write("web_request", {{"serial", id}, {"uri", uri}});
    return id;
}

bool WebRequestComponent::RemoveWebRequest(int serialId) {
    client_->Cancel(serialId);
    // The answer comes from pending_ rather than from Cancel, because during a replay the client
    // has no transfers to cancel.
    return pending_.erase(serialId) > 0;
}

int WebRequestComponent::AddSuccessListener(SuccessHandler handler) {
    // Both listener lists draw tokens from one counter, so a token is unique across them and
    // RemoveListener can search both.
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
    // Read once, so that every answer noted in this call carries the same frame number that a
    // replay looks up.
    const int64_t frame = WebRequestFrame();
    std::vector<HttpClient::Result> done;
    if (engine::InputLog::playing()) {
        for (const json& v : engine::InputLog::AnswersAt(kAnswerChannel, frame)) {
            HttpClient::Result r;
            if (WebAnswerRead(v, r, nullptr)) done.push_back(std::move(r));  // checked when the replay was read
        }
    } else {
        client_->Poll(done);
        auto answered = [&done](int id) {
            return std::any_of(done.begin(), done.end(), [id](const auto& r) { return r.serialId == id; });
        };
        if (awaitAnswers) {
            using Clock = std::chrono::steady_clock;
            // A negative Timeout counts as 0: the deadline has then passed already and the loop
            // below does not wait.
            const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(std::max(0.0f, Timeout)));
            // Lost requests are left out, or each later frame would wait for them again.
            auto waiting = [&] {
                for (const auto& [id, p] : pending_)
                    if (!p.lost && !answered(id)) return true;
                return false;
            };
            while (waiting() && Clock::now() < until) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
                // Less than a millisecond left truncates to 0, so the lower bound of 1 keeps the
                // loop from spinning; the upper bound of 50 makes it look at the deadline
                // regularly.
                client_->Wait(static_cast<int>(std::clamp<int64_t>(left, 1, 50)));
                client_->Poll(done);
            }
            for (auto& [id, p] : pending_)
                if (!p.lost && !answered(id)) {
                    // The entry stays in pending_, so the timeout loop below still reports it when
                    // its time comes.
                    client_->Cancel(id);
                    p.lost = true;
                }
        }
        // Requests past their time are dropped after the answers that did arrive,
        // lowest serial id first.
        const double now = WebRequestRealNow();
        for (auto& [id, p] : pending_) {
            // The 1e-6 absorbs rounding in the frame clock: at 1/60 s a frame, 300 frames may add
            // up to slightly less than 5 s and must still count as 5. An id already in `done` is
            // skipped, so it is not reported twice.
            if (answered(id) || now - p.sentAt + 1e-6 < static_cast<double>(Timeout)) continue;
            client_->Cancel(id);
            HttpClient::Result r;
            r.serialId = id;
            r.error = kTimeoutMessage;
            done.push_back(std::move(r));
        }
    }
    for (auto& r : done) {
        auto it = pending_.find(r.serialId);
        if (it == pending_.end()) continue;  // removed by its sender
        Pending p = std::move(it->second);
        // Erased before any handler runs, so handlers can send or remove requests freely, and a
        // second result with the same id finds no entry.
        pending_.erase(it);
        // Timeouts are noted here like any other failure, which is why the replay branch above has
        // no timeout check of its own.
        if (engine::InputLog::recording()) engine::InputLog::NoteAnswer(frame, kAnswerChannel, WebAnswerJson(r));
        if (r.ok) {
            engine::Trace::Write("web_response", {{"serial", r.serialId}, {"ok", true}, {"bytes", r.bytes.size()}});
            Success s{r.serialId, p.uri, p.userData, &r.bytes};
            // A handler removed by an earlier one during this report is still called from the
            // copy; one added now waits for the next report.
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
