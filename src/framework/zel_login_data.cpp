/*
 * Maps the login record to and from JSON under identical key names in both directions; the state
 * enum travels as its integer value, unchecked against the enum's named values.
 */
#include "src/framework/zel_login_data.hpp"

void ZelLoginData::WriteFields(nlohmann::ordered_json& j) const {
    j["mState"] = static_cast<int32_t>(mState);
    j["openid"] = openid;
    j["name"] = name;
    j["iconurl"] = iconurl;
    j["mNickName"] = mNickName;
    j["mUid"] = mUid;
    j["mType"] = mType;
}

void ZelLoginData::ReadFields(Reader& r) {
    r.Enum("mState", mState);
    r.Text("openid", openid);
    r.Text("name", name);
    r.Text("iconurl", iconurl);
    r.Text("mNickName", mNickName);
    r.Text("mUid", mUid);
    r.Int("mType", mType);
}
