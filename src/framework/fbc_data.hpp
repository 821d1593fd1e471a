#pragma once
// One remote configuration value as the native side sends it. The typed
// reads parse mValue at most once: the first typed read sets mIsAssign and
// fills that type's field; every later read returns the cached field of the
// type asked for, so after a read as one type a read as another type gives
// that type's unparsed zero. A text that does not parse as the asked type is
// reported with ZelDebug::Error and reads as zero (and stays cached so).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Carried for the native side; the typed reads do not consult it.
enum class ZelDataType { Int = 1, Long = 2, Double = 3, Bool = 4, Json = 5, String = 6 };

class FBCData {
public:
    // Fields shared by the records exchanged with the native side.
    int32_t m_Id = 0;
    int32_t ErrorCode = 0;

    int32_t mDataType = 0;  // a ZelDataType as a number
    int32_t mSource = 0;
    std::optional<std::string> mKey;    // absent when the payload had none (or null)
    std::optional<std::string> mValue;  // absent when the payload had none (or null)

    bool mIsAssign = false;
    int32_t mInt = 0;
    int64_t mLong = 0;
    bool mBool = false;
    double mDouble = 0;

    // mValue, empty text when absent.
    std::string Value() const { return mValue.value_or(std::string()); }

    int32_t Int();
    int64_t Long();
    bool Bool();
    double Double();

    // The record of a JSON object; nullopt when a member has the wrong kind.
    static std::optional<FBCData> FromJson(const nlohmann::json& j, std::string* error = nullptr);
    nlohmann::json ToJson() const;

    // Invariant-culture parsers ("True"/"False" in any letter case for bools).
    static bool ParseBool(std::string_view text, bool& out);
    static bool ParseDouble(std::string_view text, double& out);

private:
    template <typename T, typename Parse>
    T Read(T& field, Parse parse, const char* kind);
};
