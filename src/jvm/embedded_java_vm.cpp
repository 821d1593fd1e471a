/*
 * Keeps the process's one Java VM behind a mutex: Start creates it on first use, and later calls
 * get the same VM with their options ignored.
 */
#include "src/jvm/embedded_java_vm.hpp"

#include <mutex>

namespace {
std::mutex g_vmMutex;
JavaVM* g_vm = nullptr;
}  // namespace

JavaVM* EmbeddedJavaVm::Current() {
    std::lock_guard lock(g_vmMutex);
    return g_vm;
}

JavaVM* EmbeddedJavaVm::Start(const std::vector<std::string>& options, std::string* error) {
    std::lock_guard lock(g_vmMutex);
    if (g_vm) return g_vm;
    std::vector<JavaVMOption> opts(options.size());
    // Only pointers are stored, so the strings in options must stay alive until JNI_CreateJavaVM
    // returns.
    for (size_t i = 0; i < options.size(); ++i) opts[i].optionString = const_cast<char*>(options[i].c_str());
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(opts.size());
    args.options = opts.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    jint rc = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        // Clears anything the failed call left behind, so the next Start tries again.
        g_vm = nullptr;
        if (error) *error = "JNI_CreateJavaVM failed with " + std::to_string(rc);
        return nullptr;
    }
    return g_vm;
}
