/*
 * Holds the login answer as plain fields; whatever the JSON leaves out keeps the default given
 * here, and the base class calls the two overrides.
 */
#pragma once
// The login answer of the native side (message LoginData).
#include <cstdint>
#include <string>

#include "src/framework/call_back_status.hpp"
#include "src/framework/zel_model_base.hpp"

class ZelLoginData : public ZelModelBase {
public:
    CallBackStatus mState = static_cast<CallBackStatus>(0);
    std::string openid;
    std::string name;
    std::string iconurl;
    std::string mNickName;
    std::string mUid;
    int32_t mType = 0;

protected:
    void WriteFields(nlohmann::ordered_json& j) const override;
    void ReadFields(Reader& r) override;
};
