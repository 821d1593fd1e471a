/*
 * Carries each game request to a platform implementation created on first use, and turns the text
 * messages that come back into callback runs. An advert request passes the lock and stores its
 * callback under its placement; the reward message later releases the lock if it belongs to the
 * holder, then takes that callback out and runs it once. Login and custom methods follow the same
 * store, remove, run pattern in their own entries. Messages that do not parse are logged and
 * dropped, leaving callbacks and lock as they were. Parameter maps for custom methods circulate
 * through a small pool.
 */
#include "src/framework/platform_component_base.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/trace.hpp"
#include "engine/storage/json_reader.hpp"
#include "src/framework/ad_param.hpp"
#include "src/framework/builtin/base_component.hpp"
#include "src/framework/builtin/sound_component.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_login_data.hpp"
#include "src/framework/zel_time_utils.hpp"

namespace {
// Gives the shortest text that reads back as the same float, so 12.5 becomes "12.5" where
// std::to_string would give "12.500000".
std::string FloatText(float v) { return fmt::format("{}", v); }
}  // namespace

// The cast filters the record: a null pointer or another record type, such as login data, makes
// the wrapper return without calling fn. The wrapper itself counts as a non-empty callback even
// around an empty fn, so fn must be callable.
PlatformComponentBase::CallBack PlatformComponentBase::AdResult(std::function<void(const ZelAdData&)> fn) {
    return [fn = std::move(fn)](ZelModelBase* m) {
        if (auto* ad = dynamic_cast<ZelAdData*>(m)) fn(*ad);
    };
}

// Constructor and destructor are defined here because the header only forward-declares
// PlatformInterface, and the unique_ptr holding it needs the complete type to destroy it.
PlatformComponentBase::PlatformComponentBase() = default;
PlatformComponentBase::~PlatformComponentBase() = default;

int64_t PlatformComponentBase::NowMillis() { return clockMillis ? clockMillis() : ZelTimeUtils::CurrentTimeMillis(); }

// Also uninstalls the native factory, so a component that builds its platform afterwards gets the
// simulation until a factory is set again. mClassName, clockMillis and platforms already built
// stay as they are.
void PlatformComponentBase::ResetStatics() {
    isInit = false;
    nativeImplementation = nullptr;
}

void PlatformComponentBase::Awake() { FrameworkComponent::Awake(); }

void PlatformComponentBase::Start() {
    // The callback tables exist from construction; a start clears nothing so
    // that a request made before the first frame keeps its callback.
}

void PlatformComponentBase::DropMessage(std::string_view method, std::string_view why, std::string_view text) {
    engine::Log::Warning(
        ZelDebug::FormatLine(fmt::format("{}: dropped a message that does not parse ({}): {}", method, why, text), {}));
}

// ----- implementation

void PlatformComponentBase::ChangingClassName() {}

void PlatformComponentBase::InitPlatform() {
    // Runs first so that an override can set mClassName before the factory reads it below.
    ChangingClassName();
    // The one place that chooses the implementation: the native one where it
    // is installed (with mClassName), else the simulation (the desktop game).
    mPlatform = nativeImplementation ? nativeImplementation(mClassName) : std::make_unique<PlatformInterface>();
    // An installed factory must return an object, since the result is used here without a null
    // check. Without a game object the bridge answers under the fixed fallback name.
    mPlatform->mBridgeObjectName = gameObject() ? gameObject()->name : std::string("GameFramework");
}

// Every forward goes through here rather than through mPlatform, which stays null until the first
// call. InitPlatform is virtual, so an override must leave mPlatform set.
PlatformInterface* PlatformComponentBase::Implementation() {
    if (!mPlatform) InitPlatform();
    return mPlatform.get();
}

void PlatformComponentBase::InitSdk(int type) {
    // The flag is static, so the first call in the process wins: a second component, or a second
    // call with another type, does nothing.
    if (isInit) return;
    isInit = true;
    engine::Trace::Write("platform", {{"op", "initSdk"}, {"type", type}});
    Implementation()->InitSdk(type);
}

void PlatformComponentBase::Vibrate(int timeMillis) {
    engine::Trace::Write("platform", {{"op", "vibrate"}, {"time", timeMillis}});
    Implementation()->Vibrate(timeMillis);
}

void PlatformComponentBase::EnterForeground(std::string_view) {}

// ----- adverts

bool PlatformComponentBase::CheckAd(AdsType type, const std::string& placeId) {
    return Implementation()->CheckAd(type, placeId);
}

void PlatformComponentBase::ShowAd(AdsType type, const std::string& placeId, CallBack callBack, int px, int py) {
    // The lock is asked before anything is traced or forwarded. A refused request therefore never
    // reaches the implementation, and its callback has already been answered when this returns.
    if (!PassAdvertLock(type, placeId, std::move(callBack))) return;
    engine::Trace::Write(
        "platform",
        {{"op", "showAd"}, {"type", static_cast<int32_t>(type)}, {"placeId", placeId}, {"px", px}, {"py", py}});
    Implementation()->ShowAd(type, placeId, px, py);
}

// Touches neither the advert lock nor the stored callback; those change when the result message
// arrives or, for the lock, when a later full-screen request finds it timed out.
void PlatformComponentBase::CloseAd(AdsType type) {
    engine::Trace::Write("platform", {{"op", "closeAd"}, {"type", static_cast<int32_t>(type)}});
    Implementation()->CloseAd(type);
}

void PlatformComponentBase::ShowBanner(const std::string& placeId, bool isNative) {
    // The two banner kinds keep separate placement and request flags, so asking for one leaves the
    // other's record intact.
    if (isNative) {
        NativeBannerPlaceId = placeId;
        DoShowNativeBanner = true;
    } else {
        BannerPlaceId = placeId;
        DoShowBanner = true;
    }
    AdParamStruct s;
    s.mCpPlaceId = placeId;
    s.mType = isNative ? AdsType::AT_NativeBanner : AdsType::AT_Banner_Bottom;
    // A virtual call, so a derived class's ShowConfigAd handles banners too. With no callback,
    // nothing new is registered and a callback already waiting for this placement is kept.
    ShowConfigAd(s, nullptr);
}

// Asks without consulting the lock, so a true answer does not mean that a show request would pass
// it.
bool PlatformComponentBase::CheckConfigAd(const AdParamStruct& adParamStruct) {
    AdParam* p = AdParam::CreateParam();
    p->CopyFrom(adParamStruct);
    // The text is taken before Release; p must not be used after it is given back.
    std::string json = p->Serialization();
    p->Release();
    return Implementation()->CheckConfigAd(json);
}

bool PlatformComponentBase::PassAdvertLock(AdsType type, const std::string& placeId, CallBack callBack) {
    const bool fullScreen = AdsTypes::IsFullScreen(type);
    // Only full-screen kinds are ever refused; other kinds skip this block and go straight to
    // registration.
    if (mIsShowingAd && fullScreen) {
        // The subtraction is done on 64-bit integers before the conversion, because a float cannot
        // hold present-day Unix milliseconds exactly. With the 30 s default and a lock taken at
        // 100000, a request at 112500 gives 12.5 and is refused, while one at 130000 gives 30 and
        // breaks the lock.
        float elapsed = static_cast<float>(NowMillis() - mShowAdTime) / 1000.0f;
        // A lock time of 0 counts as not set, so such a lock never times out and only its own
        // result releases it.
        if (mShowAdTime != 0 && elapsed >= mUnlockShowTime) {
            ZelDebug::Log("广告已加锁！超过" + FloatText(mUnlockShowTime) +
                          "秒了，强制解锁! 已加锁时间:" + FloatText(elapsed));
            mIsShowingAd = false;
        } else {
            ZelDebug::Log("广告已加锁！已加锁时间:" + FloatText(elapsed));
            ++mRefusedByLock;
            engine::Trace::Write("platform_refused", {{"type", static_cast<int32_t>(type)}, {"placeId", placeId}});
            if (callBack) {
                // The refusal is delivered at once, inside the caller's request. The record lives
                // on the stack, so the callback must not keep the pointer.
                ZelAdData refused(type, CallBackStatus::CALL_FALIED, placeId);
                callBack(&refused);
            }
            return false;
        }
    }
    // The key holds the placement but not the advert type, so two kinds sharing a placement share
    // one slot. A new callback replaces a waiting one, which then never runs; an empty callback
    // leaves the waiting one in place.
    if (callBack) mCallBacks["AD_" + placeId] = std::move(callBack);
    if (fullScreen) {
        // Taken with or without a callback; released by this request's result
        // or the timeout.
        mIsShowingAd = true;
        mShowAdTime = NowMillis();
        // Type and placement are both kept because OnVideoAdReward compares both before it
        // releases the lock.
        mLockType = type;
        mLockPlaceId = placeId;
    }
    return true;
}

void PlatformComponentBase::ShowConfigAd(const AdParamStruct& s, CallBack callBack) {
    if (!PassAdvertLock(s.mType, s.mCpPlaceId, std::move(callBack))) return;
    AdParam* p = AdParam::CreateParam();
    p->CopyFrom(s);
    std::string json = p->Serialization();
    p->Release();
    engine::Trace::Write("platform", {{"op", "ShowConfigAd"}, {"json", json}});
    Implementation()->ShowConfigAd(json);
}

// Fills in only the type and the placement; the other fields go out as CreateParam supplies them.
void PlatformComponentBase::CloseConfigAd(AdsType type, const std::string& placeId) {
    AdParam* p = AdParam::CreateParam();
    p->mType = static_cast<int32_t>(type);
    p->mCpPlaceId = placeId;
    std::string json = p->Serialization();
    p->Release();
    engine::Trace::Write("platform", {{"op", "CloseConfigAd"}, {"json", json}});
    Implementation()->CloseConfigAd(json);
}

void PlatformComponentBase::DeliverAdResult(ZelAdData& data) {
    auto it = mCallBacks.find("AD_" + data.mPlaceId);
    // No waiting callback is a normal case: the request had none, or its answer has already been
    // delivered, so a repeated result does nothing here.
    if (it == mCallBacks.end()) return;
    CallBack cb = std::move(it->second);
    mCallBacks.erase(it);
    if (cb) cb(&data);
}

// Parses the message only to report a malformed one; the record is discarded, and a well-formed
// status changes nothing at this level.
void PlatformComponentBase::AdStatusListen(std::string_view json) {
    std::string error;
    if (!ZelModelBase::Create<ZelAdData>(json, &error)) DropMessage("AdStatusListen", error, json);
}

void PlatformComponentBase::OnVideoAdReward(std::string_view json) {
    std::string error;
    auto data = ZelModelBase::Create<ZelAdData>(json, &error);
    if (!data) return DropMessage("OnVideoAdReward", error, json);
    // A progress note is not the final answer, so both the lock and the callback must survive it
    // for the result that follows.
    if (CallBackStatuses::IsProgressNote(data->mStatus)) return;
    // Only the answer of the request that took the lock releases it: a
    // banner answered while a rewarded video is on screen must not let a
    // second video start over the first.
    if (mIsShowingAd && data->mType == mLockType && data->mPlaceId == mLockPlaceId) mIsShowingAd = false;
    // Comes after the release, so that a callback which immediately asks for another full-screen
    // advert is not refused by the lock of the one just finished.
    DeliverAdResult(*data);
}

// ----- login, configuration, network, background

void PlatformComponentBase::Login(CallBack action, int type) {
    // The first waiting callback wins, unlike adverts, where the newest replaces it. A second
    // login request made meanwhile is still forwarded, but its callback is dropped.
    if (!mCallBacks.count("Login") && action) mCallBacks["Login"] = std::move(action);
    engine::Trace::Write("platform", {{"op", "onLogin"}, {"type", type}});
    Implementation()->Login(type);
}

void PlatformComponentBase::LoginData(std::string_view data) {
    std::unique_ptr<ZelLoginData> record;
    // Empty text is a valid answer meaning no login: the callback then receives null and IsGPLogin
    // becomes false. Text that does not parse returns early instead, keeping the old IsGPLogin and
    // the waiting callback.
    if (!data.empty()) {
        std::string error;
        record = ZelModelBase::Create<ZelLoginData>(data, &error);
        if (!record) return DropMessage("LoginData", error, data);
        // Set here whatever the message said, since any record that parses counts as a successful
        // login.
        record->mState = CallBackStatus::CALL_SUCCESS;
    }
    IsGPLogin = !data.empty();
    // Removed before it runs, as the advert callbacks are (DeliverAdResult).
    if (auto it = mCallBacks.find("Login"); it != mCallBacks.end()) {
        CallBack cb = std::move(it->second);
        mCallBacks.erase(it);
        if (cb) cb(record.get());
    }
}

void PlatformComponentBase::FireBaseRemoteConfigData(std::string_view dataStr) {
    std::string error;
    if (!mConfigData.FireBaseRemoteConfigData(dataStr, &error)) DropMessage("FireBaseRemoteConfigData", error, dataStr);
}

void PlatformComponentBase::OnGetSnapshot(std::string_view json) {
    ZelDebug::LogD("OnGetSnapshot: no cloud-save service in this build, data: {0}", json);
}

void PlatformComponentBase::OnGetMultipleSnapshots(std::string_view json) {
    ZelDebug::LogD("OnGetMultipleSnapshots: no cloud-save service in this build, data: {0}", json);
}

void PlatformComponentBase::SimulateBackgroundAction(std::string_view text) {
    SoundComponent* sound = GameEntryBase::Sound;
    // Only "1" means going to the background; every other text, the empty one included, takes the
    // resume branch.
    if (text == "1") {
        if (GameEntryBase::Base) GameEntryBase::Base->PauseGame();
        if (sound) {
            // Both volumes are read before muting because the resume branch restores them from
            // these fields; the reverse order would save zeros.
            _MusicVolume = sound->GetVolume("Music");
            _SoundVolume = sound->GetVolume("Sound");
            sound->SetVolume("Music", 0);
            sound->SetVolume("Sound", 0);
        }
    } else {
        if (GameEntryBase::Base) GameEntryBase::Base->ResumeGame();
        if (sound) {
            sound->SetVolume("Music", _MusicVolume);
            sound->SetVolume("Sound", _SoundVolume);
        }
    }
}

// ----- events and user properties

void PlatformComponentBase::SendEvent(const std::string& eventName, EventParams* param, bool isShuShu) {
    // The explicit std::string selects the text overload. A null map sends empty text even when
    // isShuShu is set.
    if (!param) return SendEvent(eventName, std::string());
    // Writes into the caller's own map, so the key is still there after the call. The map stays
    // the caller's and is not returned to the pool, unlike the one given to CustomMethod.
    if (isShuShu) (*param)["ShuShu"] = "true";
    // An empty map is sent as empty text, not as an empty JSON object. With isShuShu the map holds
    // at least that key, so it always goes out as JSON.
    SendEvent(eventName, param->empty() ? std::string() : EventParamsJson::ToText(*param));
}

void PlatformComponentBase::SendEvent(const std::string& eventName, const std::string& Jsonparam) {
    engine::Trace::Write("platform", {{"op", "onEventCount"}, {"eventName", eventName}, {"paramJson", Jsonparam}});
    Implementation()->OnEventCount(eventName, Jsonparam);
}

void PlatformComponentBase::OnEventUserProperty(const std::string& eventName, const std::string& param) {
    engine::Trace::Write("platform", {{"op", "onEventUserProperty"}, {"eventName", eventName}, {"param", param}});
    Implementation()->OnEventUserProperty(eventName, param);
}

void PlatformComponentBase::OnUserProperty(const std::string& eventName, const std::string& param) {
    engine::Trace::Write("platform", {{"op", "onUserProperty"}, {"eventName", eventName}, {"param", param}});
    Implementation()->OnUserProperty(eventName, param);
}

// This and the forwards below pass their text on as given, without parsing it, and write the trace
// before calling the implementation.
void PlatformComponentBase::ShuShuEvent(const std::string& eventName, const std::string& paramJson) {
    engine::Trace::Write("platform", {{"op", "ShuShuEvent"}, {"eventName", eventName}, {"paramJson", paramJson}});
    Implementation()->ShuShuEvent(eventName, paramJson);
}
void PlatformComponentBase::ShuShuPublicEvent(const std::string& eventName, const std::string& paramJson) {
    engine::Trace::Write("platform", {{"op", "ShuShuPublicEvent"}, {"eventName", eventName}, {"paramJson", paramJson}});
    Implementation()->ShuShuPublicEvent(eventName, paramJson);
}
void PlatformComponentBase::ShuShuActionPublicEvent(const std::string& eventName, const std::string& paramJson) {
    engine::Trace::Write("platform",
                         {{"op", "ShuShuActionPublicEvent"}, {"eventName", eventName}, {"paramJson", paramJson}});
    Implementation()->ShuShuActionPublicEvent(eventName, paramJson);
}
void PlatformComponentBase::ShuShuUserProperties(const std::string& kind, const std::string& paramJson) {
    engine::Trace::Write("platform", {{"op", "ShuShuUserProperties"}, {"kind", kind}, {"paramJson", paramJson}});
    Implementation()->ShuShuUserProperties(kind, paramJson);
}
void PlatformComponentBase::SendGameWinNum(int num) {
    engine::Trace::Write("platform", {{"op", "SendGameWinNum"}, {"num", num}});
    Implementation()->SendGameWinNum(num);
}
void PlatformComponentBase::OpenPrivateService(const std::string& typeStr) {
    engine::Trace::Write("platform", {{"op", "OpenPrivateService"}, {"type", typeStr}});
    Implementation()->OpenPrivateService(typeStr);
}

std::unique_ptr<EventParams> PlatformComponentBase::ParamDic() {
    if (mParamList.empty()) return std::make_unique<EventParams>();
    std::unique_ptr<EventParams> map = std::move(mParamList.front());
    // Moving the pointer out leaves a null entry at the front, which must be erased or the next
    // caller would receive it.
    mParamList.erase(mParamList.begin());
    return map;
}

void PlatformComponentBase::RecycleDic(std::unique_ptr<EventParams> map) {
    if (!map) return;
    // Cleared on return rather than on loan, so ParamDic can hand out a pooled map without
    // checking it for old keys.
    map->clear();
    // When 20 maps are already pooled, the 21st is not stored and is freed as this function
    // returns.
    if (mParamList.size() < kMaxPooledParams) mParamList.push_back(std::move(map));
}

// ----- custom methods and callbacks

void PlatformComponentBase::AddCustomCallBack(const std::string& registerName, CustomCallBack callback) {
    // An empty callback is ignored rather than stored, so DoCustomCallBack can call what it finds
    // without a check. A callback already registered under that name stays.
    if (!callback) return;
    mCustomCallBacks[registerName] = std::move(callback);
}

void PlatformComponentBase::CustomMethodByCallBack(const std::string& eventName, const std::string& paramJson,
                                                   const std::string& callBackName, CustomCallBack callback) {
    // Registered before the request goes out, so that an answer arriving during the call already
    // finds its callback. With an empty callback the request is still sent.
    AddCustomCallBack(callBackName, std::move(callback));
    CustomMethod(eventName, paramJson);
}

void PlatformComponentBase::DoCustomCallBack(std::string_view data) {
    std::string why = "not a JSON object";
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(data, &why);
    // Valid JSON that is not an object, such as a list or a number, is dropped as well, because
    // the name is looked up by key below.
    if (!parsed || !parsed->is_object())
        return DropMessage("DoCustomCallBack", parsed ? "not a JSON object" : why, data);
    const nlohmann::json& j = *parsed;
    std::string name;
    // A missing or null name is accepted and leaves name empty; a name of another type, such as 5,
    // drops the message.
    if (auto it = j.find("callBackName"); it != j.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else if (!it->is_null()) return DropMessage("DoCustomCallBack", "callBackName is not a text", data);
    }
    ZelDebug::LogD("DoCustomCallBack callBackName: {0}, data: {1}", name, data);
    auto cb = mCustomCallBacks.find(name);
    if (cb == mCustomCallBacks.end()) return;
    // Moved out and erased before it runs, so the callback may register a successor under the same
    // name without losing it. Each registration is therefore good for one answer.
    CustomCallBack fn = std::move(cb->second);
    mCustomCallBacks.erase(cb);
    // The callback receives the whole message, callBackName included, and has to parse it for its
    // own fields.
    fn(std::string(data));
}

void PlatformComponentBase::CustomMethod(const std::string& eventName, const std::string& paramJson) {
    // A substring test: any event name containing LogNormal skips the debug line, but is still
    // traced and forwarded.
    if (eventName.find("LogNormal") == std::string::npos)
        ZelDebug::LogD("CustomMethod eventName: {0} , param:  {1}", eventName, paramJson);
    engine::Trace::Write("platform", {{"op", "customMethod"}, {"eventName", eventName}, {"param", paramJson}});
    Implementation()->CustomMethod(eventName, paramJson);
}

void PlatformComponentBase::CustomMethod(const std::string& eventName, std::unique_ptr<EventParams> param) {
    // The text must be made before the map is recycled, since RecycleDic clears it. The caller
    // gives up the map with this call; a null one sends empty text.
    std::string json = param ? EventParamsJson::ToText(*param) : std::string();
    RecycleDic(std::move(param));
    CustomMethod(eventName, json);
}

std::string PlatformComponentBase::CustomMethodByString(const std::string& eventName, const std::string& paramJson) {
    ZelDebug::LogD("CustomMethodByString call eventName: {0} , paramJoson:  {1}", eventName, paramJson);
    std::string ret = Implementation()->CustomMethodByString(eventName, paramJson);
    // Traced after the call, unlike CustomMethod, because the record includes the returned text.
    engine::Trace::Write(
        "platform", {{"op", "customMethodByString"}, {"eventName", eventName}, {"param", paramJson}, {"ret", ret}});
    ZelDebug::LogD("CustomMethodByString retString: {0}", ret);
    return ret;
}

void PlatformComponentBase::CustomProjectMethod(const std::string& fullName, const std::string& data) {
    // The method's full name itself becomes the op here, where CustomMethod writes a fixed op and
    // puts the name in eventName.
    engine::Trace::Write("platform", {{"op", fullName}, {"param", data}});
    Implementation()->CustomProjectMethod(fullName, data);
}

std::string PlatformComponentBase::CustomProjectMethodByString(const std::string& fullName, const std::string& data) {
    std::string ret = Implementation()->CustomProjectMethodByString(fullName, data);
    engine::Trace::Write("platform", {{"op", fullName}, {"param", data}, {"ret", ret}});
    return ret;
}

void PlatformComponentBase::LocalNotification(const std::string& title, const std::string& content, int64_t time) {
    // Values are texts, so a time of 1500 goes out as "time_long":"1500", the suffix telling the
    // native side to read a long. CustomMethod takes the map over and returns it to the pool.
    auto map = ParamDic();
    (*map)["title"] = title;
    (*map)["content"] = content;
    (*map)["time_long"] = std::to_string(time);
    CustomMethod("LocalNotification", std::move(map));
}

// Reports in three places: the error log, the LogNormal custom method and the implementation's own
// exception record. The logException trace entry carries only name and reason; the stack text
// appears in the entry written by LogNormal.
void PlatformComponentBase::RecordCustomException(const std::string& name, const std::string& reason,
                                                  const std::string& stackTraceString) {
    ZelDebug::LogError(ZelDebug::Format("{0}-{1}", name, reason), stackTraceString);
    LogNormal(stackTraceString);
    engine::Trace::Write("platform", {{"op", "logException"}, {"name", name}, {"reason", reason}});
    Implementation()->RecordCustomException(name, reason, stackTraceString);
}

// ----- plain forwards

void PlatformComponentBase::HideLogo() {
    engine::Trace::Write("platform", {{"op", "hideLogo"}});
    Implementation()->HideLogo();
}
// Plain queries such as this one are forwarded without a trace entry, as are CheckVersion and
// CheckAd.
std::string PlatformComponentBase::GetChannel() { return Implementation()->GetChannel(); }
bool PlatformComponentBase::IsIphoneX() { return Implementation()->IsIphoneX(); }
void PlatformComponentBase::CheckVersion() { Implementation()->CheckVersion(); }
bool PlatformComponentBase::IsVisitor() { return Implementation()->IsVisitor(); }
void PlatformComponentBase::ToShare(const std::string& title, const std::string& content, const std::string& url) {
    engine::Trace::Write("platform", {{"op", "toShare"}, {"title", title}, {"content", content}, {"url", url}});
    Implementation()->ToShare(title, content, url);
}
void PlatformComponentBase::Rate(int star) {
    engine::Trace::Write("platform", {{"op", "rate"}, {"star", star}});
    Implementation()->Rate(star);
}
void PlatformComponentBase::CopyToClipboard(const std::string& input) {
    engine::Trace::Write("platform", {{"op", "CopyTextToClipboard"}, {"param", input}});
    Implementation()->CopyToClipboard(input);
}
void PlatformComponentBase::DownloadApp(const std::string& url) {
    engine::Trace::Write("platform", {{"op", "downloadApp"}, {"url", url}});
    Implementation()->DownloadApp(url);
}
int PlatformComponentBase::GetVersionCode() { return Implementation()->GetVersionCode(); }
void PlatformComponentBase::ExitGame() {
    engine::Trace::Write("platform", {{"op", "ExitGame"}});
    Implementation()->ExitGame();
}
void PlatformComponentBase::OnLoginOut() {
    engine::Trace::Write("platform", {{"op", "OnLoginOut"}});
    Implementation()->OnLoginOut();
}
std::string PlatformComponentBase::GetIDFVAndUA() { return Implementation()->GetIDFVAndUA(); }

std::string PlatformComponentBase::DeviceModel() {
    utsname u{};
    // uname returns non-zero on failure, and the fixed text then stands in for the model.
    // Otherwise the result joins system and machine, for example "Linux x86_64".
    if (uname(&u) != 0) return "desktop";
    return std::string(u.sysname) + " " + u.machine;
}

bool PlatformComponentBase::IsIpad() {
    std::string model(engine::TrimSpace(DeviceModel()));
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
    // rfind with position 0 can match only at the start, which makes it a prefix test without a
    // search through the text; "linux x86_64" gives false.
    return model.rfind("ipa", 0) == 0 && model.rfind("iph", 0) != 0;
}
