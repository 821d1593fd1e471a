#pragma once
// Makes the platform bridge use JniComponent over a running JVM: after
// Install, the bridge's implementation (created on first use) is a
// JniComponent on this JVM, and the native core class's `sendMessage` posts
// to NativeMessageQueue. The desktop game never calls this.
#include <jni.h>

#include <memory>

class JvmJniBackend;

class JvmPlatform {
public:
    static std::shared_ptr<JvmJniBackend> Install(JavaVM* vm);
};
