#pragma once
// The real JniBackend: static calls on classes of a running JVM. Built only
// where a JDK is present, and linked only into what embeds a JVM (its tests),
// never into the game.
//
// Each call gets the calling thread's JNIEnv, attaching the thread for the
// time of the call when it is not attached yet (a crash report from another
// thread), and runs inside its own local-reference frame. After every JNI
// step that may throw, a pending Java exception is described
// (Throwable.toString()), cleared and returned as the error.
//
// Texts cross as UTF-16 (NewString/GetStringChars), so characters outside
// the Basic Multilingual Plane survive; invalid UTF-8 becomes U+FFFD.
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "src/framework/jni/jni_backend.hpp"

class JvmJniBackend : public JniBackend {
public:
    explicit JvmJniBackend(JavaVM* vm);
    ~JvmJniBackend() override;
    JvmJniBackend(const JvmJniBackend&) = delete;
    JvmJniBackend& operator=(const JvmJniBackend&) = delete;

    int FindClass(const std::string& className, std::string* error) override;
    std::string ClassName(int classHandle) const override;
    bool CallStatic(int classHandle, const std::string& method, const std::vector<JniArg>& args, JniResultKind kind,
                    JniValue* result, std::string* error) override;
    bool CallStaticWithException(int classHandle, const std::string& method, const std::string& message,
                                 const std::vector<JniStackFrame>& frames, std::string* error) override;

    // Binds the class's `static native void sendMessage(String objectName,
    // String methodName, String text)` to NativeMessageQueue::Post: how the
    // native side sends its messages to the bridge object.
    bool RegisterMessageSender(int classHandle, std::string* error);
    static constexpr const char* kSendMessage = "sendMessage";
    static constexpr const char* kSendMessageSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

    static std::u16string ToUtf16(const std::string& utf8);
    static std::string ToUtf8(const std::u16string& utf16);

private:
    jclass Class(int classHandle) const;

    JavaVM* vm_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, jclass>> classes_;  // handle - 1 → (name, global reference)
};
