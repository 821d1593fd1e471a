/*
 * Gives the platform bridge a factory that builds a JniComponent for the class name it is asked
 * for. The factory shares ownership of the backend with the caller.
 */
#include "src/jvm/jvm_platform.hpp"

#include "src/framework/jni/jni_component.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/jvm/jvm_jni_backend.hpp"

std::shared_ptr<JvmJniBackend> JvmPlatform::Install(JavaVM* vm) {
    auto backend = std::make_shared<JvmJniBackend>(vm);
    PlatformComponentBase::nativeImplementation =
        [backend](const std::string& className) -> std::unique_ptr<PlatformInterface> {
        auto component = std::make_unique<JniComponent>(backend, className);
        std::string error;
        // A failed registration is only logged; the component is still returned.
        if (component->mBaseAndroidObject && !backend->RegisterMessageSender(component->mBaseAndroidObject, &error))
            ZelDebug::Error("JvmPlatform: native messages cannot be received: " + error);
        return component;
    };
    return backend;
}
