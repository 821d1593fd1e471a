/*
 * Hands requests to the web-request component and routes its reports back by serial id. HttpUrl
 * and SendWebRequest each note the serial in their own map, and OnSuccess and OnFailure look there
 * to choose between a direct handler and an answer text queued on CommandService. Command and
 * index travel as JSON user data, so a report can be answered without the NetData. Both senders
 * call Listen first, so the listeners follow the component when another one is published.
 */
#include "src/framework/net/net_service.hpp"

#include "src/framework/game_entry_base.hpp"
#include "src/framework/net/command_service.hpp"
#include "src/framework/net/net_data.hpp"
#include "src/framework/net/net_log.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_debug.hpp"

namespace {
// The ordered JSON type keeps the keys in insertion order. The index is written as text, so index
// 7 becomes "7". Invalid UTF-8 in a command is replaced, because the default handler of dump would
// throw.
std::string NetServiceAnswer(const std::string& command, int32_t index, nlohmann::ordered_json data) {
    nlohmann::ordered_json msg;
    msg["mCommand"] = command;
    msg["mTimestamp"] = std::to_string(index);
    msg["mData"] = std::move(data);
    nlohmann::ordered_json answer;
    answer["responseMsg"] = std::move(msg);
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string NetService::SuccessAnswer(const std::string& command, int32_t index) {
    return NetServiceAnswer(command, index, {{"mValue", ""}});
}

std::string NetService::FailureAnswer(const std::string& command, int32_t index) {
    return NetServiceAnswer(command, index, {{"mError", -404}});
}

void NetService::InitData() {
    ReadServerUrl();
    Listen();
}

NetService::~NetService() {
    if (WebRequestComponent* web = web_.Get()) {
        web->RemoveListener(successToken_);
        web->RemoveListener(failureToken_);
    }
}

void NetService::ResetForTests() { m_instance.reset(); }

// A failed read leaves hasServerUrl_ false, so HttpUrl tries again at the next request. After a
// success the address is kept, and HttpUrl does not read it again.
bool NetService::ReadServerUrl() {
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    const char* key = cfg && cfg->IsDebugTestUrl ? "TestUrl" : "OnlineUrl";
    if (!cfg) {
        ZelDebug::Error("NetService: no framework configuration is published; the network settings cannot be read");
        return false;
    }
    auto it = cfg->NetConfigs().find(key);
    if (it == cfg->NetConfigs().end()) {
        ZelDebug::Error(std::string("NetService: the network settings have no key '") + key + "'");
        return false;
    }
    mServerUrl = it->second;
    hasServerUrl_ = true;
    return true;
}

WebRequestComponent* NetService::Listen() {
    WebRequestComponent* current = GameEntryBase::WebRequest;
    // Already listening to the published component: the existing tokens stay valid and nothing is
    // registered twice.
    if (current && current == web_.Get()) return current;
    if (WebRequestComponent* old = web_.Get()) {
        old->RemoveListener(successToken_);
        old->RemoveListener(failureToken_);
    }
    web_ = current;
    if (!current) return nullptr;
    // The handler looks the service up through Instance() instead of capturing this. The bytes are
    // passed on by reference and are valid only during the report.
    successToken_ = current->AddSuccessListener([](const WebRequestComponent::Success& s) {
        NetService::Instance()->OnSuccess(s.SerialId, s.UserData, *s.bytes);
    });
    failureToken_ = current->AddFailureListener([](const WebRequestComponent::Failure& f) {
        NetService::Instance()->OnFailure(f.SerialId, f.UserData, f.ErrorMessage);
    });
    return current;
}

// For requests that were never sent: the failure answer is queued directly, with no serial id and
// no report to wait for.
void NetService::Fail(const NetData& netData, const std::string& why) {
    CommandService::Instance()->mCommands.push_back(FailureAnswer(netData.Command, netData.Index));
    NetLog::Write("请求失败" + why);
}

void NetService::HttpUrl(const std::shared_ptr<NetData>& netData) {
    if (!hasServerUrl_ && !ReadServerUrl()) return Fail(*netData, "the network settings have no game-server address");
    WebRequestComponent* web = Listen();
    if (!web) {
        ZelDebug::Error("NetService: no web-request component is published");
        return Fail(*netData, "no web-request component");
    }
    if (!netData->ThirdPartyUrl) {
        // Commands for the game servers (compressed bodies, address suffixes)
        // are not part of this game.
        ZelDebug::Error("NetService: game-server command '" + netData->Command + "' is not supported in this build");
        return Fail(*netData, "game-server commands are not supported");
    }
    // An outside request without an address of its own goes to the configured server address.
    const std::string url = netData->UrlStr.empty() ? mServerUrl : netData->UrlStr;
    nlohmann::ordered_json user;
    user["mCommand"] = netData->Command;
    user["mTimestamp"] = netData->Index;
    user["ThirdPartyUrl"] = "True";
    const int serial = web->AddWebRequest(url, user.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Noting the serial after the send is early enough, since reports come only from the
    // component's Poll, not from inside AddWebRequest.
    mNetRequestDict[serial] = true;
}

int NetService::SendWebRequest(const std::string& url, WebRequestHandler handler) {
    WebRequestComponent* web = Listen();
    // With -1 the handler is neither stored nor called, so the caller must check the return value.
    if (!web) return -1;
    const int serial = web->AddWebRequest(url);
    mCustomWebRequestDict[serial] = std::move(handler);
    return serial;
}

namespace {
// The command and index a pipeline request carried as user data.
bool NetServiceUserData(const std::string& userData, std::string& command, int32_t& index) {
    // With exceptions off, malformed text gives a discarded value that fails is_object. That test
    // must come first, because value() throws on anything but an object; a missing key yields null
    // and fails its type test.
    nlohmann::json j = nlohmann::json::parse(userData, nullptr, false);
    if (!j.is_object() || !j.value("mCommand", nlohmann::json()).is_string() ||
        !j.value("mTimestamp", nlohmann::json()).is_number_integer())
        return false;
    command = j["mCommand"];
    index = j["mTimestamp"];
    return true;
}
}  // namespace

void NetService::OnSuccess(int serialId, const std::string& userData, const std::vector<uint8_t>& bytes) {
    if (auto custom = mCustomWebRequestDict.find(serialId); custom != mCustomWebRequestDict.end()) {
        // Moved out and erased before the call, so the handler may send another request and change
        // the map.
        WebRequestHandler fn = std::move(custom->second);
        mCustomWebRequestDict.erase(custom);
        if (fn) fn(true, std::string(bytes.begin(), bytes.end()));
        return;
    }
    // A serial found in neither map belongs to another user of the component and is ignored.
    if (mNetRequestDict.erase(serialId) == 0) return;
    std::string command;
    int32_t index = 0;
    if (!NetServiceUserData(userData, command, index)) return;
    if (!bytes.empty()) CommandService::Instance()->mCommands.push_back(SuccessAnswer(command, index));
}

// Routes like OnSuccess. For a pipeline request the error text goes only to the network log; the
// queued answer carries the fixed code.
void NetService::OnFailure(int serialId, const std::string& userData, const std::string& error) {
    if (auto custom = mCustomWebRequestDict.find(serialId); custom != mCustomWebRequestDict.end()) {
        WebRequestHandler fn = std::move(custom->second);
        mCustomWebRequestDict.erase(custom);
        if (fn) fn(false, error);
        return;
    }
    if (mNetRequestDict.erase(serialId) == 0) return;
    std::string command;
    int32_t index = 0;
    if (!NetServiceUserData(userData, command, index)) return;
    CommandService::Instance()->mCommands.push_back(FailureAnswer(command, index));
    NetLog::Write("请求失败" + error);
}
