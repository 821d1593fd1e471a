#include "src/framework/zel_dictionary_data.hpp"

#include <charconv>

#include "engine/core/strings.hpp"
#include "src/framework/framework_component.hpp"
#include "src/framework/setting_component.hpp"
#include "src/framework/zel_debug.hpp"

namespace {

struct InstanceState {
    std::unique_ptr<ZelDictionaryData> table;
    bool decided = false;  // the store was consulted
};

InstanceState& State() {
    static InstanceState s;
    return s;
}

// Succeeds only when the whole trimmed text is one number in range, and otherwise leaves out
// untouched, which lets callers preset it to their default. For int32_t, " +42 " gives 42, while
// "42x", empty text and "3000000000" fail.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    text = engine::TrimSpace(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

void ReportBadNumber(std::string_view key, std::string_view text, std::string_view kind) {
    ZelDebug::Error(ZelDebug::Format("ZelDictionaryData: the value '{0}' of '{1}' is not a {2}", text, key, kind));
}

}  // namespace

void to_json(nlohmann::json& j, const ZelDictionary& d) { j = {{"mKey", d.mKey}, {"mValue", d.mValue}}; }
void from_json(const nlohmann::json& j, ZelDictionary& d) {
    d.mKey = j.value("mKey", std::string());
    d.mValue = j.value("mValue", std::string());
}
void to_json(nlohmann::json& j, const ZelDictionaryData& d) { j = {{"mList", d.mList}}; }
void from_json(const nlohmann::json& j, ZelDictionaryData& d) {
    d.mList = j.value("mList", std::vector<ZelDictionary>());
    // The index is not serialised, so it has to be derived again from the list just read.
    d.RebuildLookup();
}

ZelDictionaryData* ZelDictionaryData::Instance() {
    InstanceState& s = State();
    if (s.decided) return s.table.get();
    SettingComponent* store = FrameworkComponents::Get<SettingComponent>();
    if (!store) return nullptr;  // no store yet: decide on a later call
    // Set before the read, so a store without a table is remembered too and is not asked again
    // until ResetInstance.
    s.decided = true;
    if (auto t = store->GetObject<ZelDictionaryData>(kSettingName))
        s.table = std::make_unique<ZelDictionaryData>(std::move(*t));
    return s.table.get();
}

// Destroys the table, so pointers from an earlier Instance call dangle afterwards.
void ZelDictionaryData::ResetInstance() { State() = InstanceState{}; }

void ZelDictionaryData::CreateInStore(SettingComponent& store) {
    if (!store.GetObjectJson(kSettingName)) store.SetObject(kSettingName, ZelDictionaryData{});
}

// With a repeated key the last entry wins: for a=1 then a=2 the index holds position 1, and the
// first entry stays in the list, unreachable by key.
void ZelDictionaryData::RebuildLookup() {
    mDictionary.clear();
    for (size_t i = 0; i < mList.size(); ++i) mDictionary[mList[i].mKey] = i;
}

const ZelDictionary* ZelDictionaryData::GetDictionary(std::string_view key) const {
    auto it = mDictionary.find(std::string(key));
    return it == mDictionary.end() ? nullptr : &mList[it->second];
}

std::string ZelDictionaryData::GetValue(std::string_view key, std::string_view value) {
    if (const ZelDictionary* d = GetDictionary(key)) return d->mValue;
    // The lookup has just failed, so this cannot append a second entry for the key.
    AddData({std::string(key), std::string(value)}, true);
    return std::string(value);
}

void ZelDictionaryData::SetValue(std::string_view key, std::string_view value) {
    auto it = mDictionary.find(std::string(key));
    if (it == mDictionary.end()) {
        AddData({std::string(key), std::string(value)}, true);
        return;
    }
    mList[it->second].mValue = std::string(value);
    SaveData();
}

int32_t ZelDictionaryData::GetInt(std::string_view key, int32_t value) {
    std::string text = GetValue(key, std::to_string(value));
    int32_t out = value;
    if (!ParseInt32(text, out)) ReportBadNumber(key, text, "32-bit integer");
    return out;
}

// The stored number counts by its sign: "2" is true, "0" and "-1" are false. The text "true" is
// not a number, so it is reported and gives the default.
bool ZelDictionaryData::GetBool(std::string_view key, bool value) {
    std::string text = GetValue(key, value ? "1" : "0");
    int32_t n = 0;
    if (!ParseInt32(text, n)) {
        ReportBadNumber(key, text, "32-bit integer");
        return value;
    }
    return n > 0;
}

float ZelDictionaryData::GetFloat(std::string_view key, float value) {
    std::string text = GetValue(key, FloatText(value));
    float out = value;
    if (!ParseFloat(text, out)) ReportBadNumber(key, text, "number");
    return out;
}

int64_t ZelDictionaryData::GetLong(std::string_view key, int64_t value) {
    std::string text = GetValue(key, std::to_string(value));
    int64_t out = value;
    if (!ParseInt64(text, out)) ReportBadNumber(key, text, "64-bit integer");
    return out;
}

// With isAdd, a stored 5 and a value of 3 become 8, and 2147483647 plus 1 becomes -2147483648. A
// missing or unparsable entry counts as 0; a missing one is first added by GetInt, so the table is
// saved twice.
void ZelDictionaryData::SetValue(std::string_view key, int32_t value, bool isAdd) {
    // Wraps like the 32-bit addition it stands for.
    if (isAdd) value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(GetInt(key, 0)));
    SetValue(key, std::string_view(std::to_string(value)));
}

void ZelDictionaryData::SetValue(std::string_view key, float value) {
    SetValue(key, std::string_view(FloatText(value)));
}

void ZelDictionaryData::SetValue(std::string_view key, int64_t value) {
    SetValue(key, std::string_view(std::to_string(value)));
}

void ZelDictionaryData::SetValue(std::string_view key, bool value) {
    SetValue(key, std::string_view(value ? "1" : "0"));
}

void ZelDictionaryData::SetList(std::string_view key, const std::vector<std::string>& lsit) {
    std::string joined;
    for (size_t i = 0; i < lsit.size(); ++i) {
        if (i) joined += ',';
        joined += lsit[i];
    }
    SetValue(key, std::string_view(joined));
}

void ZelDictionaryData::AddData(ZelDictionary data, bool isSave) {
    // The position must be taken before the push, and the key copied before data is moved from. A
    // key already present now leads to the new entry.
    mDictionary[data.mKey] = mList.size();
    mList.push_back(std::move(data));
    if (isSave) SaveData();
}

void ZelDictionaryData::CleanAllData() {
    mList.clear();
    mDictionary.clear();
    SaveData();
}

// Without a store the change stays in memory only.
void ZelDictionaryData::SaveData() {
    if (SettingComponent* store = FrameworkComponents::Get<SettingComponent>()) store->SetObject(kSettingName, *this);
    else ZelDebug::Error("ZelDictionaryData: no settings store to save into");
}

std::string ZelDictionaryData::FloatText(float value) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, p);
}

bool ZelDictionaryData::ParseInt32(std::string_view text, int32_t& out) { return ParseWhole(text, out); }
bool ZelDictionaryData::ParseInt64(std::string_view text, int64_t& out) { return ParseWhole(text, out); }
bool ZelDictionaryData::ParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }
