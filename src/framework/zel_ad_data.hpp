#pragma once
// An advert answer from the native side. The bridge relies on mType, mStatus
// and mPlaceId; the other members are carried for the callbacks.
#include <string>

#include "src/framework/ads_type.hpp"
#include "src/framework/call_back_status.hpp"
#include "src/framework/zel_model_base.hpp"

class ZelAdData : public ZelModelBase {
public:
    AdsType mType = AdsType::None;
    CallBackStatus mStatus = static_cast<CallBackStatus>(0);
    std::string adUnitId;
    std::string adSourceName;
    std::string adSourceId;
    std::string ecpm;
    std::string mPlaceId;
    std::string mErrorCode;
    std::string mErrorMessage;

    ZelAdData() = default;
    ZelAdData(AdsType type, CallBackStatus status, std::string placeId = {})
        : mType(type), mStatus(status), mPlaceId(std::move(placeId)) {}

protected:
    void WriteFields(nlohmann::ordered_json& j) const override;
    void ReadFields(Reader& r) override;
};
