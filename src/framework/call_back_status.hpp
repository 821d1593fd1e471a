#pragma once
// Status of an answer from the native side. A rewarded advert is earned
// exactly when its answer carries CALL_SUCCESS.
#include <cstdint>
#include <string>

enum class CallBackStatus : int32_t {
    CALL_SUCCESS = 1,
    CALL_FALIED = 2,  // also sent locally when the advert lock refuses a request
    CALL_SURE = 3,
    CALL_CANCEL = 4,
    CALL_GO = 5,
    CALL_LOADFALIED = 6,
    CALL_ERROR = 7,
    CALL_AD_SHOW = 8,   // progress note: the advert is on screen
    CALL_AD_CLICK = 9,  // progress note: the advert was clicked
    CALL_AD_LOADED = 10,
    CALL_START = 11,
    CALL_UPDATE = 12,
    CALL_INVALID = 13,
    CALL_SKIPPED = 14,
    CALL_CLOSE = 15,
    CALL_REQUEST_SHOW = 16,
    CALL_Revenue = 17,
    CALL_AD_IMPRESSION = 18,
};

class CallBackStatuses {
public:
    // The enumerator's name; an unknown number as decimal text.
    static std::string Name(CallBackStatus status);
    // CALL_AD_SHOW and CALL_AD_CLICK: notes that do not end an advert.
    static bool IsProgressNote(CallBackStatus status);
};
