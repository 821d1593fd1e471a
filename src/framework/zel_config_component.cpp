/*
 * Loads a JSON configuration into typed tables and scalar settings, and answers lookups by key
 * from them. The readers fill a ParsedConfig and throw ParseError on a bad value; LoadFromText
 * catches it, and moves the values into the members only after every reader has succeeded. The
 * Custom and AdConfig getters go through Find on one of the two group tables, with a flag that
 * decides whether a missing key is logged. The rest derives a stable device identifier and starts
 * dictionary loads, whose outcome arrives through a pair of subscriptions on the
 * FrameworkDictionary.
 */
#include "src/framework/zel_config_component.hpp"

#include <chrono>
#include <fstream>
#include <optional>
#include <type_traits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/random.hpp"
#include "engine/core/sha256.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/json_reader.hpp"
#include "engine/storage/preferences.hpp"
#include "src/framework/builtin/event_component.hpp"
#include "src/framework/framework_dictionary.hpp"
#include "src/framework/zel_debug.hpp"

// Both hooks may stay empty. Calling an empty std::function throws, so IsShowNetLog tests each one
// before the call.
std::function<bool()> ZelConfigComponent::platformPublished;
std::function<bool()> ZelConfigComponent::platformIsDebug;

namespace {

using json = nlohmann::json;

// Carries the message from a reader up to LoadFromText. It does not derive from std::exception, so
// a handler for that type would not catch it.
struct ParseError {
    std::string what;
};

// EnumFrom casts the index of a name straight to the enum, so the order here must follow the enum
// values, and the counts 8 and 4 passed by the callers must follow the array lengths. The spelling
// is what a file has to contain.
const char* const kTypeNames[] = {"String", "Font", "Sprite", "Int", "Bool", "Vector3", "Float", "GamObject"};
const char* const kLoadTypeNames[] = {"Text", "Bytes", "OnlyTextInEditor", "Json"};

// Accepts either the number or the exact, case-sensitive name: with kTypeNames, 3 and "Int" give
// the same value. A number outside 0 to count - 1 skips the name search and ends in the throw.
template <typename Enum>
Enum EnumFrom(const json& v, const char* const* names, int count, const std::string& where) {
    if (std::optional<int32_t> n = engine::JsonReader::Int32(v)) {
        if (*n >= 0 && *n < count) return static_cast<Enum>(*n);
    } else if (v.is_string()) {
        for (int i = 0; i < count; ++i)
            if (v.get<std::string>() == names[i]) return static_cast<Enum>(i);
    }
    throw ParseError{where + ": unknown kind " + v.dump()};
}

void ReadTextTable(const json& root, const char* name, ZelConfigComponent::TextTable& out) {
    out.clear();
    auto it = root.find(name);
    // An absent table is not an error; it leaves an empty one.
    if (it == root.end()) return;
    if (!it->is_object()) throw ParseError{std::string(name) + " must be an object of texts"};
    for (auto& [k, v] : it->items()) {
        if (!v.is_string()) throw ParseError{std::string(name) + "." + k + " must be text"};
        out[k] = v.get<std::string>();
    }
}

// Reads one table entry. Only the value member that belongs to the entry's type is filled, so
// asking for it later with a getter of another type gives that member's initial value, not a
// conversion.
ZelGroup ReadGroup(const json& e, const std::string& where) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
        throw ParseError{where + ": every entry needs a \"name\""};
    ZelGroup g;
    g.m_Name = e["name"].get<std::string>();
    const std::string at = where + "." + g.m_Name;
    // An entry without a "type" is read as text.
    g.m_Type = EnumFrom<ZelGroupType>(e.value("type", json("String")), kTypeNames, 8, at);
    g.m_Tooltip = e.value("tooltip", std::string());
    // A missing value becomes JSON null, which fails the text, boolean and array checks below, so
    // such an entry is rejected instead of getting a default.
    const json v = e.value("value", json());
    auto bad = [&](const char* want) { return ParseError{at + ": the value must be " + want}; };
    switch (g.m_Type) {
        case ZelGroupType::String:
        case ZelGroupType::Font:
        case ZelGroupType::Sprite:
        case ZelGroupType::GamObject: {
            if (!v.is_string()) throw bad("text");
            std::string s = v.get<std::string>();
            if (g.m_Type == ZelGroupType::String) g.mStrValue = s;
            else if (g.m_Type == ZelGroupType::Font) g.mFontValue = s;
            else if (g.m_Type == ZelGroupType::Sprite) g.mSpriteValue = s;
            else g.mObjectPath = s;
            break;
        }
        case ZelGroupType::Int: {
            std::optional<int32_t> n = engine::JsonReader::Int32(v);
            if (!n) throw bad("a 32-bit integer");
            g.mIntValue = *n;
            break;
        }
        case ZelGroupType::Bool:
            if (!v.is_boolean()) throw bad("true or false");
            g.mBoolValue = v.get<bool>();
            break;
        case ZelGroupType::Float: {
            std::optional<float> f = engine::JsonReader::Float(v);
            if (!f) throw bad("a number");
            g.mFloatValue = *f;
            break;
        }
        case ZelGroupType::Vector3: {
            std::optional<float> x, y, z;
            if (v.is_array() && v.size() == 3) {
                x = engine::JsonReader::Float(v[0]);
                y = engine::JsonReader::Float(v[1]);
                z = engine::JsonReader::Float(v[2]);
            }
            // A list of the wrong length leaves all three empty, so this one test rejects both [1,
            // 2] and a list holding something that is not a number.
            if (!x || !y || !z) throw bad("three numbers");
            g.mVec3Value = engine::Vec3{*x, *y, *z};
            break;
        }
    }
    return g;
}

void ReadGroupTable(const json& root, const char* name, ZelConfigComponent::GroupTable& out) {
    out.clear();
    auto it = root.find(name);
    if (it == root.end()) return;
    if (!it->is_array()) throw ParseError{std::string(name) + " must be a list of entries"};
    for (const json& e : *it) {
        ZelGroup g = ReadGroup(e, name);
        // Checked by hand because emplace would silently keep the first entry and drop the second.
        if (out.count(g.m_Name)) throw ParseError{std::string(name) + ": \"" + g.m_Name + "\" appears twice"};
        // The name is copied out first because g, with the name inside it, is moved from in the
        // same call.
        std::string key = g.m_Name;
        out.emplace(std::move(key), std::move(g));
    }
}

// Text, bool or 32-bit integer members; any other kind of value (or an
// integer out of range) is an error.
template <typename T>
void ReadScalar(const json& root, const char* name, T& out) {
    auto it = root.find(name);
    // Returning without touching out keeps the initial value set in ParsedConfig.
    if (it == root.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, int>) {
        std::optional<int32_t> n = engine::JsonReader::Int32(*it);
        if ((ok = n.has_value())) out = *n;
    } else if constexpr (std::is_same_v<T, bool>) {
        if ((ok = it->is_boolean())) out = it->get<bool>();
    } else {
        // Makes use with an unsupported member type fail at compile time.
        static_assert(std::is_same_v<T, std::string>);
        if ((ok = it->is_string())) out = it->get<std::string>();
    }
    if (!ok) throw ParseError{std::string(name) + " has the wrong kind of value"};
}

// Every value of the file, read before any member is replaced.
struct ParsedConfig {
    ZelConfigComponent::TextTable netConfigs, mAbTestDic, mQrConfigs, mTestDeviceIds;
    ZelConfigComponent::GroupTable mCustomDic, mAdConfigDic;
    // These initial values are what a file that omits the key ends up with. A reload therefore
    // resets an omitted setting to them; it does not keep what the component held before.
    std::string ChannelName = "default";
    ZelLoadType LoadType = ZelLoadType::OnlyTextInEditor;
    int DataVersion = 1, CodeVersion = 1, GameId = 1;
    std::string VersionName = "1.0.0";
    bool IsDebugTestUrl = false, IsDebugDeviceID = false, IsDebugOpenId = false;
    std::string DebugDeviceUniqueID = "DebugDeviceUniqueID";
    std::string DebugOpenId = "zel-debug-open-id-0001";
};

}  // namespace

// Replaces the editor-only kind with Bytes, so callers of this getter do not see OnlyTextInEditor.
// The member itself keeps the value that was read.
ZelLoadType ZelConfigComponent::GetLoadType() const {
    return LoadType == ZelLoadType::OnlyTextInEditor ? ZelLoadType::Bytes : LoadType;
}

void ZelConfigComponent::Awake() {
    FrameworkComponent::Awake();
    // A configuration loaded successfully before Awake is kept; without this test the resource
    // file would overwrite it.
    if (!loaded_) LoadFromResources();
}

bool ZelConfigComponent::LoadFromResources(std::string_view resourcePath) {
    auto text = engine::Resources::LoadText(resourcePath, {".json"});
    if (!text) {
        ZelDebug::Error("ZelConfigComponent: the configuration '" + std::string(resourcePath) +
                        "' was not found; using the defaults");
        return false;
    }
    return LoadFromText(*text);
}

bool ZelConfigComponent::LoadFromText(std::string_view text) {
    std::string why = "not a JSON object";
    std::optional<json> parsed = engine::JsonReader::Parse(text, &why);
    if (!parsed || !parsed->is_object()) {
        // The parser's reason is used only when parsing failed. Valid JSON with another root, such
        // as a list, gets the fixed wording.
        ZelDebug::Error("ZelConfigComponent: the configuration is " +
                        (parsed ? std::string("not a JSON object") : why) + "; values left as they were");
        return false;
    }
    const json& root = *parsed;
    ParsedConfig n;  // parsed aside so a bad file changes nothing
    try {
        ReadTextTable(root, "NetConfigs", n.netConfigs);
        ReadTextTable(root, "AbTestDic", n.mAbTestDic);
        ReadTextTable(root, "QrConfigs", n.mQrConfigs);
        ReadTextTable(root, "TestDeviceIds", n.mTestDeviceIds);
        ReadGroupTable(root, "CustomDic", n.mCustomDic);
        ReadGroupTable(root, "AdConfigDic", n.mAdConfigDic);
        ReadScalar(root, "ChannelName", n.ChannelName);
        if (auto it = root.find("LoadType"); it != root.end())
            n.LoadType = EnumFrom<ZelLoadType>(*it, kLoadTypeNames, 4, "LoadType");
        ReadScalar(root, "DataVersion", n.DataVersion);
        ReadScalar(root, "CodeVersion", n.CodeVersion);
        ReadScalar(root, "VersionName", n.VersionName);
        ReadScalar(root, "GameId", n.GameId);
        ReadScalar(root, "IsDebugTestUrl", n.IsDebugTestUrl);
        ReadScalar(root, "IsDebugDeviceID", n.IsDebugDeviceID);
        ReadScalar(root, "IsDebugOpenId", n.IsDebugOpenId);
        ReadScalar(root, "DebugDeviceUniqueID", n.DebugDeviceUniqueID);
        ReadScalar(root, "DebugOpenId", n.DebugOpenId);
    } catch (const ParseError& e) {
        ZelDebug::Error("ZelConfigComponent: bad configuration (" + e.what + "); values left as they were");
        return false;
    }
    netConfigs = std::move(n.netConfigs);
    mAbTestDic = std::move(n.mAbTestDic);
    mQrConfigs = std::move(n.mQrConfigs);
    mTestDeviceIds = std::move(n.mTestDeviceIds);
    // The new entries replace the old ones whole, including objects attached with BindObject, so
    // those must be bound again after a reload. Pointers obtained from Find into the old tables
    // must not be kept across this point.
    mCustomDic = std::move(n.mCustomDic);
    mAdConfigDic = std::move(n.mAdConfigDic);
    ChannelName = std::move(n.ChannelName);
    LoadType = n.LoadType;
    DataVersion = n.DataVersion;
    CodeVersion = n.CodeVersion;
    VersionName = std::move(n.VersionName);
    GameId = n.GameId;
    IsDebugTestUrl = n.IsDebugTestUrl;
    IsDebugDeviceID = n.IsDebugDeviceID;
    IsDebugOpenId = n.IsDebugOpenId;
    DebugDeviceUniqueID = std::move(n.DebugDeviceUniqueID);
    DebugOpenId = std::move(n.DebugOpenId);
    loaded_ = true;
    return true;
}

// Returns a pointer into the table itself, or null when the key is absent. The table argument is
// only the word used in the error message.
const ZelGroup* ZelConfigComponent::Find(const GroupTable& t, std::string_view key, std::string_view table,
                                         bool required) const {
    auto it = t.find(key);
    if (it != t.end()) return &it->second;
    if (required) ZelDebug::Error(ZelDebug::Format("ZelConfigComponent: the {0} table has no key '{1}'", table, key));
    return nullptr;
}

namespace {
// An object bound at run time wins over the path. Otherwise the path is looked up on each call and
// the result is not stored, so the answer can change as the scene does.
engine::GameObject* ObjectOf(const ZelGroup* g) {
    if (!g) return nullptr;
    if (engine::GameObject* go = g->mGameObjcet.Get()) return go;
    return g->mObjectPath.empty() ? nullptr : engine::GameObject::Find(g->mObjectPath);
}
}  // namespace

// The bool, text and object getters treat a missing key as normal and quietly return false, empty
// or null. The integer, float, vector, sprite and font getters pass true to Find, so a missing key
// is logged before the zero or empty result.
bool ZelConfigComponent::CustomBool(std::string_view key) const {
    const ZelGroup* g = Find(mCustomDic, key, "custom", false);
    return g && g->mBoolValue;
}
std::string ZelConfigComponent::CustomStr(std::string_view key) const {
    const ZelGroup* g = Find(mCustomDic, key, "custom", false);
    return g ? g->mStrValue : std::string();
}
engine::GameObject* ZelConfigComponent::CustomObject(std::string_view key) const {
    return ObjectOf(Find(mCustomDic, key, "custom", false));
}
int ZelConfigComponent::CustomInt(std::string_view key) const {
    const ZelGroup* g = Find(mCustomDic, key, "custom", true);
    return g ? g->mIntValue : 0;
}
float ZelConfigComponent::CustomFloat(std::string_view key) const {
    const ZelGroup* g = Find(mCustomDic, key, "custom", true);
    return g ? g->mFloatValue : 0.0f;
}
engine::Vec3 ZelConfigComponent::CustomVec3(std::string_view key) const {
    const ZelGroup* g = Find(mCustomDic, key, "custom", true);
    return g ? g->mVec3Value : engine::Vec3{};
}
std::string ZelConfigComponent::CustomSprite(std::string_view key) const {
    const ZelGroup* g = Find(mCustomDic, key, "custom", true);
    return g ? g->mSpriteValue : std::string();
}
std::string ZelConfigComponent::CustomFont(std::string_view key) const {
    const ZelGroup* g = Find(mCustomDic, key, "custom", true);
    return g ? g->mFontValue : std::string();
}

// The advert getters follow the same split between quiet and logged keys as the custom ones, on
// mAdConfigDic.
bool ZelConfigComponent::AdConfigBool(std::string_view key) const {
    const ZelGroup* g = Find(mAdConfigDic, key, "advert", false);
    return g && g->mBoolValue;
}
std::string ZelConfigComponent::AdConfigStr(std::string_view key) const {
    const ZelGroup* g = Find(mAdConfigDic, key, "advert", false);
    return g ? g->mStrValue : std::string();
}
engine::GameObject* ZelConfigComponent::AdConfigObject(std::string_view key) const {
    return ObjectOf(Find(mAdConfigDic, key, "advert", false));
}
int ZelConfigComponent::AdConfigInt(std::string_view key) const {
    const ZelGroup* g = Find(mAdConfigDic, key, "advert", true);
    return g ? g->mIntValue : 0;
}
float ZelConfigComponent::AdConfigFloat(std::string_view key) const {
    const ZelGroup* g = Find(mAdConfigDic, key, "advert", true);
    return g ? g->mFloatValue : 0.0f;
}
engine::Vec3 ZelConfigComponent::AdConfigVec3(std::string_view key) const {
    const ZelGroup* g = Find(mAdConfigDic, key, "advert", true);
    return g ? g->mVec3Value : engine::Vec3{};
}
std::string ZelConfigComponent::AdConfigSprite(std::string_view key) const {
    const ZelGroup* g = Find(mAdConfigDic, key, "advert", true);
    return g ? g->mSpriteValue : std::string();
}
std::string ZelConfigComponent::AdConfigFont(std::string_view key) const {
    const ZelGroup* g = Find(mAdConfigDic, key, "advert", true);
    return g ? g->mFontValue : std::string();
}

// Only attaches to an entry the configuration already declares as GamObject; a missing key or
// another type returns false and changes nothing.
bool ZelConfigComponent::BindObject(std::string_view key, engine::GameObject* go, bool advertTable) {
    GroupTable& t = advertTable ? mAdConfigDic : mCustomDic;
    auto it = t.find(key);
    if (it == t.end() || it->second.m_Type != ZelGroupType::GamObject) return false;
    it->second.mGameObjcet = go;
    return true;
}

// An unset hook counts as false. Unless the platform reports published, the answer is false
// whatever the other settings say; after that, either the debug hook or the custom "ShowNetLog"
// entry is enough.
bool ZelConfigComponent::IsShowNetLog() const {
    if (!platformPublished || !platformPublished()) return false;
    if (platformIsDebug && platformIsDebug()) return true;
    return CustomBool("ShowNetLog");
}

std::string ZelConfigComponent::AppSpecificId(std::string_view machineId) {
    // This application's id (a random 128-bit value chosen once): the key of
    // the hash, as the machine-id documentation asks of anyone who needs a
    // stable identifier of the machine.
    static constexpr std::string_view kApplicationId = "95c4986720b745dc9f87801fb14bb913";
    // The same machine id gives the same 64 hex digits each time. Changing the key would change
    // the identifier of every machine.
    return engine::Sha256::Hex(engine::Sha256::Hmac(kApplicationId, machineId));
}

std::string ZelConfigComponent::DeviceUniqueIdentifier() {
    for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(p);
        std::string id;
        // The second path is tried only when the first cannot be read or has an empty first line.
        // getline drops the line break, so it does not enter the hash.
        if (in && std::getline(in, id) && !id.empty()) return AppSpecificId(id);
    }
    constexpr const char* kKey = "zel_device_unique_id";
    std::string id = engine::Preferences::GetString(kKey);
    if (id.empty()) {
        // Not game randomness: drawn from a private generator so the seeded
        // game sequence is left alone.
        std::mt19937_64 gen(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        static const char* hex = "0123456789abcdef";
        // Each digit takes the low four bits of one draw, so 32 digits make 128 bits; low bits
        // 1011 are 11 and give 'b'.
        for (int i = 0; i < 32; ++i) id += hex[gen() & 15];
        // The unhashed id is what gets stored, so later calls read it back and hash it to the same
        // result.
        engine::Preferences::SetString(kKey, id);
    }
    return AppSpecificId(id);
}

// For language "English", name "Main" and Json this gives "config/dictionaries/English/Main.json".
// Text and OnlyTextInEditor share the .txt ending.
std::string ZelConfigComponent::DictionaryAssetName(std::string_view language, std::string_view dictionaryName,
                                                    ZelLoadType loadType) {
    std::string name = "config/dictionaries/" + std::string(language) + "/" + std::string(dictionaryName);
    switch (loadType) {
        case ZelLoadType::Json: return name + ".json";
        case ZelLoadType::Bytes: return name + ".bytes";
        default: return name + ".txt";
    }
}

void ZelConfigComponent::LoadDictionary(std::string_view dictionaryName) {
    FrameworkDictionary* dict = FrameworkComponents::Get<FrameworkDictionary>();
    if (!dict) {
        ZelDebug::Error("ZelConfigComponent: no framework localization to load '" + std::string(dictionaryName) +
                        "' into");
        return;
    }
    // This comes before the load is started, and the failure handler does not restore anything.
    dict->RemoveAllRawStrings();
    // The handlers can run after this call returns, when the caller's string_view may no longer be
    // valid, so they capture an owned copy.
    const std::string name(dictionaryName);
    // Each answer unsubscribes both handlers; an earlier load still waiting is replaced.
    dict->Unsubscribe(dictionaryOk_);
    dict->Unsubscribe(dictionaryFail_);
    dictionaryOk_ = dict->SubscribeLoadSuccess([this, dict, name](std::string_view, const void* userData) {
        // The load below passes this component as user data; answers to loads started with other
        // user data are ignored and leave the subscriptions in place.
        if (userData != this) return;
        if (EventComponent* events = FrameworkComponents::Get<EventComponent>())
            events->Fire(this, EID_UI_BASE, std::string("Language"));
        dict->Unsubscribe(dictionaryOk_);
        dict->Unsubscribe(dictionaryFail_);
        ZelDebug::Info("Load dictionary '" + name + "' OK.");
    });
    dictionaryFail_ = dict->SubscribeLoadFailure(
        [this, dict, name](std::string_view, std::string_view message, const void* userData) {
            if (userData != this) return;
            dict->Unsubscribe(dictionaryOk_);
            dict->Unsubscribe(dictionaryFail_);
            ZelDebug::Error("Can not load dictionary '" + name + "' from '" + name + "' with error message '" +
                            std::string(message) + "'.");
        });
    // The Json form is requested here whatever LoadType says.
    std::string asset = DictionaryAssetName(dict->language, name, ZelLoadType::Json);
    ZelDebug::Log(asset);
    // Started only after both handlers are subscribed, so an answer given during the call would
    // still reach them.
    dict->ReadData(asset, this);
}
