#pragma once
// The framework's web-request component (GameEntryBase::WebRequest): plain GET
// requests with a serial id, answered by a success report with the response
// bytes or a failure report with an error message, and a timeout in seconds.
//
// Where it runs in the frame: answers are collected and reported only in the
// frame loop's BeginFrame phase (a hook added when the component wakes),
// before any Start or Update of that frame. Between two such points nothing is
// reported, whatever the network does, so a run is the same for the same
// sequence of answers. Sending never blocks.
//
// The timeout is measured on the engine's real-time clock (in headless runs
// the frame clock: exactly 1/60 s a frame): a request still unanswered
// `Timeout` seconds after it was sent is dropped and reported as a failure
// with kTimeoutMessage.
//
// With awaitAnswers (headless runs), the BeginFrame after a request was sent
// waits for its answer, on the wall clock and `Timeout` seconds at the most,
// so the same server gives the same run however fast the frames go. A request
// that got no answer in that wait is dropped from the network and times out
// on the frame clock as above.
//
// While the input log records, every report is noted in it (the "web"
// answers: serial id, status, the bytes read or the error, by frame); while
// it plays, the reports come from it, in the frames they were recorded in,
// and nothing goes to the network.
//
// Every request and every report is written to the run trace ("web_request",
// "web_response"). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "src/framework/framework_component.hpp"

class HttpClient;

class WebRequestComponent : public FrameworkComponent {
public:
    struct Success {
        int SerialId = 0;
        std::string WebRequestUri;
        std::string UserData;
        const std::vector<uint8_t>* bytes = nullptr;  // valid during the report only
    };
    struct Failure {
        int SerialId = 0;
        std::string WebRequestUri;
        std::string ErrorMessage;
        std::string UserData;
    };
    using SuccessHandler = std::function<void(const Success&)>;
    using FailureHandler = std::function<void(const Failure&)>;

    static constexpr const char* kTimeoutMessage = "Request timed out";
    // The input log's name for this component's answers.
    static constexpr const char* kAnswerChannel = "web";
    // Headless runs: each frame waits for the answers due in it (above).
    static inline bool awaitAnswers = false;

    WebRequestComponent();
    ~WebRequestComponent() override;

    float Timeout = 5.0f;  // seconds

    // Sends a GET of `uri` (no body); `userData` comes back with its report.
    int AddWebRequest(const std::string& uri, const std::string& userData = {});
    // Drops a request; it is never reported.
    bool RemoveWebRequest(int serialId);
    size_t TotalAgentCount() const { return pending_.size(); }

    // Handlers are called in the order they were added; the token removes one.
    int AddSuccessListener(SuccessHandler handler);
    int AddFailureListener(FailureHandler handler);
    void RemoveListener(int token);

    // The reporting step of the frame (what the BeginFrame hook runs).
    void Poll();
    // Waits at most `timeoutMs` for socket activity of running requests; for
    // callers that pace their frames to the network (tests).
    void WaitForActivity(int timeoutMs);

    // Whether a recorded answer is one this component wrote; `why` says what is wrong.
    static bool CheckRecordedAnswer(const nlohmann::json& value, std::string* why);

    void Awake() override;
    void OnDestroy() override;

private:
    struct Pending {
        std::string uri;
        std::string userData;
        double sentAt = 0;  // engine real-time seconds
        bool lost = false;  // awaited without an answer: left to its timeout
    };
    std::unique_ptr<HttpClient> client_;
    std::map<int, Pending> pending_;
    std::vector<std::pair<int, SuccessHandler>> success_;
    std::vector<std::pair<int, FailureHandler>> failure_;
    int nextToken_ = 1;
    int nextSerial_ = 1;  // ids while replaying (the client numbers them the same way)
    int hook_ = 0;
};
