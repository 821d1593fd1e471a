/*
 * Stands in for a real JNI bridge: class lookups hand out handles, calls are logged, and answers
 * come from maps keyed by method name that the Set methods fill beforehand. The class plays no
 * part in choosing an answer, so two classes with a method of the same name share one script. One
 * mutex guards all this state and the public methods lock it themselves, so none may call another
 * while holding it.
 */
#include "src/framework/jni/recording_jni_backend.hpp"

#include <algorithm>

int RecordingJniBackend::FindClass(const std::string& className, std::string* error) {
    std::lock_guard lock(mutex_);
    if (std::find(missing_.begin(), missing_.end(), className) != missing_.end()) {
        if (error) *error = "java.lang.NoClassDefFoundError: " + className;
        return 0;
    }
    // The handle is the position plus one, which keeps 0 free for failure: the first class found
    // gets 1, and ClassName(1) reads classes_[0]. Looking up the same name twice gives two
    // handles.
    classes_.push_back(className);
    return static_cast<int>(classes_.size());
}

std::string RecordingJniBackend::ClassName(int classHandle) const {
    std::lock_guard lock(mutex_);
    if (classHandle < 1 || static_cast<size_t>(classHandle) > classes_.size()) return {};
    return classes_[static_cast<size_t>(classHandle) - 1];
}

bool RecordingJniBackend::CallStatic(int classHandle, const std::string& method, const std::vector<JniArg>& args,
                                     JniResultKind kind, JniValue* result, std::string* error) {
    // Must come before the lock: ClassName takes mutex_ itself, and a std::mutex cannot be locked
    // twice by one thread.
    const std::string cls = ClassName(classHandle);
    std::lock_guard lock(mutex_);
    // Recorded before the failure lookup, so calls scripted to fail show up in TakeCalls too.
    calls_.push_back({cls, method, Signature(args, kind), args, {}, {}, std::this_thread::get_id()});
    if (auto f = failures_.find(method); f != failures_.end()) {
        if (error) *error = f->second;
        return false;
    }
    if (result) {
        auto r = results_.find(method);
        *result = r != results_.end() ? r->second : JniValue{};
    }
    return true;
}

bool RecordingJniBackend::CallStaticWithException(int classHandle, const std::string& method,
                                                  const std::string& message, const std::vector<JniStackFrame>& frames,
                                                  std::string* error) {
    const std::string cls = ClassName(classHandle);
    std::lock_guard lock(mutex_);
    calls_.push_back({cls, method, kExceptionSignature, {}, message, frames, std::this_thread::get_id()});
    if (auto f = failures_.find(method); f != failures_.end()) {
        if (error) *error = f->second;
        return false;
    }
    return true;
}

void RecordingJniBackend::SetResult(const std::string& method, JniValue value) {
    std::lock_guard lock(mutex_);
    results_[method] = std::move(value);
}

void RecordingJniBackend::SetFailure(const std::string& method, const std::string& exceptionText) {
    std::lock_guard lock(mutex_);
    failures_[method] = exceptionText;
}

void RecordingJniBackend::SetMissingClass(const std::string& className) {
    std::lock_guard lock(mutex_);
    missing_.push_back(className);
}

std::vector<RecordingJniBackend::Call> RecordingJniBackend::TakeCalls() {
    std::lock_guard lock(mutex_);
    std::vector<Call> out = std::move(calls_);
    // A moved-from vector has no guaranteed content; clearing it makes the next recording start
    // empty.
    calls_.clear();
    return out;
}

std::vector<std::string> RecordingJniBackend::FoundClasses() const {
    std::lock_guard lock(mutex_);
    return classes_;
}
