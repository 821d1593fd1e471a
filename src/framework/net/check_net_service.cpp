/*
 * Tests reachability by sending one request per attempt through CommandService and deciding the
 * next step when the answer comes back. StartDoCheckNet begins the series with DoCheck; OnAnswer
 * then retries, moves to the next address or calls Finish. mUrlIndex and mCheckCount carry the
 * progress between answers.
 */
#include "src/framework/net/check_net_service.hpp"

#include <memory>

#include "engine/core/trace.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/net/command_service.hpp"
#include "src/framework/net/net_data.hpp"
#include "src/framework/net/net_log.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_debug.hpp"

CheckNetService::CheckNetService() {
    // Without a settings component both keys count as missing; that is reported when a test
    // starts, not here.
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    for (const char* key : {"CheckUrl1", "CheckUrl2"}) {
        if (cfg)
            if (auto it = cfg->NetConfigs().find(key); it != cfg->NetConfigs().end()) {
                mCheckUrls.push_back(it->second);
                continue;
            }
        missingKeys_.emplace_back(key);
    }
}

void CheckNetService::ResetForTests() { m_instance.reset(); }

void CheckNetService::StartDoCheckNet(std::function<void(bool ok)> callBack) {
    if (mDoChecking) return;
    NetLog::Write("开始检查网络状态");
    for (const std::string& key : missingKeys_)
        ZelDebug::Error("CheckNetService: the network settings have no key '" + key + "'");
    mDoChecking = true;
    mCallBack = std::move(callBack);
    mCheckCount = 0;
    DoCheck();
}

void CheckNetService::StopCheckNet() {
    mCallBack = nullptr;
    mDoChecking = false;
    mCheckCount = 0;
}

void CheckNetService::DoCheck() {
    if (mUrlIndex < 0 || static_cast<size_t>(mUrlIndex) >= mCheckUrls.size()) {
        // Only without configured addresses: nothing can be reached.
        Finish(false);
        return;
    }
    auto request = std::make_shared<NetData>();
    request->Command = kCommand;
    // AddExecuteCommand refuses a request that has Queue set.
    request->Queue = false;
    request->Asyn = true;
    request->IsToJson = true;
    request->UrlStr = mCheckUrls[static_cast<size_t>(mUrlIndex)];
    request->ThirdPartyUrl = true;
    // The service is looked up when the answer comes, so the request holds no pointer to an
    // instance that may have been replaced.
    request->CallBackFc = [](CallBackStatus status, NetData&) { CheckNetService::Instance()->OnAnswer(status); };
    engine::Trace::Write("net_check", {{"url", request->UrlStr}, {"attempt", mCheckCount + 1}});
    CommandService::Instance()->AddExecuteCommand(std::move(request));
}

void CheckNetService::OnAnswer(CallBackStatus status) {
    if (status == CallBackStatus::CALL_SUCCESS) {
        NetLog::Write("检查网络链接成功!");
        Finish(true);
        return;
    }
    NetLog::Write("检查网络链接失败!");
    ++mCheckCount;
    // Failures one and two bring the count to 1 and 2 and retry; the third makes it 3 and falls
    // through. The pipeline takes a request off its pending list before calling back, so the
    // command's key is free for the retry.
    if (mCheckCount < kAttemptsPerAddress) {
        DoCheck();
        return;
    }
    if (static_cast<size_t>(mUrlIndex) < mCheckUrls.size()) {
        NetLog::Write("连续3次失败，切换网址检查");
        ++mUrlIndex;
        // With two addresses, index 0 steps to 1 and a new series begins; from 1 it steps to 2,
        // which equals the size, and the test fails.
        if (static_cast<size_t>(mUrlIndex) < mCheckUrls.size()) {
            mCheckCount = 0;
            DoCheck();
            return;
        }
    }
    Finish(false);
}

void CheckNetService::Finish(bool ok) {
    std::function<void(bool)> callBack = std::move(mCallBack);
    mCallBack = nullptr;
    // This must be cleared before the callback runs, because StartDoCheckNet returns at once while
    // it is set.
    mDoChecking = false;
    mCheckCount = 0;
    mUrlIndex = 0;
    engine::Trace::Write("net_check_result", {{"ok", ok}, {"callback", static_cast<bool>(callBack)}});
    if (callBack) callBack(ok);
}
