/*
 * Matches queued answer texts to pending requests and tells each request's callback how it ended.
 * AddExecuteCommand files a request under its key and hands HTTP ones to NetService;
 * ExecuteCommand, run by the timer, rebuilds the key from each answer, takes the request off the
 * list and reports to its callback and the delegate. Requests left without an answer are ended by
 * TimeoutPass. A request leaves the list before its callback runs, so the callback may send the
 * same command again at once.
 */
#include "src/framework/net/command_service.hpp"

#include "src/framework/game_entry_base.hpp"
#include "src/framework/net/command_delegate.hpp"
#include "src/framework/net/net_data.hpp"
#include "src/framework/net/net_log.hpp"
#include "src/framework/net/net_service.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/timer.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_time_utils.hpp"

// For example, "login" with index 3 gives "login_3" and with index 0 "login", while "time" with
// index 3 stays "time". Sending and answering both build their keys here, so they must keep
// agreeing.
std::string CommandService::CommandKey(const std::string& command, int32_t index) {
    if (index == 0 || command == "time") return command;
    return command + "_" + std::to_string(index);
}

void CommandService::InitData() {
    timer_ = Timer::Register(
        1.0f / 60.0f, [] { CommandService::Instance()->ExecuteCommand(); }, {}, true);
}

CommandService::~CommandService() { Timer::Cancel(timer_); }

void CommandService::ResetForTests() { m_instance.reset(); }

// The pointer is borrowed from the list and holds only while the entry stays there.
NetData* CommandService::Pending(const std::string& key) const {
    for (const auto& [k, d] : mCommandList)
        if (k == key) return d.get();
    return nullptr;
}

std::shared_ptr<NetData> CommandService::Take(const std::string& key) {
    for (auto it = mCommandList.begin(); it != mCommandList.end(); ++it)
        if (it->first == key) {
            std::shared_ptr<NetData> d = std::move(it->second);
            mCommandList.erase(it);
            return d;
        }
    return nullptr;
}

bool CommandService::AddExecuteCommand(std::shared_ptr<NetData> netData) {
    if (!netData || netData->Queue || netData->RequestStatus != ERequestStatus::RS_MYDATA) return false;
    const std::string key = CommandKey(netData->Command, netData->Index);
    if (NetData* pending = Pending(key)) {
        // With the pending request created at 10000, one created at 15000 is refused (5000 < 5001)
        // and one at 15001 replaces it. A refused request that is not Asyn still switches Asyn off
        // on the pending one.
        if (netData->Time - pending->Time < Timeout + 1) {
            if (!netData->Asyn) pending->Asyn = false;
            return false;
        }
        Take(key);  // an older request of the same key gives way
    }
    // Recorded before sending, so the entry is already there whenever the answer gets queued.
    mCommandList.emplace_back(key, netData);
    switch (netData->RequestConnectType) {
        case ERequestConnectType::RCT_Http: NetService::Instance()->HttpUrl(netData); break;
        case ERequestConnectType::RCT_WSocket:
            // This build has no socket channel; the request ends by the timeout pass.
            ZelDebug::Error("CommandService: no socket channel in this build for '" + key + "'");
            break;
        default: break;
    }
    return true;
}

void CommandService::ExecuteCommand() {
    // Callbacks may send new requests, whose answers wait for the next run.
    std::vector<std::string> batch = std::move(mCommands);
    mCommands.clear();
    for (const std::string& answer : batch) Process(answer);
    // Runs after the answers, so a request whose answer is already in this batch is completed, not
    // expired, even when its time is up.
    TimeoutPass();
}

void CommandService::Process(const std::string& answer) {
    // Parsing without exceptions: malformed text yields a discarded value, which is not an object
    // and so falls into the check below.
    nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
    const nlohmann::json* msg = j.is_object() && j.contains("responseMsg") ? &j["responseMsg"] : nullptr;
    if (!msg || !msg->is_object() || !msg->value("mCommand", nlohmann::json()).is_string() ||
        !msg->value("mTimestamp", nlohmann::json()).is_string()) {
        ZelDebug::Error("CommandService: unreadable answer dropped: " + answer);
        return;
    }
    const std::string command = (*msg)["mCommand"];
    const std::string stamp = (*msg)["mTimestamp"];
    int32_t index = 0;
    try {
        // mTimestamp carries the request's index as text: "3" leads to the key "login_3" for the
        // command "login". stoi throws on text without a leading number or beyond the int range.
        index = std::stoi(stamp);
    } catch (const std::exception&) {
        ZelDebug::Error("CommandService: answer with a bad mTimestamp dropped: " + answer);
        return;
    }
    std::shared_ptr<NetData> request = Take(CommandKey(command, index));
    if (!request) return;  // expired or refused meanwhile
    const nlohmann::json data = msg->value("mData", nlohmann::json::object());
    // A missing mError, or one that is not an integer, counts as 0 and therefore as success.
    request->ErrorCode = data.is_object() && data.contains("mError") && data["mError"].is_number_integer()
                             ? data["mError"].get<int32_t>()
                             : 0;
    if (request->ErrorCode != 0) {
        // On failure the callback hears first and the delegate second; on success the order is
        // reversed.
        if (request->CallBackFc) request->CallBackFc(CallBackStatus::CALL_FALIED, *request);
        if (CommandDelegate::Delegate) CommandDelegate::Delegate(*request, data);
        return;
    }
    if (CommandDelegate::Delegate) CommandDelegate::Delegate(*request, data);
    else NetLog::Write("CommandDelegate.Delegate is null");
    if (request->CallBackFc) request->CallBackFc(CallBackStatus::CALL_SUCCESS, *request);
}

void CommandService::TimeoutPass() {
    WebRequestComponent* web = GameEntryBase::WebRequest;
    // The component's Timeout is scaled by 1000 to match the millisecond clock, so 5.5 becomes
    // 5500.
    const int64_t limit =
        web ? static_cast<int64_t>(static_cast<double>(web->Timeout) * 1000.0) : kDefaultRequestTimeoutMs;
    const int64_t now = ZelTimeUtils::CurrentTimeMillis();
    for (auto it = mCommandList.begin(); it != mCommandList.end(); ++it) {
        NetData& d = *it->second;
        // Strictly greater: with a limit of 5000, a request aged exactly 5000 ms stays and one
        // aged 5001 ms expires.
        if (d.RequestStatus == ERequestStatus::RS_NONE || now - d.Time <= limit) continue;
        mRemoveList.push_back(std::move(it->second));
        mCommandList.erase(it);
        // Also needed because the erase invalidates the iterator. Three overdue requests thus take
        // three runs to clear.
        break;  // one expiry per pass
    }
    std::vector<std::shared_ptr<NetData>> expired = std::move(mRemoveList);
    mRemoveList.clear();
    for (auto& d : expired) {
        d->ErrorCode = -404;
        if (d->CallBackFc) d->CallBackFc(CallBackStatus::CALL_FALIED, *d);
    }
}
