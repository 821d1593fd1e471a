/*
 * Turns the platform bridge's operations into static Java calls. The constructor looks up the two
 * class handles, and almost every operation is then a single line that hands Call its own name,
 * the class to use, the Java method name, the arguments and the expected result kind. Call picks
 * the handle, goes through the backend and sends failures to Report, so callers get a plain value
 * and no error flag. The clipboard and exit operations go through CustomMethod instead.
 * RecordCustomException bypasses Call because it must hand Java an exception object.
 */
#include "src/framework/jni/jni_component.hpp"

#include <charconv>

#include "engine/app/runtime.hpp"
#include "src/framework/jni/native_message_queue.hpp"
#include "src/framework/zel_constant.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_string.hpp"

namespace {
// JniArg holds only an int32_t or a text, so the enum crosses as its number. Renumbering AdsType
// therefore changes what the Java side receives.
int32_t JniAdType(AdsType type) { return static_cast<int32_t>(type); }
constexpr bool kOnService = false, kOnCore = true;
}  // namespace

// The backend must not be null, as it is used at once. The body goes through backend_ because the
// parameter has already been moved from.
JniComponent::JniComponent(std::shared_ptr<JniBackend> backend, const std::string& className)
    : PlatformInterface(), backend_(std::move(backend)), serviceClassName_(className) {
    std::string error;
    mAndroidObject = backend_->FindClass(className, &error);
    // A missing class is logged but does not stop construction: its handle stays 0, and calls on
    // the other class still work.
    if (!mAndroidObject) ZelDebug::Error("JniComponent: native service class " + className + " not found: " + error);
    // Cleared so that the core lookup cannot report text left over from the service lookup.
    error.clear();
    mBaseAndroidObject = backend_->FindClass(kCoreClass, &error);
    if (!mBaseAndroidObject)
        ZelDebug::Error(std::string("JniComponent: native core class ") + kCoreClass + " not found: " + error);
    // Without a current runtime the pump is not installed, and this component does not try again
    // later.
    if (engine::Runtime::HasCurrent()) NativeMessageQueue::InstallPump();
}

// The signature is appended straight to the method name. A failed ShowAd reads
// "JniComponent.ShowAd: com.zel.jni.JniService.showAd(ILjava/lang/String;II)V failed: ...".
void JniComponent::Report(const char* operation, bool core, const std::string& method, const std::string& signature,
                          const std::string& why) {
    const std::string cls = core ? kCoreClass : serviceClassName_;
    ZelDebug::Error(std::string("JniComponent.") + operation + ": " + cls + "." + method + signature +
                    " failed: " + why);
}

// The kind must match the JniValue field the caller reads: Bool with b, Int with i, Text with
// text. A mismatch compiles, but the caller would read a field meant for another kind.
JniValue JniComponent::Call(const char* operation, bool core, const std::string& method, std::vector<JniArg> args,
                            JniResultKind kind) {
    const int handle = core ? mBaseAndroidObject : mAndroidObject;
    JniValue value;
    std::string error;
    // Handle 0 means the constructor's lookup failed, so the call is reported here and never
    // reaches the backend.
    if (!handle) {
        Report(operation, core, method, JniBackend::Signature(args, kind), "the class was not found");
        return {};
    }
    if (!backend_->CallStatic(handle, method, args, kind, &value, &error)) {
        Report(operation, core, method, JniBackend::Signature(args, kind), error);
        // Returns a fresh value rather than the local one, so anything the backend wrote before
        // failing is dropped.
        return {};
    }
    return value;
}

// ----- service

void JniComponent::InitSdk(int type) { Call("InitSdk", kOnService, "initSdk", {type}, JniResultKind::Void); }
void JniComponent::HideLogo() { Call("HideLogo", kOnService, "hideLogo", {}, JniResultKind::Void); }
void JniComponent::Vibrate(int timeMillis) {
    Call("Vibrate", kOnService, "vibrate", {timeMillis}, JniResultKind::Void);
}
void JniComponent::Login(int type) { Call("Login", kOnService, "onLogin", {type}, JniResultKind::Void); }
// False can also mean that the call failed; only the error line tells the two apart.
bool JniComponent::IsVisitor() { return Call("IsVisitor", kOnService, "isVisitor", {}, JniResultKind::Bool).b; }
void JniComponent::ToShare(const std::string& title, const std::string& content, const std::string& url) {
    Call("ToShare", kOnService, "toShare", {title, content, url}, JniResultKind::Void);
}
void JniComponent::Rate(int star) { Call("Rate", kOnService, "rate", {star}, JniResultKind::Void); }
void JniComponent::DownloadApp(const std::string& url) {
    Call("DownloadApp", kOnService, "downloadApp", {url}, JniResultKind::Void);
}
// Java method names are case-sensitive, and this one starts with a capital unlike most others
// here. A changed spelling still compiles and fails only when called.
void JniComponent::OnCheckHotfix() { Call("OnCheckHotfix", kOnService, "OnCheckHotfix", {}, JniResultKind::Void); }
int JniComponent::GetVersionCode() {
    return Call("GetVersionCode", kOnService, "getVersionCode", {}, JniResultKind::Int).i;
}
void JniComponent::OnLoginOut() { Call("OnLoginOut", kOnService, "OnLoginOut", {}, JniResultKind::Void); }
// Here fullName is itself the Java method to call, with one text argument. CustomMethod instead
// calls a fixed Java method and passes the name as an argument.
void JniComponent::CustomProjectMethod(const std::string& fullName, const std::string& param) {
    Call("CustomProjectMethod", kOnService, fullName, {param}, JniResultKind::Void);
}
// The result kind is part of the JNI signature, so the Java method must return a String; one of
// the same name returning void does not match.
std::string JniComponent::CustomProjectMethodByString(const std::string& fullName, const std::string& param) {
    return Call("CustomProjectMethodByString", kOnService, fullName, {param}, JniResultKind::Text).text;
}
std::string JniComponent::GetAlbumPath() {
    return Call("GetAlbumPath", kOnService, "getAlbumPath", {}, JniResultKind::Text).text;
}
void JniComponent::BuylyCatchException(const std::string& content) {
    Call("BuylyCatchException", kOnService, "buylyCatchException", {content}, JniResultKind::Void);
}
void JniComponent::ChangeOrientation(int orientation) {
    Call("ChangeOrientation", kOnService, "ChangeOrientation", {orientation}, JniResultKind::Void);
}
void JniComponent::StatOpenAppTime(const std::string& key, const std::string& netWork) {
    Call("StatOpenAppTime", kOnService, "StatOpenAppTime", {key, netWork}, JniResultKind::Void);
}

// ----- core

bool JniComponent::IsIphoneX() { return Call("IsIphoneX", kOnCore, "isIphoneX", {}, JniResultKind::Bool).b; }
std::string JniComponent::GetChannel() {
    return Call("GetChannel", kOnCore, "getChannel", {}, JniResultKind::Text).text;
}
bool JniComponent::CheckAd(AdsType type, const std::string& placeId) {
    return Call("CheckAd", kOnCore, "checkAd", {JniAdType(type), placeId}, JniResultKind::Bool).b;
}
// The argument order forms the signature. px and py are both ints, so swapping them would go
// unnoticed.
void JniComponent::ShowAd(AdsType type, const std::string& placeId, int px, int py) {
    Call("ShowAd", kOnCore, "showAd", {JniAdType(type), placeId, px, py}, JniResultKind::Void);
}
void JniComponent::CloseAd(AdsType type) {
    Call("CloseAd", kOnCore, "closeAd", {JniAdType(type)}, JniResultKind::Void);
}
bool JniComponent::CheckConfigAd(const std::string& json) {
    return Call("CheckConfigAd", kOnCore, "CheckConfigAd", {json}, JniResultKind::Bool).b;
}
void JniComponent::ShowConfigAd(const std::string& json) {
    Call("ShowConfigAd", kOnCore, "ShowConfigAd", {json}, JniResultKind::Void);
}
void JniComponent::CloseConfigAd(const std::string& json) {
    Call("CloseConfigAd", kOnCore, "CloseConfigAd", {json}, JniResultKind::Void);
}
void JniComponent::OnEventCount(const std::string& eventName, const std::string& paramJson) {
    Call("OnEventCount", kOnCore, "onEventCount", {eventName, paramJson}, JniResultKind::Void);
}
void JniComponent::OnEventUserProperty(const std::string& eventName, const std::string& param) {
    Call("OnEventUserProperty", kOnCore, "onEventUserProperty", {eventName, param}, JniResultKind::Void);
}
void JniComponent::OnUserProperty(const std::string& eventName, const std::string& param) {
    Call("OnUserProperty", kOnCore, "onUserProperty", {eventName, param}, JniResultKind::Void);
}
void JniComponent::CustomMethod(const std::string& eventName, const std::string& param) {
    Call("CustomMethod", kOnCore, "customMethod", {eventName, param}, JniResultKind::Void);
}
std::string JniComponent::CustomMethodByString(const std::string& eventName, const std::string& param) {
    return Call("CustomMethodByString", kOnCore, "customMethodByString", {eventName, param}, JniResultKind::Text).text;
}

// ----- through the custom method

void JniComponent::CopyToClipboard(const std::string& input) {
    // A failure here is logged under CustomMethod, not CopyToClipboard, because that is the
    // operation which makes the call.
    CustomMethod(ZelConstant::ActionName::CopyTextToClipboard, input);
}
// The empty text is still needed: customMethod is looked up with two text parameters.
void JniComponent::ExitGame() { CustomMethod(ZelConstant::ActionName::ExitGame, ""); }

// ----- crash report

void JniComponent::RecordCustomException(const std::string& name, const std::string& reason,
                                         const std::string& stackTraceString) {
    std::vector<JniStackFrame> frames;
    for (auto& f : ZelString::ParseStackTraceString(stackTraceString)) {
        JniStackFrame jf{f["class"], f["method"], f["file"], 0};
        // Text with no leading number also gives 0. "42" gives 42, and so does "42)", because
        // from_chars stops at the first character that is not a digit.
        const std::string& line = f["line"];
        // A line number too long for an int is kept as 0.
        if (std::from_chars(line.data(), line.data() + line.size(), jf.lineNumber).ec != std::errc()) jf.lineNumber = 0;
        frames.push_back(std::move(jf));
    }
    const std::string message = name + ":" + reason;
    // Repeats the handle check from Call, which this path does not use.
    if (!mBaseAndroidObject) {
        Report("RecordCustomException", kOnCore, "logException", JniBackend::kExceptionSignature,
               "the class was not found");
        return;
    }
    std::string error;
    // The exception is sent even when the parsed trace gave no frames.
    if (!backend_->CallStaticWithException(mBaseAndroidObject, "logException", message, frames, &error))
        Report("RecordCustomException", kOnCore, "logException", JniBackend::kExceptionSignature, error);
}
