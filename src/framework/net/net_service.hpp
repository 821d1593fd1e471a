#pragma once
// Sends the pipeline's HTTP requests through the framework's web-request
// component and turns each report into an answer text for CommandService:
//
//   {"responseMsg":{"mCommand":<command>,"mTimestamp":"<index>","mData":{"mValue":""}}}
//   {"responseMsg":{"mCommand":<command>,"mTimestamp":"<index>","mData":{"mError":-404}}}
//
// the first for a success with at least one byte (a success without bytes
// gives no answer: the request then ends by the timeout pass), the second for
// a failure. Created on first use: it reads the game-server address from the
// network settings ("OnlineUrl", or "TestUrl" with IsDebugTestUrl) and starts
// listening to the web-request component. While that key or the component is
// missing, every request fails at once with the −404 answer and an error line.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "src/framework/zel_instance.hpp"

class NetData;
class WebRequestComponent;

class NetService : public ZelInstance<NetService> {
public:
    // Reports of requests sent with SendWebRequest: true with the body as
    // text, or false with the error message.
    using WebRequestHandler = std::function<void(bool ok, const std::string& bodyOrError)>;

    std::string mServerUrl;
    std::map<int, bool> mNetRequestDict;  // serial ids of the pipeline's requests in flight
    std::map<int, WebRequestHandler> mCustomWebRequestDict;

    void HttpUrl(const std::shared_ptr<NetData>& netData);
    // A GET outside the pipeline; -1 when no web-request component is published.
    int SendWebRequest(const std::string& url, WebRequestHandler handler);

    static std::string SuccessAnswer(const std::string& command, int32_t index);
    static std::string FailureAnswer(const std::string& command, int32_t index);

    void InitData() override;
    ~NetService() override;
    static void ResetForTests();

private:
    friend class ZelInstance<NetService>;
    NetService() = default;
    bool ReadServerUrl();
    WebRequestComponent* Listen();
    void Fail(const NetData& netData, const std::string& why);
    void OnSuccess(int serialId, const std::string& userData, const std::vector<uint8_t>& bytes);
    void OnFailure(int serialId, const std::string& userData, const std::string& error);

    bool hasServerUrl_ = false;
    engine::Ref<WebRequestComponent> web_;
    int successToken_ = 0, failureToken_ = 0;
};
