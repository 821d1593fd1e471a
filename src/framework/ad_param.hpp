#pragma once
// An advert request as sent to the native side (its Serialization() text).
// Records come from a pool: CreateParam() hands out a cleared record, which
// the caller gives back with Release() and must not touch afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/framework/ad_param_struct.hpp"
#include "src/framework/zel_model_base.hpp"

class AdParam : public ZelModelBase {
public:
    std::string mCpPlaceId;
    int32_t mType = 0;  // an AdsType
    int32_t mPosX = 0;
    int32_t mPosY = 0;
    int32_t mValue = 0;
    int32_t mHeight = 0;
    int32_t mWidth = 0;
    int32_t mGameCount = 0;
    int32_t mRoundCount = 0;
    int32_t mStage = 0;

    static AdParam* CreateParam();
    void Release();
    void Clear();
    // All ten request fields.
    void CopyFrom(const AdParamStruct& s);

    // Records waiting in the pool.
    static size_t PoolCount();

protected:
    void WriteFields(nlohmann::ordered_json& j) const override;
    void ReadFields(Reader& r) override;
};
