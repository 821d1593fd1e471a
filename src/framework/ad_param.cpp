/*
 * Recycles advert request records and maps them to and from JSON. CreateParam takes the record
 * released last, or allocates one when none waits, and CopyFrom then fills it from the caller's
 * struct. WriteFields and ReadFields use the same ten keys, so a renamed field must change in
 * both.
 */
#include "src/framework/ad_param.hpp"

#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<AdParam>>& Pool() {
    static std::vector<std::unique_ptr<AdParam>> pool;
    return pool;
}
}  // namespace

AdParam* AdParam::CreateParam() {
    auto& pool = Pool();
    AdParam* p;
    if (pool.empty()) {
        p = new AdParam();
    } else {
        // Ownership passes to the caller first; otherwise pop_back would destroy the record.
        p = pool.back().release();
        pool.pop_back();
    }
    p->Clear();
    return p;
}

// The pool becomes the owner, so call this once per CreateParam and only on heap records.
void AdParam::Release() { Pool().emplace_back(this); }

size_t AdParam::PoolCount() { return Pool().size(); }

void AdParam::Clear() {
    // These two are not among the request fields, so CopyFrom leaves them as they are.
    m_Id = ErrorCode = 0;
    mCpPlaceId.clear();
    mType = mPosX = mPosY = mValue = mHeight = mWidth = mGameCount = mRoundCount = mStage = 0;
}

void AdParam::CopyFrom(const AdParamStruct& s) {
    mCpPlaceId = s.mCpPlaceId;
    mType = static_cast<int32_t>(s.mType);
    mPosX = s.mPosX;
    mPosY = s.mPosY;
    mValue = s.mValue;
    mHeight = s.mHeight;
    mWidth = s.mWidth;
    mGameCount = s.mGameCount;
    mRoundCount = s.mRoundCount;
    mStage = s.mStage;
}

void AdParam::WriteFields(nlohmann::ordered_json& j) const {
    j["mCpPlaceId"] = mCpPlaceId;
    j["mType"] = mType;
    j["mPosX"] = mPosX;
    j["mPosY"] = mPosY;
    j["mValue"] = mValue;
    j["mHeight"] = mHeight;
    j["mWidth"] = mWidth;
    j["mGameCount"] = mGameCount;
    j["mRoundCount"] = mRoundCount;
    j["mStage"] = mStage;
}

void AdParam::ReadFields(Reader& r) {
    r.Text("mCpPlaceId", mCpPlaceId);
    r.Int("mType", mType);
    r.Int("mPosX", mPosX);
    r.Int("mPosY", mPosY);
    r.Int("mValue", mValue);
    r.Int("mHeight", mHeight);
    r.Int("mWidth", mWidth);
    r.Int("mGameCount", mGameCount);
    r.Int("mRoundCount", mRoundCount);
    r.Int("mStage", mStage);
}
