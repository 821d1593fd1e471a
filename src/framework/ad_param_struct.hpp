#pragma once
// The caller's value form of an advert request. The game leaves every number at 0.
#include <cstdint>
#include <string>

#include "src/framework/ads_type.hpp"

struct AdParamStruct {
    std::string mCpPlaceId;  // placement key
    AdsType mType = AdsType::None;
    int32_t mPosX = 0;
    int32_t mPosY = 0;
    int32_t mValue = 0;
    int32_t mGameCount = 0;
    int32_t mRoundCount = 0;
    int32_t mStage = 0;
    int32_t mHeight = 0;
    int32_t mWidth = 0;
};
