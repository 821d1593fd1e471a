/*
 * Turns status numbers into readable text and picks out the statuses that leave an advert still
 * running. Both functions depend only on their argument.
 */
#include "src/framework/call_back_status.hpp"

std::string CallBackStatuses::Name(CallBackStatus status) {
    // There is no default label, so compilers that check enum switches can warn when a new
    // enumerator has no case here.
    switch (status) {
        case CallBackStatus::CALL_SUCCESS: return "CALL_SUCCESS";
        case CallBackStatus::CALL_FALIED: return "CALL_FALIED";
        case CallBackStatus::CALL_SURE: return "CALL_SURE";
        case CallBackStatus::CALL_CANCEL: return "CALL_CANCEL";
        case CallBackStatus::CALL_GO: return "CALL_GO";
        case CallBackStatus::CALL_LOADFALIED: return "CALL_LOADFALIED";
        case CallBackStatus::CALL_ERROR: return "CALL_ERROR";
        case CallBackStatus::CALL_AD_SHOW: return "CALL_AD_SHOW";
        case CallBackStatus::CALL_AD_CLICK: return "CALL_AD_CLICK";
        case CallBackStatus::CALL_AD_LOADED: return "CALL_AD_LOADED";
        case CallBackStatus::CALL_START: return "CALL_START";
        case CallBackStatus::CALL_UPDATE: return "CALL_UPDATE";
        case CallBackStatus::CALL_INVALID: return "CALL_INVALID";
        case CallBackStatus::CALL_SKIPPED: return "CALL_SKIPPED";
        case CallBackStatus::CALL_CLOSE: return "CALL_CLOSE";
        case CallBackStatus::CALL_REQUEST_SHOW: return "CALL_REQUEST_SHOW";
        case CallBackStatus::CALL_Revenue: return "CALL_Revenue";
        case CallBackStatus::CALL_AD_IMPRESSION: return "CALL_AD_IMPRESSION";
    }
    // The enum has a fixed underlying type, so it can hold a number without an enumerator; 42
    // comes out as "42".
    return std::to_string(static_cast<int32_t>(status));
}

bool CallBackStatuses::IsProgressNote(CallBackStatus status) {
    // Other advert statuses, such as CALL_AD_LOADED and CALL_AD_IMPRESSION, give false.
    return status == CallBackStatus::CALL_AD_SHOW || status == CallBackStatus::CALL_AD_CLICK;
}
