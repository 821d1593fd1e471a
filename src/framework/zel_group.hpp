#pragma once
// One typed value of the configuration's custom or advert table. Only the
// slot of its kind is meaningful. Sprites and fonts are resource paths; a
// scene object is named by its path in the scene (mObjectPath) and can be
// bound to a live object (mGameObjcet).
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

enum class ZelGroupType { String = 0, Font = 1, Sprite = 2, Int = 3, Bool = 4, Vector3 = 5, Float = 6, GamObject = 7 };

struct ZelGroup {
    std::string m_Name;
    ZelGroupType m_Type = ZelGroupType::String;
    std::string m_Tooltip;
    std::string mFontValue;
    std::string mSpriteValue;
    std::string mStrValue;
    int mIntValue = 0;
    bool mBoolValue = false;
    engine::Vec3 mVec3Value{};
    float mFloatValue = 0.0f;
    engine::Ref<engine::GameObject> mGameObjcet;
    std::string mObjectPath;
    int mDataStatus = 0;
};
