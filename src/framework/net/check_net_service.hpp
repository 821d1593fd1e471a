#pragma once
// The reachability test: plain GETs of the check addresses through the
// request pipeline, at most three attempts per address, then the next
// address; the callback hears true on the first success, false when every
// address failed three times in a row. The addresses are the network settings
// "CheckUrl1" and "CheckUrl2", read when the service is created. Created on
// first use; lives for the process. Main thread only.
//
// Log lines (network log, NetLog): "开始检查网络状态" when a test starts,
// "检查网络链接成功!" / "检查网络链接失败!" per answer, and
// "连续3次失败，切换网址检查" each time an address has failed three times.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/framework/call_back_status.hpp"
#include "src/framework/zel_instance.hpp"

class CheckNetService : public ZelInstance<CheckNetService> {
public:
    static constexpr const char* kCommand = "CheckConnectService";
    static constexpr int32_t kAttemptsPerAddress = 3;

    std::vector<std::string> mCheckUrls;  // tried in this order
    int32_t mUrlIndex = 0;                // the address in use
    int32_t mCheckCount = 0;              // failed attempts on it
    bool mDoChecking = false;
    std::function<void(bool ok)> mCallBack;

    // Does nothing while a test runs (the new callback is dropped).
    void StartDoCheckNet(std::function<void(bool ok)> callBack);
    // Forgets the callback. An attempt already sent is still answered and
    // handled, without a callback.
    void StopCheckNet();

    static void ResetForTests();

private:
    friend class ZelInstance<CheckNetService>;
    CheckNetService();
    void DoCheck();
    void OnAnswer(CallBackStatus status);
    // Ends a test: the callback (taken first, so it may start another) hears `ok`.
    void Finish(bool ok);
    std::vector<std::string> missingKeys_;  // check addresses the settings lack
};
