#pragma once
// The Android implementation of the platform bridge: every operation becomes
// a static call on the native service class (default
// "com.zel.service.JniService") or the native core class
// "com.zel.jni.JniService", through a JniBackend. Operations without an
// Android call keep the simulated default of PlatformInterface.
//
// A call that fails (missing class or method, or a Java exception, which the
// backend has cleared) is reported by the calling operation with the error
// line "JniComponent.<operation>: <class>.<method><signature> failed: <why>"
// and gives the neutral result (false, empty text, 0); it is not retried.
//
// Native-to-game messages go through NativeMessageQueue, whose once-a-frame
// pump the component installs when it is made. The crash report may be made
// from any thread; every other operation is called on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "src/framework/jni/jni_backend.hpp"
#include "src/framework/platform_interface.hpp"

class JniComponent : public PlatformInterface {
public:
    static constexpr const char* kServiceClass = "com.zel.service.JniService";
    static constexpr const char* kCoreClass = "com.zel.jni.JniService";

    explicit JniComponent(std::shared_ptr<JniBackend> backend, const std::string& className = kServiceClass);

    int mAndroidObject = 0;      // handle of the native service class (0: not found)
    int mBaseAndroidObject = 0;  // handle of the native core class

    void InitSdk(int type) override;
    void HideLogo() override;
    void Vibrate(int timeMillis) override;
    bool IsIphoneX() override;
    std::string GetChannel() override;
    void Login(int type) override;
    bool IsVisitor() override;
    bool CheckAd(AdsType type, const std::string& placeId) override;
    void ShowAd(AdsType type, const std::string& placeId, int px, int py) override;
    void CloseAd(AdsType type) override;
    bool CheckConfigAd(const std::string& json) override;
    void ShowConfigAd(const std::string& json) override;
    void CloseConfigAd(const std::string& json) override;
    void ToShare(const std::string& title, const std::string& content, const std::string& url) override;
    void OnEventCount(const std::string& eventName, const std::string& paramJson) override;
    void OnEventUserProperty(const std::string& eventName, const std::string& param) override;
    void OnUserProperty(const std::string& eventName, const std::string& param) override;
    void Rate(int star) override;
    void CopyToClipboard(const std::string& input) override;
    void DownloadApp(const std::string& url) override;
    void OnCheckHotfix() override;
    int GetVersionCode() override;
    void ExitGame() override;
    void OnLoginOut() override;
    void CustomMethod(const std::string& eventName, const std::string& param) override;
    void CustomProjectMethod(const std::string& fullName, const std::string& param) override;
    std::string CustomMethodByString(const std::string& eventName, const std::string& param) override;
    std::string CustomProjectMethodByString(const std::string& fullName, const std::string& param) override;
    std::string GetAlbumPath() override;
    void BuylyCatchException(const std::string& content) override;
    // The core's "logException" with a java.lang.Exception "name:reason"
    // whose stack trace is the parsed text (ZelString::ParseStackTraceString).
    void RecordCustomException(const std::string& name, const std::string& reason,
                               const std::string& stackTraceString) override;
    void ChangeOrientation(int orientation) override;
    void StatOpenAppTime(const std::string& key, const std::string& netWork) override;

    JniBackend& backend() { return *backend_; }

private:
    // A static call on the core (true) or the service class (false).
    JniValue Call(const char* operation, bool core, const std::string& method, std::vector<JniArg> args,
                  JniResultKind kind);
    void Report(const char* operation, bool core, const std::string& method, const std::string& signature,
                const std::string& why);

    std::shared_ptr<JniBackend> backend_;
    std::string serviceClassName_;
};
