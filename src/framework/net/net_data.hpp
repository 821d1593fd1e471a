#pragma once
// One request of the framework's request pipeline (CommandService, NetService).
// A new request is stamped at construction: its creation time (Unix ms on the
// framework clock, ZelTimeUtils), the bridge's channel, the game id and the
// next index of the process-wide counter; it starts as RS_MYDATA over
// RCT_Http.
//
// The callback gets the request itself: on CALL_SUCCESS its ResponseData is
// the answer, on CALL_FALIED its ErrorCode says why (−404: no answer).
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "src/framework/call_back_status.hpp"
#include "src/framework/zel_model_base.hpp"

enum class ERequestStatus : int32_t { RS_NONE = 0, RS_MYDATA = 1, RS_URL = 2, RS_END = 3 };
enum class ERequestConnectType : int32_t { RCT_NONE = 0, RCT_Http = 1, RCT_SocketIO = 2, RCT_WSocket = 3 };

class NetData : public ZelModelBase {
public:
    using CallBack = std::function<void(CallBackStatus status, NetData& request)>;

    NetData();

    std::string Command;
    nlohmann::json RequestData;   // null: none
    nlohmann::json ResponseData;  // null: none
    CallBack CallBackFc;
    bool Queue = false;
    bool Asyn = false;
    std::string UrlStr;  // full address of a request to an outside address
    int64_t Time = 0;    // Unix ms at creation
    ERequestStatus RequestStatus = ERequestStatus::RS_MYDATA;
    ERequestConnectType RequestConnectType = ERequestConnectType::RCT_Http;
    std::string SerializedStr;
    std::string ChannelId;
    int32_t GameId = 0;
    bool IsToJson = false;
    int32_t Index = 0;
    bool ThirdPartyUrl = false;

    // The counter behind Index: the last index given out.
    static inline int32_t _currentIndex = 0;
};
