/*
 * Maps an advert answer to and from JSON; both directions use the same keys, so a key changed in
 * one must be changed in the other.
 */
#include "src/framework/zel_ad_data.hpp"

void ZelAdData::WriteFields(nlohmann::ordered_json& j) const {
    // Enums are written as their numbers, so renumbering either enum changes the exchanged format.
    j["mType"] = static_cast<int32_t>(mType);
    j["mStatus"] = static_cast<int32_t>(mStatus);
    j["adUnitId"] = adUnitId;
    j["adSourceName"] = adSourceName;
    j["adSourceId"] = adSourceId;
    j["ecpm"] = ecpm;
    j["mPlaceId"] = mPlaceId;
    j["mErrorCode"] = mErrorCode;
    j["mErrorMessage"] = mErrorMessage;
}

void ZelAdData::ReadFields(Reader& r) {
    r.Enum("mType", mType);
    r.Enum("mStatus", mStatus);
    r.Text("adUnitId", adUnitId);
    r.Text("adSourceName", adSourceName);
    r.Text("adSourceId", adSourceId);
    r.Text("ecpm", ecpm);
    r.Text("mPlaceId", mPlaceId);
    r.Text("mErrorCode", mErrorCode);
    r.Text("mErrorMessage", mErrorMessage);
}
